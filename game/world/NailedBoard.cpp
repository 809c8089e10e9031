/*
 * Keeps a board up for as long as its list of nails has entries. Each pulled nail is reported
 * through OnRemovedClavo; the last one drops the board with the subclass's FallSpin and then calls
 * the subclass's Free. A loose board can still be pushed by touching it, while a nailed one only
 * gives a message.
 */
#include "game/world/NailedBoard.h"

#include <algorithm>

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/flow/SavedPlace.h"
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
    // Dead references go out in the same pass, so a nail that no longer exists cannot hold the
    // board up. With two nails, the first call leaves one and returns, and the second empties the
    // list and drops the board. Report each nail once: a call on an empty list would run the fall
    // again.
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
    // Must come before the torque, which a kinematic body ignores.
    body->SetKinematic(false);
    body->AddTorque(spin, ForceMode::Impulse);
}

void NailedBoard::OnCollisionEnter(const Collision& /*collision*/) {
    if (AudioSource* const knock = GetComponent<AudioSource>()) knock->Play();
}

Rigidbody* NailedBoard::Body() const {
    return GetComponent<Rigidbody>();
}

// saving

void NailedBoard::Save(SaveWriter& out) const {
    std::vector<const GameObject*> nails;
    for (const Ref<Transform>& nail : clavos)
        if (nail) nails.push_back(&nail->gameObject());
    out.Objects("nails", nails);
    out.Bool("interactuable", interactuable);
    SavedPlace::Write(out, transform(), Body());
}

SaveRestore NailedBoard::Load(const SaveReader& in) {
    const std::vector<GameObject*> nails = in.Objects("nails", clavos.size());
    const bool usable = in.Bool("interactuable");
    const SavedPlace place = SavedPlace::Read(in);
    if (!in.ok()) return {};
    // Checked against the nails the board lists now, so every nail named in the save must still be
    // in clavos when Load runs.
    const auto isOwnNail = [this](const GameObject* nail) {
        return nail != nullptr &&
               std::any_of(clavos.begin(), clavos.end(),
                           [nail](const Ref<Transform>& own) { return own && &own->gameObject() == nail; });
    };
    // An empty list passes this test, which is how a board with all its nails out is accepted.
    if (!std::all_of(nails.begin(), nails.end(), isOwnNail)) {
        in.Refuse("nails", "names a nail that is not in this board");
        return {};
    }
    return [this, nails, usable, place] {
        std::vector<Ref<Transform>> left;
        for (const Ref<Transform>& nail : clavos) {
            if (!nail) continue;
            const bool kept = std::find(nails.begin(), nails.end(), &nail->gameObject()) != nails.end();
            // With nails A, B and C and a save naming A and C, B is hidden and dropped from clavos
            // while the other two are shown and kept.
            nail->gameObject().SetActive(kept);
            if (kept) left.push_back(nail);
        }
        clavos = std::move(left);
        interactuable = usable;
        place.PutBack(transform(), Body());
    };
}

}  // namespace compline
