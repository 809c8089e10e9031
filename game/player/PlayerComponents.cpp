/*
 * Ties the player-side component types and their members to the names that scene files use.
 * RegisterPlayerComponents runs three helpers, each filling the same registry. A Register call
 * names the type, the chained Field calls pair a string with a member pointer, and Base names the
 * type whose fields are taken over. The strings are separate from the C++ names, so renaming a
 * member needs only its pointer changed here, while changing a string breaks the scene files that
 * use it.
 */
#include "game/GameComponents.h"
#include "game/interface/GameUIController.h"
#include "game/player/BabyController.h"
#include "game/player/FastHide.h"
#include "game/player/HoleTrigger.h"
#include "game/player/MyController.h"
#include "game/player/NoiseBehaviour.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayersManager.h"
#include "game/player/PushBehaviour.h"
#include "game/player/TakeableObject.h"
#include "game/player/TouchableElement.h"
#include "game/player/TouchableMessage.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"
#include "platform/core/Transform.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace compline {
namespace {

// The base type is registered ahead of the two types that name it in Base; keep that order when
// adding another touchable.
void RegisterTouchables(ComponentRegistry& registry) {
    // PlayerController reads several of these on every look: with interactuable false the object
    // is treated as nothing to touch, and specialLocalization makes the name label use actionName
    // instead of labelName. The spelling of each key must match the scene files exactly.
    registry.Register<TouchableElement>("TouchableElement")
        .Field("id", &TouchableElement::id)
        .Field("labelName", &TouchableElement::labelName)
        .Field("actionName", &TouchableElement::actionName)
        .Field("interactuable", &TouchableElement::interactuable)
        .Field("startInteractuable", &TouchableElement::startInteractuable)
        .Field("specialLocalization", &TouchableElement::specialLocalization);
    // Only the three added members are listed, because id, labelName and the other shared ones
    // come through Base. A field added to TouchableElement needs registering once, there.
    registry.Register<TouchableMessage>("TouchableMessage")
        .Base("TouchableElement")
        .Field("key", &TouchableMessage::key)
        .Field("playSound", &TouchableMessage::playSound)
        .Field("source", &TouchableMessage::source);
    registry.Register<TakeableObject>("TakeableObject")
        .Base("TouchableElement")
        .Field("rb", &TakeableObject::rb)
        .Field("col", &TakeableObject::col)
        .Field("noiseDistance", &TakeableObject::noiseDistance)
        .Field("usefullItem", &TakeableObject::usefullItem)
        .Field("weight", &TakeableObject::weight)
        .Field("scale", &TakeableObject::scale)
        .Field("shineEffect", &TakeableObject::shineEffect)
        .Field("minForceForPlayingSound", &TakeableObject::minForceForPlayingSound)
        .Field("forwardAxis", &TakeableObject::forwardAxis)
        .Field("takenHeightOffset", &TakeableObject::takenHeightOffset)
        .Field("firstTaken", &TakeableObject::firstTaken);
}

void RegisterNoisyThings(ComponentRegistry& registry) {
    // A scene that sets used to true starts with a trap that ignores the player until Reset
    // re-arms it. A startPos from the scene does not last, since Start overwrites it with the
    // actual position. The body, the audio source and the start rotation are not fields: the
    // component finds or records them itself.
    registry.Register<NoiseBehaviour>("NoiseBehaviour")
        .Field("used", &NoiseBehaviour::used)
        .Field("noiseDistance", &NoiseBehaviour::noiseDistance)
        .Field("startPos", &NoiseBehaviour::startPos);
    // PlayerController looks for this component on the collider it hits and then on that
    // collider's body, so it may sit on either object.
    registry.Register<PushBehaviour>("PushBehaviour")
        .Field("force", &PushBehaviour::force)
        .Field("rb", &PushBehaviour::rb)
        .Field("high", &PushBehaviour::high)
        .Field("low", &PushBehaviour::low)
        .Field("source", &PushBehaviour::source)
        .Field("doNoise", &PushBehaviour::doNoise);
    // With no fields to set, the type is still registered so that a scene can name it.
    registry.Register<HoleTrigger>("HoleTrigger");
}

void RegisterCharacters(ComponentRegistry& registry) {
    // MyController has a pure virtual destructor, so no object of exactly this type can be
    // created. It is registered to hold the fields that both characters inherit by naming it in
    // Base. Several of them are running state, such as isHidden, dead and blocked; for the child,
    // PlayerController::StartControlling overwrites those three, so a scene's values hold only
    // until then.
    registry.Register<MyController>("MyController")
        .Field("movement", &MyController::movement)
        .Field("touchableLayer", &MyController::touchableLayer)
        .Field("current", &MyController::current)
        .Field("objectOnHand", &MyController::objectOnHand)
        .Field("hasTouchableInFront", &MyController::hasTouchableInFront)
        .Field("touchingItemNameTxt", &MyController::touchingItemNameTxt)
        .Field("actionNameTxt", &MyController::actionNameTxt)
        .Field("hasObjectOnHand", &MyController::hasObjectOnHand)
        .Field("canCheckAction", &MyController::canCheckAction)
        .Field("eyesTrans", &MyController::eyesTrans)
        .Field("standup", &MyController::standup)
        .Field("objectPosition", &MyController::objectPosition)
        .Field("feetPosition", &MyController::feetPosition)
        .Field("isHidden", &MyController::isHidden)
        .Field("currentHide", &MyController::currentHide)
        .Field("elevatorLayer", &MyController::elevatorLayer)
        .Field("cam", &MyController::cam)
        .Field("controller", &MyController::controller)
        .Field("lastVelocity", &MyController::lastVelocity)
        .Field("playerStartPosition", &MyController::playerStartPosition)
        .Field("startRoomDoor", &MyController::startRoomDoor)
        .Field("source", &MyController::source)
        .Field("knowsNunFollowsHim", &MyController::knowsNunFollowsHim)
        .Field("canPlayTensionSound", &MyController::canPlayTensionSound)
        .Field("hat", &MyController::hat)
        .Field("corrimelDoll", &MyController::corrimelDoll)
        .Field("astruneItem", &MyController::astruneItem)
        .Field("halvekDornItem", &MyController::halvekDornItem)
        .Field("quemsaItem", &MyController::quemsaItem)
        .Field("onkaruMestItem", &MyController::onkaruMestItem)
        .Field("lusomirItem", &MyController::lusomirItem)
        .Field("pobrekItem", &MyController::pobrekItem)
        .Field("imbrastkinItem", &MyController::imbrastkinItem)
        .Field("dead", &MyController::dead)
        .Field("techo", &MyController::techo)
        .Field("persecutionClip", &MyController::persecutionClip)
        .Field("heartClip", &MyController::heartClip)
        .Field("canSeeNunFromHide", &MyController::canSeeNunFromHide)
        .Field("blocked", &MyController::blocked);
    // lastTime is the running count of the look at an "Epic" object, and goes back to 0 as soon as
    // the look leaves it. epicLogo may stay unset, as its uses test it first.
    registry.Register<PlayerController>("PlayerController")
        .Base("MyController")
        .Field("lastTime", &PlayerController::lastTime)
        .Field("epicLogo", &PlayerController::epicLogo);
    // Shares the MyController fields with PlayerController, so a change to that list reaches both
    // characters.
    registry.Register<BabyController>("BabyController")
        .Base("MyController")
        .Field("dollSpeed", &BabyController::dollSpeed)
        .Field("explosionEffect", &BabyController::explosionEffect)
        .Field("doll", &BabyController::doll)
        .Field("rope", &BabyController::rope)
        .Field("dynamite", &BabyController::dynamite);
    // Not derived from MyController: a character refers to it through its movement field, so it
    // has no Base and lists all its fields itself.
    registry.Register<PlayerMovement>("PlayerMovement")
        .Field("m_IsWalking", &PlayerMovement::m_IsWalking)
        .Field("m_RunstepLenghten", &PlayerMovement::m_RunstepLenghten)
        .Field("m_StickToGroundForce", &PlayerMovement::m_StickToGroundForce)
        .Field("m_GravityMultiplier", &PlayerMovement::m_GravityMultiplier)
        .Field("m_StepInterval", &PlayerMovement::m_StepInterval)
        .Field("m_FootstepSounds", &PlayerMovement::m_FootstepSounds)
        .Field("m_Camera", &PlayerMovement::m_Camera)
        .Field("m_Input", &PlayerMovement::m_Input)
        .Field("m_MoveDir", &PlayerMovement::m_MoveDir)
        .Field("m_PreviouslyGrounded", &PlayerMovement::m_PreviouslyGrounded)
        .Field("m_StepCycle", &PlayerMovement::m_StepCycle)
        .Field("m_NextStep", &PlayerMovement::m_NextStep)
        .Field("m_AudioSource", &PlayerMovement::m_AudioSource)
        .Field("eyesPosition", &PlayerMovement::eyesPosition);
    registry.Register<PlayersManager>("PlayersManager")
        .Field("child", &PlayersManager::child)
        .Field("doll", &PlayersManager::doll)
        .Field("isBaby", &PlayersManager::isBaby);
}

}  // namespace

// The entry point for this group of types. A new player component has to be added to one of these
// helpers, or the registry will not learn of it from here.
void RegisterPlayerComponents(ComponentRegistry& registry) {
    RegisterTouchables(registry);
    RegisterNoisyThings(registry);
    RegisterCharacters(registry);
}

}  // namespace compline
