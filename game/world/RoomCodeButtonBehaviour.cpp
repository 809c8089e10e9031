/*
 * Turns a touch on a key into a call on the RoomCodeBehaviour of the parent object, chosen by the
 * key's number, then plays the key's movement. The entry itself lives in the keypad.
 */
#include "game/world/RoomCodeButtonBehaviour.h"

#include "game/world/RoomCodeBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace compline {

namespace {

constexpr float kPressedX = 0.02f, kRestX = 0.033f;  // local x, in and at rest
constexpr float kPressIn = 0.2f, kPressOut = 0.3f;

}  // namespace

void RoomCodeButtonBehaviour::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    Transform* const pad = transform().parent();
    if (RoomCodeBehaviour* const keypad =
            pad != nullptr ? pad->gameObject().GetComponent<RoomCodeBehaviour>() : nullptr) {
        if (number >= 0 && number <= 9)
            keypad->OnPressButton(number);
        else if (number == kDelete)
            keypad->OnPressRemoveButton();
        else if (number == kAccept)
            keypad->OnPressAcceptButton();
    }
    // The key moves even when no keypad was found or its number matched nothing.
    PressIn();
}

void RoomCodeButtonBehaviour::PressIn() {
    Tweens::MoveLocalX(transform(), kPressedX, kPressIn);
    // The delay equals the first move's length, so the key starts back at 0.2 s and rests at 0.5
    // s.
    Tweens::MoveLocalX(transform(), kRestX, kPressOut).SetDelay(kPressIn);
}

}  // namespace compline
