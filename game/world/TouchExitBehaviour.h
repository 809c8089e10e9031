#pragma once

#include "game/player/TouchableElement.h"
#include "platform/core/Ref.h"

namespace compline {

class Animation;

// The main exit's lock: touched with the master key (id 50) in hand it unlocks and the escape
// begins.
class TouchExitBehaviour final : public TouchableElement {
public:
    static constexpr int kMasterKeyId = 50;

    // scene fields
    Ref<Animation> anim;  // holds "unlock"

    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;

    void DelayedTouch();
};

}  // namespace compline
