#pragma once

#include <string>
#include <string_view>

#include <SDL_keycode.h>

namespace compline {

// Keys are named in lower case as game code and input timelines write them: "escape", "w", "left",
// "space", "return". The phone's back key is "escape".
namespace KeyNames {

std::string Of(SDL_Keycode key);
std::string Canonical(std::string_view name);  // "Escape" and "ESCAPE" both become "escape"
std::string OfGamepadButton(int button);       // B and Back are "escape"; the others "gamepad a" and so on

}  // namespace KeyNames
}  // namespace compline
