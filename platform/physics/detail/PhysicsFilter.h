#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace compline {

class Collider;
class Component;
class LayerCollisionMatrix;

// What each Bullet collision object of the physics world stands for (its user index); its user
// pointer is that Component.
enum class BulletRole : int { None = 0, Collider = 1, Body = 2 };

void TagBulletObject(btCollisionObject& object, BulletRole role, Component& component);
BulletRole RoleOf(const btCollisionObject& object);
// The collider behind an object, or behind a part of a body's compound shape.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);
int LayerOf(const btCollisionObject& object);

// Whether two objects may meet at all: two solid colliders meet when one of them is a dynamic
// body; a trigger meets anything that has a body (a rigid body, kinematic or not, or a character
// capsule) and nothing that has none, so that bodiless colliders never meet each other.
bool MayMeet(const btCollisionObject& a, const btCollisionObject& b);
// ... and whether their layers collide, read from their objects whenever asked.
bool MayTouch(const LayerCollisionMatrix& matrix, const btCollisionObject& a, const btCollisionObject& b);

// The broadphase half of the rule: pairs that can never meet are not even made. Layers are left to
// the dispatcher, which asks every step, so that a layer or matrix change counts at once.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// The narrowphase half. Pairs of which neither side is awake keep the contacts they had; static
// colliders count as awake in the step after they appear or move. A trigger pair is followed only
// while a behaviour on either side may hear of it. A pair whose layers stop
// colliding loses its contacts at once (Bullet would otherwise keep solving the last ones), and
// what they held up wakes.
class PhysicsDispatcher final : public btCollisionDispatcher {
public:
    PhysicsDispatcher(btCollisionConfiguration& configuration, const LayerCollisionMatrix& matrix);
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    void Forget(btBroadphasePair& pair);

    const LayerCollisionMatrix* matrix_;
    bool fresh_ = false;  // the pair in the near callback has no contacts yet
};

}  // namespace compline
