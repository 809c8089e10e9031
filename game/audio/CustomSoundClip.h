#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace compline {

// One row of the sound player's table: the name game code plays and what it sounds like.
struct CustomSoundClip {
    std::string clipName;  // exact and case-sensitive
    float volume = 1.0f;   // the one-shot's volume scale
    std::shared_ptr<const AudioClip> clip;
};

}  // namespace compline
