#pragma once

#include <vector>

#include "game/nun/PositionPlace.h"
#include "game/nun/PositionType.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace compline {

// One place of the school as the registry gathers it from its markers.
struct PositionData {
    PositionPlace place = PositionPlace::START_ROOM;  // unique within the registry
    Ref<Transform> centerPosition;                    // the centre marker; empty until it registers
    std::vector<Ref<Transform>> points;               // every marker, centre included, as they registered
    PositionType type = PositionType::COMUN;          // the centre marker's
    bool needSchoolOpened = false;                    // the centre marker's
};

}  // namespace compline
