#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace compline {

// A piece the ritual's skeleton lacks: the item that completes it and its model on the skeleton.
struct SkeletonPiece {
    std::string name;  // carried, not read
    bool isSet = false;
    std::int32_t validID = 0;  // the touchable id of the item that completes it
    Ref<Transform> item;       // the piece's model, hidden until it is set
};

}  // namespace compline
