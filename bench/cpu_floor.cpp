// The floor under the game's frame: what a frame of the school asks of Bullet and Detour, asked of
// them directly and nothing else. The school is loaded as the program loads it; then its Bullet world
// (every collision object with its shape, pose, flags and sleep) is copied into a bare Bullet world of
// this program's own, a query object of its own reads the school's navigation mesh, and the game runs
// no more. A frame is 1/60 s: the 50 Hz steps due in it, each after the child's capsule is swept down
// onto the floor it stands on; the Nun's capsule swept along her way and down onto the floor; and
// five times a second one decision of hers: the nearest polygons of her feet and of her goal, a path
// and its corners, and her ray of sight to the child. She walks her path at her walking pace and takes
// a new goal at random on the mesh when she is there or gets nowhere. Reports a frame's mean, median
// and 99th percentile, the mean of a step and of a decision, and how many objects the world has.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/SchoolBench.h"
#include "game/GameRuntime.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavTileBuilder.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace compline {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;           // the fixed step
constexpr int kDecisionFrames = 12;      // five decisions a second
constexpr float kWalkSpeed = 1.4f;       // her walking pace, metres per second
constexpr float kStickDownSpeed = 2.0f;  // how fast a capsule on the ground is pressed down
constexpr float kEyeRaise = 0.7f;        // her eyes above her capsule's centre
constexpr float kSightDistance = 10.0f;  // her ray of sight
constexpr float kCornerReached = 0.2f;   // how near a corner counts as there
constexpr int kStuckDecisions = 20;      // four seconds without getting anywhere
constexpr float kProgress = 0.5f;        // what counts as getting somewhere
constexpr int kMaxPathPolygons = 1024;   // as the game searches
constexpr int kMaxCorners = 256;
constexpr int kWarmUpFrames = 120;

double Microseconds(const Clock::duration spent) {
    return std::chrono::duration<double, std::micro>(spent).count();
}

// A character capsule as the floor moves it: a kinematic object of its own shape.
struct Capsule {
    explicit Capsule(const CharacterController& from)
        : shape(from.radius(), std::max(from.height() - 2.0f * from.radius(), 0.0f)),
          skin(from.skinWidth),
          stepOffset(from.stepOffset) {
        object.setCollisionShape(&shape);
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        const Vector3 centre = from.transform().TransformPoint(from.center());
        object.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z)));
    }
    Capsule(const Capsule&) = delete;
    Capsule& operator=(const Capsule&) = delete;
    btCapsuleShape shape;
    btCollisionObject object;
    float skin;
    float stepOffset;

    btVector3 centre() const { return object.getWorldTransform().getOrigin(); }
};

// The closest solid thing a capsule or a ray meets, the one asking and triggers left out.
template <typename Closest>
class SolidOnly final : public Closest {
public:
    SolidOnly(const btCollisionObject& self, const btVector3& from, const btVector3& to)
        : Closest(from, to), self_(&self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self_ && object->hasContactResponse();
    }

private:
    const btCollisionObject* self_;
};
using SolidSweep = SolidOnly<btCollisionWorld::ClosestConvexResultCallback>;
using SolidRay = SolidOnly<btCollisionWorld::ClosestRayResultCallback>;

// Pairs of things that can never move each other are never made: two static or kinematic objects.
class MovingPairsOnly final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

// The school's Bullet world and navigation mesh, bare.
class BareSchool {
public:
    BareSchool(const btDiscreteDynamicsWorld& school, const dtNavMesh& mesh, const CharacterController& child,
               const CharacterController& nun, const Vector3& queryExtents)
        : dispatcher_(&configuration_),
          dynamics_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          child_(child),
          nun_(nun),
          extents_{queryExtents.x, queryExtents.y, queryExtents.z},
          polygons_(kMaxPathPolygons),
          corners_(kMaxCorners * 3) {
        broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filterPairs_);
        dynamics_.setGravity(school.getGravity());
        dynamics_.setForceUpdateAllAabbs(false);
        const btCollisionObjectArray& objects = school.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            Copy(*objects[i]);
        dynamics_.addCollisionObject(&child_.object, -1, -1);
        dynamics_.addCollisionObject(&nun_.object, -1, -1);
        child_.object.forceActivationState(ISLAND_SLEEPING);
        broadphase_.optimize();
        query_->init(&mesh, 2048);
        filter_.setIncludeFlags(NavAreas::kWalkableFlag);
        filter_.setExcludeFlags(0);
    }
    BareSchool(const BareSchool&) = delete;
    BareSchool& operator=(const BareSchool&) = delete;
    ~BareSchool() {
        for (int i = dynamics_.getNumCollisionObjects() - 1; i >= 0; --i)
            dynamics_.removeCollisionObject(dynamics_.getCollisionObjectArray()[i]);
    }

    int objectCount() const { return dynamics_.getNumCollisionObjects(); }
    double stepMicroseconds() const { return steps_ > 0 ? stepTime_ / steps_ : 0.0; }
    double decisionMicroseconds() const { return decisions_ > 0 ? decisionTime_ / decisions_ : 0.0; }
    int sightings() const { return seen_; }
    double metresWalked() const { return walked_; }

    // One frame of 1/60 s.
    [[gnu::noinline]] void Frame() {
        if (frame_++ % kDecisionFrames == 0) {
            const auto start = Clock::now();
            Decide();
            decisionTime_ += Microseconds(Clock::now() - start);
            ++decisions_;
        }
        WalkNun(static_cast<float>(bench::kFrame));
        for (due_ += bench::kFrame; due_ >= kStep; due_ -= kStep) {
            const auto start = Clock::now();
            Step();
            stepTime_ += Microseconds(Clock::now() - start);
            ++steps_;
        }
    }

private:
    void Copy(const btCollisionObject& from) {
        if (btGhostObject::upcast(&from) != nullptr) return;  // a capsule: the floor has its own two
        auto* shape = const_cast<btCollisionShape*>(from.getCollisionShape());
        std::unique_ptr<btCollisionObject> copy;
        if (const btRigidBody* body = btRigidBody::upcast(&from)) {
            const btRigidBody::btRigidBodyConstructionInfo info(body->getMass(), nullptr, shape,
                                                                body->getLocalInertia());
            auto rigid = std::make_unique<btRigidBody>(info);
            rigid->setDamping(body->getLinearDamping(), body->getAngularDamping());
            rigid->setSleepingThresholds(body->getLinearSleepingThreshold(),
                                         body->getAngularSleepingThreshold());
            rigid->setLinearFactor(body->getLinearFactor());
            rigid->setAngularFactor(body->getAngularFactor());
            rigid->setCcdMotionThreshold(body->getCcdMotionThreshold());
            rigid->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
            rigid->setFlags(body->getFlags());
            rigid->setWorldTransform(body->getWorldTransform());
            rigid->setCollisionFlags(body->getCollisionFlags());
            rigid->setFriction(body->getFriction());
            rigid->setRestitution(body->getRestitution());
            dynamics_.addRigidBody(rigid.get(), -1, -1);
            rigid->setGravity(body->getGravity());
            rigid->setLinearVelocity(body->getLinearVelocity());
            rigid->setAngularVelocity(body->getAngularVelocity());
            copy = std::move(rigid);
        } else {
            copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(shape);
            copy->setWorldTransform(from.getWorldTransform());
            copy->setCollisionFlags(from.getCollisionFlags());
            copy->setFriction(from.getFriction());
            copy->setRestitution(from.getRestitution());
            dynamics_.addCollisionObject(copy.get(), -1, -1);
        }
        copy->forceActivationState(from.getActivationState());
        objects_.push_back(std::move(copy));
    }

    // The distance a capsule can go from its centre along a direction before it meets something
    // solid, up to the distance given.
    float Sweep(const Capsule& capsule, const btVector3& direction, const float distance) const {
        const btVector3 from = capsule.centre();
        const btVector3 to = from + direction * distance;
        SolidSweep sweep(capsule.object, from, to);
        dynamics_.convexSweepTest(&capsule.shape, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), sweep);
        return sweep.hasHit() ? sweep.m_closestHitFraction * distance : distance;
    }

    void Place(Capsule& capsule, const btVector3& centre) {
        capsule.object.getWorldTransform().setOrigin(centre);
        dynamics_.updateSingleAabb(&capsule.object);
    }

    // The child stands: pressed onto the floor, where it already is.
    void Step() {
        const float fall = kStickDownSpeed * kStep;
        const float reach = child_.skin + child_.stepOffset + fall;
        const float gap = std::max(0.0f, Sweep(child_, btVector3(0, -1, 0), reach) - child_.skin);
        if (gap > 0.0f) Place(child_, child_.centre() - btVector3(0, std::min(gap, fall), 0));
        dynamics_.stepSimulation(kStep, 0);
    }

    // Across towards her next corner, then down onto the floor.
    void WalkNun(const float deltaTime) {
        while (corner_ < cornerCount_ && Flat(Corner(corner_) - nun_.centre()).length() < kCornerReached)
            ++corner_;
        if (corner_ < cornerCount_) {
            const btVector3 way = Flat(Corner(corner_) - nun_.centre());
            const float length = std::min(kWalkSpeed * deltaTime, way.length());
            if (length > 1e-4f) {
                const btVector3 direction = way.normalized();
                const float free = Sweep(nun_, direction, length + nun_.skin) - nun_.skin;
                const float walked = std::max(0.0f, std::min(free, length));
                Place(nun_, nun_.centre() + direction * walked);
                walked_ += walked;
            }
        }
        const float fall = kStickDownSpeed * deltaTime;
        const float reach = nun_.skin + nun_.stepOffset + fall;
        const float gap = std::max(0.0f, Sweep(nun_, btVector3(0, -1, 0), reach) - nun_.skin);
        Place(nun_, nun_.centre() - btVector3(0, std::min(gap, reach - nun_.skin), 0));
    }

    // One of her decisions: where she is and where she goes on the mesh, the way there, and whether
    // she sees the child.
    void Decide() {
        const btVector3 at = nun_.centre();
        if ((at - lastAt_).length() > kProgress) {
            lastAt_ = at;
            stuck_ = 0;
        } else {
            ++stuck_;
        }
        if (corner_ >= cornerCount_ || stuck_ >= kStuckDecisions) ChooseGoal(at);
        const float feet[3] = {at.x(), at.y() - 0.8f, at.z()};
        dtPolyRef start = 0, end = 0;
        float startPoint[3], endPoint[3];
        query_->findNearestPoly(feet, extents_, &filter_, &start, startPoint);
        query_->findNearestPoly(goal_, extents_, &filter_, &end, endPoint);
        cornerCount_ = 0;
        corner_ = 0;
        int polygonCount = 0;
        if (start != 0 && end != 0 &&
            dtStatusSucceed(query_->findPath(start, end, startPoint, endPoint, &filter_, polygons_.data(),
                                             &polygonCount, kMaxPathPolygons)) &&
            polygonCount > 0) {
            query_->findStraightPath(startPoint, endPoint, polygons_.data(), polygonCount, corners_.data(),
                                     nullptr, nullptr, &cornerCount_, kMaxCorners);
        }
        const btVector3 eyes = at + btVector3(0, kEyeRaise, 0);
        const btVector3 toChild = child_.centre() + btVector3(0, 0.5f, 0) - eyes;
        const btVector3 sightEnd = eyes + toChild.normalized() * kSightDistance;
        SolidRay sight(nun_.object, eyes, sightEnd);
        dynamics_.rayTest(eyes, sightEnd, sight);
        seen_ += sight.hasHit() && sight.m_collisionObject == &child_.object;
    }

    void ChooseGoal(const btVector3& at) {
        stuck_ = 0;
        lastAt_ = at;
        dtPolyRef ref = 0;
        query_->findRandomPoint(&filter_, &BareSchool::Random, &ref, goal_);
    }

    // A fixed sequence, so that every run walks the same ways.
    static float Random() {
        static std::uint32_t state = 7;
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }

    btVector3 Corner(const int index) const {
        const float* c = &corners_[static_cast<std::size_t>(index * 3)];
        return btVector3(c[0], c[1], c[2]);
    }
    static btVector3 Flat(const btVector3& v) { return btVector3(v.x(), 0, v.z()); }

    // Bullet, built in order and torn down in reverse
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    MovingPairsOnly filterPairs_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    Capsule child_;
    Capsule nun_;

    // Detour
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_{dtAllocNavMeshQuery()};
    dtQueryFilter filter_;
    float extents_[3];
    std::vector<dtPolyRef> polygons_;
    std::vector<float> corners_;

    // her way
    float goal_[3] = {0.0f, 0.0f, 0.0f};
    int cornerCount_ = 0;
    int corner_ = 0;
    int stuck_ = 0;
    btVector3 lastAt_{0, 0, 0};
    int seen_ = 0;
    double walked_ = 0.0;

    // the clock and the figures
    std::int64_t frame_ = 0;
    double due_ = 0.0;
    double stepTime_ = 0.0;
    double decisionTime_ = 0.0;
    int steps_ = 0;
    int decisions_ = 0;
};

[[gnu::noinline]] double MeasuredFloorFrame(BareSchool& school) {
    const auto start = Clock::now();
    school.Frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BareLibrariesFloor(benchmark::State& state) {
    // The game is loaded and then left alone: its shapes and its mesh are what the floor uses.
    GameRuntime runtime(bench::SchoolSettings("compline-bench-floor"));
    std::string error;
    if (!bench::StartSchool(runtime, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World& world = runtime.world();
    const PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
    const NavigationSystem* navigation = NavigationSystem::Of(world);
    const MyController* child = PlayersManager::Current();
    const CharacterController* childCapsule =
        child != nullptr ? child->GetComponent<CharacterController>() : nullptr;
    const CharacterController* nunCapsule =
        ZombieBehaviour::instance != nullptr ? ZombieBehaviour::instance->GetComponent<CharacterController>()
                                             : nullptr;
    if (physics == nullptr || navigation == nullptr || navigation->detourMesh() == nullptr ||
        childCapsule == nullptr || nunCapsule == nullptr) {
        state.SkipWithError("the school has no physics, no navigation mesh, no child or no Nun");
        return;
    }
    BareSchool school(physics->bulletWorld(), *navigation->detourMesh(), *childCapsule, *nunCapsule,
                      navigation->settings().queryExtents);
    for (int i = 0; i < kWarmUpFrames; ++i)
        school.Frame();
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state)
        frames.push_back(MeasuredFloorFrame(school));
    state.counters["frame_mean_ms"] = bench::Mean(frames);
    state.counters["frame_p50_ms"] = bench::Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = bench::Percentile(frames, 0.99);
    state.counters["step_mean_ms"] = school.stepMicroseconds() / 1000.0;
    state.counters["decision_mean_ms"] = school.decisionMicroseconds() / 1000.0;
    state.counters["objects"] = school.objectCount();
    state.counters["sightings"] = school.sightings();
    state.counters["metres_walked"] = school.metresWalked();
}
// as many frames as the patrol bench measures
BENCHMARK(BareLibrariesFloor)->Iterations(6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
