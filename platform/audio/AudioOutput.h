#pragma once

#include <filesystem>

namespace compline {

// Where the sound of a run goes: the default device of the machine, nowhere (headless runs: no
// OpenAL call at all, the sources keep their timing), or a wave file that the mixer writes in real
// time (tests listen to it). One process uses either the device or wave files, never both: OpenAL
// reads its back-end once per process.
struct AudioOutput {
    enum class Kind { Device, Null, WaveFile };

    Kind kind = Kind::Device;
    std::filesystem::path waveFile;  // written when the output closes, 44.1 kHz stereo 16-bit

    static AudioOutput Device() { return {}; }
    static AudioOutput Null() { return {Kind::Null, {}}; }
    static AudioOutput WaveFile(std::filesystem::path file) { return {Kind::WaveFile, std::move(file)}; }
};

}  // namespace compline
