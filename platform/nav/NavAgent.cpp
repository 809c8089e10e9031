/*
 * Walks an object along a path to its destination. Each Update searches again when that is due,
 * derives a wished velocity from the next corner, eases the actual velocity towards it, turns, and
 * hands the step to the mover chosen in Start. Each search result, found or not, goes through
 * UsePath, which restarts the following.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/CapsuleMover.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/TransformMover.h"
#include "platform/physics/CharacterController.h"

namespace compline {
namespace {

// A corner counts as passed this near, measured across the ground; the end of the path uses
// endReachedDistance instead.
constexpr float kCornerReach = 0.1f;

Vector3 Flat(const Vector3& v) {
    return Vector3(v.x, 0.0f, v.z);
}

}  // namespace

// destination

void NavAgent::SetDestination(const Vector3& destination) {
    // NaN never equals itself, so it would pass the comparison below as a new destination on every
    // call.
    if (!IsFinite(destination)) {
        Log::Info("agent '", name(), "': its destination is not finite; it stays where it is");
        ClearDestination();
        return;
    }
    // Callers may repeat the same destination every frame without a new search or a second
    // OnTargetReached. After ClearDestination the same point counts as new.
    if (hasDestination_ && destination == destination_) return;
    destination_ = destination;
    hasDestination_ = true;
    searchDue_ = true;
    targetReachedCalled_ = false;
}

void NavAgent::ClearDestination() {
    hasDestination_ = false;
    searchDue_ = false;
    path_ = NavPath{};
    nextCorner_ = 0;
    reachedEnd_ = false;
}

void NavAgent::SearchPath() {
    if (!hasDestination_) return;
    const NavigationSystem* navigation = NavigationSystem::Of(world());
    // Noted before the outcome is known, so a failed search also waits for the interval before it
    // is tried again.
    lastSearchTime_ = time().time();
    searchDue_ = false;
    if (navigation == nullptr) {
        NavPath none;
        none.start = feet();
        none.destination = destination_;
        none.error = "the world has no navigation";
        UsePath(std::move(none));
        return;
    }
    searchedGraph_ = navigation->version();
    UsePath(navigation->FindPath(feet(), destination_));
}

bool NavAgent::SearchIsDue() const {
    if (!hasDestination_) return false;
    // repathRate is an interval: at 0.5, a search made at 10.0 is repeated from 10.5 on. A changed
    // navigation version, checked below, does not wait for it.
    if (searchDue_ || time().time() - lastSearchTime_ >= repathRate) return true;
    const NavigationSystem* navigation = NavigationSystem::Of(world());
    return navigation != nullptr && navigation->version() != searchedGraph_;
}

void NavAgent::UsePath(NavPath path) {
    if (!path.found()) {
        // Repeated searches would log the same failure each time, so only a changed reason is
        // logged. Success clears it, and a later failure is reported afresh.
        if (path.error != lastFailure_) {
            Log::Info("agent '", name(), "': no path to (", path.destination.x, ", ", path.destination.y,
                      ", ", path.destination.z, "): ", path.error, "; it stays where it is");
        }
        lastFailure_ = path.error;
    } else {
        lastFailure_.clear();
    }
    path_ = std::move(path);
    // With two or more corners the agent heads for the second, as the first is where the path sets
    // out.
    nextCorner_ = path_.corners.size() > 1 ? 1 : 0;
    reachedEnd_ = false;
    OnPathComplete(path_);
}

// the path

std::span<const Vector3> NavAgent::remainingCorners() const {
    // The span points into path_ and is invalid once a search or ClearDestination replaces it.
    if (nextCorner_ >= path_.corners.size()) return {};
    return std::span<const Vector3>(path_.corners).subspan(nextCorner_);
}

float NavAgent::remainingDistance() const {
    // Infinity keeps a missing path from passing for an arrival in a distance check.
    if (!path_.found() || path_.corners.empty()) return INFINITY;
    const std::span<const Vector3> corners = remainingCorners();
    if (corners.empty()) return 0.0f;
    float distance = Math::Distance(feet(), corners.front());
    for (std::size_t i = 1; i < corners.size(); ++i)
        distance += Math::Distance(corners[i - 1], corners[i]);
    return distance;
}

Vector3 NavAgent::feet() const {
    return transform().position() - Vectors::up * pivotHeight;
}

// lifecycle

void NavAgent::Start() {
    // A mover that is already there is kept.
    if (mover_) return;
    if (CharacterController* capsule = GetComponent<CharacterController>()) {
        mover_ = std::make_unique<CapsuleMover>(*capsule);
    } else {
        mover_ = std::make_unique<TransformMover>();
    }
}

void NavAgent::Update() {
    const float deltaTime = time().deltaTime();
    if (SearchIsDue()) SearchPath();
    const Vector3 wished = SteeringVelocity(deltaTime);
    if (acceleration > 0.0f) {
        // With an acceleration of 10 and a 0.1 s frame the velocity changes by at most 1. At zero
        // or less it jumps straight to the wished one.
        velocity_ = Math::MoveTowards(velocity_, wished, acceleration * deltaTime);
    } else {
        velocity_ = wished;
    }
    if (Math::SqrMagnitude(wished) > 0.0f) TurnTowards(wished, deltaTime);
    // The mover is called even at zero velocity, because CapsuleMover also applies gravity there.
    if (mover_) mover_->Move(*this, velocity_ * deltaTime, deltaTime);
}

// following

void NavAgent::AdvanceCorners(const Vector3& feet) {
    // Heights are ignored, and several close corners can pass in one call. The last corner is
    // never skipped, so nextCorner_ stays valid for steering.
    while (nextCorner_ + 1 < path_.corners.size() &&
           Math::Magnitude(Flat(path_.corners[nextCorner_] - feet)) < kCornerReach) {
        ++nextCorner_;
    }
}

Vector3 NavAgent::SteeringVelocity(const float deltaTime) {
    if (!hasDestination_ || !path_.found() || path_.corners.empty()) return Vector3(0.0f);
    const Vector3 here = feet();
    AdvanceCorners(here);
    const float remaining = remainingDistance();
    if (remaining <= endReachedDistance) {
        reachedEnd_ = true;
        if (!targetReachedCalled_) {
            // Set before the call, so that a handler choosing a new destination can reset it and
            // be notified again on arrival there.
            targetReachedCalled_ = true;
            OnTargetReached();
        }
        return Vector3(0.0f);
    }
    // Checked after arrival, so an agent held still can report reaching its end. The time check
    // also protects the division below.
    if (!canMove || !(maxSpeed > 0.0f) || deltaTime <= 0.0f) return Vector3(0.0f);
    const Vector3 toCorner = Flat(path_.corners[nextCorner_] - here);
    const float distance = Math::Magnitude(toCorner);
    if (distance < Math::kEpsilon) return Vector3(0.0f);
    // Never past the end of the path in one frame.
    const float speed = std::min(maxSpeed, (remaining - endReachedDistance * 0.5f) / deltaTime);
    // With 0.3 remaining, an endReachedDistance of 0.2 and a 0.1 s frame, the cap is (0.3 - 0.1) /
    // 0.1 = 2, a step that stops 0.1 short of the end and inside the reach.
    return toCorner / distance * std::max(0.0f, speed);
}

void NavAgent::TurnTowards(const Vector3& direction, const float deltaTime) {
    const Vector3 flat = Flat(direction);
    // A vertical direction has no heading to turn to and could not be normalized.
    if (Math::SqrMagnitude(flat) < Math::kEpsilon) return;
    const Quaternion wanted = Math::LookRotation(Math::Normalized(flat));
    transform().SetRotation(Math::RotateTowards(transform().rotation(), wanted, rotationSpeed * deltaTime));
}

}  // namespace compline
