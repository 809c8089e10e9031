#pragma once

#include <cstdint>

#include "game/flow/SavedPart.h"
#include "game/player/TouchableElement.h"
#include "platform/core/Ref.h"

namespace compline {

class AudioSource;
class Transform;

// The nuns' radio: switched on it lures her to it, three times in a game; then it is dead.
class RadioBehaviour final : public TouchableElement, public SavedPart {
public:
    static constexpr std::int32_t kPlays = 3;

    // scene fields
    Ref<AudioSource> source;       // its sound
    std::int32_t tries = 0;        // plays so far
    Ref<Transform> noisePosition;  // where she hears it

    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;

    // SavedPart: how many times it has played (it is silent when the game goes on)
    std::string_view SavedKind() const override { return "radio"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;
};

}  // namespace compline
