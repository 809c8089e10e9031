/*
 * Lets tests read and write the Nun's run-time fields directly by holding a reference to each. A
 * write lands in her at once and goes round her own methods, so nothing they would do along with
 * the change takes place.
 */
#pragma once

#include "game/nun/ZombieBehaviour.h"

namespace compline {

// Her run-time state, for tests that set up a situation directly instead of playing up to it:
// ZombieStateProbe(*nun).animState = ZombieAnimation::CRAWL.
struct ZombieStateProbe {
    // Binds references and copies nothing, so a probe must not outlive its Nun. A temporary is
    // enough for one assignment.
    explicit ZombieStateProbe(ZombieBehaviour& nun)
        : animState(nun.animState_),
          desiredAnimState(nun.desiredAnimState_),
          needMove(nun.needMove_),
          shouldMove(nun.shouldMove_),
          canSeePlayer(nun.canSeePlayer_),
          sawPlayerHiding(nun.sawPlayerHiding_),
          distanceToPlayer(nun.distanceToPlayer_),
          timerLostSeenPlayer(nun.timerLostSeenPlayer_),
          currentNoiseDistance(nun.currentNoiseDistance_),
          targetPosition(nun.targetPosition_),
          lastNoisePosition(nun.lastNoisePosition_),
          gizmoPosition(nun.gizmoPosition_),
          currentRandomPoint(nun.currentRandomPoint_) {}

    // Assigning to a member changes the Nun's field; the reference itself cannot be bound to
    // another.
    ZombieAnimation& animState;
    ZombieAnimation& desiredAnimState;
    bool& needMove;
    bool& shouldMove;
    bool& canSeePlayer;
    bool& sawPlayerHiding;
    float& distanceToPlayer;
    float& timerLostSeenPlayer;
    float& currentNoiseDistance;
    Vector3& targetPosition;
    Vector3& lastNoisePosition;
    Vector3& gizmoPosition;
    Ref<Transform>& currentRandomPoint;
};

}  // namespace compline
