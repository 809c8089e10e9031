#include "platform/physics/detail/PhysicsFilter.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/Rigidbody.h"

namespace compline {
namespace {
bool IsTrigger(const btCollisionObject& object) {
    return !object.hasContactResponse();
}
bool IsFixed(const btCollisionObject& object) {
    return object.isStaticObject();
}
bool IsFixedOrKinematic(const btCollisionObject& object) {
    return object.isStaticOrKinematicObject();
}

bool AnyMayHearTriggers(const GameObject& object) {
    for (const std::unique_ptr<Component>& component : object.components()) {
        const Behaviour* const behaviour = component->asBehaviour();
        if (behaviour != nullptr && behaviour->mayHearTriggers()) return true;
    }
    return false;
}

// Whether a trigger event of this object could reach a behaviour, enabled or not, of the collider's
// object or of its body's object (for a body's compound, of any of its parts' objects) whose class
// has trigger hooks of its own.
bool MayHearTriggers(const btCollisionObject& object) {
    const auto* const component = static_cast<const Component*>(object.getUserPointer());
    switch (RoleOf(object)) {
        case BulletRole::Collider: {
            const auto& collider = static_cast<const Collider&>(*component);
            if (AnyMayHearTriggers(collider.gameObject())) return true;
            const Rigidbody* const body = collider.attachedRigidbody();
            return body != nullptr && &body->gameObject() != &collider.gameObject() &&
                   AnyMayHearTriggers(body->gameObject());
        }
        case BulletRole::Body: {
            const auto& body = static_cast<const Rigidbody&>(*component);
            if (AnyMayHearTriggers(body.gameObject())) return true;
            for (const Collider* part : body.parts()) {
                if (&part->gameObject() != &body.gameObject() && AnyMayHearTriggers(part->gameObject()))
                    return true;
            }
            return false;
        }
        case BulletRole::None:
            return false;
    }
    return false;
}
}  // namespace

void TagBulletObject(btCollisionObject& object, const BulletRole role, Component& component) {
    object.setUserIndex(static_cast<int>(role));
    object.setUserPointer(&component);
}

BulletRole RoleOf(const btCollisionObject& object) {
    return static_cast<BulletRole>(object.getUserIndex());
}

Collider* ColliderOf(const btCollisionObject& object, const int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape == nullptr) return nullptr;
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

int LayerOf(const btCollisionObject& object) {
    return static_cast<const Component*>(object.getUserPointer())->gameObject().layer();
}

bool MayTouch(const LayerCollisionMatrix& matrix, const btCollisionObject& a, const btCollisionObject& b) {
    return MayMeet(a, b) && matrix.Collide(LayerOf(a), LayerOf(b));
}

bool MayMeet(const btCollisionObject& a, const btCollisionObject& b) {
    if (RoleOf(a) == BulletRole::None || RoleOf(b) == BulletRole::None) return false;
    const bool triggerA = IsTrigger(a);
    const bool triggerB = IsTrigger(b);
    // A trigger needs something with a body on one side (a rigid body, kinematic or not, or a
    // character capsule): two bodiless colliders never meet, even when one of them is moved by
    // hand or by an animation, as the bones of a figure are.
    if (triggerA || triggerB) return !IsFixed(a) || !IsFixed(b);
    return !IsFixedOrKinematic(a) || !IsFixedOrKinematic(b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    return MayMeet(*a, *b);
}

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration& configuration,
                                     const LayerCollisionMatrix& matrix)
    : btCollisionDispatcher(&configuration), matrix_(&matrix) {
    setNearCallback(&PhysicsDispatcher::NearCallback);
}

bool PhysicsDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    if (!MayTouch(*matrix_, *body0, *body1)) return false;
    if (!body0->checkCollideWith(body1) || !body1->checkCollideWith(body0)) return false;
    // Two sleeping or unmoved objects keep the contacts they had; a pair that has none yet (one
    // let go while nobody listened, or while its layers did not collide) is looked at once.
    return fresh_ || body0->isActive() || body1->isActive();
}

void PhysicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto& self = static_cast<PhysicsDispatcher&>(dispatcher);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!MayTouch(*self.matrix_, *a, *b) ||
        ((IsTrigger(*a) || IsTrigger(*b)) && !MayHearTriggers(*a) && !MayHearTriggers(*b))) {
        self.Forget(pair);
        return;
    }
    self.fresh_ = pair.m_algorithm == nullptr;
    defaultNearCallback(pair, dispatcher, info);
    self.fresh_ = false;
}

void PhysicsDispatcher::Forget(btBroadphasePair& pair) {
    if (pair.m_algorithm == nullptr) return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        if (manifolds[i]->getNumContacts() == 0) continue;
        static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject)->activate();
        static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)->activate();
    }
    pair.m_algorithm->~btCollisionAlgorithm();
    freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

}  // namespace compline
