#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace compline {

class Component;
class MyController;
class TakeableObject;

// What the school's puzzles share: the hand they test, the message line and the trace line of each
// step they take.
namespace puzzle {

MyController* Player();        // the current character, the doll while it is controlled
TakeableObject* HeldObject();  // in the current character's hand, or null
bool Holds(std::int32_t id);   // the held object has this touchable id
void EmptyHand();              // the held object was used up: nothing in the hand any more
void Say(const std::string& term);
void Say(const std::string& term, const std::string& text);  // for "{0}"
void Trace(const Component& object, std::string_view step, nlohmann::json fields = nlohmann::json::object());

}  // namespace puzzle
}  // namespace compline
