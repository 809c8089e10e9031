#pragma once

#include <filesystem>
#include <string>

#include "tools/soundsynth/Synth.h"

namespace soundsynth {

// Writes 16-bit PCM WAV or Ogg Vorbis (quality 0..1). The Ogg pages get a fixed stream serial, so
// the same samples always give the same bytes. False with a message on failure.
bool WriteSoundFile(const std::filesystem::path& path, const Rendered& sound, const std::string& format,
                    float quality, std::string& error);

}  // namespace soundsynth
