#pragma once

#include <cstdint>

#include "game/player/TouchableElement.h"

namespace compline {

// A key of the keypad, a child of the keypad's object: a digit 0 to 9, accept (-1) or delete (-2).
class RoomCodeButtonBehaviour final : public TouchableElement {
public:
    static constexpr std::int32_t kAccept = -1;
    static constexpr std::int32_t kDelete = -2;

    // scene fields
    std::int32_t number = 0;

    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;

private:
    void PressIn();
};

}  // namespace compline
