#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class AudioSource;
class Rigidbody;
class World;

// A trap: something balanced on an edge that falls when the child walks past, and is heard by the
// Nun. Also the one way the noises of loose objects reach her.
class NoiseBehaviour final : public Behaviour {
public:
    // scene fields
    bool used = false;  // the trap has fired
    float noiseDistance = 10;
    Vector3 startPos{0.0f};  // where it stood on its first frame

    void PlaySound();  // the noise of the fall, 0.4 s after it was set off
    void Reset();      // re-armed at a new day, half of the time

    // A loose object's noise for the Nun; without her only the trace hears it.
    static void ReportObjectNoise(World& world, const Vector3& position, float distance);
    static void ReportNoise(World& world, const Vector3& position, float distance,
                            std::string_view noiseName);

    // lifecycle
    void Awake() override;
    void Start() override;

    // physics
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    static constexpr float kFallSoundDelay = 0.4f;
    static constexpr float kStopOnBounceSpeed = 0.5f;  // upwards, after it has fallen

    Ref<Rigidbody> rb_;
    Ref<AudioSource> source_;
    Quaternion startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace compline
