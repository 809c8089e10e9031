/*
 * Compares a lower-case copy of the player's typed name with a guest's name.
 */
#include "game/interface/GuestNames.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/flow/VariablesGlobales.h"

namespace compline::GuestNames {

bool Matches(const std::string_view guest) {
    if (!VariablesGlobales::ownName) return false;
    std::string typed = VariablesGlobales::playerOwnName;
    // The unsigned char parameter keeps bytes above 127 from reaching std::tolower as negative
    // values, which would be undefined.
    std::transform(typed.begin(), typed.end(), typed.begin(),
                   [](const unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return typed == guest;
}

}  // namespace compline::GuestNames
