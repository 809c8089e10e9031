/*
 * Makes the elevator's behaviours known to the component registry by name, each with the members
 * bound to it. Every field is a pair of string and member pointer, so renaming a member in its
 * class leaves the registered name as it was, while changing the string changes the name itself.
 */
#include "game/GameComponents.h"
#include "game/player/TakeableObject.h"
#include "game/world/ElevatorBehaviour.h"
#include "game/world/ElevatorButtonBehaviour.h"
#include "game/world/ElevatorCageTrigger.h"
#include "game/world/ElevatorMechanicSystemBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace compline {

// Among the first group are works and busy, which decide whether the button sends the cage or
// shows a message.
void RegisterElevatorComponents(ComponentRegistry& registry) {
    registry.Register<ElevatorBehaviour>("ElevatorBehaviour")
        .Field("currentWeight", &ElevatorBehaviour::currentWeight)
        .Field("aguja", &ElevatorBehaviour::aguja)
        .Field("minRotation", &ElevatorBehaviour::minRotation)
        .Field("maxRotation", &ElevatorBehaviour::maxRotation)
        .Field("anim", &ElevatorBehaviour::anim)
        .Field("works", &ElevatorBehaviour::works)
        .Field("cagetrigger", &ElevatorBehaviour::cagetrigger)
        .Field("itemPosition", &ElevatorBehaviour::itemPosition)
        .Field("explosiveBomb", &ElevatorBehaviour::explosiveBomb)
        .Field("busy", &ElevatorBehaviour::busy)
        .Field("mechanic", &ElevatorBehaviour::mechanic)
        .Field("cageAudioSource", &ElevatorBehaviour::cageAudioSource)
        .Field("loopClip", &ElevatorBehaviour::loopClip)
        .Field("finishClip", &ElevatorBehaviour::finishClip)
        .Field("helpNote", &ElevatorBehaviour::helpNote)
        .Field("noteUsed", &ElevatorBehaviour::noteUsed);
    // No field is bound here: currentItems is cleared in Awake and filled by trigger contacts or a
    // restored save.
    registry.Register<ElevatorCageTrigger>("ElevatorCageTrigger");
    // The elevator field may stay empty, since Touched then uses ElevatorBehaviour::instance; the
    // same goes for the machinery box below.
    registry.Register<ElevatorButtonBehaviour>("ElevatorButtonBehaviour")
        .Base("TouchableElement")
        .Field("elevator", &ElevatorButtonBehaviour::elevator);
    registry.Register<ElevatorMechanicSystemBehaviour>("ElevatorMechanicSystemBehaviour")
        .Base("TouchableElement")
        .Field("elevator", &ElevatorMechanicSystemBehaviour::elevator);
}

}  // namespace compline
