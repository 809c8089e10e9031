/*
 * Saves the place of a loose object as named values and later puts it back. Write and Read must
 * use the same names and kinds of value, while PutBack applies what Read returned to the live
 * object.
 */
#include "game/flow/SavedPlace.h"

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace compline {

void SavedPlace::Write(SaveWriter& out, const Transform& transform, const Rigidbody* const body) {
    const Transform* const parent = transform.parent();
    // An object at the root of the scene has no parent and is written with a null one; PutBack
    // turns null into the root again.
    out.Object("parent", parent != nullptr ? &parent->gameObject() : nullptr);
    out.Vector("position", transform.localPosition());
    out.Rotation("rotation", transform.localRotation());
    out.Vector("scale", transform.localScale());
    out.Bool("kinematic", body != nullptr && body->isKinematic());
}

SavedPlace SavedPlace::Read(const SaveReader& in) {
    SavedPlace place;
    place.parent = in.Object("parent");
    place.position = in.Vector("position");
    place.rotation = in.Rotation("rotation");
    place.scale = in.Vector("scale");
    place.kinematic = in.Bool("kinematic");
    return place;
}

void SavedPlace::PutBack(Transform& transform, Rigidbody* const body) const {
    // The parent comes first, since the local values below are measured against it.
    transform.SetParent(parent != nullptr ? &parent->transform() : nullptr, false);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    if (body == nullptr) return;
    body->SetKinematic(kinematic);
    if (kinematic) return;
    // Clears any motion the body had before, which would otherwise carry it away from the restored
    // place.
    body->SetVelocity(Vector3(0.0f));
    body->SetAngularVelocity(Vector3(0.0f));
}

}  // namespace compline
