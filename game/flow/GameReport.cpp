/*
 * Builds a JSON snapshot of the running game and keeps the one figure that needs history, the time
 * the Nun has spent in each state. The work is done by a system attached to the world: it adds
 * time at the end of a frame, forgets it when a scene unloads, and reads everything else live when
 * a report is written. Sections whose manager does not exist are left out, so a reader of the
 * report must expect keys to be absent.
 */
#include "game/flow/GameReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/flow/ProgressManager.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/GameUIController.h"
#include "game/interface/PauseController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "game/world/ItemsManager.h"
#include "platform/core/EnumNames.h"
#include "platform/core/System.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/i18n/Localization.h"

namespace compline {
namespace {

// Keeps three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235.
double Rounded(const double value) {
    return std::round(value * 1000.0) / 1000.0;
}

nlohmann::json Position(const Vector3& p) {
    return {Rounded(p.x), Rounded(p.y), Rounded(p.z)};
}

// Where the camera looks, in the degrees of the world's convention: the yaw from +Z towards +X in
// [0, 360), the pitch positive downwards.
void AddView(nlohmann::json& player) {
    // Without a mouse look the player's entry simply has no yaw or pitch.
    if (SimpleSmoothMouseLook::instance == nullptr) return;
    const Vector3 view = SimpleSmoothMouseLook::instance->viewDirection();
    // With x as the first argument, straight along +Z is 0 and +X is 90; -X comes out as -90 and
    // the next line lifts it to 270.
    double yaw = std::atan2(view.x, view.z) * 180.0 / M_PI;
    if (yaw < 0.0) yaw += 360.0;
    // The sign is turned so that looking down is positive: a y of -0.5 gives 30 degrees. The clamp
    // matters because rounding can push a unit vector slightly past 1, where asin returns NaN.
    const double pitch = std::asin(std::clamp(-view.y, -1.0f, 1.0f)) * 180.0 / M_PI;
    player["yaw"] = std::round(yaw * 10.0) / 10.0;
    player["pitch"] = std::round(pitch * 10.0) / 10.0;
}

// Adds up, frame by frame, how long the Nun has been in each of her states.
class GameReportSystem final : public System {
public:
    explicit GameReportSystem(World& world) : world_(world) {}

    void EndOfFrame() override {
        if (ZombieBehaviour::instance == nullptr) return;
        // The whole frame is credited to the state she is in at its end. A state met for the first
        // time starts from 0.
        secondsInState_[ZombieBehaviour::instance->state()] += world_.time().deltaTime();
    }

    // The times belong to one scene, so a newly loaded school begins counting from nothing.
    void OnSceneUnloading(Scene& /*scene*/) override { secondsInState_.clear(); }

    void WriteReport(nlohmann::json& report) const override {
        if (ProgressManager::instance != nullptr) report["day"] = ProgressManager::instance->day;
        if (GameUIController::instance != nullptr) {
            const GameUIController& hud = *GameUIController::instance;
            // If both flags are set, the escape wins.
            report["outcome"] = hud.completed ? "escaped" : hud.gameOver ? "game_over" : "running";
        }
        if (PlayersManager::instance != nullptr) {
            if (MyController* player = PlayersManager::instance->GetCurrentController()) {
                // The flag decides whether something is held, and the reference is read only when
                // it is set. With nothing held the report has an explicit null, not a missing key.
                const TakeableObject* const held =
                    player->hasObjectOnHand ? player->objectOnHand.get() : nullptr;
                report["player"] = {
                    {"pos", Position(player->transform().position())},
                    {"hidden", player->isHidden},
                    {"standup", player->standup},
                    {"controlling", PlayersManager::instance->isBaby ? "doll" : "child"},
                    {"holding", held != nullptr ? nlohmann::json(held->name()) : nlohmann::json()}};
                // Has to follow the assignment above, which replaces the whole entry and would
                // drop the angles if they were written first.
                AddView(report["player"]);
            }
        }
        if (ZombieBehaviour::instance != nullptr) {
            const ZombieBehaviour& nun = *ZombieBehaviour::instance;
            // Created as an object so that it is written as {} and not as null before any time has
            // been counted. States she has not been in do not appear.
            nlohmann::json seconds = nlohmann::json::object();
            for (const auto& [state, time] : secondsInState_)
                seconds[std::string(EnumName(state))] = Rounded(time);
            report["nun"] = {{"pos", Position(nun.transform().position())},
                             {"state", std::string(EnumName(nun.state()))},
                             {"seconds_in_state", std::move(seconds)}};
        }
        if (ItemsManager::instance != nullptr) {
            report["items"] = ItemsManager::instance->Whereabouts();
            report["dealing"] = ItemsManager::instance->Dealing();
        }
        WriteSettings(report);
        if (PauseController::instance != nullptr) report["paused"] = PauseController::instance->paused;
        report["time_scale"] = Rounded(world_.time().timeScale());
        const Trace& trace = world_.trace();
        // These totals are looked up by trace event name, so renaming an event where it is emitted
        // would leave its count behind. Captures are counted from "attack".
        report["counts"] = {{"noises", trace.Count("noise")},
                            {"heard", trace.Count("heard")},
                            {"captures", trace.Count("attack")},
                            {"sounds", trace.Count("sound")},
                            {"messages", trace.Count("message")}};
    }

private:
    // the settings in force: the global record and the levels the platform applies
    void WriteSettings(nlohmann::json& report) const {
        const Localization* const localization = Localization::Of(world_);
        // The language and the quality each appear twice, as the chosen setting and as what the
        // platform currently applies, so a difference between them shows. The name is the player's
        // own if that choice is on, otherwise the random one.
        report["settings"] = {
            {"music", VariablesGlobales::musicEnabled},
            {"captions", VariablesGlobales::captionsEnabled},
            {"language", VariablesGlobales::currentLanguage},
            {"shown_language", localization != nullptr ? localization->currentLanguage() : ""},
            {"difficulty", VariablesGlobales::difficultyMode},
            {"quality", VariablesGlobales::qualityMode},
            {"quality_level", world_.application().qualityLevel()},
            {"name",
             VariablesGlobales::ownName ? VariablesGlobales::playerOwnName : VariablesGlobales::randomName}};
    }

    World& world_;
    std::map<NunState, double> secondsInState_;
};

}  // namespace

void AddGameReport(World& world) {
    // A repeated call changes nothing: the existing system keeps its times, and no second one
    // writes over the same keys.
    if (world.GetSystem<GameReportSystem>() == nullptr) world.AddSystem<GameReportSystem>(world);
}

}  // namespace compline
