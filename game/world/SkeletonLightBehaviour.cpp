/*
 * Runs an endless routine that switches a light on for a long random spell and then blinks it
 * briefly, each state lasting until the next Switch.
 */
#include "game/world/SkeletonLightBehaviour.h"

#include "platform/core/Random.h"
#include "platform/render/Light.h"

namespace compline {

namespace {

constexpr float kSteadyShortest = 0.5f, kSteadyLongest = 4.0f;
constexpr float kBlinkShortest = 0.05f, kBlinkLongest = 0.15f;

}  // namespace

void SkeletonLightBehaviour::OnLightEnabled() {
    StartRoutine("LightFlickering", LightFlickering());
}

// A steady spell, then a blackout, a flash and a blackout, for ever.
Routine SkeletonLightBehaviour::LightFlickering() {
    for (;;) {
        Switch(true);
        // The steady spell takes 0.5 to 4 s and the three short waits 0.15 to 0.45 s together, so
        // a round lasts about 0.65 to 4.45 s.
        co_await Wait(random().Range(kSteadyShortest, kSteadyLongest));
        Switch(false);
        co_await Wait(random().Range(kBlinkShortest, kBlinkLongest));
        Switch(true);
        co_await Wait(random().Range(kBlinkShortest, kBlinkLongest));
        Switch(false);
        co_await Wait(random().Range(kBlinkShortest, kBlinkLongest));
    }
}

void SkeletonLightBehaviour::Switch(const bool on) {
    if (l) l->SetEnabled(on);
}

}  // namespace compline
