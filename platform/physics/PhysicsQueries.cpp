// The queries of the physics world: rays, sphere casts and overlaps.

#include <algorithm>
#include <cmath>
#include <optional>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsFilter.h"
#include "platform/physics/detail/PhysicsMath.h"

namespace compline {
namespace {

// Which colliders a query sees.
struct QueryFilter {
    LayerMask layers;
    bool triggers;

    // A query that skips triggers asks Prepare only for the solids to be brought up to date.
    PhysicsWorld::Sync sync() const {
        return triggers ? PhysicsWorld::Sync::All : PhysicsWorld::Sync::Solids;
    }
    // This has the last word on a hit. The layer is that of the collider's own object, so the
    // parts of one body can be seen or skipped separately.
    bool Sees(const Collider& collider) const {
        return layers.Contains(collider.gameObject().layer()) && (triggers || !collider.isTrigger());
    }
    // A body's parts are looked at one by one as they are hit.
    bool MaySee(const btCollisionObject& object) const {
        // The user pointer was stored as a Component pointer, so it is cast back to that type
        // first and only then down to Collider.
        switch (RoleOf(object)) {
            case BulletRole::Collider:
                return Sees(
                    *static_cast<const Collider*>(static_cast<const Component*>(object.getUserPointer())));
            // The body's own layer says nothing about its parts, so the body is let through and
            // Sees decides for the part that was hit.
            case BulletRole::Body:
                return true;
            case BulletRole::None:
                return false;
        }
        return false;
    }
};

// A hit as Bullet reports it, before ToHit turns it into a RaycastHit. The fraction is the share
// of the cast's length covered; the point is filled only by sweeps and is zero for rays.
struct Found {
    Collider* collider;
    float fraction;
    btVector3 normal;
    btVector3 point;
    int triangle;
};

// Only a concave shape gives a real triangle number. For a compound the same Bullet field carries
// the child index, which must not leak out as a triangle, so it gives -1.
int TriangleOf(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info) {
    const btCollisionShape* shape = object.getCollisionShape();
    return info != nullptr && shape->isConcave() ? info->m_triangleIndex : -1;
}

// Bullet passes a compound's child index in the triangle field. ColliderOf ignores the value for a
// single shape and returns null when a compound gets -1.
int PartOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info != nullptr ? info->m_triangleIndex : -1;
}

// The objects whose bounds a ray crosses, with how far along it enters them, so that the nearest
// are tested first and those beyond the nearest hit not at all.
class RayCandidates final : public btBroadphaseRayCallback {
public:
    RayCandidates(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                  std::vector<std::pair<float, btCollisionObject*>>& found)
        : from_(from), filter_(filter), found_(&found) {
        // With a direction of unit length, the entry values from the box test are distances in
        // world units, which CastRay relies on. The two ends must differ, as UsableCast makes
        // sure.
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge inverse instead of a division by
            // zero. A ray along -z has the inverses large, large and -1, and only the z sign set.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
        // The list belongs to the caller and is used again from cast to cast, so the last ray's
        // objects have to go first.
        found_->clear();
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.MaySee(*object)) return true;
        const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar entry = 0.0f;
        // The box test is run here for the entry distance it yields. A ray that starts inside the
        // bounds gets an entry of zero or less and so sorts to the front.
        if (btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, entry, 0.0f, m_lambda_max)) {
            found_->emplace_back(entry, object);
        }
        return true;
    }

private:
    btVector3 from_;
    QueryFilter filter_;
    std::vector<std::pair<float, btCollisionObject*>>* found_;
};

// The nearest hit of a ray, or all of them, from the objects it is handed.
class RayQuery final : public btCollisionWorld::RayResultCallback {
public:
    RayQuery(const QueryFilter& filter, const bool all) : filter_(filter), all_(all) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             const bool normalInWorldSpace) override {
        const btCollisionObject& object = *result.m_collisionObject;
        Collider* collider = ColliderOf(object, PartOf(result.m_localShapeInfo));
        // Returning the fraction unchanged lets the ray pass through a collider the filter hides
        // and still find what lies behind it.
        if (collider == nullptr || !filter_.Sees(*collider)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const Found found{collider, result.m_hitFraction, normal.normalized(), btVector3(0, 0, 0),
                          TriangleOf(object, result.m_localShapeInfo)};
        // When all hits are wanted the closest fraction is left alone; lowering it would make
        // Bullet drop hits farther along.
        if (all_) {
            hits_.push_back(found);
            return m_closestHitFraction;
        }
        // Lowering the fraction makes Bullet report only nearer hits from here on, and CastRay
        // reads it to decide when to stop. The list is replaced, so it holds one hit at most.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = &object;
        hits_.assign(1, found);
        return result.m_hitFraction;
    }

    const QueryFilter& filter() const { return filter_; }

    std::vector<Found> hits_;

private:
    QueryFilter filter_;
    bool all_;
};

// The nearest hit of a swept shape.
class SweepQuery final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepQuery(const QueryFilter& filter) : filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.MaySee(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             const bool normalInWorldSpace) override {
        const btCollisionObject& object = *result.m_hitCollisionObject;
        Collider* collider = ColliderOf(object, PartOf(result.m_localShapeInfo));
        // As with rays, a hidden collider leaves the fraction as it was, so the sweep goes on
        // through it.
        if (collider == nullptr || !filter_.Sees(*collider)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        m_closestHitFraction = result.m_hitFraction;
        // Despite its name in Bullet, the hit point is in world space, so it is kept without a
        // transform, while the normal may need turning.
        hit_ = Found{collider, result.m_hitFraction, normal.normalized(), result.m_hitPointLocal,
                     TriangleOf(object, result.m_localShapeInfo)};
        return result.m_hitFraction;
    }

    std::optional<Found> hit_;

private:
    QueryFilter filter_;
};

// Every collider a shape overlaps or touches.
class OverlapQuery final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapQuery(const QueryFilter& filter, const btCollisionObject& probe)
        : filter_(filter), probe_(&probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != probe_ && filter_.MaySee(*object);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int /*part0*/,
                             const int index0, const btCollisionObjectWrapper* wrap1, int /*part1*/,
                             const int index1) override {
        // Bullet also reports points where the shapes are still a small gap apart. A distance of
        // zero is a touch and counts, as does a negative one, which is a depth.
        if (point.getDistance() > 0.0f) return 0;
        // The probe can come as either side of the pair, so the other object and its child index
        // must be taken from the same side.
        const bool probeFirst = wrap0->getCollisionObject() == probe_;
        const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
        Collider* collider = ColliderOf(*other->getCollisionObject(), probeFirst ? index1 : index0);
        // One collider can yield several contact points, so it is added only if it is not in the
        // list yet.
        if (collider != nullptr && filter_.Sees(*collider) &&
            std::find(found_.begin(), found_.end(), collider) == found_.end()) {
            found_.push_back(collider);
        }
        return 0;
    }

    std::vector<Collider*> found_;

private:
    QueryFilter filter_;
    const btCollisionObject* probe_;
};

// Tests the objects whose bounds the ray crosses, nearest first, and looking for the nearest hit
// only those the ray enters before it.
void CastRay(btBroadphaseInterface& broadphase, std::vector<std::pair<float, btCollisionObject*>>& candidates,
             const Vector3& origin, const Vector3& ray, RayQuery& query, const bool all) {
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + ray);
    RayCandidates crossed(from, to, query.filter(), candidates);
    broadphase.rayTest(from, to, crossed);
    // Ties go by the broadphase's own order, so that the same world gives the same hit.
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second->getBroadphaseHandle()->m_uniqueId <
                                                               b.second->getBroadphaseHandle()->m_uniqueId);
    });
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    const float length = Math::Magnitude(ray);
    for (const auto& [entry, object] : candidates) {
        // Both sides are world distances. With a ray of 100 and a nearest hit at fraction 0.2, an
        // object entered at 25 lies beyond 20, and the sort puts the rest no nearer, so the loop
        // ends. Before the first hit the fraction is 1 and the limit is the full length.
        if (!all && entry >= query.m_closestHitFraction * length) break;
        btCollisionWorld::rayTestSingle(start, end, object, object->getCollisionShape(),
                                        object->getWorldTransform(), query);
    }
}

// Rays and casts with a direction and length they can use.
bool UsableCast(const Vector3& origin, const Vector3& direction, const float maxDistance, Vector3& unit,
                float& length) {
    // The distance is tested only for NaN, because infinity is a fair way to ask for the longest
    // cast and is cut down below.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::WriteOnce("physics:bad-cast", Log::Level::Error,
                       "physics: a cast with a non-finite origin, direction or distance was ignored");
        return false;
    }
    unit = Math::Normalized(direction);
    length = std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
    // A direction that normalizes to zero or a distance not above zero is a plain miss, returned
    // without an error.
    return Math::SqrMagnitude(unit) > 0.0f && length > 0.0f;
}

// The size is a sphere's radius or a box's smallest half extent, so one test above zero covers the
// whole shape.
bool UsableShape(const Vector3& center, const float size) {
    if (IsFinite(center) && IsFinite(size) && size > 0.0f) return true;
    Log::WriteOnce(
        "physics:bad-overlap", Log::Level::Error,
        "physics: an overlap or cast with a non-finite place or a size not above zero was ignored");
    return false;
}

// Turns a fraction into world terms: 0.25 of a cast of 40 is a distance of 10. A ray passes no
// point and gets it from that distance; a sphere cast must pass one, since the same sum would give
// the sphere's centre.
RaycastHit ToHit(const Found& found, const Vector3& origin, const Vector3& unit, const float length,
                 const btVector3* point) {
    RaycastHit hit;
    hit.distance = found.fraction * length;
    hit.point = point != nullptr ? FromBullet(*point) : origin + unit * hit.distance;
    hit.normal = FromBullet(found.normal);
    hit.collider = found.collider;
    hit.rigidbody = found.collider->attachedRigidbody();
    // A hit on a part of a body reports the body's transform, while the collider field still names
    // the part.
    hit.transform = hit.rigidbody != nullptr ? &hit.rigidbody->transform() : &found.collider->transform();
    hit.triangleIndex = found.triangle;
    return hit;
}

// Contacts come in Bullet's order, which depends on its internal state; sorting by instance id
// gives callers a steady order.
std::vector<Collider*> InCreationOrder(std::vector<Collider*> colliders) {
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
    return colliders;
}

// The world's own flag counts only for UseGlobal; otherwise the argument decides, and anything but
// Collide leaves triggers out.
bool SeesTriggers(const QueryTriggerInteraction triggers, const bool global) {
    return triggers == QueryTriggerInteraction::UseGlobal ? global
                                                          : triggers == QueryTriggerInteraction::Collide;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           const float maxDistance, const LayerMask layerMask,
                           const QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.0f;
    // Unusable input is turned away before Prepare, so it costs no update of the world. The
    // caller's hit is written only on success.
    if (!UsableCast(origin, direction, maxDistance, unit, length)) return false;
    const QueryFilter filter{layerMask, SeesTriggers(triggers, queriesHitTriggers)};
    // The world must be brought up to date before the broadphase is asked, since the ray is tested
    // against the bounds held there.
    Prepare(filter.sync());
    RayQuery query(filter, false);
    CastRay(*broadphase_, castCandidates_, origin, unit * length, query, false);
    if (query.hits_.empty()) return false;
    hit = ToHit(query.hits_.front(), origin, unit, length, nullptr);
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, const float maxDistance,
                           const LayerMask layerMask, const QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 const float maxDistance, const LayerMask layerMask,
                                                 const QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.0f;
    if (!UsableCast(origin, direction, maxDistance, unit, length)) return {};
    const QueryFilter filter{layerMask, SeesTriggers(triggers, queriesHitTriggers)};
    Prepare(filter.sync());
    RayQuery query(filter, true);
    CastRay(*broadphase_, castCandidates_, origin, unit * length, query, true);
    // A mesh or a body may be crossed more than once: each collider counts once, at its nearest.
    std::stable_sort(query.hits_.begin(), query.hits_.end(),
                     [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> hits;
    for (const Found& found : query.hits_) {
        // The hits are already in order of distance, so the first one kept for a collider is its
        // nearest: crossings at 3, 7 and 9 leave only 3.
        const bool seen = std::any_of(hits.begin(), hits.end(),
                                      [&](const RaycastHit& hit) { return hit.collider == found.collider; });
        if (!seen) hits.push_back(ToHit(found, origin, unit, length, nullptr));
    }
    return hits;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, const float radius, const Vector3& direction,
                              RaycastHit& hit, const float maxDistance, const LayerMask layerMask,
                              const QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.0f;
    if (!UsableShape(origin, radius) || !UsableCast(origin, direction, maxDistance, unit, length))
        return false;
    const QueryFilter filter{layerMask, SeesTriggers(triggers, queriesHitTriggers)};
    Prepare(filter.sync());
    const btSphereShape sphere(radius);
    SweepQuery query(filter);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * length));
    // The sphere is swept between two unrotated poses, so the fraction measures how far its centre
    // travels, and the distance in the hit is the centre's path rather than the way to the contact
    // point.
    dynamics_->convexSweepTest(&sphere, from, to, query);
    if (!query.hit_) return false;
    hit = ToHit(*query.hit_, origin, unit, length, &query.hit_->point);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, const float radius,
                                                   const LayerMask layerMask,
                                                   const QueryTriggerInteraction triggers) {
    if (!UsableShape(center, radius)) return {};
    const QueryFilter filter{layerMask, SeesTriggers(triggers, queriesHitTriggers)};
    Prepare(filter.sync());
    btSphereShape sphere(radius);
    // The probe is a temporary object that is never added to the world. It and its shape need to
    // live only until contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapQuery query(filter, probe);
    dynamics_->contactTest(&probe, query);
    return InCreationOrder(std::move(query.found_));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, const LayerMask layerMask,
                                                const QueryTriggerInteraction triggers) {
    const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    // The smallest extent alone does not prove the others usable: for 1, NaN and 2 the minimum
    // comes out as 1, and an infinite side would be passed over too. Hence the separate test of
    // all three.
    if (!UsableShape(center, smallest) || !IsFinite(halfExtents) || !IsFinite(rotation)) return {};
    const QueryFilter filter{layerMask, SeesTriggers(triggers, queriesHitTriggers)};
    Prepare(filter.sync());
    btBoxShape box(ToBullet(halfExtents));
    // Bullet takes a box's margin out of its inside, so a thin box needs a smaller one. With a
    // smallest half extent of 0.02 the margin is at most 0.005, leaving three quarters of that
    // extent as the core.
    box.setMargin(std::min(box.getMargin(), 0.25f * smallest));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    // Bullet expects a rotation of unit length, so one that has drifted is normalized before it is
    // used.
    probe.setWorldTransform(ToBullet(center, glm::normalize(rotation)));
    OverlapQuery query(filter, probe);
    dynamics_->contactTest(&probe, query);
    return InCreationOrder(std::move(query.found_));
}

bool PhysicsWorld::CheckSphere(const Vector3& center, const float radius, const LayerMask layerMask,
                               const QueryTriggerInteraction triggers) {
    // This runs the full overlap and only asks whether anything came back, so input that
    // OverlapSphere refuses reads as nothing there.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

}  // namespace compline
