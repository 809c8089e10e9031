#pragma once

#include "game/player/TouchableElement.h"
#include "platform/core/Ref.h"

namespace compline {

class ElevatorBehaviour;

// The elevator's machinery box: the oil bottle in hand repairs it and sends the cage down.
class ElevatorMechanicSystemBehaviour final : public TouchableElement {
public:
    static constexpr int kOilBottle = 510;

    // scene fields
    Ref<ElevatorBehaviour> elevator;

    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;
};

}  // namespace compline
