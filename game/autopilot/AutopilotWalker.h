#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace compline {

class AutopilotHands;
class Furniture;
class MyController;
class NavigationSystem;
class World;

// Walks a route with the stick and steers the look with drags: the route is planned on the
// school's navigation graph from the child's feet, the stick points along it whatever way the
// child faces, and the look turns towards where it walks unless told to look somewhere else.
class AutopilotWalker {
public:
    enum class Progress { Walking, Arrived, Stuck, NoRoute };

    AutopilotWalker(World& world, AutopilotHands& hands, const NavigationSystem& navigation,
                    const Furniture& furniture);

    // routes
    bool Plan(const Vector3& goal);                                  // false when no walkable way leads there
    const std::string& planProblem() const { return planProblem_; }  // why the last plan failed
    const std::vector<Vector3>& route() const { return route_; }
    std::size_t nextCorner() const { return next_; }
    const Vector3& goal() const { return goal_; }
    bool planned() const { return !route_.empty(); }
    Progress Walk(float arriveWithin);  // a step along the route: the stick now
    void Halt();                        // lets go of the stick and forgets the route
    float RouteLength() const;          // what is left of it
    void ResetStuck();                  // a pause on the way is no sign of being stuck
    static float PathLength(const std::vector<Vector3>& corners);

    // The doll, which walks ahead by itself: only the look turns it, along the route.
    void SteerAlong(float pitchDegrees);
    bool StuckAgainstSomething();  // it has hardly moved for a while

    // walking straight, off the graph (into a locker)
    void Step(const Vector3& towards, float speed = 1.0f);

    // looking: the drags of one step
    void LookAt(const Vector3& point);
    void LookAlong(float yawDegrees, float pitchDegrees);
    void LookAhead();                                        // along the route, a little downwards
    bool Facing(const Vector3& point, float degrees) const;  // the camera points there
    void ApplyLook();     // the drag towards the wanted look; walking steps apply it themselves
    float yaw() const;    // the camera's, degrees from +Z towards +X
    float pitch() const;  // positive downwards

    Vector3 feet() const;
    Vector3 position() const;

    // the wanted look, for the trace
    float wantedYaw() const { return wantedYaw_; }

    static float YawOf(const Vector3& direction);
    static float DeltaDegrees(float from, float to);  // the short way, in [-180, 180)

private:
    static constexpr float kCornerReached = 0.3f;
    static constexpr float kCarrotAhead = 0.7f;   // the stick aims this far along the route
    static constexpr float kStuckSeconds = 1.2f;  // moving less than kStuckMetres in this long
    static constexpr float kStuckMetres = 0.25f;
    static constexpr int kReplansWhenStuck = 5;
    static constexpr double kUnstickSeconds = 0.6;
    static constexpr float kWalkingPitch = 8.0f;

    MyController* child() const;
    Vector3 Carrot() const;
    void AdvanceCorners();
    void PointStick(const Vector3& towards, float speed);
    bool CheckStuck();

    World& world_;
    AutopilotHands& hands_;
    const NavigationSystem& navigation_;
    const Furniture& furniture_;
    std::vector<Vector3> route_;
    std::string planProblem_;
    std::size_t next_ = 0;
    Vector3 goal_{0.0f};
    // stuck
    Vector3 lastCheckedAt_{0.0f};
    double lastCheck_ = 0.0;
    int replans_ = 0;
    double unstickUntil_ = -1.0;
    Vector3 unstickBy_{0.0f};
    // the look
    float wantedYaw_ = 0.0f;
    float wantedPitch_ = kWalkingPitch;
    bool lookSet_ = false;  // the mind chose where to look in this step
};

}  // namespace compline
