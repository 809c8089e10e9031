/*
 * Lays out a chain's links below its anchor and joins them with hinges, once on waking. The links
 * are the anchor's direct children, and their order there is their order in the chain.
 */
#include "game/world/ChainBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace compline {

namespace {

constexpr float kGap = 0.01f;  // between one link and the next

}  // namespace

void ChainBehaviour::Awake() {
    Configure();
}

// The first child of the first link gives a link's length (its local y scale).
void ChainBehaviour::Configure() {
    mTrans = transform();
    mRb = GetComponent<Rigidbody>();
    Transform& anchor = transform();
    if (anchor.childCount() == 0) return;
    const Transform& first = anchor.GetChild(0);
    const float a = first.childCount() > 0 ? first.GetChild(0).localScale().y : 0.0f;
    // The first link is hinged to the anchor's own body and keeps its place.
    Rigidbody* previousBody = mRb.get();
    const Transform* previous = nullptr;
    for (std::size_t i = 0; i < anchor.childCount(); ++i) {
        Transform& link = anchor.GetChild(i);
        // With a link length of 0.2, each link sits 0.21 below the previous one, measured in world
        // space.
        if (previous != nullptr) link.SetPosition(previous->position() - Vectors::up * (a + kGap));
        if (HingeJoint* const hinge = link.gameObject().GetComponent<HingeJoint>()) {
            hinge->SetConnectedBody(previousBody);
            hinge->SetAxis(Vector3(0.0f, 0.0f, 1.0f));
        }
        previousBody = link.gameObject().GetComponent<Rigidbody>();
        previous = &link;
    }
}

}  // namespace compline
