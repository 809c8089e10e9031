#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace compline {

// How the particles of a burst move and fade.
enum class ParticleStyle {
    Explosion,  // a quick fiery spray from the object, pulled down by gravity, cooling to red
    Recovery,   // a soft glow rising from a disc around the object, fading in and out
};

template <>
struct EnumNames<ParticleStyle> {
    static constexpr std::pair<ParticleStyle, std::string_view> entries[] = {
        {ParticleStyle::Explosion, "Explosion"}, {ParticleStyle::Recovery, "Recovery"}};
};

// A burst of glowing billboards, simulated on game time and drawn additively. The particles
// live in the world: moving the object later does not move those already emitted.
class ParticleBurst final : public Behaviour {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
    };

    // look and motion
    ParticleStyle style = ParticleStyle::Explosion;
    Color color{1.0f, 0.55f, 0.15f, 1.0f};  // sRGB
    int count = 40;                         // particles per burst
    float speed = 4.0f;                     // metres per second at birth
    float lifetime = 0.8f;                  // seconds, varied a little per particle
    float size = 0.25f;                     // metres across
    float gravity = 9.81f;                  // pulls explosions down; recovery glows rise at `speed`
    float radius = 0.4f;                    // the disc a recovery glow rises from
    bool playOnEnable = true;

    // playing
    void Emit(int particles);
    void Emit() { Emit(count); }
    void Clear() { particles_.clear(); }
    const std::vector<Particle>& particles() const { return particles_; }
    bool isPlaying() const { return !particles_.empty(); }

    // The colour (sRGB) and, in alpha, the brightness of a particle at its age: 0 is invisible, and
    // more than 1 glows beyond the colour.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Advance(float deltaTime);

    Random random_;  // its own, so that visual effects never shift the game's random numbers
    std::vector<Particle> particles_;
};

}  // namespace compline
