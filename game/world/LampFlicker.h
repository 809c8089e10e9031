#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class Light;
class MeshRenderer;

// A failing tube: long steady spells, then a burst in which it drops out, dims and catches again
// in quick stutters. The shade's glow follows the light, so the lamp reads as one failing tube.
class LampFlicker final : public Behaviour {
public:
    // scene fields
    Ref<Light> light;         // the lamp's light; the first one below the lamp when left empty
    Ref<MeshRenderer> shade;  // the glowing shade; the lamp's own renderer when left empty
    float minSteady = 2.0f;   // seconds of steady light between two bursts
    float maxSteady = 7.0f;
    float minBurst = 0.3f;  // seconds a burst lasts
    float maxBurst = 1.6f;
    float dimLevel = 0.25f;  // brightness of a dimmed stutter, a share of the full light

    // state
    float level() const { return level_; }  // 1 full light, 0 out
    bool inBurst() const { return inBurst_; }

    // lifecycle
    void Start() override;
    void Update() override;

private:
    void BeginSteady();
    void BeginBurst();
    void Stutter();
    void Apply(float level);

    float fullIntensity_ = 0.0f;
    Color fullEmission_{0.0f, 0.0f, 0.0f, 1.0f};
    float level_ = 1.0f;
    bool inBurst_ = false;
    float spellLeft_ = 0.0f;    // seconds left of the steady spell or of the burst
    float stutterLeft_ = 0.0f;  // seconds left of the current stutter
};

}  // namespace compline
