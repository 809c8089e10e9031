#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/Fadeable.h"

namespace compline {

// Settings for a whole branch of an interface: its alpha multiplies every picture below it, and it
// can stop the branch catching touches or being worked. A faded-out panel still catches touches
// until blocksRaycasts is turned off.
class CanvasGroup final : public Behaviour, public Fadeable {
public:
    // set by scene files
    float groupAlpha = 1.0f;
    bool interactable = true;    // false: widgets below take no touches (the touches are still caught)
    bool blocksRaycasts = true;  // false: pictures below are not touch targets, touches pass through

    // Fadeable
    float alpha() const override { return groupAlpha; }
    void SetAlpha(float alpha) override { groupAlpha = alpha; }
};

}  // namespace compline
