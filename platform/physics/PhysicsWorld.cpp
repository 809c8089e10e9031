/*
 * Ties collider, body and joint components to one Bullet dynamics world and carries poses both
 * ways between them. Colliders queue up when they register; a later sync places them, either as
 * part of a body's shape or as a Bullet object of their own, then pushes changed transforms,
 * rebuilds bodies and lastly joints. A fixed step runs that sync, steps Bullet, settles what was
 * stirred, writes poses back and sends out contacts. The change count stored per component keeps a
 * pose just written back from being pushed in again.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <filesystem>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentFiles.h"
#include "platform/content/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsFilter.h"
#include "platform/physics/detail/PhysicsMath.h"

namespace compline {
namespace {
// Every object joins every filter group: the pair filter and the dispatcher decide instead.
constexpr int kAllGroups = -1;
// Bodies resting right on a collider that moves or goes are woken from this close.
constexpr float kWakeMargin = 0.05f;
// Placing this many colliders at once rebuilds the broadphase's tree.
constexpr std::size_t kRebalanceAfter = 64;

// A contact uses the average of both sides' friction and bounciness.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet's default multiplies the two values: 0.2 and 0.6 give 0.4 here instead of 0.12.
    return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

// The tolerance grows with the scale, so rounding in a world scale does not force a rebuild. For
// (1, 1, 1) the magnitude is about 1.73 and differences up to about 0.000017 pass; below magnitude
// 1 the limit stays at 0.00001.
bool SameScale(const Vector3& a, const Vector3& b) {
    return Math::Distance(a, b) <= 1e-5f * std::max(1.0f, Math::Magnitude(a));
}

// Counts the ancestors: a root gives 0, its grandchild 2.
int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t != nullptr; t = t->parent())
        ++depth;
    return depth;
}

// Wakes the dynamic bodies whose bounds meet a box.
class BodyWaker final : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
        // Activating also restarts Bullet's countdown to sleep, so the body gets time to react
        // before it can doze off again.
        if (body != nullptr && !body->isStaticOrKinematicObject()) body->activate(true);
        return true;
    }
};
}  // namespace

// The dynamics world keeps plain pointers to the dispatcher, broadphase, solver and configuration.
// Members are built in declaration order and destroyed in reverse, so dynamics_ has to stay
// declared after those four.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(&world),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<PhysicsDispatcher>(*configuration_, matrix_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      pairFilter_(std::make_unique<PairFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    dynamics_->setGravity(ToBullet(gravity_));
    // Static colliders sleep; whatever moves them updates their bounds itself.
    dynamics_->setForceUpdateAllAabbs(false);
    // Both callbacks are Bullet globals, so they apply to every Bullet world in the process, not
    // just this one.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world goes; any still here lose their Bullet side first.
    joints_.ForEach([&](HingeJoint& joint) {
        // Constraints point at rigid bodies, so they go before the bodies loop below destroys
        // those.
        joint.DestroyConstraint(*dynamics_);
        joint.physics_ = nullptr;
    });
    colliders_.ForEach([&](Collider& collider) {
        collider.transform().Unwatch();
        // Only a collider placed Alone has a Bullet object to take out here. A Part merely forgets
        // its place, and its body clears the list of parts below.
        if (collider.placement_ == Collider::Placement::Alone) DestroyStandalone(collider);
        collider.placement_ = Collider::Placement::None;
        collider.body_ = nullptr;
        collider.physics_ = nullptr;
    });
    bodies_.ForEach([&](Rigidbody& body) {
        body.transform().Unwatch();
        body.Destroy(*dynamics_);
        body.colliders_.clear();
        body.physics_ = nullptr;
    });
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* installed = world.GetSystem<PhysicsWorld>()) return *installed;
    return InstallPhysics(world);
}

// settings

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("physics: gravity must be finite; kept (", gravity_.x, ", ", gravity_.y, ", ", gravity_.z,
                   ")");
        return;
    }
    gravity_ = gravity;
    dynamics_->setGravity(ToBullet(gravity));
    // Bullet's own setter hands the new value only to bodies that are awake, so each registered
    // body is told as well.
    bodies_.ForEach([&](Rigidbody& body) { body.ApplyGravity(); });
}

void PhysicsWorld::IgnoreLayerCollision(const int a, const int b, const bool ignore) {
    matrix_.Ignore(a, b, ignore);
}

bool PhysicsWorld::LoadSettings(const nlohmann::json& settings, const std::string_view file) {
    return matrix_.Load(settings, file);
}

std::int64_t PhysicsWorld::contactsBegun() const {
    return contacts_->contactsBegun();
}

// the step

void PhysicsWorld::FixedStep(const float deltaTime) {
    // Each accessor returns the slot by reference, which lets the list renumber a component that
    // it shifts.
    colliders_.Compact([](Collider& collider) -> std::size_t& { return collider.slot_; });
    bodies_.Compact([](Rigidbody& body) -> std::size_t& { return body.slot_; });
    joints_.Compact([](HingeJoint& joint) -> std::size_t& { return joint.slot_; });
    Prepare();
    bodies_.ForEach([](Rigidbody& body) { body.BeforeStep(); });
    // With 0 substeps Bullet takes deltaTime as one single step, with no accumulator or
    // interpolation of its own. The caller's fixed step is the only clock.
    dynamics_->stepSimulation(deltaTime, 0);
    // Has to follow the step, because it advances steps_ and compares the stirred marks with the
    // step that just ran.
    SettleStirred();
    // What rides on a moved body (its triggers, carried things) is pushed before the next step.
    PullBodies();
    // Contacts go out after the poses are written back, so callbacks find the objects where the
    // step left them.
    contacts_->Gather(*dispatcher_);
    contacts_->Dispatch();
}

// Works in two passes: first it collects each pose that a body offers, then it writes them sorted
// by depth. Writing while collecting could set a child at depth 2 before its parent at depth 0,
// and the parent's move would then drag the child off its pose.
bool PhysicsWorld::PullBodies() {
    struct Pull {
        int depth;
        Rigidbody* body;
        Vector3 position;
        Quaternion rotation;
    };
    // kept between steps, so that a step allocates nothing once the bodies are known
    static thread_local std::vector<Pull> pulls;
    // The entries hold raw body pointers from the previous call, so they are dropped before
    // anything else; the capacity stays.
    pulls.clear();
    bodies_.ForEach([&](Rigidbody& body) {
        Pull pull{0, &body, {}, {}};
        if (body.PoseToPull(pull.position, pull.rotation)) {
            pull.depth = Depth(body.transform());
            pulls.push_back(pull);
        }
    });
    // Parents first, so that a child's world pose is set against its parent's new one.
    std::stable_sort(pulls.begin(), pulls.end(),
                     [](const Pull& x, const Pull& y) { return x.depth < y.depth; });
    bool movedChildren = false;
    for (const Pull& pull : pulls) {
        Transform& transform = pull.body->transform();
        transform.SetPositionAndRotation(pull.position, pull.rotation);
        // Read after the write, so the stored count already includes it. SyncBody then sees no
        // change and does not push Bullet's own pose back as if someone had moved the object.
        pull.body->syncedChange_ = transform.changeCount();
        pull.body->SettleParts();
        movedChildren = movedChildren || transform.childCount() > 0;
    }
    return movedChildren;
}

void PhysicsWorld::WriteReport(nlohmann::json& report) const {
    report["physics"] = {{"bodies", bodyCount()}, {"contacts_begun", contactsBegun()}};
}

// registration

void PhysicsWorld::AddCollider(Collider& collider) {
    collider.physics_ = this;
    Watch(collider);
    colliders_.Add(collider, collider.slot_);
    // Placing waits for the next sync, so a body added after this collider can still become its
    // owner.
    unplaced_.emplace_back(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    // A reference may stay behind in unplaced_. PlacePending skips it, because physics_ no longer
    // names this world.
    Unplace(collider);
    colliders_.Remove(collider, collider.slot_);
    Unwatch(collider);
    collider.physics_ = nullptr;
}

void PhysicsWorld::ReplaceCollider(Collider& collider) {
    Unplace(collider);
    // The same collider can be queued twice. The first entry places it, and the second is skipped
    // because its placement is no longer None.
    unplaced_.emplace_back(collider);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.physics_ = this;
    Watch(body);
    bodies_.Add(body, body.slot_);
    body.MarkShapeDirty();
    // A new body can take over colliders that are already placed. A box standing alone under this
    // object has no body_, but OwnerOf now finds this one, so the box is placed again. Colliders
    // still waiting have placement None and are left out, since they look up their owner when
    // placed.
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>()) {
        if (collider->physics_ == this && collider->placement_ != Collider::Placement::None &&
            OwnerOf(*collider) != collider->body_) {
            ReplaceCollider(*collider);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    // Constraints refer to the Bullet body, so they are destroyed while it still exists. Setting
    // jointsDirty_ makes the next sync look at the joints again.
    joints_.ForEach([&](HingeJoint& joint) {
        if (joint.Joins(body)) joint.DestroyConstraint(*dynamics_);
    });
    jointsDirty_ = true;
    // Copied because the body's own list is emptied before its Bullet side goes, while the parts
    // still have to be queued again further down.
    const std::vector<Collider*> parts = body.colliders_;
    body.colliders_.clear();
    if (body.inWorld_) WakeBodiesTouching(*body.body_);  // what rested on it falls
    body.Destroy(*dynamics_);
    bodies_.Remove(body, body.slot_);
    Unwatch(body);
    // With physics_ null, OwnerOf walks past this body even while the component is still on its
    // object, so the parts find the next body up or stand alone.
    body.physics_ = nullptr;
    for (Collider* part : parts) {
        part->placement_ = Collider::Placement::None;
        part->body_ = nullptr;
        unplaced_.emplace_back(*part);
    }
    // The parts were reset just above, so what still names this body is a collider placed Alone
    // under it, such as a trigger. It is placed again because its owner and its kinematic flag
    // depend on the body.
    for (Collider* rider : body.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (rider->physics_ == this && rider->body_ == &body) ReplaceCollider(*rider);
    }
}

void PhysicsWorld::AddJoint(HingeJoint& joint) {
    joint.physics_ = this;
    joints_.Add(joint, joint.slot_);
    jointsDirty_ = true;
}

void PhysicsWorld::RemoveJoint(HingeJoint& joint) {
    joint.DestroyConstraint(*dynamics_);
    joints_.Remove(joint, joint.slot_);
    joint.physics_ = nullptr;
}

// bringing Bullet up to date

void PhysicsWorld::SyncTransforms() {
    // Walks every registered component and compares change counts, unlike Prepare, which looks
    // only at the list of moved transforms.
    if (!unplaced_.empty()) PlacePending();
    colliders_.ForEach([&](Collider& collider) { SyncStandalone(collider); });
    bodies_.ForEach([&](Rigidbody& body) { SyncBody(body); });
    // all caught up: what the list holds of this world is done
    Transform::TakeMoved([&](Transform& transform) { return Owns(transform) || !transform.watched(); });
    // The sync above can queue colliders again, for example after a change of scale, so the list
    // is emptied a second time. Bodies are rebuilt after that, and joints last, so that
    // constraints are made against the finished bodies.
    if (!unplaced_.empty()) PlacePending();
    if (bodiesDirty_) RebuildBodies();
    if (jointsDirty_) RebuildJoints();
}

// Follows the same order as SyncTransforms, but is driven by the moved transforms. The callback
// answers whether an entry is done: true takes it off the list, false keeps it.
void PhysicsWorld::Prepare(const Sync sync) {
    if (!unplaced_.empty()) PlacePending();
    // Only what moved is looked at: the school has hundreds of colliders and a few that move.
    Transform::TakeMoved([&](Transform& transform) {
        const auto found = watched_.find(&transform);
        // Not ours: the entry is dropped if nobody watches the transform, and kept if another
        // world still has to see it.
        if (found == watched_.end()) return !transform.watched();
        const Watchers& here = found->second;  // bringing Bullet up to date adds and removes no component
        if (sync == Sync::Solids && !here.Solid()) return false;  // stays listed for the next full sync
        for (Collider* collider : here.colliders) {
            if (collider->placement_ == Collider::Placement::Alone) {
                SyncStandalone(*collider);
            } else if (collider->placement_ == Collider::Placement::Part && collider->body_ != nullptr) {
                // A part has no Bullet object of its own, so its body checks whether the parts
                // have shifted.
                SyncBody(*collider->body_);
            }
        }
        // The body may have been synced just above through one of its parts. The second call then
        // finds the change count already stored and does not push the pose again.
        if (here.body != nullptr) SyncBody(*here.body);
        return true;
    });
    if (!unplaced_.empty()) PlacePending();
    if (bodiesDirty_) RebuildBodies();
    if (jointsDirty_) RebuildJoints();
}

// An object carrying just a standalone trigger is not solid; one with a body part or a standalone
// non-trigger collider is. Colliders with placement None do not count, which is why Prepare places
// the waiting ones first.
bool PhysicsWorld::Watchers::Solid() const {
    if (body != nullptr && !body->Bare()) return true;
    return std::any_of(colliders.begin(), colliders.end(), [](const Collider* collider) {
        return collider->placement_ == Collider::Placement::Part ||
               (collider->placement_ == Collider::Placement::Alone && !collider->isTrigger());
    });
}

bool PhysicsWorld::Owns(const Transform& transform) const {
    return watched_.find(&transform) != watched_.end();
}

void PhysicsWorld::Watch(Collider& collider) {
    collider.transform().Watch();
    // The entry keeps raw pointers, so each Watch needs its Unwatch before the component is gone.
    // An object with two colliders and a body goes through Watch three times but has a single
    // entry.
    watched_[&collider.transform()].colliders.push_back(&collider);
}

void PhysicsWorld::Watch(Rigidbody& body) {
    body.transform().Watch();
    watched_[&body.transform()].body = &body;
}

void PhysicsWorld::Unwatch(Collider& collider) {
    collider.transform().Unwatch();
    const auto found = watched_.find(&collider.transform());
    if (found == watched_.end()) return;
    std::erase(found->second.colliders, &collider);
    // The entry goes with its last component; otherwise Owns would keep claiming the transform for
    // this world.
    if (found->second.colliders.empty() && found->second.body == nullptr) watched_.erase(found);
}

void PhysicsWorld::Unwatch(Rigidbody& body) {
    body.transform().Unwatch();
    const auto found = watched_.find(&body.transform());
    if (found == watched_.end()) return;
    // Cleared only if this body is the one recorded, so removing one body does not drop another
    // that took the entry over.
    if (found->second.body == &body) found->second.body = nullptr;
    if (found->second.colliders.empty() && found->second.body == nullptr) watched_.erase(found);
}

void PhysicsWorld::PlacePending() {
    std::vector<Ref<Collider>> pending;
    // Swapping leaves the member empty, so a collider queued during the loop waits for the next
    // round instead of growing the vector being walked.
    pending.swap(unplaced_);
    std::size_t placed = 0;
    for (const Ref<Collider>& waiting : pending) {
        Collider* collider = waiting.get();
        // Skips references whose collider is gone, has left this world or was already placed
        // through an earlier entry.
        if (collider != nullptr && collider->physics_ == this &&
            collider->placement_ == Collider::Placement::None) {
            Place(*collider);
            ++placed;
        }
    }
    // Colliders added one by one make a poor tree of bounds; a scene's worth is sorted anew.
    if (placed >= kRebalanceAfter) static_cast<btDbvtBroadphase&>(*broadphase_).optimize();
}

// Three outcomes: a solid collider under a body becomes a Part of it; a trigger under a body
// stands Alone but remembers the body in body_; a collider that moves itself, or has no body above
// it, stands Alone with body_ null.
void PhysicsWorld::Place(Collider& collider) {
    Rigidbody* owner = collider.movesItself() ? nullptr : OwnerOf(collider);
    collider.body_ = owner;
    if (owner != nullptr && !collider.isTrigger()) {
        collider.placement_ = Collider::Placement::Part;
        owner->AttachPart(collider);
        return;
    }
    collider.placement_ = Collider::Placement::Alone;
    BuildStandalone(collider);
}

void PhysicsWorld::Unplace(Collider& collider) {
    if (collider.placement_ == Collider::Placement::Part && collider.body_ != nullptr) {
        collider.body_->DetachPart(collider);
    }
    if (collider.placement_ == Collider::Placement::Alone) DestroyStandalone(collider);
    collider.placement_ = Collider::Placement::None;
    collider.body_ = nullptr;
}

// The search starts at the collider's own object and takes the nearest body registered here. With
// bodies on both parent and grandparent, the parent's wins.
Rigidbody* PhysicsWorld::OwnerOf(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
        if (body != nullptr && body->physics_ == this) return body;
    }
    return nullptr;
}

void PhysicsWorld::BuildStandalone(Collider& collider) {
    const Transform& transform = collider.transform();
    // Noted before the early returns below. A collider refused for its pose or left without a
    // shape stays Alone with no object, and SyncStandalone tries it again only once its transform
    // changes.
    collider.syncedChange_ = transform.changeCount();
    collider.builtScale_ = transform.lossyScale();
    Vector3 position;
    Quaternion rotation;
    collider.WorldPose(position, rotation);
    if (!IsFinite(position) || !IsFinite(rotation)) {
        RejectInput(collider.gameObject(), "position", "is not finite; its collider stays out of the world");
        return;
    }
    std::unique_ptr<btCollisionShape> shape = collider.CreateShape(collider.builtScale_, false);
    if (shape == nullptr) return;
    shape->setUserPointer(&collider);

    std::unique_ptr<btCollisionObject> object;
    if (collider.movesItself()) {
        object = std::make_unique<btGhostObject>();
    } else {
        object = std::make_unique<btCollisionObject>();
    }
    object->setCollisionShape(shape.get());
    TagBulletObject(*object, BulletRole::Collider, collider);
    // What follows a body or moves itself is kinematic, the rest static. A trigger under a body
    // gets the kinematic and no-contact-response flags, a plain wall just the static one.
    const bool moves = collider.movesItself() || collider.body_ != nullptr;
    int flags = moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->forceActivationState(ISLAND_SLEEPING);
    object->setFriction(collider.friction());
    object->setRestitution(collider.bounciness());
    object->setWorldTransform(ToBullet(position, rotation));
    // Bullet stores plain pointers to the object and its shape, so the collider takes ownership of
    // both before the object is added. Moving the owners does not change the addresses.
    collider.shape_ = std::move(shape);
    collider.object_ = std::move(object);
    dynamics_->addCollisionObject(collider.object_.get(), kAllGroups, kAllGroups);
    ++placements_;
    // A trigger pushes nothing, so only a collider with contact response wakes its neighbours.
    if (collider.object_->hasContactResponse()) WakeBodiesTouching(*collider.object_);
    Stir(collider);
}

void PhysicsWorld::DestroyStandalone(Collider& collider) {
    if (collider.object_ != nullptr) {
        // Done before removal, while the object still has the shape and pose that its bounds are
        // computed from.
        if (collider.object_->hasContactResponse()) WakeBodiesTouching(*collider.object_);
        dynamics_->removeCollisionObject(collider.object_.get());
        ++placements_;
    }
    // The object points at the shape, so it is released first.
    collider.object_.reset();
    collider.shape_.reset();
}

void PhysicsWorld::SyncStandalone(Collider& collider) {
    if (collider.placement_ != Collider::Placement::Alone) return;
    const Transform& transform = collider.transform();
    const std::uint64_t change = transform.changeCount();
    if (change != collider.syncedChange_) {
        // The shape was made for one scale, so a new scale means a new shape. A missing object
        // means the last build was refused, and the changed transform earns it another try.
        if (collider.object_ == nullptr || !SameScale(transform.lossyScale(), collider.builtScale_)) {
            ReplaceCollider(collider);
            return;
        }
        // Stored before the pose is checked, so a pose that is not finite is reported once per
        // change and not on every sync.
        collider.syncedChange_ = change;
        Vector3 position;
        Quaternion rotation;
        collider.WorldPose(position, rotation);
        if (!IsFinite(position) || !IsFinite(rotation)) {
            RejectInput(collider.gameObject(), "position", "is not finite; its collider stays where it was");
        } else {
            btCollisionObject& object = *collider.object_;
            const bool wakes = object.hasContactResponse() && object.isStaticObject();
            // Woken at the old place and again at the new one. When a floor drops away, the first
            // call reaches the crate that rested on it; the second reaches whatever the floor
            // arrives at.
            if (wakes) WakeBodiesTouching(object);
            object.setWorldTransform(ToBullet(position, rotation));
            // Bullet's step updates the bounds of active objects only, so a moved sleeper needs
            // this for the broadphase to find it at its new place.
            dynamics_->updateSingleAabb(&object);
            if (wakes) WakeBodiesTouching(object);
            Stir(collider);
        }
    }
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    if (body.body_ == nullptr) return;
    const Transform& transform = body.transform();
    const std::uint64_t change = transform.changeCount();
    if (change != body.syncedChange_) {
        body.syncedChange_ = change;
        if (!SameScale(transform.lossyScale(), body.builtScale_)) {
            body.MarkShapeDirty();
        } else {
            body.PushPose(*dynamics_);
        }
    }
    // Checked even if the body's own transform has not changed, since a child collider can shift
    // relative to it.
    if (body.PartsMoved()) body.MarkShapeDirty();
}

void PhysicsWorld::RebuildBodies() {
    // Lowered before the loop, so a change reported during a rebuild raises it again for the next
    // sync.
    bodiesDirty_ = false;
    bodies_.ForEach([&](Rigidbody& body) {
        if (body.shapeDirty_) body.Rebuild(*dynamics_);
    });
}

void PhysicsWorld::RebuildJoints() {
    jointsDirty_ = false;
    joints_.ForEach([&](HingeJoint& joint) { joint.RebuildIfNeeded(*dynamics_); });
}

// Goes by bounds, not real contact, so it may wake a body that is merely close. With a floor whose
// top is at y = 1, the box reaches 1.05, and a sleeping body whose bounds start at 1.03 is woken.
// The object must still have its shape.
void PhysicsWorld::WakeBodiesTouching(const btCollisionObject& object) {
    btVector3 low;
    btVector3 high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    BodyWaker waker;
    broadphase_->aabbTest(low - margin, high + margin, waker);
}

void PhysicsWorld::Stir(Collider& collider) {
    if (collider.object_ == nullptr) return;
    collider.object_->forceActivationState(ACTIVE_TAG);
    // A negative stirredStep_ means not listed. Stirring again before the collider settles just
    // renews the step, so it is listed once.
    if (collider.stirredStep_ < 0) stirred_.emplace_back(collider);
    collider.stirredStep_ = steps_;
}

void PhysicsWorld::Stir(Rigidbody& body) {
    if (body.body_ == nullptr) return;
    body.body_->forceActivationState(ACTIVE_TAG);
    if (body.stirredStep_ < 0) stirredBodies_.emplace_back(body);
    body.stirredStep_ = steps_;
}

// Example: something moved before step 10 carries the mark 10. After that step a static object
// passes 10 <= 10 and sleeps at once, while a kinematic one fails 10 < 10, stays awake through
// step 11 and then passes 10 < 11. Moving it again in between renews the mark and the wait.
void PhysicsWorld::SettleStirred() {
    const std::int64_t step = steps_++;
    std::erase_if(stirred_, [&](const Ref<Collider>& stirred) {
        Collider* const collider = stirred.get();
        if (collider == nullptr) return true;
        btCollisionObject* const object = collider->object_.get();
        const bool quiet = object == nullptr || (object->isStaticObject() ? collider->stirredStep_ <= step
                                                                          : collider->stirredStep_ < step);
        if (!quiet) return false;
        if (object != nullptr) object->forceActivationState(ISLAND_SLEEPING);
        collider->stirredStep_ = -1;
        return true;
    });
    std::erase_if(stirredBodies_, [&](const Ref<Rigidbody>& stirred) {
        Rigidbody* const body = stirred.get();
        if (body == nullptr) return true;
        // A body that stopped being kinematic leaves the list without being put to sleep, so its
        // activation remains Bullet's business.
        if (body->body_ != nullptr && body->isKinematic_ && body->stirredStep_ >= step) return false;
        if (body->body_ != nullptr && body->isKinematic_) {
            // A sleeping kinematic body no longer has its velocity recomputed. A leftover value
            // would act in contacts as if the body were still moving and drag along what rests on
            // it.
            body->body_->setLinearVelocity(btVector3(0, 0, 0));
            body->body_->setAngularVelocity(btVector3(0, 0, 0));
            body->body_->forceActivationState(ISLAND_SLEEPING);
        }
        body->stirredStep_ = -1;
        return true;
    });
}

// installation

PhysicsWorld& InstallPhysics(World& world) {
    // Installing twice returns the first instance, so its settings and registered components stay
    // as they are.
    if (PhysicsWorld* installed = world.GetSystem<PhysicsWorld>()) return *installed;
    return world.AddSystem<PhysicsWorld>(world);
}

bool LoadPhysicsSettings(PhysicsWorld& physics, const std::filesystem::path& contentDir, std::string& error) {
    ContentDocument document;
    if (!ReadContentFile(contentDir, kPhysicsSettingsFile, document, error)) return false;
    // Checked before the keys, because only an object has keys to look through.
    if (!document.json.is_object()) {
        error = document.label + ": " + Expected("an object", document.json);
        return false;
    }
    // A misspelt key is refused instead of being ignored: {"ignored": []} fails with "unknown key
    // 'ignored'", where it would otherwise leave the matrix unset without a word.
    if (const auto unknown = FindUnknownKey(document.json, {"ignore"})) {
        error = document.label + ": unknown key '" + *unknown + "'";
        return false;
    }
    if (!physics.LoadSettings(document.json, document.label)) {
        error = document.label + ": the layer pairs to ignore are wrong (see the log above)";
        return false;
    }
    return true;
}

}  // namespace compline
