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
class GameObject;
class HiddenElement;
class LocalizedText;
class OpenCloseBehaviour;
class PlayerMovement;
class TakeableObject;
class TouchableElement;
class Transform;

// The base of the two characters the player controls (the child and the doll): their flags and
// points, carrying, the per-frame skeleton, hiding, standing up, the fall into a hole, the sighting
// cues and the guest throws. Everything that acts on the player asks PlayersManager for the current
// one.
class MyController : public Behaviour {
public:
    // scene fields
    Ref<PlayerMovement> movement;
    LayerMask touchableLayer;
    Ref<TouchableElement> current;  // the touchable in front, valid while hasTouchableInFront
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
    float handObjectFollowSpeed = 12;                 // carried for the scene
    Vector3 objectPositionOffset{0.5f, 0.0f, 0.5f};   // carried for the scene
    float followObjectLocalMinX = 0;                  // carried for the scene
    float followObjectLocalMaxX = 0;                  // carried for the scene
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

    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;  // DoUpdate

protected:
    MyController() = default;
};

}  // namespace compline
