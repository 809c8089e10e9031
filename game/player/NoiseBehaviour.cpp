/*
 * Lets a balanced object fall once when the player walks past and reports its noise to the nun.
 * Entering the trigger sets used and frees the body, a delayed PlaySound makes the noise, and a
 * strong enough bounce freezes the body again. Reset may put it back at the pose stored in Start.
 * Two static functions pass noises on for other code, or only trace them when there is no nun.
 */
#include "game/player/NoiseBehaviour.h"

#include "game/nun/ZombieBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace compline {
namespace {

// Heard by nobody: the trace still tells tests and tools that it happened.
void TraceUnheardNoise(World& world, const Vector3& position, const float distance) {
    world.trace().Emit(
        "noise",
        {{"pos", {position.x, position.y, position.z}}, {"loudness", distance}, {"accepted", false}});
}

}  // namespace

void NoiseBehaviour::ReportObjectNoise(World& world, const Vector3& position, const float distance) {
    if (ZombieBehaviour::instance != nullptr)
        ZombieBehaviour::instance->OnDidNoiseWithObject(position, distance);
    else
        TraceUnheardNoise(world, position, distance);
}

void NoiseBehaviour::ReportNoise(World& world, const Vector3& position, const float distance,
                                 const std::string_view noiseName) {
    if (ZombieBehaviour::instance != nullptr)
        ZombieBehaviour::instance->AddNoise(position, distance, noiseName);
    else
        TraceUnheardNoise(world, position, distance);
}

void NoiseBehaviour::Awake() {
    rb_ = GetComponent<Rigidbody>();
    source_ = GetComponent<AudioSource>();
}

void NoiseBehaviour::Start() {
    // Overwrites a startPos set in the scene; Reset returns to this pose.
    startPos = transform().position();
    startRotation_ = transform().rotation();
}

void NoiseBehaviour::OnTriggerEnter(Collider& other) {
    if (used || !other.CompareTag("Player")) return;
    // Set at once, so walking through the trigger again cannot queue a second noise.
    used = true;
    if (rb_) rb_->SetKinematic(false);
    Invoke("PlaySound", kFallSoundDelay, [this] { PlaySound(); });
}

void NoiseBehaviour::PlaySound() {
    ReportObjectNoise(world(), transform().position(), noiseDistance);
    if (source_) source_->Play();
}

void NoiseBehaviour::OnCollisionEnter(const Collision& collision) {
    // Contacts before the trap is set off do not count, nor does the player's body.
    if (!used || !rb_ || collision.gameObject == nullptr || collision.gameObject->CompareTag("Player"))
        return;
    // Positive y is upwards: a rebound at 0.8 freezes the object, one at 0.3 lets it go on moving.
    if (rb_->velocity().y > kStopOnBounceSpeed) rb_->SetKinematic(true);
}

void NoiseBehaviour::Reset() {
    if (random().Value() <= 0.5f) return;  // it stays as the last day left it
    used = false;
    // Made kinematic before the move, so physics does not pull it off its edge again.
    if (rb_) rb_->SetKinematic(true);
    transform().SetPositionAndRotation(startPos, startRotation_);
}

}  // namespace compline
