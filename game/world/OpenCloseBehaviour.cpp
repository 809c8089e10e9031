/*
 * Drives doors, drawers, lockers, windows and the like as a state machine. Initialize sets the
 * resting state, Touched deals with the lock or starts a motion, and the end of the motion's tween
 * calls OnFinishAction, which turns OPENING into OPENED and CLOSING into CLOSED. The colliders,
 * the occlusion portal and the navmesh cut are switched along with the state, so a new transition
 * has to take care of them too. lastByPlayer_ carries who started a motion through to its end.
 */
#include "game/world/OpenCloseBehaviour.h"

#include <algorithm>

#include "game/audio/AudioManager.h"
#include "game/flow/Difficulty.h"
#include "game/interface/MessagesManager.h"
#include "game/nun/Noises.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "game/world/DoorsManager.h"
#include "game/world/PersianaCustomAnimationBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavmeshCut.h"
#include "platform/physics/Collider.h"
#include "platform/render/OcclusionPortal.h"
#include "platform/tween/Tweens.h"

namespace compline {

namespace {

constexpr std::int32_t kCodeDoorId = 100;   // opens only through its keypad
constexpr std::int32_t kSilentLockId = 99;  // the child rattles it without a message
constexpr std::int32_t kLockerCodeSheetId = 45;
constexpr float kInitDelay = 0.5f;
constexpr float kTrapCloseTime = 0.3f;  // the Nun slams the door the child hides behind
constexpr float kShakeTime = 1.5f;
constexpr float kUnlockAfterRattle = 1.5f;

void Show(const std::string& term) {
    // An empty term is dropped, so a scene may leave a message field blank.
    if (MessagesManager::instance != nullptr && !term.empty()) MessagesManager::instance->ShowMessage(term);
}

// the curve as the tween's easing; an empty one leaves the default easing
Tween Eased(Tween tween, const AnimationCurve& curve) {
    if (!curve.empty()) tween.SetEase(curve);
    return tween;
}

}  // namespace

// lifecycle of the openable

void OpenCloseBehaviour::Initialize() {
    if (initialized) return;
    initialized = true;
    if (!trans) trans = transform();
    if (!source) source = GetComponentInChildren<AudioSource>();

    cut_ = GetComponentInChildren<NavmeshCut>();
    // The full size has to be read before CollapseCut zeroes it. The initialized guard matters
    // here: a second run on a closed door would store the zero, and RestoreCut would have nothing
    // to bring back.
    if (cut_) cutRectangle = cut_->rectangleSize;
    if (auto* own = GetComponent<OcclusionPortal>()) portal = own;

    // Sets the state that the portal and the cut are matched to below, so it has to run before
    // them.
    ApplyStartingState();

    // The object's own collider joins the list unless the scene already put it there, so that
    // SetColliders switches it with the others.
    if (auto* own = GetComponent<Collider>();
        own != nullptr && std::none_of(colliders.begin(), colliders.end(),
                                       [own](const Ref<Collider>& c) { return c.get() == own; })) {
        colliders.emplace_back(own);
    }
    SetColliders(true);

    if (IsClosedAtRest()) {
        CollapseCut();
        if (portal) portal->SetOpen(false);
    } else if (state == openState::OPENED) {
        if (portal) portal->SetOpen(true);
        RestoreCut();
    }

    if (type == objectType::DOOR || type == objectType::TRAP_DOOR)
        Invoke("InitDelayed", kInitDelay, [this] { InitDelayed(); });
}

void OpenCloseBehaviour::ApplyStartingState() {
    const bool startsClosed = startingState == openState::CLOSED || startingState == openState::CLOSED_BY_KEY;
    // Sliding types are placed by position, not by angle, so their rotation is left as the scene
    // has it.
    if (trans && !IsSliding()) trans->SetLocalEulerAngles(startsClosed ? rotationClosed : rotationOpened);
    if (startingState == openState::CLOSED) {
        const float draw = random().Value();
        // A draw of 0.7 locks the door and one of 0.5 does not. The result is written back to
        // startingState, so a door locked this way is locked again after Reset, while one left
        // CLOSED is drawn for anew each time.
        if (draw > 0.5f && canStartClosedByKey) startingState = openState::CLOSED_BY_KEY;
    }
    SetState(startingState, false);
}

void OpenCloseBehaviour::Reset() {
    ApplyStartingState();
    SetColliders(true);
    if (IsClosedAtRest()) CollapseCut();
}

void OpenCloseBehaviour::InitDelayed() {
    // There is no second try: a door that finds no manager when the delay ends is not added by
    // this call.
    if (DoorsManager::instance != nullptr) DoorsManager::instance->AddDoor(*this);
}

void OpenCloseBehaviour::SetState(const openState to, const bool byPlayer) {
    const openState from = state;
    state = to;
    // Setting the state it already has leaves no trace entry, so the trace holds real changes
    // only.
    if (from == to) return;
    world().trace().Emit("door", {{"object", gameObject().name()},
                                  {"from", EnumName(from)},
                                  {"to", EnumName(to)},
                                  {"by_player", byPlayer}});
}

// touching

void OpenCloseBehaviour::Touched(const bool byPlayer, const bool trapPlayer) {
    // Linked shutters are told to open on every touch, even when this openable is locked or still
    // moving; linked elements of other kinds are skipped.
    for (const Ref<TouchableElement>& linked : linkedDoors)
        if (auto* shutter = dynamic_cast<PersianaCustomAnimationBehaviour*>(linked.get()))
            shutter->OpenPersiana();
    switch (state) {
        case openState::CLOSED_BY_KEY:
            if (!UnlockWithHeldKey(byPlayer)) RattleLock(byPlayer);
            return;
        case openState::CLOSED:
            Open(byPlayer);
            return;
        case openState::OPENED:
            Close(byPlayer, trapPlayer);
            return;
        default:
            return;  // a moving openable cannot be turned back
    }
}

bool OpenCloseBehaviour::UnlockWithHeldKey(const bool byPlayer) {
    // the player's hand, whoever touches the lock
    MyController* const holder = PlayersManager::Current();
    TakeableObject* const held =
        holder != nullptr && holder->hasObjectOnHand ? holder->objectOnHand.get() : nullptr;
    if (!needObjectToOpen || held == nullptr || held->id != neededObjectID) return false;
    // The right key only turns the lock. The state becomes CLOSED, and it takes another touch to
    // open the door.
    SetState(openState::CLOSED, byPlayer);
    if (held->id == kLockerCodeSheetId) {  // the sheet is used up; any other key stays in the hand
        Show("use_locker_code");
        holder->hasObjectOnHand = false;
        held->gameObject().SetActive(false);
        held->transform().SetPosition(Vectors::zero);
        holder->objectOnHand.Reset();
    }
    return true;
}

void OpenCloseBehaviour::RattleLock(const bool byPlayer) {
    // Runs first because it may show the general key_closed message; the openable's own message
    // then comes after it.
    FlickDoor(byPlayer);
    if (id == kCodeDoorId)
        Show("need_code_door");
    else if (needObjectToOpen)
        Show(needObjectKeyMessage);
}

void OpenCloseBehaviour::Open(const bool byPlayer) {
    // After a rattle and a quick unlock the shake may still be running on the same transform, and
    // it would disturb the opening motion.
    StopMotion();
    // When the player is not the one opening, the colliders become triggers so that they do not
    // block whoever passes through. OnFinishAction makes them solid again.
    if (!byPlayer) SetColliders(false);
    // Opened as the motion starts but closed only when a closing motion has ended, so what lies
    // behind is drawn for as long as there is a gap.
    if (portal) portal->SetOpen(true);
    lastByPlayer_ = byPlayer;
    SetState(openState::OPENING, byPlayer);
    StartOpeningMotion();
    PlayOwnSound(audioOpen);
    // on easy only doors and trap doors are heard opening
    const bool heard = !IsEasy() || type == objectType::DOOR || type == objectType::TRAP_DOOR;
    if (byPlayer && heard)
        Noises::Report(world(), noisePos ? noisePos->position() : transform().position(), maxHearDistance);
}

void OpenCloseBehaviour::Close(const bool byPlayer, const bool trapPlayer) {
    ZombieBehaviour* const nun = ZombieBehaviour::instance;
    if (!byPlayer) SetColliders(false);
    lastByPlayer_ = byPlayer;
    SetState(openState::CLOSING, byPlayer);
    StopMotion();
    // With an actionTime of 1.0, a close by the player gets 1.0, one by the Nun during a chase
    // 0.5, and one that traps the player 0.3. The trap case is tested first, so it wins over the
    // chase.
    float duration = actionTime;
    if (!byPlayer && trapPlayer)
        duration = kTrapCloseTime;
    else if (!byPlayer && nun != nullptr && nun->targetType() == NunTarget::PLAYER)
        duration = actionTime / 2;  // she slams doors while chasing
    StartClosingMotion(duration);
    // Timed separately from the tween, with the duration chosen above, so the noise does not
    // depend on OnFinishAction.
    Invoke("NoiseAtClose", duration, [this] { NoiseAtClose(); });
    if (byPlayer && nun != nullptr) nun->OnUsedDoor(*this);
}

// Every motion tween ends here. The state tells which motion it was; in a resting state only the
// colliders are made solid.
void OpenCloseBehaviour::OnFinishAction() {
    if (state == openState::CLOSING) {
        CollapseCut();
        if (portal) portal->SetOpen(false);
        SetState(openState::CLOSED, lastByPlayer_);
        // A PERSIANA has already played its closing sound when the motion started, and
        // closeSoundOnStart marks others whose sound belongs to the start.
        if (type != objectType::PERSIANA && !closeSoundOnStart) PlayOwnSound(audioClose);
    } else if (state == openState::OPENING) {
        SetState(openState::OPENED, lastByPlayer_);
        RestoreCut();
    }
    SetColliders(true);
}

void OpenCloseBehaviour::NoiseAtClose() {
    // Applies whoever closed it: on hard, a door shut by the Nun reports a noise as well.
    if (IsHard()) Noises::Report(world(), transform().position(), maxHearDistance);
}

// locks

void OpenCloseBehaviour::FlickDoor(const bool byPlayer) {
    // An openable with no closing sound rattles silently too, though it still shakes.
    if (!audioClose.empty()) {
        if (source && AudioManager::instance != nullptr)
            source->PlayOneShot(AudioManager::instance->GetClip("flickDoor"));
        else if (!source)
            PlaySoundByName("flickDoor");
    }
    if (trans) Tweens::ShakeRotation(*trans, kShakeTime, Vector3(0.0f, 0.5f, 0.0f), 10, 90.0f, true);
    // The code door stops here for everyone, so a rattle never unlocks it. The silent lock stops
    // here only for the player: touched by anyone else, it goes on to the delayed unlock below.
    if (id == kCodeDoorId || (id == kSilentLockId && byPlayer)) return;
    if (byPlayer)
        Show("key_closed");
    else
        Invoke("FinishUnlockingDoor", kUnlockAfterRattle, [this] { FinishUnlockingDoor(); });
}

void OpenCloseBehaviour::FinishUnlockingDoor() {
    // A key or a code may have unlocked and opened it meanwhile: only a lock is undone here.
    if (state == openState::CLOSED_BY_KEY) SetState(openState::CLOSED, false);
}

void OpenCloseBehaviour::SetColliders(const bool solid) {
    // A trigger still detects contacts but does not stop bodies, so a moving leaf can pass through
    // a character without pushing it.
    for (const Ref<Collider>& collider : colliders)
        if (collider) collider->SetTrigger(!solid);
}

// motions

bool OpenCloseBehaviour::IsSliding() const {
    // These types move along an axis between closedHeight and openedHeight; the others turn
    // between rotationClosed and rotationOpened, apart from TAKEABLE, which has no motion.
    return type == objectType::DRAWER || type == objectType::PERSIANA || type == objectType::WINDOW ||
           type == objectType::PERSIANA_SMALL;
}

void OpenCloseBehaviour::StopMotion() {
    if (trans) Tweens::Kill(*trans, false);
}

// Each opening and closing tween has to pass through here. One without this callback would leave
// the state at OPENING or CLOSING, where Touched ignores every touch. The Ref covers a tween that
// ends after the object is gone.
Tween OpenCloseBehaviour::Finish(Tween tween) {
    Ref<OpenCloseBehaviour> self(this);
    tween.OnComplete([self] {
        if (self) self->OnFinishAction();
    });
    return tween;
}

Tween OpenCloseBehaviour::Turn(const Vector3& euler, const float duration, const AnimationCurve& curve) {
    // Uses trans unchecked; both motion starters return early when it is missing, and a new caller
    // must do the same.
    return Finish(Eased(Tweens::RotateLocal(*trans, euler, duration, RotateMode::Fast), curve));
}

void OpenCloseBehaviour::StartOpeningMotion() {
    if (!trans) return;
    const float o = actionTime;
    // The heights are not all in the same space: DRAWER reads them as local x, PERSIANA_SMALL as
    // local y, and PERSIANA and WINDOW as world y. Moving a parent therefore affects the last two
    // differently.
    switch (type) {
        case objectType::LOCKER:
        case objectType::DOOR:
        case objectType::TRAP_DOOR:
        case objectType::PALANCA:
        case objectType::PUERTA_HORNO:
            Turn(rotationOpened, o, openCurve);
            break;
        case objectType::DRAWER:
            Finish(Eased(Tweens::MoveLocalX(*trans, openedHeight, o), openCurve));
            break;
        case objectType::PERSIANA:
            Finish(Eased(Tweens::MoveY(*trans, openedHeight, o), openCurve));
            break;
        case objectType::WINDOW:
            Finish(Tweens::MoveY(*trans, openedHeight, o));
            break;
        case objectType::PERSIANA_SMALL:
            Finish(Eased(Tweens::MoveLocalY(*trans, openedHeight, o), closeCurve));
            PlaySoundByName(audioClose);
            break;
        case objectType::TAKEABLE:
            break;  // nothing moves: the state stays OPENING
    }
}

void OpenCloseBehaviour::StartClosingMotion(const float d) {
    if (!trans) return;
    // Not every type uses d: DOOR turns in closeTime, and PALANCA and PUERTA_HORNO take
    // actionTime.
    switch (type) {
        case objectType::LOCKER:
            Turn(rotationClosed, d, closeCurve);
            if (closeSoundOnStart) PlaySoundByName(audioClose);
            break;
        case objectType::DOOR:
            Turn(rotationClosed, closeTime, closeCurve);
            break;
        case objectType::TRAP_DOOR:
            Turn(rotationClosed, d, closeCurve);
            break;
        case objectType::PALANCA:
        case objectType::PUERTA_HORNO:
            Turn(rotationClosed, actionTime, closeCurve);
            break;
        case objectType::DRAWER:
            Finish(Eased(Tweens::MoveLocalX(*trans, closedHeight, d), closeCurve));
            break;
        case objectType::PERSIANA:
            Finish(Eased(Tweens::MoveY(*trans, closedHeight, d), closeCurve));
            PlaySoundByName(audioClose);
            break;
        case objectType::WINDOW:
            Finish(Tweens::MoveY(*trans, closedHeight, d));
            break;
        case objectType::PERSIANA_SMALL:
            Finish(Eased(Tweens::MoveLocalY(*trans, closedHeight, d), closeCurve));
            PlaySoundByName(audioClose);
            break;
        case objectType::TAKEABLE:
            break;  // nothing moves: the state stays CLOSING
    }
}

// sounds

void OpenCloseBehaviour::PlayOwnSound(const std::string& name) {
    if (name.empty() || AudioManager::instance == nullptr) return;
    // Prefers the openable's own source, so the sound comes from where it stands. PlaySoundByName
    // always goes through the manager, even when there is a source.
    if (source)
        source->PlayOneShot(AudioManager::instance->GetClip(name));
    else
        AudioManager::instance->PlaySound(name);
}

void OpenCloseBehaviour::PlaySoundByName(const std::string& name) const {
    if (!name.empty() && AudioManager::instance != nullptr) AudioManager::instance->PlaySound(name);
}

// the walkable-area cut

void OpenCloseBehaviour::CollapseCut() {
    if (!cut_) return;
    // An empty rectangle cuts nothing out of the walkable area. The cut stays empty until an
    // opening has ended and full until a closing has ended.
    cut_->rectangleSize = Vector2(0.0f);
    cut_->ForceUpdate();
}

void OpenCloseBehaviour::RestoreCut() {
    if (!cut_) return;
    cut_->rectangleSize = cutRectangle;
    cut_->ForceUpdate();
}

// queries for the Nun

Transform* OpenCloseBehaviour::GetNearestEnterPosition(const Vector3& point) const {
    if (openPositionForEnemie.empty()) return nullptr;
    Transform* const first = openPositionForEnemie[0].get();
    if (openPositionForEnemie.size() == 1) return first;
    Transform* const second = openPositionForEnemie[1].get();
    // One missing point gives the other, and two missing points give null.
    if (first == nullptr || second == nullptr) return first != nullptr ? first : second;
    // Only the first two points are compared, and the strict test gives a tie to the second: at
    // distances 3 and 3 the second is returned.
    return Math::Distance(first->position(), point) < Math::Distance(second->position(), point) ? first
                                                                                                : second;
}

Transform* OpenCloseBehaviour::GetOppositePosition(const Transform* pos) const {
    if (openPositionForEnemie.size() != 2) return nullptr;
    if (pos != nullptr && openPositionForEnemie[0].get() == pos) return openPositionForEnemie[1].get();
    // Reached when pos is the second point, but also when it is null or not one of the two, so a
    // caller with an unknown point gets the first.
    return openPositionForEnemie[0].get();
}

Transform* OpenCloseBehaviour::GetRandomEnterPosition() const {
    if (openPositionForEnemie.empty()) return nullptr;
    const int n = static_cast<int>(openPositionForEnemie.size());
    // The upper bound is excluded: with two points the index is 0 or 1. The chosen entry may
    // itself be null.
    return openPositionForEnemie[static_cast<std::size_t>(random().Range(0, n))].get();
}

Vector3 OpenCloseBehaviour::GetNoisePosition() const {
    // The point is drawn anew on each call, so two calls may give different places. With no usable
    // point, a spot one unit in front of the moving part is used.
    if (Transform* const point = GetRandomEnterPosition()) return point->position();
    const Transform& moving = trans ? *trans : transform();
    return moving.position() + moving.forward();
}

}  // namespace compline
