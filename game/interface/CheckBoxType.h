#pragma once

#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// What a settings check box controls.
enum class CheckBoxType {
    Language = 0,
    Music = 1,
    CustomName = 2,
    GameDifficulty = 3,
    Quality = 4,
    Captions = 5
};

// How a check box shows its state: two sprites, or one graphic mirrored and dimmed.
enum class CheckBoxActivationType { Check = 0, Switch = 1 };

template <>
struct EnumNames<CheckBoxType> {
    static constexpr std::pair<CheckBoxType, std::string_view> entries[] = {
        {CheckBoxType::Language, "Language"},     {CheckBoxType::Music, "Music"},
        {CheckBoxType::CustomName, "CustomName"}, {CheckBoxType::GameDifficulty, "GameDifficulty"},
        {CheckBoxType::Quality, "Quality"},       {CheckBoxType::Captions, "Captions"}};
};

template <>
struct EnumNames<CheckBoxActivationType> {
    static constexpr std::pair<CheckBoxActivationType, std::string_view> entries[] = {
        {CheckBoxActivationType::Check, "Check"}, {CheckBoxActivationType::Switch, "Switch"}};
};

}  // namespace compline
