#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class AudioClip;
class AudioSource;
class CharacterController;
class GameUIController;
class GameObject;
class HiddenElement;
class LocalizedText;
class OpenCloseBehaviour;
class PlayerMovement;
class TakeableObject;
class TouchableElement;
class Transform;
class ZombieBehaviour;

// The base of the two characters the player controls (the child and the doll): their flags and
// points, carrying, the per-frame skeleton, hiding, standing up, the fall into a hole, the sighting
// cues and the guest throws. Everything that acts on the player asks PlayersManager for the current
// one.
class MyController : public Behaviour {
public:
    // scene fields
    Ref<PlayerMovement> movement;
    LayerMask touchableLayer;
    Ref<TouchableElement> current;     // the touchable in front, valid while hasTouchableInFront
    Ref<TakeableObject> objectOnHand;  // valid while hasObjectOnHand
    bool hasTouchableInFront = false;
    Ref<LocalizedText> touchingItemNameTxt;  // the name label of the head-up display
    Ref<LocalizedText> actionNameTxt;        // the action button's caption
    bool hasObjectOnHand = false;
    bool canCheckAction = false;  // cleared for 0.5 s after each use of the action button
    Ref<Transform> eyesTrans;
    bool standup = true;
    Ref<Transform> objectPosition;  // parent of the carried object
    Ref<Transform> feetPosition;
    bool isHidden = false;
    Ref<HiddenElement> currentHide;
    LayerMask elevatorLayer;
    Ref<Transform> cam;  // the camera mount, whose local position follows the eyes
    Ref<CharacterController> controller;
    float lastVelocity = 0;
    Ref<Transform> playerStartPosition;
    Ref<OpenCloseBehaviour> startRoomDoor;
    Ref<AudioSource> source;  // the tension, heart and chase loops
    bool knowsNunFollowsHim = false;
    bool canPlayTensionSound = true;
    Ref<GameObject> hat, corrimelDoll, astruneItem, halvekDornItem, quemsaItem, onkaruMestItem, lusomirItem,
        pobrekItem, imbrastkinItem;  // the guest items
    bool dead = false;
    LayerMask techo;  // ceilings and low obstacles
    std::shared_ptr<const AudioClip> persecutionClip, heartClip;
    LayerMask canSeeNunFromHide;
    bool blocked = false;

    // the virtual operations, in their order
    virtual void BackToControlling() {}
    virtual void StartControlling() {}
    virtual void StopControlling() {}
    virtual void DoUpdate();  // the skeleton: held object, sighting step, hidden-music check
    virtual void UpdateStandUp() {}
    virtual void UpdateStandUp(bool /*set*/) {}
    virtual void BlockPlayer() {}

    // carrying
    void TakeItem(TakeableObject& obj);
    void OnObjectUsed();  // the held object was used up: the release button goes

    // hiding and standing
    void IsHidden();
    bool CanStandup() const;

    // walking events: the camera bob
    void OnStartWalking();
    void IsWalking();
    void OnStopWalking();

    void StartMessage();
    void FallHole();
    void CanCheckAction();

    // sighting and music
    void CanPlayTensionAgain();
    void OnSeenBetween();
    void CheckMusicHidden();
    void SetPlayingClip(const std::shared_ptr<const AudioClip>& clip);
    void StopPlayingClip();
    void StopSource();
    void OnFinishPersecution();

    // guest throws, in their calling order
    void ThrowHat();
    void ThrowCorrimelDoll();
    void ThrowAstruneItem();
    void ThrowHalvekDornItem();
    void ThrowQuemsaHat();
    void ThrowOnkaruMestHat();
    void ThrowLusomirItem();
    void ThrowImbrastkinItem();
    void ThrowGuestItems();  // all eight in that order

    // the head-up display's controls, when there is one
    static void SetHudControl(Ref<GameObject> GameUIController::*control, bool show);
    static bool IsHudControlShown(Ref<GameObject> GameUIController::*control);

    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;  // DoUpdate

    // Only the characters exist; scene files name them and inherit these fields as "MyController".
    ~MyController() override = 0;

protected:
    MyController() = default;

    static constexpr float kStartMessageDelay = 2.0f;  // after each start of a day

    // The character stops walking and touching and is blocked; the controls it used go.
    void LetGoOfControls();

private:
    static constexpr float kTensionRearm = 10.0f;                  // seconds before the sting may play again
    static constexpr float kScreamNear = 2.5f, kScreamFar = 5.0f;  // the scream between these
    static constexpr float kHeartbeatBeyond = 7.0f;                // farther than this: the heartbeat
    static constexpr float kHideSightLine = 10.0f;
    static constexpr float kMusicFade = 1.0f;

    void HoldObject();
    void SightingStep(ZombieBehaviour& nun);
    void PlayTensionSting(ZombieBehaviour& nun);
    Transform* HidingViewpoint() const;
    void ThrowGuestItem(Ref<GameObject>& item, const char* guestName);
    void CountPlay();
};

}  // namespace compline
