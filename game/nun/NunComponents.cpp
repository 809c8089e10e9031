#include "game/nun/NunComponents.h"

#include "game/nun/PositionBehaviour.h"
#include "game/nun/PositionsController.h"
#include "game/nun/ZombieBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"

namespace compline {

// The ritual's records in scene files: {"inRitual": false, "skull": {"object": "skull1"}} and
// {"free": true, "position": {"object": "altar1"}, "skull": {...}}; keys left out keep their defaults.
namespace {

bool ReadKey(const nlohmann::json& json, const char* key, auto& out, FieldContext& context,
             std::string& error) {
    const auto found = json.find(key);
    if (found == json.end()) return true;
    std::string detail;
    if (FieldCodec<std::remove_reference_t<decltype(out)>>::Read(*found, out, context, detail)) return true;
    error = std::string(key) + ": " + detail;
    return false;
}

bool CheckKeys(const nlohmann::json& json, std::initializer_list<const char*> keys, std::string& error) {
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

void RegisterNunComponents(ComponentRegistry& registry) {
    registry.Register<PositionBehaviour>("PositionBehaviour")
        .Field("place", &PositionBehaviour::place)
        .Field("type", &PositionBehaviour::type)
        .Field("isCenter", &PositionBehaviour::isCenter)
        .Field("needSchoolOpened", &PositionBehaviour::needSchoolOpened);
    registry.Register<ZombieBehaviour>("ZombieBehaviour")
        .Base("NavAgent")
        .Field("anim", &ZombieBehaviour::anim)
        .Field("audioSource", &ZombieBehaviour::audioSource)
        .Field("nunModel", &ZombieBehaviour::nunModel)
        .Field("feetPosition", &ZombieBehaviour::feetPosition);
    registry.Register<PositionsController>("PositionsController")
        .Field("availableSkulls", &PositionsController::availableSkulls)
        .Field("ritualPositions", &PositionsController::ritualPositions);
}

}  // namespace compline
