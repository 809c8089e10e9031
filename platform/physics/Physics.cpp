/*
 * Looks up the PhysicsWorld of the given world through PhysicsWorld::Of and passes each call on
 * with its arguments unchanged. Nothing is checked, cached or stored here, so refusals of bad
 * input, the trigger setting and the order of results all come from that PhysicsWorld.
 */
#include "platform/physics/Physics.h"

namespace compline::Physics {

// On a miss or a refused cast the result is false and hit keeps whatever it held before.
bool Raycast(World& world, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
             const float maxDistance, const LayerMask layerMask, const QueryTriggerInteraction triggers) {
    return PhysicsWorld::Of(world).Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// Costs as much as the overload above: the world fills a hit of its own and drops it.
bool Raycast(World& world, const Vector3& origin, const Vector3& direction, const float maxDistance,
             const LayerMask layerMask, const QueryTriggerInteraction triggers) {
    return PhysicsWorld::Of(world).Raycast(origin, direction, maxDistance, layerMask, triggers);
}

// Hits come back nearest first, with each collider listed once.
std::vector<RaycastHit> RaycastAll(World& world, const Vector3& origin, const Vector3& direction,
                                   const float maxDistance, const LayerMask layerMask,
                                   const QueryTriggerInteraction triggers) {
    return PhysicsWorld::Of(world).RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

// The distance in hit is how far the sphere's centre travelled, while the point is where it made
// contact.
bool SphereCast(World& world, const Vector3& origin, const float radius, const Vector3& direction,
                RaycastHit& hit, const float maxDistance, const LayerMask layerMask,
                const QueryTriggerInteraction triggers) {
    return PhysicsWorld::Of(world).SphereCast(origin, radius, direction, hit, maxDistance, layerMask,
                                              triggers);
}

std::vector<Collider*> OverlapSphere(World& world, const Vector3& center, const float radius,
                                     const LayerMask layerMask, const QueryTriggerInteraction triggers) {
    return PhysicsWorld::Of(world).OverlapSphere(center, radius, layerMask, triggers);
}

std::vector<Collider*> OverlapBox(World& world, const Vector3& center, const Vector3& halfExtents,
                                  const Quaternion& rotation, const LayerMask layerMask,
                                  const QueryTriggerInteraction triggers) {
    return PhysicsWorld::Of(world).OverlapBox(center, halfExtents, rotation, layerMask, triggers);
}

// Gathers the full OverlapSphere list and asks whether it is empty, so it is no cheaper than that
// call.
bool CheckSphere(World& world, const Vector3& center, const float radius, const LayerMask layerMask,
                 const QueryTriggerInteraction triggers) {
    return PhysicsWorld::Of(world).CheckSphere(center, radius, layerMask, triggers);
}

void IgnoreLayerCollision(World& world, const int a, const int b, const bool ignore) {
    PhysicsWorld::Of(world).IgnoreLayerCollision(a, b, ignore);
}

bool GetIgnoreLayerCollision(World& world, const int a, const int b) {
    return PhysicsWorld::Of(world).GetIgnoreLayerCollision(a, b);
}

}  // namespace compline::Physics
