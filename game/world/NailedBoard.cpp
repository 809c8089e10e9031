#include "game/world/NailedBoard.h"

#include <algorithm>

#include "game/world/Puzzle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace compline {

namespace {

constexpr float kPushedOff = 15;  // a loose board touched falls away from the child

}  // namespace

void NailedBoard::OnRemovedClavo(Transform& nail) {
    clavos.erase(std::remove_if(clavos.begin(), clavos.end(),
                                [&nail](const Ref<Transform>& held) { return !held || held.get() == &nail; }),
                 clavos.end());
    if (!clavos.empty()) return;
    Fall(FallSpin());
    Free();
    puzzle::Trace(*this, "fallen");
}

void NailedBoard::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    if (!clavos.empty() || used) {
        puzzle::Say("cant_remove");
        return;
    }
    Fall(-transform().forward() * kPushedOff);
}

void NailedBoard::Fall(const Vector3& spin) {
    Rigidbody* const body = Body();
    if (body == nullptr) return;
    body->SetKinematic(false);
    body->AddTorque(spin, ForceMode::Impulse);
}

void NailedBoard::OnCollisionEnter(const Collision& /*collision*/) {
    if (AudioSource* const knock = GetComponent<AudioSource>()) knock->Play();
}

Rigidbody* NailedBoard::Body() const {
    return GetComponent<Rigidbody>();
}

}  // namespace compline
