/*
 * Holds what the playable characters share: the object in hand, the hidden and blocked flags, the
 * HUD switches, the reaction to the Nun and the music. Update calls the virtual DoUpdate, so a
 * derived character can move first and then run this base step. The step keeps the held object in
 * front of the camera, goes no further while the Nun attacks, and otherwise handles a new sighting
 * and, for a hidden character, the heartbeat. Loops start in SetPlayingClip and fade out in
 * StopPlayingClip, both of which first kill the tween on the shared source.
 */
#include "game/player/MyController.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/audio/AudioManager.h"
#include "game/flow/SavedKeys.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/GameUIController.h"
#include "game/interface/GuestNames.h"
#include "game/interface/MessagesManager.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/CameraMoveAnimation.h"
#include "game/player/FastHide.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "game/world/ElevatorCageTrigger.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Joystick.h"

namespace compline {
namespace {

constexpr std::int32_t kDollItemId = 1000;
constexpr float kHeldScale = 0.15f;
constexpr float kStandupClearance = 1.0f;  // free space needed above to stand up
constexpr float kGuestDropHeight = 1.2f, kGuestDropAhead = 0.2f;

// "tension_1" or "tension_2"
void PlayTensionChord(Random& random) {
    // The upper bound is excluded, so the number is 1 or 2.
    AudioManager::Play("tension_" + std::to_string(random.Range(1, 3)));
}

// The doll item's button, and its first child: the overlay that marks it unusable until hidden.
void ShowDollButton(const bool withOverlay) {
    MyController::SetHudControl(&GameUIController::startDollButton, true);
    if (GameUIController::instance == nullptr || !GameUIController::instance->startDollButton) return;
    Transform& button = GameUIController::instance->startDollButton->transform();
    if (button.childCount() > 0) button.GetChild(0).gameObject().SetActive(withOverlay);
}

}  // namespace

// the head-up display

void MyController::SetHudControl(Ref<GameObject> GameUIController::*control, const bool show) {
    if (GameUIController::instance == nullptr) return;
    if (const Ref<GameObject>& widget = GameUIController::instance->*control) widget->SetActive(show);
}

bool MyController::IsHudControlShown(Ref<GameObject> GameUIController::*control) {
    if (GameUIController::instance == nullptr) return false;
    const Ref<GameObject>& widget = GameUIController::instance->*control;
    return widget && widget->activeSelf();
}

// Sets blocked as well as clearing the screen, so DoUpdate does nothing until something sets the
// flag back, as the doll's StartControlling does.
void MyController::LetGoOfControls() {
    if (movement) movement->SetEnabled(false);
    hasTouchableInFront = false;
    blocked = true;
    if (IsHudControlShown(&GameUIController::interactionEnabledSprite))
        SetHudControl(&GameUIController::interactionEnabledSprite, false);
    SetHudControl(&GameUIController::releaseButton, false);
    SetHudControl(&GameUIController::standupButton, false);
    SetHudControl(&GameUIController::actionButton, false);
    SetHudControl(&GameUIController::fastHiddingUI, false);
    if (GameUIController::instance != nullptr && GameUIController::instance->j)
        GameUIController::instance->j->ResetAxes();
    SetHudControl(&GameUIController::joystickUI, false);
}

// lifecycle

MyController::~MyController() = default;

void MyController::Awake() {
    canCheckAction = true;
    // A controller set in the scene stays when the object has none of its own.
    if (CharacterController* mover = GetComponent<CharacterController>()) controller = mover;
}

void MyController::Start() {
    CountPlay();
}

void MyController::Update() {
    DoUpdate();
}

// Without a store the count lives only in memory and simply goes up by one.
void MyController::CountPlay() {
    // Counted in the store itself, so that two copies of the game on one data folder both count.
    VariablesGlobales::plays =
        world().hasStore() ? SavedKeys::IncrementPlays(world().store()) : VariablesGlobales::plays + 1;
}

// the per-frame skeleton

void MyController::DoUpdate() {
    if (blocked) return;
    HoldObject();
    if (ZombieBehaviour* nun = ZombieBehaviour::instance) {
        // Placed after HoldObject, so the carried thing still follows the camera during an attack,
        // while sightings and hiding music rest.
        if (nun->state() == NunState::ATTACK || nun->state() == NunState::NONE) return;
        SightingStep(*nun);
    }
    if (isHidden) CheckMusicHidden();
}

// carrying

void MyController::HoldObject() {
    if (!hasObjectOnHand || !objectOnHand) return;
    const SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (look == nullptr) return;
    Transform& held = objectOnHand->transform();
    // The axis is read in the camera's space: (0, 0, 1) points the object where the camera looks,
    // (1, 0, 0) to the camera's right.
    held.SetForward(look->transform().TransformDirection(objectOnHand->forwardAxis));
    if (look->itemPosition)
        held.SetPosition(look->itemPosition->position() + Vectors::up * objectOnHand->takenHeightOffset);
}

void MyController::TakeItem(TakeableObject& obj) {
    // The old object is released while the reference still points at it. Taking the one already in
    // hand skips this, so it is not dropped and picked up at once.
    if (hasObjectOnHand && objectOnHand && objectOnHand.get() != &obj) objectOnHand->Release();
    hasObjectOnHand = true;
    objectOnHand = obj;
    Transform& held = obj.transform();
    if (objectPosition) {
        held.SetParent(objectPosition.get());
        held.SetLocalPosition(Vector3(0.0f));
    }
    // The lift is along the world's up, on top of the hand's place: a hand at height 1.4 and an
    // offset of 0.1 give 1.5. Without objectPosition the object rises from where it lay. Parenting
    // comes first, since the local position and scale count from the parent.
    held.SetPosition(held.position() + Vectors::up * obj.takenHeightOffset);
    held.SetLocalScale(Vector3(kHeldScale));
    if (const SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance)
        held.SetForward(look->transform().TransformDirection(obj.forwardAxis));
    if (!isHidden) SetHudControl(&GameUIController::releaseButton, true);
    if (obj.id == kDollItemId) ShowDollButton(true);
    // Done for any item with a collider, wherever it lay, so one lifted out of the cage does not
    // stay on the cage's list.
    if (ElevatorCageTrigger::instance != nullptr && obj.col)
        ElevatorCageTrigger::instance->RemoveItem(*obj.col);
    AudioManager::Play("grab");
    world().trace().Emit("take", {{"object", obj.name()}});
}

void MyController::OnObjectUsed() {
    SetHudControl(&GameUIController::releaseButton, false);
}

// hiding and standing

void MyController::IsHidden() {
    isHidden = true;
    if (hasObjectOnHand && objectOnHand && objectOnHand->id == kDollItemId) ShowDollButton(false);
}

bool MyController::CanStandup() const {
    // A ceiling or low obstacle is something solid; the volumes of hiding places are not.
    return !Physics::Raycast(world(), transform().position(), transform().up(), kStandupClearance, techo,
                             QueryTriggerInteraction::Ignore);
}

// walking events

void MyController::OnStartWalking() {
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->CameraStepAnimation();
}

void MyController::IsWalking() {
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->CameraStepAnimation();
}

void MyController::OnStopWalking() {
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->CameraIdleAnimation();
}

void MyController::StartMessage() {
    if (MessagesManager::instance != nullptr) MessagesManager::instance->ShowMessage("initial_message");
}

void MyController::CanCheckAction() {
    canCheckAction = true;
}

// the fall into a hole

void MyController::FallHole() {
    PlayTensionChord(random());
    if (SimpleSmoothMouseLook::instance != nullptr) SimpleSmoothMouseLook::instance->OnFallInHole();
    // The object and the walking belong to the current character, which need not be this
    // controller, while BlockPlayer below acts on this one.
    MyController* const player = PlayersManager::Current();
    if (player != nullptr && player->hasObjectOnHand) {
        if (player->objectOnHand) player->objectOnHand->Release();
        // The reference may remain after the release; code here tests the flag together with it,
        // so clearing the flag is what empties the hand.
        player->hasObjectOnHand = false;
    }
    if (ZombieBehaviour::instance != nullptr) ZombieBehaviour::instance->BlockNun();
    BlockPlayer();
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->PlayFallHoleAnimation();
    StopPlayingClip();
    if (player != nullptr && player->movement) player->movement->SetEnabled(false);
}

// sighting and music

void MyController::SightingStep(ZombieBehaviour& nun) {
    const bool seen = nun.IsInPlayersFOV();
    if (knowsNunFollowsHim) {
        if (!seen) knowsNunFollowsHim = false;
        return;
    }
    if (!seen || nun.state() != NunState::SEEN_PLAYER) return;
    if (canPlayTensionSound) PlayTensionSting(nun);
    // Each sighting starts the wait again. With sightings at 0 and 3 seconds inside one wait, the
    // sting returns kTensionRearm after the second; without the cancel the first timer would
    // re-arm it early.
    CancelInvoke("CanPlayTensionAgain");
    Invoke("CanPlayTensionAgain", kTensionRearm, [this] { CanPlayTensionAgain(); });
    knowsNunFollowsHim = true;
    OnSeenBetween();
}

void MyController::PlayTensionSting(ZombieBehaviour& nun) {
    canPlayTensionSound = false;
    const float distance =
        ZombieBehaviour::GetDistanceBetween(transform().position(), nun.transform().position());
    // Both limits are excluded, so a distance equal to either gets the chord. Between them she
    // screams only if the player is in her own field of view; otherwise the sting is used up in
    // silence.
    if (distance > kScreamNear && distance < kScreamFar) {
        if (nun.IsInFOV()) AudioManager::Play("nun_scream");
    } else {
        PlayTensionChord(random());
    }
}

void MyController::CanPlayTensionAgain() {
    canPlayTensionSound = true;
}

void MyController::OnSeenBetween() {
    if (ZombieBehaviour::instance == nullptr || !source) return;
    const float distance = ZombieBehaviour::GetDistanceBetween(
        transform().position(), ZombieBehaviour::instance->transform().position());
    const std::shared_ptr<const AudioClip>& wanted =
        distance > kHeartbeatBeyond ? heartClip : persecutionClip;
    // The loop already playing is left alone, as setting it again would start it from the
    // beginning. At exactly kHeartbeatBeyond the persecution clip is chosen.
    if (!source->isPlaying() || source->clip != wanted) SetPlayingClip(wanted);
}

// Gives the point from which a hidden character looks out: the first of the door's enemy positions
// for a locker, nunPositionDiscover for a quick spot. It is null without a hiding place or when
// the point is not set, and the caller must check.
Transform* MyController::HidingViewpoint() const {
    const HiddenElement* hide = currentHide.get();
    if (hide == nullptr) return nullptr;
    if (!hide->door) {
        const auto* spot = dynamic_cast<const FastHide*>(hide);
        return spot != nullptr ? spot->nunPositionDiscover.get() : nullptr;
    }
    const std::vector<Ref<Transform>>& points = hide->door->openPositionForEnemie;
    return points.empty() ? nullptr : points.front().get();
}

void MyController::CheckMusicHidden() {
    const ZombieBehaviour* nun = ZombieBehaviour::instance;
    if (nun == nullptr) return;
    // Once the heartbeat plays there is nothing left to decide. This and the angle test come
    // before the ray, so most of the work is skipped when she is out of view.
    if (source && source->clip == heartClip && source->isPlaying()) return;
    if (!nun->IsInPlayersFOV()) return;
    const Transform* viewpoint = HidingViewpoint();
    if (viewpoint == nullptr) return;
    const Vector3 from = viewpoint->position();
    RaycastHit hit;
    // The ray reports what it meets first, so a wall between the viewpoint and the Nun gives a hit
    // without her tag and no heartbeat.
    if (!Physics::Raycast(world(), from, Math::Normalized(nun->transform().position() - from), hit,
                          kHideSightLine, canSeeNunFromHide, QueryTriggerInteraction::Ignore)) {
        return;
    }
    // The tag may sit on the collider's own object or on the transform reported with the hit;
    // either is enough.
    const bool sawHer = (hit.collider != nullptr && hit.collider->CompareTag("Nun")) ||
                        (hit.transform != nullptr && hit.transform->gameObject().CompareTag("Nun"));
    if (sawHer) SetPlayingClip(heartClip);
}

void MyController::SetPlayingClip(const std::shared_ptr<const AudioClip>& clip) {
    if (!source) return;
    Tweens::Kill(*source);  // a fade still running would stop the new loop when it ends
    source->clip = clip;
    source->Play();
    // A killed fade leaves the volume wherever it had got to, for example 0.4, so it is put back
    // to full.
    source->SetVolume(1.0f);
}

void MyController::StopPlayingClip() {
    if (!source) return;
    Tweens::Kill(*source);
    // The fade can outlast this controller, so the callback holds a Ref and tests it before
    // stopping the source.
    const Ref<MyController> self(this);
    Tweens::FadeVolume(*source, 0.0f, kMusicFade).OnComplete([self] {
        if (self) self->StopSource();
    });
}

void MyController::StopSource() {
    if (source) source->Stop();
}

void MyController::OnFinishPersecution() {
    StopPlayingClip();
}

// guest throws

void MyController::ThrowGuestItem(Ref<GameObject>& item, const char* guestName) {
    // An item already active has been thrown, so calling again does nothing; the guest's name has
    // to match too.
    if (!item || item->activeSelf() || !GuestNames::Matches(guestName)) return;
    const SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (look != nullptr) {
        // With the camera at (0, 1.6, 0) looking along +z, the item starts at (0, 2.8, 0.2), above
        // and just ahead. Without a look it appears where it already is.
        item->transform().SetPosition(look->position() + Vectors::up * kGuestDropHeight +
                                      Math::Normalized(look->forward()) * kGuestDropAhead);
    }
    item->SetActive(true);
    // It must stop being kinematic for physics to let it fall.
    if (Rigidbody* body = item->GetComponent<Rigidbody>()) body->SetKinematic(false);
}

void MyController::ThrowHat() {
    ThrowGuestItem(hat, "brellowtorn");
}
void MyController::ThrowCorrimelDoll() {
    ThrowGuestItem(corrimelDoll, "corrimel");
}
void MyController::ThrowAstruneItem() {
    ThrowGuestItem(astruneItem, "astrune");
}
void MyController::ThrowHalvekDornItem() {
    ThrowGuestItem(halvekDornItem, "halvek dorn");
}
void MyController::ThrowQuemsaHat() {
    ThrowGuestItem(quemsaItem, "quemsabrin");
}
void MyController::ThrowOnkaruMestHat() {
    ThrowGuestItem(onkaruMestItem, "onkarumest");
}
void MyController::ThrowLusomirItem() {
    ThrowGuestItem(lusomirItem, "lusomir482");
}
void MyController::ThrowImbrastkinItem() {
    ThrowGuestItem(imbrastkinItem, "imbrastkin");
}

// Tries the items one after another and relies on ThrowGuestItem to turn away those whose guest
// does not match, so the order does not matter.
void MyController::ThrowGuestItems() {
    ThrowHat();
    ThrowCorrimelDoll();
    ThrowAstruneItem();
    ThrowHalvekDornItem();
    ThrowQuemsaHat();
    ThrowOnkaruMestHat();
    ThrowLusomirItem();
    ThrowImbrastkinItem();
}

}  // namespace compline
