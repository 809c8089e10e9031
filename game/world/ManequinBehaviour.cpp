/*
 * Takes the mannequin from hanging to scattered: OnAction frees its body and queues a message, and
 * the first collision with something tagged Floor throws out the hidden items. The used flag makes
 * the scattering happen once and is saved together with the body's place.
 */
#include "game/world/ManequinBehaviour.h"

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/flow/SavedPlace.h"
#include "game/world/Puzzle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace compline {

namespace {

constexpr float kMessageAfter = 1.0f;
constexpr float kScatterForce = 5, kScatterRadius = 2;

}  // namespace

void ManequinBehaviour::OnAction() {
    if (manequin) {
        manequin->transform().SetParent(nullptr);
        manequin->SetKinematic(false);
    }
    puzzle::Trace(*this, "falling");
    Invoke("Message", kMessageAfter, [this] { Message(); });
}

void ManequinBehaviour::Message() {
    puzzle::Say("mannequin_drop");
}

void ManequinBehaviour::OnCollisionEnter(const Collision& collision) {
    if (used || collision.gameObject == nullptr || !collision.gameObject->CompareTag("Floor")) return;
    // Set on the first hit, so that a bounce or a later contact with the floor does not scatter
    // the items again.
    used = true;
    ScatterItems();
}

void ManequinBehaviour::ScatterItems() {
    const Vector3 centre = transform().position();
    nlohmann::json scattered = nlohmann::json::array();
    for (const Ref<GameObject>& item : items) {
        if (!item) continue;
        // The item leaves its parent and gets its collider and a moving body before the push,
        // because a kinematic body would not react to the explosion force.
        item->transform().SetParent(nullptr);
        if (Collider* const collider = item->GetComponent<Collider>()) collider->SetEnabled(true);
        if (Rigidbody* const body = item->GetComponent<Rigidbody>()) {
            body->SetKinematic(false);
            body->AddExplosionForce(kScatterForce, centre, kScatterRadius);
        }
        scattered.push_back(item->name());
    }
    puzzle::Trace(*this, "scattered", {{"items", std::move(scattered)}});
}

// saving

void ManequinBehaviour::Save(SaveWriter& out) const {
    out.Bool("used", used);
    SavedPlace::Write(out, manequin ? manequin->transform() : transform(), manequin.get());
}

SaveRestore ManequinBehaviour::Load(const SaveReader& in) {
    const bool onTheFloor = in.Bool("used");
    const SavedPlace place = SavedPlace::Read(in);
    if (!in.ok()) return {};
    return [this, onTheFloor, place] {
        // The message is not queued again, so a save made in the second between the cut and the
        // message loads without it. Nothing is scattered here either, even when used comes back
        // true.
        CancelInvoke("Message");
        used = onTheFloor;
        if (manequin) place.PutBack(manequin->transform(), manequin.get());
    };
}

}  // namespace compline
