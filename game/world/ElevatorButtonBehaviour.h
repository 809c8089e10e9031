#pragma once

#include "game/player/TouchableElement.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class ElevatorBehaviour;

// The elevator's call button: sends a repaired, waiting cage on its trip, and sinks a little at
// every press.
class ElevatorButtonBehaviour final : public TouchableElement {
public:
    // scene fields
    Ref<ElevatorBehaviour> elevator;

    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;

private:
    static constexpr float kTravel = 0.03f;  // how far it sinks, along its up
    static constexpr float kStroke = 0.15f;  // seconds in, and as many out

    void PressButton();
};

}  // namespace compline
