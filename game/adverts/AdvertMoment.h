#pragma once

#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// The moments of the game's flow at which an interstitial advert is asked for.
enum class AdvertMoment {
    NEW_DAY,          // a day after a capture begins, as the new-day panel fades in
    PLAY,             // the main menu's play, once the fade to the school has begun
    BACK,             // the main menu's back, once the fade to the start menu has begun
    SETTINGS_CLOSED,  // the start menu's settings window is closed
    PAUSE_MENU,       // the pause panel's way to the start menu
};

template <>
struct EnumNames<AdvertMoment> {
    static constexpr std::pair<AdvertMoment, std::string_view> entries[] = {
        {AdvertMoment::NEW_DAY, "NEW_DAY"},
        {AdvertMoment::PLAY, "PLAY"},
        {AdvertMoment::BACK, "BACK"},
        {AdvertMoment::SETTINGS_CLOSED, "SETTINGS_CLOSED"},
        {AdvertMoment::PAUSE_MENU, "PAUSE_MENU"}};
};

}  // namespace compline
