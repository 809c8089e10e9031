#pragma once

namespace compline {

class ComponentRegistry;

// Makes the physics components known to scene files: Collider (the fields every collider has),
// BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody, HingeJoint and
// CharacterController, each field under its own name.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace compline
