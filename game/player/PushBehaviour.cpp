/*
 * Opens a short window of audible dragging when the child shoves the body, and picks the drag
 * sound and noise distance from its speed while it touches something.
 */
#include "game/player/PushBehaviour.h"

#include "game/nun/Noises.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace compline {

void PushBehaviour::Awake() {
    rb = GetComponent<Rigidbody>();
    source = GetComponent<AudioSource>();
}

void PushBehaviour::ContactWithPlayer() {
    // A new shove restarts the second: shoves at 0 and 0.8 s keep doNoise set until 1.8 s.
    CancelInvoke("CantDoNoise");
    doNoise = true;
    Invoke("CantDoNoise", kHeardAfterShove, [this] { CantDoNoise(); });
}

void PushBehaviour::ContactWithNun() {
    doNoise = false;
}

void PushBehaviour::CantDoNoise() {
    doNoise = false;
}

void PushBehaviour::OnCollisionStay(const Collision& /*collision*/) {
    if (!rb || rb->isKinematic()) return;
    const float speed = Math::Magnitude(rb->velocity());
    std::shared_ptr<const AudioClip> drag;
    if (speed > kFastDrag) {
        if (doNoise) Noises::Report(world(), transform().position(), kFastDragNoise);
        drag = high ? high : low;
    } else if (speed > kSlowDrag) {
        if (doNoise) Noises::Report(world(), transform().position(), kSlowDragNoise);
        drag = low ? low : high;
    } else {
        return;
    }
    if (!source) return;
    // Play is called only when the source is silent, or the sound would start over at each contact
    // step.
    source->clip = drag;
    if (!source->isPlaying()) source->Play();
}

}  // namespace compline
