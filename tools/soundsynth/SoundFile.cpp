/*
 * Writes rendered samples to disk through libsndfile, as 16-bit PCM WAV or as Ogg Vorbis.
 * WriteSoundFile encodes inside an inner scope, so the file is closed before anything else touches
 * it. An Ogg file then goes through FixOggSerial, which loads it again, gives its pages a fixed
 * stream serial and recomputes their checksums with OggCrc. Failures come back as false with a
 * text in error.
 */
#include "tools/soundsynth/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace soundsynth {
namespace {

// Lets the handle close the file on early returns too; unique_ptr does not call it for a null
// pointer.
struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

// The Ogg page checksum: highest bit first, starting from 0 and with no final inversion, so a
// common reflected CRC-32 routine would not match. The single byte 1 is shifted up to the top bit
// and gives 0x04c11db7.
std::uint32_t OggCrc(const std::uint8_t* data, const std::size_t size) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// The encoder picks a random stream serial; every page carries it under its checksum.
bool FixOggSerial(const std::filesystem::path& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    constexpr std::uint32_t kSerial = 0x436f6d70u;
    std::size_t at = 0;
    // Walks from page to page, so at sits on a page start or at the end of the data. Nothing is
    // written back until the whole walk has succeeded.
    while (at < bytes.size()) {
        if (bytes.size() - at < 27 || bytes[at] != 'O' || bytes[at + 1] != 'g' || bytes[at + 2] != 'g' ||
            bytes[at + 3] != 'S') {
            error = "unexpected Ogg page layout";
            return false;
        }
        const std::size_t segments = bytes[at + 26];
        if (bytes.size() - at < 27 + segments) {
            error = "truncated Ogg page";
            return false;
        }
        // The segment table holds the body length in pieces: two segments of 255 and 10 give 265
        // bytes, and a page of 27 + 2 + 265 = 294.
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s)
            body += bytes[at + 27 + s];
        const std::size_t pageSize = 27 + segments + body;
        if (bytes.size() - at < pageSize) {
            error = "truncated Ogg page";
            return false;
        }
        for (int b = 0; b < 4; ++b)
            bytes[at + 14 + b] = static_cast<std::uint8_t>(kSerial >> (8 * b));
        // The checksum is defined over the page with its own field set to zero, and it must come
        // after the new serial is in place.
        for (int b = 0; b < 4; ++b)
            bytes[at + 22 + b] = 0;
        const std::uint32_t crc = OggCrc(bytes.data() + at, pageSize);
        for (int b = 0; b < 4; ++b)
            bytes[at + 22 + b] = static_cast<std::uint8_t>(crc >> (8 * b));
        at += pageSize;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot rewrite the file";
        return false;
    }
    return true;
}

}  // namespace

bool WriteSoundFile(const std::filesystem::path& path, const Rendered& sound, const std::string& format,
                    const float quality, std::string& error) {
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    info.format = format == "ogg" ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const auto frames =
        static_cast<sf_count_t>(sound.samples.size() / static_cast<std::size_t>(sound.channels));
    {
        SndfileHandle file(sf_open(path.string().c_str(), SFM_WRITE, &info));
        if (!file) {
            error = sf_strerror(nullptr);
            return false;
        }
        sf_count_t written = 0;
        if (format == "ogg") {
            // The quality has to be set before the first samples are written.
            double vbr = std::clamp(static_cast<double>(quality), 0.0, 1.0);
            sf_command(file.get(), SFC_SET_VBR_ENCODING_QUALITY, &vbr, sizeof vbr);
            // the encoder takes the samples in modest blocks; one huge block overruns it
            constexpr sf_count_t kBlock = 4096;
            for (sf_count_t at = 0; at < frames; at += kBlock) {
                // The last block may be shorter: 10000 frames go out as 4096, 4096 and 1808.
                // Counts are in frames, while the data offset is in samples, hence the factor of
                // channels.
                const sf_count_t count = std::min(kBlock, frames - at);
                written += sf_writef_float(file.get(), sound.samples.data() + at * sound.channels, count);
            }
        } else {
            std::vector<short> pcm(sound.samples.size());
            std::transform(sound.samples.begin(), sound.samples.end(), pcm.begin(), [](const float sample) {
                // Clamping first keeps the result within a short: 1 gives 32767, -1 gives -32767,
                // and 0.5 rounds to 16384.
                return static_cast<short>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
            });
            written = sf_writef_short(file.get(), pcm.data(), frames);
        }
        if (written != frames) {
            error = sf_strerror(file.get());
            return false;
        }
    }
    // Runs after the scope above has closed the file, so the encoder's last pages are on disk when
    // it is read back.
    return format != "ogg" || FixOggSerial(path, error);
}

}  // namespace soundsynth
