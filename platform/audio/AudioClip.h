#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace compline {

// Decoded sound: 16-bit samples, mono or stereo, interleaved, at the file's rate. Immutable and
// shared by every source that plays it. A file that cannot be read becomes a silent clip of length
// 0 after one log line that names it, so the game goes on without the sound. A file's samples are
// decoded the first time they are asked for (a run without a sound device never decodes any); its
// length comes from its header.
class AudioClip {
public:
    // Decodes a WAV or Ogg file (libsndfile). `label` names it in messages and is the clip's path.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, std::string label);
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                        int channels, int frequency);
    static std::shared_ptr<const AudioClip> Silent(std::string path);  // length 0, named after the path

    // identity
    const std::string& name() const { return name_; }  // the file name without folder and extension
    const std::string& path() const { return path_; }  // as the scene or code named it
    std::uint64_t id() const { return id_; }           // unique for the run
    bool loaded() const { return loaded_; }            // false for the silent stand-in of a bad file

    // sound
    float length() const;  // seconds
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    std::size_t frames() const { return frames_; }
    const std::vector<std::int16_t>& samples() const;  // frames() x channels(), decoded on first use

private:
    AudioClip(std::string name, std::string path, std::vector<std::int16_t> samples, int channels,
              int frequency, bool loaded);
    void Decode() const;

    std::string name_;
    std::string path_;
    std::uint64_t id_;
    bool loaded_;
    int channels_;
    int frequency_;
    std::size_t frames_ = 0;
    mutable std::vector<std::int16_t> samples_;
    mutable std::filesystem::path undecoded_;  // the file, until its samples are read
};

}  // namespace compline
