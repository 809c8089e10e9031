#pragma once

#include "game/world/NailedBoard.h"

namespace compline {

class PersianaElevatorBehaviour;

// The board nailed across the elevator's upper shutter: fallen, the shutter can be used.
class ElevatorBlockerBehaviour final : public NailedBoard {
public:
    // scene fields
    Ref<PersianaElevatorBehaviour> persiana;

private:
    Vector3 FallSpin() const override;
    void Free() override;
};

}  // namespace compline
