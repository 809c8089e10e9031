#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/SavedGame.h"
#include "game/flow/SavedPart.h"
#include "game/flow/ScenePaths.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace compline {

class Component;
class World;

// The saved game of a run: the school's parts found as it loads, the save written at the start of
// every day, the save the main menu continues from, and its deletion when a game ends. One per
// world.
class SaveSystem final : public System {
public:
    explicit SaveSystem(World& world) : world_(world) {}

    static SaveSystem* Of(const World& world);  // null when the world has none
    static SaveSystem& Install(World& world);

    // What the main menu finds in the store. A refused save (damaged, or of another format) is named
    // in the log with the store's file and deleted, so that it is refused once.
    struct Found {
        std::optional<SavedGame> game;
        bool refused = false;
    };
    Found FindSave();

    // The continue button: the game's own values go into the global record at once (the school reads
    // the difficulty and the name as it starts); its school waits for the first day's start.
    void Continue(SavedGame game);
    bool continuing() const { return continued_.has_value(); }

    // The start of a day in the school. With a game to continue, the school is first put back as it
    // was saved: `before` runs before the day's reset, `after` after it. A school that does not fit the
    // save refuses it (named in the log and on the screen) and the game goes on as a new one.
    struct Resume {
        std::vector<SaveRestore> before, after;
    };
    std::optional<Resume> ResumeTheGame();
    void SaveTheDay();  // after the day's reset
    void DeleteSave();  // the game over, the escape, a new game

    // System
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void WriteReport(nlohmann::json& report) const override;

    std::size_t partCount() const { return parts_.size(); }

private:
    struct Part {
        std::string kind;
        std::string place;  // the object's path, "#2" on when it has two parts of one kind
        Ref<Component> component;
        SavedPart* part;    // the component, as a part; valid while `component` is
        bool gone = false;  // taken away by the save it was put back from
    };

    SavedGame Capture() const;
    bool ReadParts(const nlohmann::json& saved, Resume& resume, std::string& problem);
    void TakeAway(std::size_t index);  // a part the save no longer has
    void Refuse(const std::string& problem);
    std::string StoreName() const;

    World& world_;
    ScenePaths paths_;
    std::vector<Part> parts_;  // in the order of the scene's objects
    std::optional<SavedGame> continued_;
    std::optional<std::uint32_t> gameSeed_;  // the continued game's, kept for its later saves
    std::string continuedDigest_;
    // for the report
    std::string lastDigest_;
    int lastSavedDay_ = 0;
    bool resumed_ = false;
};

}  // namespace compline
