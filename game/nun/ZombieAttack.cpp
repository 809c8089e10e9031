// How the Nun ends a chase and a day: the attack that captures the player and may break a quick
// hiding spot, the block for cinematics and falls, the day reset and the recovery, and her one
// prayer at the ritual.
#include <string>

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
#include "game/world/WindowBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace compline {
namespace {

// the attack
constexpr float kAttackModelHeight = -0.85f;
constexpr float kBeforeTheBlow = 0.5f;
constexpr float kAfterTheBlow = 1.0f;
constexpr float kResetAfterStanding = 2.0f;
constexpr float kResetAfterCrawling = 0.2f;
constexpr float kHideBreaksAfter = 0.5f;

// the day reset
constexpr float kRaisedAboveZone = 0.5f;  // her feet, above the zone's centre

// the prayer
constexpr float kFacePrayPoint = 0.3f;
constexpr float kBeforeSinging = 1.0f;
constexpr float kPrayerLength = 20.0f;
constexpr int kCodeDigits = 4;
constexpr int kCodeDigitEnd = 9;  // digits are drawn from 0 to 8

}  // namespace

// the attack

void ZombieBehaviour::AttackPlayer(const bool destroyHide) {
    // A second call during an attack is ignored, so the capture below runs once and Attacking is
    // not restarted.
    if (state_ == NunState::ATTACK) return;
    const NunState before = state_;
    maxSpeed = 0.0f;
    SetState(NunState::ATTACK);
    beforeState_ = before;
    destroyOnAttack = destroyHide;
    world().trace().Emit(
        "attack",
        {{"from", EnumName(before)}, {"destroy_hide", destroyHide}, {"distance", distanceToPlayer}});
    KillTweens();
    // This ends the decision loop too, not just the reactions. It must come before StartRoutine,
    // or the new Attacking routine would be stopped with the rest. The loop returns only when
    // DoingIA is called again, as ResetNun does.
    StopAllRoutines();
    StartRoutine("Attacking", Attacking());
}

// Captures the player at once, then plays the blow and arranges the end of the day. Without
// destroyOnAttack it schedules Reset itself; with it, the routine ends early and DestroyTarget
// calls Reset instead.
Routine ZombieBehaviour::Attacking() {
    CancelInvoke("CheckCrawling");
    canMove = false;
    if (WindowBehaviour::instance != nullptr && WindowBehaviour::instance->isInside) {
        WindowBehaviour::instance->Touched(true, false);
    }
    MyController* player = Player();
    if (player != nullptr) player->OnFinishPersecution();
    PlayNamedSound("catched");
    PlayNamedSound("scream");
    if (MessagesManager::instance != nullptr) MessagesManager::instance->HideMessage();
    shouldMove = needMove = false;
    if (player != nullptr) {
        player->dead = true;
        player->BlockPlayer();
        if (player->movement) player->movement->SetEnabled(false);
        // The held object is released while hasObjectOnHand is still set, because the flag is part
        // of the test; clearing it first would skip the release.
        if (player->hasObjectOnHand && player->objectOnHand) player->objectOnHand->ReleaseOnDied();
        player->hasObjectOnHand = false;
    }
    if (SimpleSmoothMouseLook::instance != nullptr) SimpleSmoothMouseLook::instance->StartLookingNun();
    if (animState != ZombieAnimation::CRAWL) {
        CrossFade("idle1");
        SetModelHeight(kAttackModelHeight);
    }
    if (player != nullptr) FaceTowards(player->transform().position());
    co_await Wait(kBeforeTheBlow);

    const bool crawling = animState == ZombieAnimation::CRAWL;
    // The player is looked up again, since the pointer taken before the wait may no longer be the
    // current one.
    player = Player();
    // A hiding place without a door is broken even when the caller passed destroyHide as false.
    // She then turns to the spot's camera point rather than to the player's own position.
    if (player != nullptr && player->isHidden && player->currentHide && !player->currentHide->door) {
        destroyOnAttack = true;
        const auto* spot = dynamic_cast<const FastHide*>(player->currentHide.get());
        if (spot != nullptr && spot->camPosition) FaceTowards(spot->camPosition->position());
    }
    const char* const blow = crawling ? "crawl_attack" : "attack";
    CrossFade(blow);
    // A missing clip has length 0, so the routine goes on without a blow to wait for.
    co_await Wait(ClipLength(blow));

    CrossFade(crawling ? "crawl_idle" : "idle1");
    // The blow's Smash event breaks the hiding place, which ends the day.
    if (destroyOnAttack) co_return;
    // With a blow of 1.2 seconds, a standing attack shows the new day panel after 0.5 + 1.2 + 1.0
    // + 2.0 = 4.7 seconds, and a crawling one after 0.5 + 1.2 + 0.2 = 1.9 seconds.
    if (!crawling) {
        CrossFade("idle1");
        co_await Wait(kAfterTheBlow);
        Invoke("Reset", kResetAfterStanding, [this] { Reset(); });
        co_return;
    }
    CrossFade("crawl_idle");
    Invoke("Reset", kResetAfterCrawling, [this] { Reset(); });
}

// An ordinary blow leaves destroyOnAttack false, so a call does nothing then and the day ends
// through the Reset that Attacking scheduled.
void ZombieBehaviour::DestroyTarget() {
    if (!destroyOnAttack) return;
    PlayNamedSound("destroyHide");
    if (MyController* const player = Player()) {
        // The object lives on for half a second, but the player's reference is cleared right away,
        // so nothing reaches the doomed hiding place through it.
        if (player->currentHide) world().Destroy(player->currentHide->gameObject(), kHideBreaksAfter);
        player->currentHide = nullptr;
    }
    Reset();
}

void ZombieBehaviour::Reset() {
    if (GameUIController::instance != nullptr) GameUIController::instance->ShowNewDayPanel();
}

// blocks and resets

void ZombieBehaviour::BlockNun() {
    // The state is saved before SetState overwrites it with NONE.
    beforePlayerDiedState = state_;
    if (recoverNunEffect) recoverNunEffect->SetActive(false);
    // The decision loop stops as well, so she does nothing until ResetNun, RecoverNun or
    // AfterNunAttack starts it again.
    StopAllRoutines();
    SetState(NunState::NONE);
    shouldMove = needMove = false;
    canMove = false;
}

// Starts her day: clears the leftovers of the last one, moves her to a random available common
// zone and restarts idling, the decision loop and the noise handling. With cantAttack set, or with
// no zone to offer, she stays where she is.
void ZombieBehaviour::ResetNun() {
    destroyOnAttack = false;
    // A Nun blocked while thrown down would get up here; she has no ragdoll yet.
    currentNoiseDistance = 0.0f;
    blocked = false;
    canMove = true;
    if (!cantAttack && PositionsController::instance != nullptr) {
        if (const Transform* zone = PositionsController::instance->GetRandomAvailableComunPosition()) {
            // Positions are set at her origin, while the height is meant for her feet, so the gap
            // between them is added. With the origin at 1.0, feet at 0.1 and a zone at height 3.0,
            // the origin goes to 3.0 + 0.5 + 0.9 = 4.4 and the feet to 3.5.
            const float feetBelowOrigin = transform().position().y - feet().y;
            transform().SetPosition(zone->position() + Vectors::up * (kRaisedAboveZone + feetBelowOrigin));
        }
    }
    SetState(NunState::IDLE);
    // Setting the pose before StartIdle makes Idling find her already idle, so it takes the short
    // 0.3 second wait instead of fading to a new clip.
    SetAnimState(ZombieAnimation::IDLE);
    StartIdle();
    DoingIA();
    NoiseBehaviour();
    if (!standup) UpdateStandUp(true);
}

// Resumes her where she is. Unlike ResetNun, it neither moves her nor changes her pose, so a
// crawling Nun goes on crawling.
void ZombieBehaviour::RecoverNun() {
    SetState(NunState::IDLE);
    currentNoiseDistance = 0.0f;
    blocked = false;
    canMove = true;
    StartIdle();
    DoingIA();
    NoiseBehaviour();
}

void ZombieBehaviour::AfterNunAttack() {
    currentNoiseDistance = 0.0f;
    blocked = false;
    SetState(NunState::IDLE);
    SetAnimState(ZombieAnimation::IDLE);
    StartIdle();
    DoingIA();
    NoiseBehaviour();
}

// the prayer

void ZombieBehaviour::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "PrayZone" || prayed || canSeePlayer) return;
    // The ritual's skeleton, once it exists in the school, says when it is complete.
    const bool skeletonComplete = false;
    if (skeletonComplete) StartGoToPray();
}

// Sets the course only; each decision step then steers her to prayPosition, and ActOnState calls
// StartPraying once her feet are within 0.3 of it.
void ZombieBehaviour::StartGoToPray() {
    StopReactions();
    StartWalking(false);
    needMove = true;
    SetState(NunState::GO_TO_PRAY);
    SetTargetType(NunTarget::PRAY);
}

void ZombieBehaviour::StartPraying() {
    StartRoutine("StartPraying", Praying());
}

Routine ZombieBehaviour::Praying() {
    for (const char* reaction : {"StartLookingAround", "OpeningDoor", "HeardNoiseRoutine", "StartIdle"})
        StopRoutine(reaction);
    shouldMove = needMove = false;
    // IA returns at once in this state, so for the 1 + 20 seconds of the prayer she reacts to
    // nothing it would handle. The StartIdle at the end moves her to IDLE and so lets IA act
    // again.
    SetState(NunState::PRAYING);
    canMove = false;
    CrossFade("start_pray");
    if (anim) anim->PlayQueued("idle_pray");
    if (prayPosition) TurnAlong(prayPosition->forward(), kFacePrayPoint);
    co_await Wait(kBeforeSinging);

    PlayVoice("praying_0");
    if (MessagesManager::instance != nullptr) MessagesManager::instance->ShowMessage("nun_start_pray");
    if (devilNote) devilNote->SetActive(true);
    prayed = true;
    // The digits are joined as text, so zeros in front survive: draws of 0, 4, 0 and 7 give
    // "0407".
    std::string code;
    for (int digit = 0; digit < kCodeDigits; ++digit)
        code += std::to_string(random().Range(0, kCodeDigitEnd));
    // The room's code lock takes the code once it exists in the school; the note shows it now.
    if (devilNoteTxt) devilNoteTxt->SetText(code);
    world().trace().Emit("puzzle", {{"object", "devilNote"}, {"step", "code"}, {"code", code}});
    co_await Wait(kPrayerLength);

    canMove = true;
    StartIdle();
}

void ZombieBehaviour::SetPrayingInRitual() {
    SetState(NunState::NONE);
    if (ritualPrayPosition) {
        transform().SetPosition(ritualPrayPosition->position());
        const Vector3 forward = ritualPrayPosition->forward();
        // A zero forward vector has no direction to look along, so the rotation is then left
        // alone.
        if (Math::Magnitude(forward) > 0.0f) transform().SetRotation(Math::LookRotation(forward));
    }
    if (anim) anim->Play("idle_pray");
}

}  // namespace compline
