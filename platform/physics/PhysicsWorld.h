#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SlotList.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace compline {

class Collider;
class ContactTracker;
class HingeJoint;
class PairFilter;
class PhysicsDispatcher;
class Rigidbody;
class Transform;
class World;

// The world's physics: one Bullet dynamics world behind the collider, body, joint and capsule
// components, stepped once per fixed step after FixedUpdate. Before a step and before any query,
// everything that moved is pushed to Bullet, so setting an object's position moves its body and
// colliders at once; after the step, dynamic bodies move their objects and the trigger and
// contact callbacks go out. A ray that starts inside a collider does not hit it; a sphere cast
// that starts touching one hits it at distance 0.
class PhysicsWorld final : public System {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kMaxQueryDistance = 10000.0f;           // an endless cast ends here
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};  // all but "Ignore Raycast"

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(World& world);  // installs physics on first use

    // settings
    const Vector3& gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers = true;  // what QueryTriggerInteraction::UseGlobal means

    // the layer collision matrix
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return !matrix_.Collide(a, b); }
    bool LoadSettings(const nlohmann::json& settings, std::string_view file);  // physics.json

    // queries
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                 LayerMask layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray crosses, once each, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = kInfinity,
                                       LayerMask layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping or touching the shape, ordered by creation.
    std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, LayerMask layerMask = LayerMask::All(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                      LayerMask layerMask = LayerMask::All(),
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool CheckSphere(const Vector3& center, float radius, LayerMask layerMask = LayerMask::All(),
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // keeping Bullet in step with the objects
    void SyncTransforms();
    // What a sync before a query brings up to date: everything (before a step, or for a query that
    // sees triggers), or only what can block a capsule or meet a query that passes through triggers.
    // Triggers and bare kinematic bodies that moved are then left for the next full sync: a figure's
    // animated bones move on every frame, and only the step and trigger queries look at them.
    enum class Sync : std::uint8_t {
        All,
        Solids
    };  // now; steps and queries do it themselves whenever a transform moved

    // the Bullet world itself, to read: benchmarks copy it to measure bare Bullet against the game
    const btDiscreteDynamicsWorld& bulletWorld() const { return *dynamics_; }

    // counts for the report
    std::size_t bodyCount() const { return bodies_.count(); }
    std::int64_t contactsBegun() const;

    // System
    std::string_view timingCategory() const override { return "physics"; }
    void FixedStep(float deltaTime) override;
    void WriteReport(nlohmann::json& report) const override;

private:
    friend class CharacterController;
    friend class Collider;
    friend class HingeJoint;
    friend class Rigidbody;

    // registration by the components
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ReplaceCollider(Collider& collider);  // its kind or owner may have changed: placed again
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(HingeJoint& joint);
    void RemoveJoint(HingeJoint& joint);
    void BodiesChanged() { bodiesDirty_ = true; }
    void JointsChanged() { jointsDirty_ = true; }

    // bringing Bullet up to date
    void Prepare(Sync sync = Sync::All);
    void PlacePending();
    bool Owns(const Transform& transform) const;  // a collider or body of it is in this world
    void Watch(Collider& collider);
    void Watch(Rigidbody& body);
    void Unwatch(Collider& collider);
    void Unwatch(Rigidbody& body);
    void Place(Collider& collider);
    void Unplace(Collider& collider);
    Rigidbody* OwnerOf(const Collider& collider) const;
    void BuildStandalone(Collider& collider);
    void DestroyStandalone(Collider& collider);
    void SyncStandalone(Collider& collider);
    void SyncBody(Rigidbody& body);
    void RebuildBodies();
    void RebuildJoints();
    void WakeBodiesTouching(const btCollisionObject& object);
    // Static and kinematic objects sleep, so that the pairs they make are not tested again while
    // nothing moves. One that appears or moves is awake for the next step; a kinematic one stays
    // awake one quiet step more, in which Bullet finds it at rest (its velocity goes back to zero).
    void Stir(Collider& collider);
    void Stir(Rigidbody& body);
    void SettleStirred();  // after a step
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

    // the step
    bool PullBodies();  // true when a moved body has children

    World* world_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix matrix_;

    // Bullet, owned in the order it is built and torn down
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<PhysicsDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<PairFilter> pairFilter_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    // the components in it
    SlotList<Collider> colliders_;
    SlotList<Rigidbody> bodies_;
    SlotList<HingeJoint> joints_;
    std::vector<Ref<Collider>> unplaced_;  // registered colliders waiting for a place
    // what each watched transform carries, to bring up to date when it moves
    struct Watchers {
        std::vector<Collider*> colliders;
        Rigidbody* body = nullptr;
        bool Solid() const;  // something here can block a capsule or meet a query
    };
    std::unordered_map<const Transform*, Watchers> watched_;
    std::vector<Ref<Collider>> stirred_;         // awake standalone static and kinematic colliders
    std::vector<Ref<Rigidbody>> stirredBodies_;  // awake kinematic bodies
    std::int64_t steps_ = 0;                     // the index of the next step
    std::uint64_t placements_ = 0;               // grows whenever an object enters or leaves Bullet
    bool bodiesDirty_ = false;
    bool jointsDirty_ = false;

    // callbacks, change tracking and queries
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<std::pair<float, btCollisionObject*>> castCandidates_;  // reused by every ray
};

// Adds the physics world to a world, or returns the one it has.
PhysicsWorld& InstallPhysics(World& world);

// The layer collision matrix of the content folder's physics.json, which every game has. Load the
// layer names first. False with a message naming the file when it is missing or wrong.
constexpr const char* kPhysicsSettingsFile = "physics.json";
bool LoadPhysicsSettings(PhysicsWorld& physics, const std::filesystem::path& contentDir, std::string& error);

}  // namespace compline
