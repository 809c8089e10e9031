#pragma once

#include <string_view>

namespace compline {

// The names of the game's guests: typed as the own name in the main menu, each brings its guest's
// item, object or line on the board.
namespace GuestNames {

inline constexpr std::string_view kTarvix = "tarvixkel";
inline constexpr std::string_view kBrellow = "brellowtorn";
inline constexpr std::string_view kQuemsaBrin = "quemsabrin";
inline constexpr std::string_view kOnkaruMest = "onkarumest";
inline constexpr std::string_view kHalvekDorn = "halvek dorn";
inline constexpr std::string_view kLusomir = "lusomir482";
inline constexpr std::string_view kCorrimel = "corrimel";
inline constexpr std::string_view kAstrune = "astrune";
inline constexpr std::string_view kPobrek = "pobrek58";
inline constexpr std::string_view kImbrastkin = "imbrastkin";
inline constexpr std::string_view kVesmund = "vesmundtor";
inline constexpr std::string_view kOrtolen = "ortolen";

// The name test: the own-name option is on and the typed name, in lower case, is this name exactly.
// Capitals match; blanks before or after do not.
bool Matches(std::string_view guest);

}  // namespace GuestNames
}  // namespace compline
