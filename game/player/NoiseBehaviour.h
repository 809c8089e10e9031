#pragma once

#include "game/flow/SavedPart.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class AudioSource;
class Rigidbody;

// A trap: something balanced on an edge that falls when the child walks past, and is heard by the
// Nun.
class NoiseBehaviour final : public Behaviour, public SavedPart {
public:
    // scene fields
    bool used = false;  // the trap has fired
    float noiseDistance = 10;
    Vector3 startPos{0.0f};  // where it stood on its first frame

    void PlaySound();  // the noise of the fall, 0.4 s after it was set off
    void Reset();      // re-armed at a new day, half of the time

    // lifecycle
    void Awake() override;
    void Start() override;

    // physics
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    // SavedPart: whether it has fired and where it lies
    std::string_view SavedKind() const override { return "trap"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

private:
    static constexpr float kFallSoundDelay = 0.4f;
    static constexpr float kStopOnBounceSpeed = 0.5f;  // upwards, after it has fallen

    Ref<Rigidbody> rb_;
    Ref<AudioSource> source_;
    Quaternion startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace compline
