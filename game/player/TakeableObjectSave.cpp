#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace compline {
namespace {

// What one item is when it is put back.
struct SavedItem {
    bool active = true;
    bool held = false;
    GameObject* parent = nullptr;
    Vector3 position{0.0f}, scale{1.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool usable = true, taken = false, kinematic = false, solid = true, shining = false;
};

}  // namespace

bool TakeableObject::IsHeldByTheChild() const {
    const MyController* const kid =
        PlayersManager::instance != nullptr ? PlayersManager::instance->GetChild() : nullptr;
    return kid != nullptr && kid->hasObjectOnHand && kid->objectOnHand.get() == this;
}

void TakeableObject::Save(SaveWriter& out) const {
    const Transform* const parent = transform().parent();
    out.Bool("active", gameObject().activeSelf());
    out.Bool("held", IsHeldByTheChild());
    out.Object("parent", parent != nullptr ? &parent->gameObject() : nullptr);
    out.Vector("position", transform().localPosition());
    out.Rotation("rotation", transform().localRotation());
    out.Vector("scale", transform().localScale());
    out.Bool("interactuable", interactuable);
    out.Bool("firstTaken", firstTaken);
    out.Bool("kinematic", rb && rb->isKinematic());
    out.Bool("collider", !col || col->enabled());
    out.Bool("shine", shineEffect && shineEffect->activeSelf());
}

SaveRestore TakeableObject::Load(const SaveReader& in) {
    SavedItem item;
    item.active = in.Bool("active");
    item.held = in.Bool("held");
    item.parent = in.Object("parent");
    item.position = in.Vector("position");
    item.rotation = in.Rotation("rotation");
    item.scale = in.Vector("scale");
    item.usable = in.Bool("interactuable");
    item.taken = in.Bool("firstTaken");
    item.kinematic = in.Bool("kinematic");
    item.solid = in.Bool("collider");
    item.shining = in.Bool("shine");
    if (!in.ok()) return {};
    return [this, item] {
        gameObject().SetActive(item.active);
        if (item.held && !IsHeldByTheChild()) Touched(true, false);  // into the hand, as a take does
        Transform& own = transform();
        own.SetParent(item.parent != nullptr ? &item.parent->transform() : nullptr, false);
        own.SetLocalPosition(item.position);
        own.SetLocalRotation(item.rotation);
        own.SetLocalScale(item.scale);
        if (rb) {
            rb->SetKinematic(item.kinematic);
            if (!item.kinematic) {
                rb->SetVelocity(Vector3(0.0f));
                rb->SetAngularVelocity(Vector3(0.0f));
            }
        }
        if (col) col->SetEnabled(item.solid);
        if (shineEffect) shineEffect->SetActive(item.shining);
        interactuable = item.usable;
        firstTaken = item.taken;
    };
}

}  // namespace compline
