#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsFilter.h"
#include "platform/physics/detail/PhysicsMath.h"

namespace compline {
namespace {
constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetrations = 4;
constexpr float kTiny = 1e-5f;
// A hit whose normal is this close to square with the motion is a surface slid along, not met.
constexpr float kGrazing = 1e-3f;
// A step is only taken when it gets the capsule this much further than walking did.
constexpr float kMinStepGain = 1e-3f;
// Overlaps shallower than this are left alone: the skin keeps the capsule clear of them anyway.
constexpr float kAllowedPenetration = 1e-3f;
// How far either side of a touch the surface under it is probed, and from how high.
constexpr float kProbeInset = 0.02f;
constexpr float kProbeHeight = 0.05f;
// Normals pointing down this much mean the capsule's top met something.
constexpr float kCeilingNormalY = -0.1f;

bool IsTriggerObject(const btCollisionObject& object) {
    return !object.hasContactResponse();
}

// What stops the capsule: solid colliders other than itself on layers that collide with its own.
bool Blocks(const btCollisionObject& object, const btCollisionObject& self,
            const LayerCollisionMatrix& matrix, const int layer) {
    return &object != &self && RoleOf(object) != BulletRole::None && !IsTriggerObject(object) &&
           matrix.Collide(layer, LayerOf(object));
}

// The closest solid collider a swept capsule meets, ignoring the capsule itself, triggers, layers
// that do not collide with the capsule's and surfaces it moves away from or along.
class CapsuleSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    CapsuleSweep(const btCollisionObject& self, const LayerCollisionMatrix& matrix, const int layer,
                 const btVector3& direction)
        : self_(&self), matrix_(&matrix), layer_(layer), direction_(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(*static_cast<const btCollisionObject*>(proxy->m_clientObject), *self_, *matrix_,
                      layer_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             const bool normalInWorldSpace) override {
        const btCollisionObject& object = *result.m_hitCollisionObject;
        const btVector3 normal =
            (normalInWorldSpace ? result.m_hitNormalLocal
                                : object.getWorldTransform().getBasis() * result.m_hitNormalLocal)
                .normalized();
        if (normal.dot(direction_) > -kGrazing) return m_closestHitFraction;
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ColliderOf(object, child);
        if (collider == nullptr) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        normal_ = normal;
        point_ = result.m_hitPointLocal;
        collider_ = collider;
        return result.m_hitFraction;
    }

    Collider* collider_ = nullptr;
    btVector3 normal_{0, 0, 0};
    btVector3 point_{0, 0, 0};

private:
    const btCollisionObject* self_;
    const LayerCollisionMatrix* matrix_;
    int layer_;
    btVector3 direction_;
};

// How far and which way the capsule overlaps solid colliders.
class CapsuleOverlap final : public btCollisionWorld::ContactResultCallback {
public:
    CapsuleOverlap(const btCollisionObject& self, const LayerCollisionMatrix& matrix, const int layer)
        : self_(&self), matrix_(&matrix), layer_(layer) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(*static_cast<const btCollisionObject*>(proxy->m_clientObject), *self_, *matrix_,
                      layer_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int /*part0*/,
                             int /*index0*/, const btCollisionObjectWrapper* /*wrap1*/, int /*part1*/,
                             int /*index1*/) override {
        const float depth = -point.getDistance();
        if (depth <= kAllowedPenetration) return 0;
        // The normal points from the second object towards the first.
        const btVector3 away =
            wrap0->getCollisionObject() == self_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        push_ += away * (depth - kAllowedPenetration);
        found_ = true;
        return 0;
    }

    bool found_ = false;
    btVector3 push_{0, 0, 0};

private:
    const btCollisionObject* self_;
    const LayerCollisionMatrix* matrix_;
    int layer_;
};

// The nearest solid surface straight down a short ray, ignoring the capsule itself.
class SurfaceProbe final : public btCollisionWorld::ClosestRayResultCallback {
public:
    SurfaceProbe(const btVector3& from, const btVector3& to, const btCollisionObject& self)
        : ClosestRayResultCallback(from, to), self_(&self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self_ && RoleOf(*object) != BulletRole::None && !IsTriggerObject(*object);
    }

private:
    const btCollisionObject* self_;
};

btTransform Upright(const Vector3& centre) {
    return btTransform(btQuaternion::getIdentity(), ToBullet(centre));
}

// How far around a capsule standing still its move can look, beyond its reach up, down and by the
// step offset: the surface probes beside a touch, and some slack.
constexpr float kStillMargin = kProbeInset + 2.0f * kProbeHeight + 0.1f;

}  // namespace

// The inputs of a move made standing still and what it found, with what lay around.
struct CharacterController::StillMove {
    // One solid object whose bounds meet the box around a capsule: what a move could meet of it.
    struct Nearby {
        const btCollisionObject* object;
        const btCollisionShape* shape;
        btTransform pose;
        btVector3 low;  // its bounds in the broadphase
        btVector3 high;
        bool blocks;

        bool operator==(const Nearby& other) const {
            return object == other.object && shape == other.shape && blocks == other.blocks &&
                   pose == other.pose && low == other.low && high == other.high;
        }
    };

    // Every solid object but the capsule itself whose bounds meet a box, in a fixed order.
    class Collector final : public btBroadphaseAabbCallback {
    public:
        Collector(const btCollisionObject& self, const LayerCollisionMatrix& matrix, const int layer,
                  std::vector<Nearby>& found)
            : self_(&self), matrix_(&matrix), layer_(layer), found_(&found) {
            found_->clear();
        }

        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == self_ || IsTriggerObject(*object)) return true;
            found_->push_back(Nearby{object, object->getCollisionShape(), object->getWorldTransform(),
                                     proxy->m_aabbMin, proxy->m_aabbMax,
                                     Blocks(*object, *self_, *matrix_, layer_)});
            return true;
        }

        static void Sort(std::vector<Nearby>& found) {
            std::sort(found.begin(), found.end(), [](const Nearby& a, const Nearby& b) {
                return std::less<const btCollisionObject*>()(a.object, b.object);
            });
        }

    private:
        const btCollisionObject* self_;
        const LayerCollisionMatrix* matrix_;
        int layer_;
        std::vector<Nearby>* found_;
    };

    // the move asked
    Vector3 motion{0.0f};
    bool wasGrounded = false;
    // the capsule
    Vector3 centre{0.0f};
    const btCollisionObject* object = nullptr;
    int layer = 0;
    float slopeLimit = 0.0f;
    float stepOffset = 0.0f;
    float skinWidth = 0.0f;
    // the world
    std::uint64_t placements = 0;
    btVector3 low{0, 0, 0};  // the box looked at
    btVector3 high{0, 0, 0};
    std::vector<Nearby> nearby;
    // what the move found
    Attempt move;
    std::vector<Ref<Collider>> touched;
};

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

// the capsule

void CharacterController::SetHeight(const float height) {
    if (!IsFinite(height) || height <= 0.0f) {
        RejectInput(gameObject(), "height", "must be above zero; ignored");
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CharacterController::SetRadius(const float radius) {
    if (!IsFinite(radius) || radius <= 0.0f) {
        RejectInput(gameObject(), "radius", "must be above zero; ignored");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& scale,
                                                                   const bool /*onBody*/) const {
    const Vector3 size = glm::abs(scale);
    const float radius = radius_ * std::max(size.x, size.z);
    const float height = std::max(height_ * size.y, 2.0f * radius);
    if (!IsFinite(radius) || !IsFinite(height) || radius <= 0.0f) {
        RejectInput(gameObject(), "radius",
                    "times its object's scale is not above zero; the capsule stays out of the world");
        return nullptr;
    }
    return std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
}

float CharacterController::Volume(const Vector3& scale) const {
    const Vector3 size = glm::abs(scale);
    const float radius = radius_ * std::max(size.x, size.z);
    const float height = std::max(height_ * size.y, 2.0f * radius);
    return Math::kPi * radius * radius * (height - 2.0f * radius + 4.0f / 3.0f * radius);
}

void CharacterController::WorldPose(Vector3& position, Quaternion& rotation) const {
    position = Centre();
    rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

void CharacterController::ShapeChanged() {
    Resize();
}

void CharacterController::Resize() {
    if (physics_ == nullptr || object_ == nullptr) {
        Collider::ShapeChanged();
        return;
    }
    // Where the feet are is where the object is now: a capsule put somewhere else since its last
    // move is brought there first, or the jump would read as the capsule growing.
    physics_->Prepare(PhysicsWorld::Sync::Solids);
    if (object_ == nullptr) return;
    btVector3 low;
    btVector3 high;
    object_->getCollisionShape()->getAabb(object_->getWorldTransform(), low, high);
    const float oldBottom = low.y();
    physics_->Unplace(*this);
    physics_->Place(*this);
    if (object_ == nullptr) return;
    object_->getCollisionShape()->getAabb(object_->getWorldTransform(), low, high);
    const float lift = oldBottom - low.y();
    if (lift <= kTiny) return;
    // Grown downwards: start with the feet where they were and let the capsule down only as far
    // as the floor allows.
    const Vector3 from = Centre() + Vectors::up * lift;
    const SweepHit floor = Sweep(from, Vectors::down, lift + skinWidth);
    const float drop = floor.hit ? Math::Clamp(floor.distance - skinWidth, 0.0f, lift) : lift;
    PlaceAt(from - Vectors::up * drop);
}

// moving

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!IsFinite(motion)) {
        RejectInput(gameObject(), "motion", "is not finite; the move was not made");
        return CollisionFlags::None;
    }
    if (physics_ == nullptr || !isActiveAndEnabled()) return CollisionFlags::None;
    physics_->Prepare(PhysicsWorld::Sync::Solids);  // a capsule passes through triggers
    if (object_ == nullptr) return CollisionFlags::None;
    if (Math::Magnitude(motion) < minMoveDistance) {
        velocity_ = Vector3(0.0f);
        return collisionFlags_;
    }
    const bool wasGrounded = isGrounded();
    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    const bool across = Math::SqrMagnitude(horizontal) > kTiny * kTiny;
    if (!across && RepeatsStillMove(motion, wasGrounded)) {
        const Attempt move = still_->move;
        velocity_ = Vector3(0.0f);
        collisionFlags_ = move.flags;
        ReportHits(move, motion);
        return move.flags;
    }
    const Vector3 before = Centre();
    const Vector3 start = Depenetrate(before);
    Attempt move = across ? MoveAcross(start, horizontal) : Attempt{start};
    MoveUpOrDown(move, motion.y, wasGrounded);
    PlaceAt(move.end);
    // A capsule held up against a body stays awake, so that the body feels it pressing.
    if (across) physics_->Stir(*this);
    const float deltaTime = time().deltaTime();
    velocity_ = deltaTime > 0.0f ? (move.end - start) / deltaTime : Vector3(0.0f);
    collisionFlags_ = move.flags;
    if (!across && start == before && move.end == before) {
        RememberStillMove(motion, wasGrounded, move);
    } else {
        still_.reset();
    }
    ReportHits(move, motion);
    return move.flags;
}

bool CharacterController::RepeatsStillMove(const Vector3& motion, const bool wasGrounded) const {
    if (still_ == nullptr) return false;
    const StillMove& still = *still_;
    if (motion != still.motion || wasGrounded != still.wasGrounded || object_.get() != still.object ||
        gameObject().layer() != still.layer || slopeLimit != still.slopeLimit ||
        stepOffset != still.stepOffset || skinWidth != still.skinWidth ||
        physics_->placements_ != still.placements) {
        return false;
    }
    const Vector3 centre = Centre();
    if (centre != still.centre || FromBullet(object_->getWorldTransform().getOrigin()) != centre)
        return false;
    if (!std::all_of(still.touched.begin(), still.touched.end(),
                     [](const Ref<Collider>& touched) { return static_cast<bool>(touched); })) {
        return false;
    }
    // kept between moves, so that a repeated move allocates nothing
    static thread_local std::vector<StillMove::Nearby> now;
    StillMove::Collector collect(*object_, physics_->matrix_, still.layer, now);
    physics_->broadphase_->aabbTest(still.low, still.high, collect);
    StillMove::Collector::Sort(now);
    return now == still.nearby;
}

void CharacterController::RememberStillMove(const Vector3& motion, const bool wasGrounded,
                                            const Attempt& move) {
    if (still_ == nullptr) still_ = std::make_unique<StillMove>();
    StillMove& still = *still_;
    still.motion = motion;
    still.wasGrounded = wasGrounded;
    still.centre = move.end;
    still.object = object_.get();
    still.layer = gameObject().layer();
    still.slopeLimit = slopeLimit;
    still.stepOffset = stepOffset;
    still.skinWidth = skinWidth;
    still.placements = physics_->placements_;
    btVector3 low;
    btVector3 high;
    object_->getCollisionShape()->getAabb(object_->getWorldTransform(), low, high);
    const float margin = Math::Magnitude(motion) + skinWidth + std::max(stepOffset, 0.0f) + kStillMargin;
    still.low = low - btVector3(margin, margin, margin);
    still.high = high + btVector3(margin, margin, margin);
    StillMove::Collector collect(*object_, physics_->matrix_, still.layer, still.nearby);
    physics_->broadphase_->aabbTest(still.low, still.high, collect);
    StillMove::Collector::Sort(still.nearby);
    still.move = move;
    still.touched.clear();
    for (const Touch& touch : move.touches)
        still.touched.emplace_back(touch.collider);
}

CharacterController::Attempt CharacterController::MoveAcross(const Vector3& start,
                                                             const Vector3& horizontal) const {
    Attempt walked = Slide(start, horizontal);
    if (!walked.blocked || stepOffset <= 0.0f) return walked;
    // Up by the step offset, across, and back down onto walkable ground, or as far as it was: a
    // step when that gets further than walking did. The rounded bottom rides up a step's edge
    // over a few moves.
    const SweepHit above = Sweep(start, Vectors::up, stepOffset + skinWidth);
    const float rise = above.hit ? Math::Clamp(above.distance - skinWidth, 0.0f, stepOffset) : stepOffset;
    if (rise <= kTiny) return walked;
    Attempt stepped = Slide(start + Vectors::up * rise, horizontal);
    const SweepHit ground = Sweep(stepped.end, Vectors::down, rise + skinWidth);
    if (ground.hit && !WalkableAround(ground, stepped.end)) return walked;
    stepped.end -= Vectors::up * (ground.hit ? Math::Clamp(ground.distance - skinWidth, 0.0f, rise) : rise);
    if (Math::Dot(stepped.end - walked.end, Math::Normalized(horizontal)) <= kMinStepGain) return walked;
    if (ground.hit) {
        stepped.flags |= CollisionFlags::Below;
        Touched(stepped, ground);
    }
    return stepped;
}

CharacterController::Attempt CharacterController::Slide(const Vector3& start, const Vector3& motion) const {
    Attempt slide{start};
    const Vector3 intended = Math::Normalized(motion);
    Vector3 remaining = motion;
    for (int i = 0; i < kMaxSlides && Math::SqrMagnitude(remaining) > kTiny * kTiny; ++i) {
        const float length = Math::Magnitude(remaining);
        const Vector3 direction = remaining / length;
        const SweepHit hit = Sweep(slide.end, direction, length + skinWidth);
        if (!hit.hit) {
            slide.end += remaining;
            slide.travelled += length;
            break;
        }
        const float advance = Math::Clamp(hit.distance - skinWidth, 0.0f, length);
        slide.end += direction * advance;
        slide.travelled += advance;
        Touched(slide, hit);
        // Walkable ground is slid along as it is; anything steeper only sideways, never up it.
        Vector3 plane = hit.normal;
        if (Walkable(hit.normal)) {
            slide.flags |= CollisionFlags::Below;
        } else {
            slide.blocked = true;
            slide.flags |= hit.normal.y < kCeilingNormalY ? CollisionFlags::Above : CollisionFlags::Sides;
            const Vector3 across = Math::Normalized(Vector3(hit.normal.x, 0.0f, hit.normal.z));
            if (Math::SqrMagnitude(across) > 0.0f) plane = across;
        }
        remaining = direction * (length - advance);
        remaining -= plane * Math::Dot(remaining, plane);
        if (Math::Dot(remaining, intended) <= 0.0f) break;  // never back against the way it was going
    }
    return slide;
}

void CharacterController::MoveUpOrDown(Attempt& move, const float vertical, const bool wasGrounded) const {
    if (vertical > 0.0f) {
        const SweepHit hit = Sweep(move.end, Vectors::up, vertical + skinWidth);
        const float advance = hit.hit ? Math::Clamp(hit.distance - skinWidth, 0.0f, vertical) : vertical;
        move.end += Vectors::up * advance;
        move.travelled += advance;
        if (hit.hit) {
            move.flags |= CollisionFlags::Above;
            Touched(move, hit);
        }
        return;
    }
    // Down by the fall, or further to keep walking ground under the feet of a capsule that stood.
    const float fall = -vertical;
    const float snap = wasGrounded ? stepOffset : 0.0f;
    const SweepHit hit = Sweep(move.end, Vectors::down, fall + skinWidth + snap);
    const float gap = hit.hit ? std::max(0.0f, hit.distance - skinWidth) : fall;
    const bool lands = hit.hit && (gap <= fall || WalkableAround(hit, move.end));
    const float drop = lands ? gap : fall;
    move.end -= Vectors::up * drop;
    move.travelled += drop;
    if (lands) {
        move.flags |= CollisionFlags::Below;
        Touched(move, hit);
    }
}

void CharacterController::Touched(Attempt& move, const SweepHit& hit) const {
    const bool known = std::any_of(move.touches.begin(), move.touches.end(),
                                   [&](const Touch& touch) { return touch.collider == hit.collider; });
    if (!known) move.touches.push_back(Touch{hit.collider, hit.point, hit.normal, move.travelled});
}

void CharacterController::ReportHits(const Attempt& move, const Vector3& motion) {
    std::vector<Ref<Collider>> touched;
    touched.reserve(move.touches.size());
    for (const Touch& touch : move.touches)
        touched.emplace_back(touch.collider);
    const Ref<GameObject> self(&gameObject());
    for (std::size_t t = 0; t < move.touches.size(); ++t) {
        Collider* collider = touched[t].get();
        if (collider == nullptr) continue;
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = collider;
        hit.rigidbody = collider->attachedRigidbody();
        hit.gameObject = &collider->gameObject();
        hit.transform = hit.rigidbody != nullptr ? &hit.rigidbody->transform() : &collider->transform();
        hit.point = move.touches[t].point;
        hit.normal = move.touches[t].normal;
        hit.moveDirection = Math::Normalized(motion);
        hit.moveLength = move.touches[t].travelled;
        for (std::size_t i = 0; self && touched[t] && i < self->components().size(); ++i) {
            Behaviour* const behaviour = self->components()[i]->asBehaviour();
            if (behaviour != nullptr && behaviour->isActiveAndEnabled())
                behaviour->OnControllerColliderHit(hit);
        }
        if (!self) return;
    }
}

// the capsule in the world

Vector3 CharacterController::Centre() const {
    return transform().TransformPoint(center());
}

Vector3 CharacterController::Depenetrate(Vector3 centre) {
    btDiscreteDynamicsWorld& dynamics = physics_->dynamics();
    for (int i = 0; i < kMaxDepenetrations; ++i) {
        CapsuleOverlap overlap(*object_, physics_->matrix_, gameObject().layer());
        dynamics.contactTest(object_.get(), overlap);
        if (!overlap.found_) break;
        centre += FromBullet(overlap.push_);
        object_->setWorldTransform(Upright(centre));
    }
    return centre;
}

void CharacterController::PlaceAt(const Vector3& centre) {
    // A move that ends where it began (standing pressed to the floor) changes nothing.
    if (centre == Centre() && FromBullet(object_->getWorldTransform().getOrigin()) == centre) return;
    Transform& own = transform();
    own.SetPosition(own.position() + (centre - Centre()));
    object_->setWorldTransform(Upright(centre));
    physics_->dynamics().updateSingleAabb(object_.get());
    physics_->Stir(*this);
    syncedChange_ = own.changeCount();
}

CharacterController::SweepHit CharacterController::Sweep(const Vector3& from, const Vector3& direction,
                                                         const float distance) const {
    if (distance <= 0.0f) return {};
    CapsuleSweep sweep(*object_, physics_->matrix_, gameObject().layer(), ToBullet(direction));
    const auto& capsule = static_cast<const btConvexShape&>(*shape_);
    physics_->dynamics().convexSweepTest(&capsule, Upright(from), Upright(from + direction * distance),
                                         sweep);
    if (sweep.collider_ == nullptr) return {};
    return SweepHit{true, sweep.m_closestHitFraction * distance, FromBullet(sweep.point_),
                    FromBullet(sweep.normal_), sweep.collider_};
}

bool CharacterController::WalkableAround(const SweepHit& hit, const Vector3& centre) const {
    if (Walkable(hit.normal)) return true;
    // Short rays down either side of the touch along the capsule's reach find the top of a step
    // whose edge the rounded bottom rests on, and the slope itself where there is no edge.
    const Vector3 across = Math::Normalized(Vector3(hit.point.x - centre.x, 0.0f, hit.point.z - centre.z));
    for (const float side : {1.0f, -1.0f}) {
        const Vector3 top = hit.point + across * (side * kProbeInset) + Vectors::up * kProbeHeight;
        const btVector3 from = ToBullet(top);
        const btVector3 to = ToBullet(top + Vectors::down * (2.0f * kProbeHeight));
        SurfaceProbe probe(from, to, *object_);
        physics_->dynamics().rayTest(from, to, probe);
        if (probe.hasHit() && Walkable(Math::Normalized(FromBullet(probe.m_hitNormalWorld)))) return true;
    }
    return false;
}

bool CharacterController::Walkable(const Vector3& normal) const {
    return normal.y >= std::cos(slopeLimit * Math::kDegToRad) - kTiny;
}

}  // namespace compline
