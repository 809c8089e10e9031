/*
 * Drives a lamp's light and shade glow from one brightness level, which alternates between steady
 * full light and bursts of random stutters. Start stores the full brightness, then Update counts
 * down the current spell and hands over between the two modes. Both set the level through Apply,
 * which scales the stored full values.
 */
#include "game/world/LampFlicker.h"

#include "game/GameComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace compline {

namespace {
// A stutter is a few frames long; what it shows is drawn per stutter.
constexpr float kMinStutter = 0.03f, kMaxStutter = 0.14f;
constexpr float kOutChance = 0.45f;  // the tube drops out
constexpr float kDimChance = 0.35f;  // it glows weakly; otherwise it catches for a moment
}  // namespace

void LampFlicker::Start() {
    if (!light) light = gameObject().GetComponentInChildren<Light>();
    if (!shade) shade = gameObject().GetComponent<MeshRenderer>();
    // The full values are read before the first Apply; taken during a burst, they would store a
    // dimmed or dark lamp as full.
    if (light) fullIntensity_ = light->intensity;
    if (shade) fullEmission_ = shade->emission;
    BeginSteady();
}

void LampFlicker::Update() {
    const float dt = time().deltaTime();
    spellLeft_ -= dt;
    if (!inBurst_) {
        if (spellLeft_ <= 0.0f) BeginBurst();
        return;
    }
    // The end of the burst is tested before the stutter timer, so no new stutter starts once the
    // burst is over.
    if (spellLeft_ <= 0.0f) {
        BeginSteady();
        return;
    }
    stutterLeft_ -= dt;
    if (stutterLeft_ <= 0.0f) Stutter();
}

void LampFlicker::BeginSteady() {
    inBurst_ = false;
    spellLeft_ = random().Range(minSteady, maxSteady);
    Apply(1.0f);
}

void LampFlicker::BeginBurst() {
    inBurst_ = true;
    spellLeft_ = random().Range(minBurst, maxBurst);
    Stutter();
}

void LampFlicker::Stutter() {
    stutterLeft_ = random().Range(kMinStutter, kMaxStutter);
    const float draw = random().Value();
    // The draw is split at 0.45 and 0.80: 0.3 puts the tube out, 0.6 dims it, 0.9 gives full
    // light. With the default dimLevel of 0.25 a dim stutter lies between 0.15 and 0.35.
    if (draw < kOutChance)
        Apply(0.0f);
    else if (draw < kOutChance + kDimChance)
        Apply(dimLevel * random().Range(0.6f, 1.4f));
    else
        Apply(1.0f);
}

void LampFlicker::Apply(const float level) {
    level_ = level;
    if (light) light->intensity = fullIntensity_ * level;
    if (shade) {
        shade->emission.r = fullEmission_.r * level;
        shade->emission.g = fullEmission_.g * level;
        shade->emission.b = fullEmission_.b * level;
    }
}

void RegisterLampComponents(ComponentRegistry& registry) {
    registry.Register<LampFlicker>("LampFlicker")
        .Field("light", &LampFlicker::light)
        .Field("shade", &LampFlicker::shade)
        .Field("minSteady", &LampFlicker::minSteady)
        .Field("maxSteady", &LampFlicker::maxSteady)
        .Field("minBurst", &LampFlicker::minBurst)
        .Field("maxBurst", &LampFlicker::maxBurst)
        .Field("dimLevel", &LampFlicker::dimLevel);
}

}  // namespace compline
