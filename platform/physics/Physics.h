/*
 * Gives game code one set of calls that take the World first, with the defaults filled in at the
 * call site. Rays and sphere casts default to kDefaultRaycastLayers, whereas overlaps and
 * CheckSphere default to every layer. All the queries default to UseGlobal, which leaves triggers
 * to the setting of the world being asked.
 */
#pragma once

#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace compline {

class World;

// The queries of a world's physics as free functions, the way game code calls them:
// `Physics::Raycast(world(), origin, direction, hit, 3.0f, mask, QueryTriggerInteraction::Ignore)`.
namespace Physics {

// Both constants repeat PhysicsWorld's values by name, so the two interfaces cannot drift apart.
inline constexpr LayerMask kDefaultRaycastLayers = PhysicsWorld::kDefaultRaycastLayers;
// Casts are still cut to PhysicsWorld::kMaxQueryDistance, so this means as far as a query may
// reach.
inline constexpr float kInfinity = PhysicsWorld::kInfinity;

bool Raycast(World& world, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
             float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// The fourth argument picks the overload: a RaycastHit takes the one above, a distance takes this
// one.
bool Raycast(World& world, const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
             LayerMask layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(World& world, const Vector3& origin, const Vector3& direction,
                                   float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool SphereCast(World& world, const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapSphere(World& world, const Vector3& center, float radius,
                                     LayerMask layerMask = LayerMask::All(),
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Extents are measured from the centre, so 0.5 on each axis is a cube of side 1. The default
// rotation is the identity, written with w first.
std::vector<Collider*> OverlapBox(World& world, const Vector3& center, const Vector3& halfExtents,
                                  const Quaternion& rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                  LayerMask layerMask = LayerMask::All(),
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(World& world, const Vector3& center, float radius, LayerMask layerMask = LayerMask::All(),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
void IgnoreLayerCollision(World& world, int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(World& world, int a, int b);

}  // namespace Physics
}  // namespace compline
