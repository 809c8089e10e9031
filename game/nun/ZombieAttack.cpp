// How the Nun ends a chase and a day: the search of the hiding place she saw the child go into,
// the attack that captures the child and may break a quick hiding spot, the block for cinematics
// and falls, and the restarts after a day, a fall or an attack.
#include <nlohmann/json.hpp>

#include "game/interface/GameUIController.h"
#include "game/interface/MessagesManager.h"
#include "game/nun/PositionsController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/FastHide.h"
#include "game/player/MyController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "game/world/TrapDoorBehaviour.h"
#include "game/world/WindowBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace compline {
namespace {

// the hiding-place search
constexpr float kHideDiscoverReach = 0.8f;

// the attack
constexpr float kBeforeTheBlow = 0.5f;
constexpr float kAfterTheBlow = 1.0f;
constexpr float kResetAfterStanding = 2.0f;
constexpr float kResetAfterCrawling = 0.2f;
constexpr float kHideBreaksAfter = 0.5f;

// the day reset
constexpr float kRaisedAboveZone = 0.5f;  // her feet, above the zone's centre

}  // namespace

// the hiding-place search

// The hiding place she saw the child go into: a locker is opened like a door (ZombieDoors.cpp),
// whose routine strikes at once; a quick hiding spot is uncovered from its discover point.
void ZombieBehaviour::SearchHide() {
    const MyController* player = Player();
    HiddenElement* const hide = player != nullptr ? player->currentHide.get() : nullptr;
    if (hide == nullptr) return;
    if (hide->door) {
        doorTarget_ = hide->door;
        SetState(NunState::GO_TO_DOOR);
        return;
    }
    const auto* spot = dynamic_cast<const FastHide*>(hide);
    if (spot == nullptr || !spot->nunPositionDiscover) return;
    currentHidePositionToDiscover_ = spot->nunPositionDiscover;
    TryToSetTargetPosition(currentHidePositionToDiscover_->position());
    SetState(NunState::GO_TO_HIDE);
}

void ZombieBehaviour::WalkToHide() {
    if (!currentHidePositionToDiscover_) {
        StartIdle();
        return;
    }
    TryToSetTargetPosition(currentHidePositionToDiscover_->position());
    if (GetDistanceBetween(currentHidePositionToDiscover_->position(), feet()) < kHideDiscoverReach &&
        IsPlayerHidden()) {
        AttackPlayer(true);
    }
}

// the attack

void ZombieBehaviour::AttackPlayer(const bool destroyHide) {
    if (state_ == NunState::ATTACK) return;
    const NunState before = state_;
    maxSpeed = 0.0f;
    SetState(NunState::ATTACK);
    beforeState_ = before;
    destroyOnAttack_ = destroyHide;
    world().trace().Emit(
        "attack",
        {{"from", EnumName(before)}, {"destroy_hide", destroyHide}, {"distance", distanceToPlayer_}});
    KillTweens();
    StopAllRoutines();
    Run(NunRoutine::Attacking, Attacking());
}

Routine ZombieBehaviour::Attacking() {
    Cancel(NunRoutine::CheckCrawling);
    canMove = false;
    if (WindowBehaviour::instance != nullptr && WindowBehaviour::instance->isInside) {
        WindowBehaviour::instance->Touched(true, false);
    }
    MyController* player = Player();
    if (player != nullptr) player->OnFinishPersecution();
    PlayNamedSound("catched");
    PlayNamedSound("scream");
    if (MessagesManager::instance != nullptr) MessagesManager::instance->HideMessage();
    shouldMove_ = needMove_ = false;
    if (player != nullptr) {
        player->dead = true;
        player->BlockPlayer();
        if (player->movement) player->movement->SetEnabled(false);
        if (player->hasObjectOnHand && player->objectOnHand) player->objectOnHand->ReleaseOnDied();
        player->hasObjectOnHand = false;
    }
    if (SimpleSmoothMouseLook::instance != nullptr) SimpleSmoothMouseLook::instance->StartLookingNun();
    if (animState_ != ZombieAnimation::CRAWL) {
        CrossFade("idle1");
        PoseModel(ModelPose::Striking);
    }
    if (player != nullptr) FaceTowards(player->transform().position());
    co_await Wait(kBeforeTheBlow);

    const bool crawling = animState_ == ZombieAnimation::CRAWL;
    player = Player();
    if (player != nullptr && player->isHidden && player->currentHide && !player->currentHide->door) {
        destroyOnAttack_ = true;
        const auto* spot = dynamic_cast<const FastHide*>(player->currentHide.get());
        if (spot != nullptr && spot->camPosition) FaceTowards(spot->camPosition->position());
    }
    const char* const blow = crawling ? "crawl_attack" : "attack";
    CrossFade(blow);
    co_await Wait(ClipLength(blow));

    CrossFade(crawling ? "crawl_idle" : "idle1");
    // The blow's Smash event breaks the hiding place, which ends the day.
    if (destroyOnAttack_) co_return;
    if (!crawling) {
        CrossFade("idle1");
        co_await Wait(kAfterTheBlow);
        Schedule(NunRoutine::Reset, kResetAfterStanding, &ZombieBehaviour::Reset);
        co_return;
    }
    CrossFade("crawl_idle");
    Schedule(NunRoutine::Reset, kResetAfterCrawling, &ZombieBehaviour::Reset);
}

void ZombieBehaviour::DestroyTarget() {
    if (!destroyOnAttack_) return;
    PlayNamedSound("destroyHide");
    if (MyController* const player = Player()) {
        if (player->currentHide) world().Destroy(player->currentHide->gameObject(), kHideBreaksAfter);
        player->currentHide = nullptr;
    }
    Reset();
}

void ZombieBehaviour::Reset() {
    if (GameUIController::instance != nullptr) GameUIController::instance->ShowNewDayPanel();
}

// blocks and restarts

void ZombieBehaviour::BlockNun() {
    beforePlayerDiedState_ = state_;
    if (recoverNunEffect) recoverNunEffect->SetActive(false);
    StopAllRoutines();
    SetState(NunState::NONE);
    shouldMove_ = needMove_ = false;
    canMove = false;
}

void ZombieBehaviour::ResetNun() {
    // Blocked while she lay thrown down (a cinematic, the fall into the hole): she gets up at once.
    if (thrown_) RecoverFromRagDollNow();
    RestartLoops({.newDay = true, .idlePose = true, .switchMovement = true});
}

void ZombieBehaviour::RecoverNun() {
    RestartLoops({.newDay = false, .idlePose = false, .switchMovement = true});
}

void ZombieBehaviour::AfterNunAttack() {
    RestartLoops({.newDay = false, .idlePose = true, .switchMovement = false});
}

// She idles with a hearing range of 0, and her decision loop and the range's decay start again.
// Loops already running go on beside the new ones: on the first day she is reset twice, and two
// of each run until an attack, a block or a fall stops all her routines.
void ZombieBehaviour::RestartLoops(const Restart& restart) {
    if (restart.newDay) destroyOnAttack_ = false;
    currentNoiseDistance_ = 0.0f;
    if (restart.switchMovement) canMove = true;
    if (restart.newDay && !cantAttack && PositionsController::instance != nullptr) {
        if (const Transform* zone = PositionsController::instance->GetRandomAvailableComunPosition()) {
            const float feetBelowOrigin = transform().position().y - feet().y;
            transform().SetPosition(zone->position() + Vectors::up * (kRaisedAboveZone + feetBelowOrigin));
        }
    }
    if (restart.newDay && initialTrapDoor) initialTrapDoor->Reset();
    SetState(NunState::IDLE);
    if (restart.idlePose) SetAnimState(ZombieAnimation::IDLE);
    StartIdle();
    DoingIA();
    NoiseBehaviour();
    if (restart.newDay && !standup_) UpdateStandUp(true);
}

}  // namespace compline
