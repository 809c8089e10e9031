/*
 * Drops a one-shot trap when the player enters its trigger, and reports the fall as a knock a
 * moment later. The used flag links the steps: it blocks a second firing, lets collisions count
 * and is what Save records. Start's pose is where Reset puts the body back.
 */
#include "game/player/NoiseBehaviour.h"

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/flow/SavedPlace.h"
#include "game/nun/Noises.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace compline {

void NoiseBehaviour::Awake() {
    rb_ = GetComponent<Rigidbody>();
    source_ = GetComponent<AudioSource>();
}

void NoiseBehaviour::Start() {
    startPos = transform().position();
    startRotation_ = transform().rotation();
}

void NoiseBehaviour::OnTriggerEnter(Collider& other) {
    if (used || !other.CompareTag("Player")) return;
    used = true;
    if (rb_) rb_->SetKinematic(false);
    Invoke("PlaySound", kFallSoundDelay, [this] { PlaySound(); });
}

void NoiseBehaviour::PlaySound() {
    Noises::ReportKnock(world(), transform().position(), noiseDistance);
    if (source_) source_->Play();
}

void NoiseBehaviour::OnCollisionEnter(const Collision& collision) {
    if (!used || !rb_ || collision.gameObject == nullptr || collision.gameObject->CompareTag("Player"))
        return;
    // Only an upward rebound freezes the body: 0.6 does, while 0.5 or a downward speed leaves it
    // moving.
    if (rb_->velocity().y > kStopOnBounceSpeed) rb_->SetKinematic(true);
}

void NoiseBehaviour::Reset() {
    if (random().Value() <= 0.5f) return;  // it stays as the last day left it
    used = false;
    if (rb_) rb_->SetKinematic(true);
    transform().SetPositionAndRotation(startPos, startRotation_);
}

// saving

void NoiseBehaviour::Save(SaveWriter& out) const {
    out.Bool("used", used);
    SavedPlace::Write(out, transform(), rb_.get());
}

SaveRestore NoiseBehaviour::Load(const SaveReader& in) {
    const bool fired = in.Bool("used");
    const SavedPlace place = SavedPlace::Read(in);
    if (!in.ok()) return {};
    return [this, fired, place] {
        // A fall set off before the load may still have its sound pending, which would report a
        // knock from the restored place.
        CancelInvoke("PlaySound");
        used = fired;
        place.PutBack(transform(), rb_.get());
    };
}

}  // namespace compline
