/*
 * Keeps a burst's particles on the CPU from birth to expiry. Emit appends them with random
 * lifetimes, sizes and velocities around the object's position, Update moves them on by the game's
 * time step, and ColorOf and SizeOf derive the look from age when the renderer plans a view.
 * Between OnEnable and OnDisable the renderer holds a pointer to the burst and reads its particles
 * directly.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace compline {
namespace {
constexpr float kExplosionDrag = 2.0f;  // per second: sparks slow down as they fly
constexpr Color kEmberTint{0.6f, 0.15f, 0.05f, 1.0f};
constexpr float kExplosionGlow = 2.5f;  // sparks overlap and add up: brighter than a lamp shade
}  // namespace

void ParticleBurst::Awake() {
    // Mixing in the instance id gives bursts different random sequences, so two that go off
    // together do not spray alike.
    random_.Seed(0x2545F491u ^ static_cast<std::uint32_t>(instanceId()));
}

void ParticleBurst::OnEnable() {
    if (Renderer* renderer = Renderer::Of(world())) renderer->Register(*this);
    if (playOnEnable) Emit(count);
}

void ParticleBurst::OnDisable() {
    if (Renderer* renderer = Renderer::Of(world())) renderer->Unregister(*this);
    Clear();
}

void ParticleBurst::Update() {
    Advance(time().deltaTime());
}

// playing

void ParticleBurst::Emit(const int particles) {
    const Vector3 origin = transform().position();
    for (int i = 0; i < particles; ++i) {
        Particle particle;
        // The floor of 0.01 s keeps the lifetime above zero, because ColorOf and SizeOf divide by
        // it. With lifetime 0.8 a particle lives between 0.48 and 0.8 s.
        particle.lifetime = std::max(lifetime, 0.01f) * random_.Range(0.6f, 1.0f);
        particle.size = size * random_.Range(0.7f, 1.3f);
        if (style == ParticleStyle::Explosion) {
            particle.position = origin;
            particle.velocity = random_.OnUnitSphere() * (speed * random_.Range(0.4f, 1.0f));
        } else {
            const Vector2 disc = random_.InsideUnitCircle() * radius;
            particle.position = origin + Vector3(disc.x, 0.0f, disc.y);
            particle.velocity = Vector3(0.0f, speed * random_.Range(0.5f, 1.0f), 0.0f) +
                                random_.InsideUnitSphere() * (0.15f * speed);
        }
        particles_.push_back(particle);
    }
}

void ParticleBurst::Advance(const float deltaTime) {
    if (deltaTime <= 0.0f || particles_.empty()) return;
    // Exponential decay makes the drag factor independent of the frame rate: two steps of 0.05 s
    // multiply to the same 0.82 as one step of 0.1 s.
    const float drag = std::exp(-kExplosionDrag * deltaTime);
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        if (style == ParticleStyle::Explosion) {
            particle.velocity.y -= gravity * deltaTime;
            particle.velocity *= drag;
        }
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

// looks

Color ParticleBurst::ColorOf(const Particle& particle) const {
    const float t = Math::Clamp01(particle.age / particle.lifetime);
    if (style == ParticleStyle::Recovery) {
        // The sine is 0 at birth and at expiry and peaks halfway, at 0.8 of the colour's alpha.
        return {color.r, color.g, color.b, color.a * std::sin(Math::kPi * t) * 0.8f};
    }
    // White-hot at first, then the colour, then a dull ember.
    const float heat = Math::Clamp01(t * 2.0f);
    const Vector3 hot = Math::Lerp(Vector3(1.0f, 0.95f, 0.8f), Vector3(color.r, color.g, color.b), heat);
    const Vector3 ember{color.r * kEmberTint.r, color.g * kEmberTint.g, color.b * kEmberTint.b};
    const Vector3 glow = Math::Lerp(hot, ember, t);
    // Squaring makes the glow drop early: halfway through life 0.25 is left, so alpha is 2.5 *
    // 0.25 = 0.625 of the colour's own.
    const float fade = (1.0f - t) * (1.0f - t);
    return {glow.x, glow.y, glow.z, color.a * kExplosionGlow * fade};
}

float ParticleBurst::SizeOf(const Particle& particle) const {
    const float t = Math::Clamp01(particle.age / particle.lifetime);
    return style == ParticleStyle::Explosion ? particle.size * (0.6f + 0.8f * t)
                                             : particle.size * (0.8f + 0.4f * t);
}

}  // namespace compline
