#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Touch.h"

namespace compline {

class World;

// What game code asks of the input, read as the engine's own calls:
//   if (Input::GetKeyDown(world(), "escape")) OpenPauseMenu();
//   const float forward = Input::GetAxis(world(), "Vertical");
// Without an input system every query answers "nothing".
namespace Input {

float GetAxis(const World& world, std::string_view axis);  // in [-1, 1]
bool GetKey(const World& world, std::string_view key);
bool GetKeyDown(const World& world, std::string_view key);
bool GetKeyUp(const World& world, std::string_view key);
Vector2 lookDelta(const World& world);  // screen pixels this frame
const std::vector<Touch>& touches(const World& world);

}  // namespace Input
}  // namespace compline
