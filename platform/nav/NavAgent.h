#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMover.h"
#include "platform/nav/NavPath.h"

namespace compline {

// Follows paths over the navigation graph: given a destination, it asks for a path whenever the
// destination changes, at its repath interval and when the graph changes, and walks the path's
// corners at up to its maximum speed, turning towards its way. It moves its object's character
// capsule when there is one, else the transform itself. Subclasses hear of every computed path and
// of reaching the end.
class NavAgent : public Behaviour {
public:
    // scene fields
    float maxSpeed = 1.0f;            // metres per second; 0 stands still
    bool canMove = true;              // the movement switch: off, paths are still computed
    float repathRate = 0.5f;          // seconds between two searches for the same destination
    float endReachedDistance = 0.2f;  // how near the end of its path counts as there
    float rotationSpeed = 360.0f;     // degrees per second of turning towards its way
    float acceleration = 0.0f;        // metres per second squared; 0 changes speed at once
    float gravity = 9.81f;            // metres per second squared
    float pivotHeight = 0.0f;         // how far the object's origin is above its feet

    // destination
    void SetDestination(const Vector3& destination);
    const Vector3& destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    void ClearDestination();
    void SearchPath();  // now, instead of at the next update

    // the path
    const NavPath& path() const { return path_; }
    std::span<const Vector3> remainingCorners() const;  // from the corner it walks to now
    bool pathPending() const { return hasDestination_ && searchDue_; }
    bool reachedEndOfPath() const { return reachedEnd_; }
    float remainingDistance() const;

    // body
    virtual Vector3 feet() const;  // where paths start; pivotHeight below the object's origin
    const Vector3& velocity() const { return velocity_; }
    bool isGrounded() const { return mover_ && mover_->isGrounded(); }
    void SetMover(std::unique_ptr<NavMover> mover) { mover_ = std::move(mover); }

    // lifecycle
    void Start() override;
    void Update() override;

protected:
    // Called for every computed path, found or not, once the agent has taken it in use.
    virtual void OnPathComplete(const NavPath& /*path*/) {}
    // Called once per destination, when the agent comes within endReachedDistance of its path's end.
    virtual void OnTargetReached() {}

private:
    bool SearchIsDue() const;
    void UsePath(NavPath path);
    void AdvanceCorners(const Vector3& feet);
    Vector3 SteeringVelocity(float deltaTime);
    void TurnTowards(const Vector3& direction, float deltaTime);

    // destination and search
    Vector3 destination_{0.0f};
    bool hasDestination_ = false;
    bool searchDue_ = false;  // the destination changed since the last search
    float lastSearchTime_ = 0.0f;
    std::uint64_t searchedGraph_ = 0;  // the graph's version at the last search
    std::string lastFailure_;          // logged once until a search succeeds again

    // path following
    NavPath path_;
    std::size_t nextCorner_ = 0;
    bool reachedEnd_ = false;
    bool targetReachedCalled_ = false;
    Vector3 velocity_{0.0f};
    std::unique_ptr<NavMover> mover_;
};

}  // namespace compline
