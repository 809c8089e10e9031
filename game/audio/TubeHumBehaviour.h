#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class LampFlicker;

// The hum of a failing tube: the ballast buzzes as bright as the tube burns, falls silent when it
// drops out, and the starter ticks each time the tube dies or catches again.
class TubeHumBehaviour final : public Behaviour {
public:
    // scene fields
    Ref<LampFlicker> lamp;     // the tube; found on this object or above it when left empty
    Ref<AudioSource> hum;      // a positional loop; this object's own when left empty
    float volume = 0.03f;      // of the hum while the tube burns fully
    Ref<AudioSource> starter;  // a second positional source, for the ticks
    std::vector<std::shared_ptr<const AudioClip>> ticks;  // taken in turn
    float tickVolume = 0.25f;

    // Behaviour
    void Start() override;
    void Update() override;

private:
    void Tick();

    float lastLevel_ = 1.0f;
    std::size_t nextTick_ = 0;
};

}  // namespace compline
