/*
 * Turns SDL key codes, key names and pad buttons into the one set of names under which input is
 * looked up. Several codes may share a name, so both enter keys give "return". Of tries the table
 * first, then the character itself, then SDL's own name, and the results outside the table pass
 * through Lower so that they compare equal to what Canonical returns.
 */
#include "platform/input/detail/KeyNames.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <SDL.h>

namespace compline::KeyNames {
namespace {

// Named here rather than through SDL, whose names need the video system's key map.
constexpr std::pair<SDL_Keycode, std::string_view> kNamed[] = {
    {SDLK_ESCAPE, "escape"},
    {SDLK_AC_BACK, "escape"},
    {SDLK_RETURN, "return"},
    {SDLK_KP_ENTER, "return"},
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_TAB, "tab"},
    {SDLK_SPACE, "space"},
    {SDLK_DELETE, "delete"},
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_LSHIFT, "left shift"},
    {SDLK_RSHIFT, "right shift"},
    {SDLK_LCTRL, "left ctrl"},
    {SDLK_RCTRL, "right ctrl"},
    {SDLK_LALT, "left alt"},
    {SDLK_RALT, "right alt"},
    {SDLK_HOME, "home"},
    {SDLK_END, "end"},
    {SDLK_PAGEUP, "page up"},
    {SDLK_PAGEDOWN, "page down"},
    {SDLK_F1, "f1"},
    {SDLK_F2, "f2"},
    {SDLK_F3, "f3"},
    {SDLK_F4, "f4"},
    {SDLK_F5, "f5"},
    {SDLK_F6, "f6"},
    {SDLK_F7, "f7"},
    {SDLK_F8, "f8"},
    {SDLK_F9, "f9"},
    {SDLK_F10, "f10"},
    {SDLK_F11, "f11"},
    {SDLK_F12, "f12"},
};

std::string Lower(std::string_view text) {
    std::string lowered(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of UTF-8 names can have where char is signed.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](const unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

std::string Of(const SDL_Keycode key) {
    for (const auto& [code, name] : kNamed) {
        if (code == key) return std::string(name);
    }
    // SDL's codes for printable keys are their ASCII characters, so 119 becomes "w" without asking
    // SDL.
    if (key > ' ' && key < 0x7F) return Lower(std::string(1, static_cast<char>(key)));
    return Lower(SDL_GetKeyName(key));
}

std::string Canonical(const std::string_view name) {
    return Lower(name);
}

std::string OfGamepadButton(const int button) {
    if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK) return "escape";
    const char* const name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    // SDL returns null for a button it doesn't know, which becomes "gamepad ?".
    return "gamepad " + Lower(name != nullptr ? name : "?");
}

}  // namespace compline::KeyNames
