#pragma once

#include "game/nun/PositionPlace.h"
#include "game/nun/PositionType.h"
#include "platform/core/Behaviour.h"

namespace compline {

// A place marker: a point of one of the school's places, which registers with PositionsController
// on its first frame.
class PositionBehaviour : public Behaviour {
public:
    // scene fields
    PositionPlace place = PositionPlace::START_ROOM;
    PositionType type = PositionType::COMUN;  // read from the centre marker only
    bool isCenter = false;
    bool needSchoolOpened = false;  // read from the centre marker only

    void Start() override;
};

}  // namespace compline
