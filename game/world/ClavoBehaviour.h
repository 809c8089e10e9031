#pragma once

#include "game/player/TouchableElement.h"
#include "platform/core/Ref.h"

namespace compline {

class ElevatorBlockerBehaviour;
class TrapDoorBlockerBehaviour;

// A nail of a board: the hammer (id 30) pulls it.
class ClavoBehaviour final : public TouchableElement {
public:
    static constexpr std::int32_t kHammerId = 30;

    // scene fields
    Ref<TrapDoorBlockerBehaviour> blocker;
    Ref<ElevatorBlockerBehaviour> persianaBlocker;

    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;
};

}  // namespace compline
