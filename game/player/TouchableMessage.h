#pragma once

#include <string>

#include "game/player/TouchableElement.h"
#include "platform/core/Ref.h"

namespace compline {

class AudioSource;

// A plaque or note: touching it shows its message for a while and may play a sound.
class TouchableMessage final : public TouchableElement {
public:
    // scene fields
    std::string key;  // term of the message; empty shows nothing
    bool playSound = false;
    Ref<AudioSource> source;

    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;
};

}  // namespace compline
