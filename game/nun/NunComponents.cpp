/*
 * Describes the Nun's components to the registry, tying type and field names used in scene files
 * to C++ types and member pointers. Three record types get their own FieldCodec readers, built on
 * the shared ReadKey and CheckKeys. A reader checks the key names, fills a local record and moves
 * it out only after every read has succeeded. The specializations stand ahead of the registrations
 * because C++ requires them to be declared before the first use that would instantiate them.
 */
#include "game/nun/NunComponents.h"

#include "game/flow/DifficultyManager.h"
#include "game/flow/EasyModeColliderBehaviour.h"
#include "game/nun/HeadBehaviour.h"
#include "game/nun/NeckBehaviour.h"
#include "game/nun/NunAnimation.h"
#include "game/nun/PositionBehaviour.h"
#include "game/nun/PositionsController.h"
#include "game/nun/ZombieAnimationController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/TakeableObject.h"
#include "game/world/RoomCodeBehaviour.h"
#include "game/world/TrapDoorBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/FogEffect.h"
#include "platform/ui/Text.h"

namespace compline {

// The ritual's records in scene files: {"inRitual": false, "skull": {"object": "skull1"}} and
// {"free": true, "position": {"object": "altar1"}, "skull": {...}}; keys left out keep their defaults.
namespace {

// A missing key counts as success and leaves `out` alone, so the default from the record's own
// type stands. False means that the key was present but its value could not be read.
bool ReadKey(const nlohmann::json& json, const char* key, auto& out, FieldContext& context,
             std::string& error) {
    const auto found = json.find(key);
    if (found == json.end()) return true;
    std::string detail;
    // For an `auto&` parameter decltype gives a reference type, while the codecs are specialized
    // for plain types, so the reference is stripped to find the right one.
    if (FieldCodec<std::remove_reference_t<decltype(out)>>::Read(*found, out, context, detail)) return true;
    // A bad value under inRitual is reported as "inRitual: " followed by the codec's own message,
    // which tells whoever edits the scene file where to look.
    error = std::string(key) + ": " + detail;
    return false;
}

// Catches misspelt keys, which ReadKey would take for missing ones and silently replace with
// defaults: "inritual" fails here with "unknown key 'inritual'". It stops at the first unknown
// key, and an empty object passes as a record of defaults.
bool CheckKeys(const nlohmann::json& json, std::initializer_list<const char*> keys, std::string& error) {
    // Without this test an empty array would pass too, since it has no items to reject and no keys
    // to find.
    if (!json.is_object()) {
        error = Expected("an object", json);
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const char* name : keys)
            known = known || key == name;
        if (!known) {
            error = "unknown key '" + key + "'";
            return false;
        }
    }
    return true;
}

}  // namespace

template <>
struct FieldCodec<SkullData> {
    static bool Read(const nlohmann::json& json, SkullData& out, FieldContext& context, std::string& error) {
        SkullData read;
        // The chain stops at the first failure, so `error` keeps that step's message. Because the
        // values go into `read`, a good inRitual followed by a bad skull leaves `out` unchanged. A
        // key added to the record must be named both in the list and in a ReadKey call, or files
        // that use it are refused.
        if (!CheckKeys(json, {"inRitual", "skull"}, error) ||
            !ReadKey(json, "inRitual", read.inRitual, context, error) ||
            !ReadKey(json, "skull", read.skull, context, error)) {
            return false;
        }
        out = std::move(read);
        return true;
    }
};

template <>
struct FieldCodec<RitualPosition> {
    static bool Read(const nlohmann::json& json, RitualPosition& out, FieldContext& context,
                     std::string& error) {
        RitualPosition read;
        // Works as the skull reader does: {"free": true} alone sets that one value and leaves the
        // skull and the position at their defaults.
        if (!CheckKeys(json, {"free", "skull", "position"}, error) ||
            !ReadKey(json, "free", read.free, context, error) ||
            !ReadKey(json, "skull", read.skull, context, error) ||
            !ReadKey(json, "position", read.position, context, error)) {
            return false;
        }
        out = std::move(read);
        return true;
    }
};

// A ragdoll body in scene files: {"rb": {"object": "Hips"}}; the rest pose is recorded at creation.
template <>
struct FieldCodec<RagDollElement> {
    static bool Read(const nlohmann::json& json, RagDollElement& out, FieldContext& context,
                     std::string& error) {
        RagDollElement read;
        // The two pose keys are accepted here as well as the body, so a file that gives them is
        // not refused as having unknown keys.
        if (!CheckKeys(json, {"rb", "localpos", "localeuler"}, error) ||
            !ReadKey(json, "rb", read.rb, context, error) ||
            !ReadKey(json, "localpos", read.localpos, context, error) ||
            !ReadKey(json, "localeuler", read.localeuler, context, error)) {
            return false;
        }
        out = std::move(read);
        return true;
    }
};

// The strings are the names that scene files use, so changing one breaks files written with the
// old name, while renaming a C++ member only needs its pointer updated here.
void RegisterNunComponents(ComponentRegistry& registry) {
    registry.Register<PositionBehaviour>("PositionBehaviour")
        .Field("place", &PositionBehaviour::place)
        .Field("type", &PositionBehaviour::type)
        .Field("isCenter", &PositionBehaviour::isCenter)
        .Field("needSchoolOpened", &PositionBehaviour::needSchoolOpened);
    // The base is given as a string, so the compiler does not check its spelling, and NavAgent
    // itself is not registered in this function.
    registry.Register<ZombieBehaviour>("ZombieBehaviour")
        .Base("NavAgent")
        .Field("anim", &ZombieBehaviour::anim)
        .Field("audioSource", &ZombieBehaviour::audioSource)
        .Field("nunModel", &ZombieBehaviour::nunModel)
        .Field("feetPosition", &ZombieBehaviour::feetPosition)
        .Field("eyesTrans", &ZombieBehaviour::eyesTrans)
        .Field("yaw", &ZombieBehaviour::yaw)
        .Field("neck", &ZombieBehaviour::neck)
        .Field("capsule", &ZombieBehaviour::capsule)
        .Field("hammer", &ZombieBehaviour::hammer)
        .Field("recoverNunEffect", &ZombieBehaviour::recoverNunEffect)
        .Field("glasses", &ZombieBehaviour::glasses)
        .Field("strongboxKey", &ZombieBehaviour::strongboxKey)
        .Field("wearingGlasses", &ZombieBehaviour::wearingGlasses)
        .Field("ragdollJoints", &ZombieBehaviour::ragdollJoints)
        .Field("prayPosition", &ZombieBehaviour::prayPosition)
        .Field("ritualPrayPosition", &ZombieBehaviour::ritualPrayPosition)
        .Field("devilNote", &ZombieBehaviour::devilNote)
        .Field("devilNoteTxt", &ZombieBehaviour::devilNoteTxt)
        .Field("codeBehaviour", &ZombieBehaviour::codeBehaviour)
        .Field("initialTrapDoor", &ZombieBehaviour::initialTrapDoor)
        .Field("cantAttack", &ZombieBehaviour::cantAttack)
        .Field("layersToCheckCrawlEntrance", &ZombieBehaviour::layersToCheckCrawlEntrance)
        .Field("layersToCheckifSeePlayer", &ZombieBehaviour::layersToCheckifSeePlayer)
        .Field("layersToCheckCrawling", &ZombieBehaviour::layersToCheckCrawling)
        .Field("distanceToSeePlayer", &ZombieBehaviour::distanceToSeePlayer);
    // The neck's 90 degree window is a constant in its source, so scenes can set only the easing
    // rate and the axis; the head's limits below are fields. Neither registers `nun`, which both
    // find for themselves in Start.
    registry.Register<NeckBehaviour>("NeckBehaviour")
        .Field("smoothRotation", &NeckBehaviour::smoothRotation)
        .Field("turnAxis", &NeckBehaviour::turnAxis);
    registry.Register<HeadBehaviour>("HeadBehaviour")
        .Field("smoothRotation", &HeadBehaviour::smoothRotation)
        .Field("minAngle", &HeadBehaviour::minAngle)
        .Field("maxAngle", &HeadBehaviour::maxAngle)
        .Field("turnAxis", &HeadBehaviour::turnAxis);
    // This component and the next are registered by name alone, with no fields for a scene file to
    // set.
    registry.Register<NunAnimation>("NunAnimation");
    registry.Register<ZombieAnimationController>("ZombieAnimationController");
    registry.Register<PositionsController>("PositionsController")
        .Field("availableSkulls", &PositionsController::availableSkulls)
        .Field("ritualPositions", &PositionsController::ritualPositions);
    // Chained here so that whoever registers the Nun's components gets the difficulty's as well,
    // without a second call.
    RegisterDifficultyComponents(registry);
}

// The difficulty's scene-wide effects and its blockers, registered with the Nun they are about.
void RegisterDifficultyComponents(ComponentRegistry& registry) {
    registry.Register<DifficultyManager>("DifficultyManager")
        .Field("mainCamera", &DifficultyManager::mainCamera)
        .Field("fog", &DifficultyManager::fog);
    registry.Register<EasyModeColliderBehaviour>("EasyModeColliderBehaviour")
        .Field("automatic", &EasyModeColliderBehaviour::automatic);
}

}  // namespace compline
