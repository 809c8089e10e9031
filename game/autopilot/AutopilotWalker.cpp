/*
 * Moves the child along a planned route by holding the stick and turning the look through
 * AutopilotHands. Plan stores the corners, bent around the furniture, and each Walk call passes
 * the corners already reached, then steers for a point a little way ahead. When too little ground
 * is covered in a stretch of time, Walk sidesteps for a moment and plans again, until its tries
 * run out. A look asked for with LookAt or LookAlong must come before the Walk or Step it is meant
 * for, since applying it clears the request.
 */
#include "game/autopilot/AutopilotWalker.h"

#include <algorithm>
#include <cmath>

#include "game/autopilot/AutopilotHands.h"
#include "game/autopilot/Floors.h"
#include "game/autopilot/Furniture.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"

namespace compline {
namespace {

constexpr float kTurnWithin = 1.5f;  // degrees of the look left alone

}  // namespace

AutopilotWalker::AutopilotWalker(World& world, AutopilotHands& hands, const NavigationSystem& navigation,
                                 const Furniture& furniture)
    : world_(world), hands_(hands), navigation_(navigation), furniture_(furniture) {}

MyController* AutopilotWalker::child() const {
    return PlayersManager::Current();
}

Vector3 AutopilotWalker::position() const {
    const MyController* const controller = child();
    return controller != nullptr ? controller->transform().position() : Vector3(0.0f);
}

Vector3 AutopilotWalker::feet() const {
    const MyController* const controller = child();
    if (controller == nullptr) return Vector3(0.0f);
    return controller->feetPosition ? controller->feetPosition->position()
                                    : controller->transform().position();
}

// Height is ignored; 0 is along +z and 90 along +x.
float AutopilotWalker::YawOf(const Vector3& direction) {
    return std::atan2(direction.x, direction.z) * Math::kRadToDeg;
}

// The shorter signed turn, from -180 up to but not including 180: from 350 to 10 the remainder is
// -340, which becomes 20.
float AutopilotWalker::DeltaDegrees(const float from, const float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta >= 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

float AutopilotWalker::yaw() const {
    const SimpleSmoothMouseLook* const look = SimpleSmoothMouseLook::instance;
    return look != nullptr ? look->desiredX : 0.0f;
}

float AutopilotWalker::pitch() const {
    const SimpleSmoothMouseLook* const look = SimpleSmoothMouseLook::instance;
    return look != nullptr ? look->desiredY : 0.0f;
}

// routes

bool AutopilotWalker::Plan(const Vector3& goal) {
    goal_ = goal;
    // The old route goes before the search, so after a failed plan Walk answers NoRoute instead of
    // following a stale way. A partial path counts as a failure too.
    route_.clear();
    next_ = 0;
    const NavPath path = navigation_.FindPath(feet(), goal);
    planProblem_ = path.status == NavPathStatus::Partial ? "the way ends short of it" : path.error;
    if (path.status != NavPathStatus::Complete || path.corners.empty()) return false;
    route_ = path.corners;
    furniture_.RouteAround(route_, navigation_);
    // Corner 0 is where the path starts, so the walk heads for corner 1 unless there is only one.
    next_ = route_.size() > 1 ? 1 : 0;
    lastCheckedAt_ = position();
    lastCheck_ = world_.time().timeAsDouble();
    replans_ = 0;
    return true;
}

float AutopilotWalker::PathLength(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

float AutopilotWalker::RouteLength() const {
    if (route_.empty()) return 0.0f;
    // What is left, not the whole route: with the next corner 2 m from the feet and legs of 3 and
    // 4 m after it, the result is 9.
    float length = floors::Across(feet(), route_[std::min(next_, route_.size() - 1)]);
    for (std::size_t i = next_ + 1; i < route_.size(); ++i)
        length += glm::length(route_[i] - route_[i - 1]);
    return length;
}

void AutopilotWalker::Halt() {
    route_.clear();
    next_ = 0;
    // Without this, a sidestep still running would carry over into the next route.
    unstickUntil_ = -1.0;
    hands_.HoldStick(Vector2(0.0f));
}

void AutopilotWalker::AdvanceCorners() {
    const Vector3 at = feet();
    // Several close corners can be passed in one call, but the last never is, so next_ stays a
    // valid index for Carrot.
    while (next_ + 1 < route_.size() && floors::Across(at, route_[next_]) < kCornerReached)
        ++next_;
}

Vector3 AutopilotWalker::Carrot() const {
    // the point kCarrotAhead along the route beyond the feet
    const Vector3 at = feet();
    Vector3 from = at;
    float left = kCarrotAhead;
    for (std::size_t i = next_; i < route_.size(); ++i) {
        const float leg = floors::Across(from, route_[i]);
        // With 1 m left to go and a leg of 4 m, the point lies a quarter along that leg. Shorter
        // legs are used up first, and a route that ends sooner gives its last corner, so the route
        // must not be empty.
        if (leg >= left) return from + (route_[i] - from) * (left / std::max(leg, 1e-4f));
        left -= leg;
        from = route_[i];
    }
    return route_.back();
}

void AutopilotWalker::ResetStuck() {
    lastCheck_ = world_.time().timeAsDouble();
    lastCheckedAt_ = position();
}

bool AutopilotWalker::CheckStuck() {
    const double now = world_.time().timeAsDouble();
    // False also means the time is not up yet. Each check that is due starts a new stretch, so
    // being stuck is reported once per stretch, to whichever of Walk and StuckAgainstSomething
    // asks first.
    if (now - lastCheck_ < kStuckSeconds) return false;
    const bool stuck = floors::Across(position(), lastCheckedAt_) < kStuckMetres;
    lastCheck_ = now;
    lastCheckedAt_ = position();
    return stuck;
}

AutopilotWalker::Progress AutopilotWalker::Walk(const float arriveWithin) {
    if (route_.empty()) {
        hands_.HoldStick(Vector2(0.0f));
        return Progress::NoRoute;
    }
    // The height test keeps a goal directly above or below, on another floor, from counting as
    // reached.
    if (floors::Across(feet(), goal_) <= arriveWithin && std::abs(feet().y - goal_.y) < 1.2f) {
        hands_.HoldStick(Vector2(0.0f));
        return Progress::Arrived;
    }
    const double now = world_.time().timeAsDouble();
    if (now < unstickUntil_) {
        // stepping off what holds it, then the way on from there
        PointStick(feet() + unstickBy_, 1.0f);
        if (!lookSet_) LookAhead();
        ApplyLook();
        // Looks one frame ahead, so the new plan is made while this branch still runs, from where
        // the sidestep has brought the feet.
        if (now + world_.time().deltaTime() >= unstickUntil_) {
            // Plan sets the count back to zero; carrying it across lets repeated sidesteps add up
            // to the limit and end in Stuck.
            const int replans = replans_;
            if (!Plan(goal_)) return Progress::NoRoute;
            replans_ = replans;
        }
        return Progress::Walking;
    }
    AdvanceCorners();
    if (CheckStuck()) {
        if (++replans_ > kReplansWhenStuck) {
            hands_.HoldStick(Vector2(0.0f));
            return Progress::Stuck;
        }
        // off to one side and a little back, the other side the next time: the graph keeps wider
        // of the furniture than the child does, and its way may start on the far side of a table
        const Vector3 ahead = Carrot() - feet();
        const float yaw = YawOf(std::hypot(ahead.x, ahead.z) > 0.05f ? ahead : Vector3(0.0f, 0.0f, 1.0f));
        // Odd tries go right, even ones left. Heading along +z, the first gives 110 degrees, a
        // step of about 0.94 to the right and 0.34 back.
        const float away = (yaw + (replans_ % 2 == 1 ? 110.0f : -110.0f)) * Math::kDegToRad;
        unstickBy_ = Vector3(std::sin(away), 0.0f, std::cos(away));
        unstickUntil_ = now + kUnstickSeconds;
        PointStick(feet() + unstickBy_, 1.0f);
        ApplyLook();
        return Progress::Walking;
    }
    PointStick(Carrot(), 1.0f);
    if (!lookSet_) LookAhead();
    ApplyLook();
    return Progress::Walking;
}

void AutopilotWalker::SteerAlong(const float pitchDegrees) {
    if (route_.empty()) {
        ApplyLook();
        return;
    }
    AdvanceCorners();
    const Vector3 ahead = Carrot() - feet();
    // Only the look turns here, the stick is left as it is. With the point almost underfoot its
    // direction means little, so the wanted look stays.
    if (std::hypot(ahead.x, ahead.z) > 0.05f) LookAlong(YawOf(ahead), pitchDegrees);
    ApplyLook();
}

bool AutopilotWalker::StuckAgainstSomething() {
    return CheckStuck();
}

void AutopilotWalker::Step(const Vector3& towards, const float speed) {
    PointStick(towards, speed);
    ApplyLook();
}

// The stick in the child's own frame: up walks along its forward, right along its right.
void AutopilotWalker::PointStick(const Vector3& towards, const float speed) {
    const MyController* const controller = child();
    if (controller == nullptr) return;
    const Vector3 away = towards - feet();
    if (std::hypot(away.x, away.z) < 0.05f) {
        hands_.HoldStick(Vector2(0.0f));
        return;
    }
    // The stick is relative to the look: facing 90, a target at yaw 180 is 90 to the right and
    // gives (1, 0), while one at yaw 90 gives (0, 1), straight on.
    const float relative = DeltaDegrees(yaw(), YawOf(away)) * Math::kDegToRad;
    hands_.HoldStick(Vector2(std::sin(relative), std::cos(relative)) * speed);
}

// looking

void AutopilotWalker::LookAlong(const float yawDegrees, const float pitchDegrees) {
    wantedYaw_ = yawDegrees;
    wantedPitch_ = std::clamp(pitchDegrees, -80.0f, 80.0f);
    lookSet_ = true;
}

void AutopilotWalker::LookAt(const Vector3& point) {
    const Vector3 eyes =
        SimpleSmoothMouseLook::instance != nullptr ? SimpleSmoothMouseLook::instance->position() : position();
    const Vector3 towards = point - eyes;
    const float flat = std::hypot(towards.x, towards.z);
    // Pitch grows downwards, hence the minus: a point 1 m away and 1 m above the eyes gives -45.
    LookAlong(YawOf(towards), -std::atan2(towards.y, std::max(flat, 1e-4f)) * Math::kRadToDeg);
}

void AutopilotWalker::LookAhead() {
    if (route_.empty()) return;
    const Vector3 ahead = Carrot() - feet();
    // Nearer than this the old angles are kept, so the view does not swing about as the child
    // reaches the point.
    if (std::hypot(ahead.x, ahead.z) > 0.1f) {
        wantedYaw_ = YawOf(ahead);
        wantedPitch_ = kWalkingPitch;
    }
    lookSet_ = true;
}

bool AutopilotWalker::Facing(const Vector3& point, const float degrees) const {
    const SimpleSmoothMouseLook* const look = SimpleSmoothMouseLook::instance;
    if (look == nullptr) return false;
    const Vector3 towards = point - look->position();
    return glm::length(towards) > 1e-4f && Math::Angle(look->viewDirection(), towards) <= degrees;
}

void AutopilotWalker::ApplyLook() {
    // Yaw wraps and needs the shorter turn, while the wanted pitch is clamped and a plain
    // difference will do. The wanted angles outlive the cleared flag, so a Step with no new look
    // keeps turning towards the last one.
    const float yawError = DeltaDegrees(yaw(), wantedYaw_);
    const float pitchError = wantedPitch_ - pitch();
    if (std::abs(yawError) > kTurnWithin || std::abs(pitchError) > kTurnWithin)
        hands_.Turn(yawError, pitchError);
    lookSet_ = false;
}

}  // namespace compline
