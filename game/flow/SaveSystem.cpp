/*
 * Finds the components of a loaded scene that are SavedParts, gathers their values into one
 * SavedGame at the start of a day, and puts them back when a game is continued. OnSceneLoaded has
 * to run first, since Capture and ReadParts both walk `parts_` and name objects through `paths_`.
 * A save travels from FindSave through Continue into `continued_`, waits there across the change
 * of scene, and is used up by ResumeTheGame. That method checks the whole save before it hands out
 * any restoring action, so a refused save leaves the school's parts as they loaded.
 */
#include "game/flow/SaveSystem.h"

#include <map>
#include <unordered_set>

#include "game/flow/ProgressManager.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/MessagesManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace compline {
namespace {

constexpr const char* kRefusedTerm = "saved_game_refused";

// The line break keeps the two halves apart: without it, kind "ab" with place "c" would give the
// same key as kind "a" with place "bc".
std::string PartKey(const std::string_view kind, const std::string_view place) {
    std::string key(kind);
    key += '\n';
    key += place;
    return key;
}

std::string PartName(const std::string_view kind, const std::string_view place) {
    return std::string(kind) + " '" + std::string(place) + "'";
}

}  // namespace

SaveSystem* SaveSystem::Of(const World& world) {
    return world.GetSystem<SaveSystem>();
}

SaveSystem& SaveSystem::Install(World& world) {
    if (SaveSystem* existing = Of(world)) return *existing;
    return world.AddSystem<SaveSystem>(world);
}

// the school's parts

void SaveSystem::OnSceneLoaded(Scene& scene) {
    // The index must be filled before the loop below asks it for paths.
    paths_.Index(scene);
    parts_.clear();
    resumed_ = false;
    lastDigest_.clear();
    lastSavedDay_ = 0;
    std::map<std::string, int, std::less<>> seen;  // two parts of one kind on one object
    for (const auto& object : scene.objects()) {
        const std::string_view path = paths_.PathOf(*object);
        if (object->isDestroyed() || path.empty()) continue;
        for (const auto& component : object->components()) {
            auto* const part = dynamic_cast<SavedPart*>(component.get());
            if (part == nullptr) continue;
            std::string kind(part->SavedKind());
            std::string place(path);
            // The first part of a kind at a path keeps the plain path, the second gets " (2)", the
            // third " (3)". The numbers follow component order, so changing that order changes
            // which saved values a part receives.
            if (const int count = ++seen[PartKey(kind, place)]; count > 1)
                place += " (" + std::to_string(count) + ")";
            parts_.push_back({std::move(kind), std::move(place), Ref<Component>(component.get()), part});
        }
    }
}

// A scene without parts leaves `continued_` alone, which is how the player's choice survives until
// the school loads.
void SaveSystem::OnSceneUnloading(Scene& /*scene*/) {
    // a school that loaded with a game to continue has taken it, or the player left before its day
    if (!parts_.empty()) continued_.reset();
    parts_.clear();
    paths_.Clear();
}

// saving

SavedGame SaveSystem::Capture() const {
    SavedGame game;
    game.day =
        ProgressManager::instance != nullptr ? ProgressManager::instance->day : ProgressManager::kFirstDay;
    // A continued game keeps the seed it was first saved with, not the one this run started with.
    game.seed = gameSeed_.value_or(world_.random().seed());
    game.difficulty = VariablesGlobales::difficultyMode;
    game.ownName = VariablesGlobales::ownName;
    game.playerOwnName = VariablesGlobales::playerOwnName;
    game.randomName = VariablesGlobales::randomName;
    for (const Part& part : parts_) {
        nlohmann::json& values = game.parts[part.kind][part.place];
        // A lost part is written as null and not left out, because ReadParts refuses a save that
        // lacks a part of the school. On continuing, the null leads to TakeAway.
        if (!part.component || part.gone) {
            values = nullptr;
            continue;
        }
        values = nlohmann::json::object();
        SaveWriter out(values, paths_);
        part.part->Save(out);
    }
    return game;
}

void SaveSystem::SaveTheDay() {
    if (!world_.hasStore()) return;
    const SavedGame game = Capture();
    const std::optional<std::string> digest = game.WriteTo(world_.store());
    if (!digest) return;  // the store has said why
    // Remembered only after a successful write, so the report never names a save that failed.
    lastDigest_ = *digest;
    lastSavedDay_ = game.day;
    world_.trace().Emit("save", {{"day", game.day}, {"digest", *digest}});
    Log::Info("saved the game on day ", game.day, " (", *digest, ")");
}

void SaveSystem::DeleteSave() {
    // Forgotten even without a store, so that a new game neither resumes the old one nor saves
    // under its seed.
    continued_.reset();
    gameSeed_.reset();
    if (!world_.hasStore() || !SavedGame::IsIn(world_.store())) return;
    SavedGame::DeleteFrom(world_.store());
    world_.trace().Emit("save_deleted");
}

// continuing

SaveSystem::Found SaveSystem::FindSave() {
    Found found;
    if (!world_.hasStore() || !SavedGame::IsIn(world_.store())) return found;
    SavedGame::Read read = SavedGame::ReadFrom(world_.store());
    // The caller can tell three results apart: nothing stored gives an empty `found`, a readable
    // save fills `game`, and an unreadable one sets `refused`.
    if (read.game) {
        found.game = std::move(read.game);
        return found;
    }
    Log::Error("the saved game in '", StoreName(), "' is refused: ", read.problem,
               "; it is deleted and only a new game is offered");
    SavedGame::DeleteFrom(world_.store());
    world_.trace().Emit("save_refused", {{"older", read.older}});
    found.refused = true;
    return found;
}

void SaveSystem::Continue(SavedGame game) {
    VariablesGlobales::difficultyMode = game.difficulty;
    VariablesGlobales::ownName = game.ownName;
    VariablesGlobales::playerOwnName = game.playerOwnName;
    VariablesGlobales::randomName = game.randomName;
    gameSeed_ = game.seed;
    // Has to come before the move below, which empties `game`.
    continuedDigest_ = game.Digest();
    continued_ = std::move(game);
}

std::optional<SaveSystem::Resume> SaveSystem::ResumeTheGame() {
    if (!continued_) return std::nullopt;
    const SavedGame game = std::move(*continued_);
    // Moving the value out leaves the optional engaged, so it needs the reset. The next day's call
    // then finds nothing and returns at the top.
    continued_.reset();
    Resume resume;
    std::string problem;
    if (!ReadParts(game.parts, resume, problem)) {
        Refuse(problem);
        return std::nullopt;
    }
    // Put at the front so that the other restoring actions already see the saved day. The instance
    // is looked up when the action runs, not now.
    resume.before.insert(resume.before.begin(), [day = game.day] {
        if (ProgressManager::instance != nullptr) ProgressManager::instance->day = day;
    });
    resumed_ = true;
    world_.trace().Emit("continue", {{"day", game.day}, {"digest", continuedDigest_}});
    Log::Info("continuing the game saved on day ", game.day, " (", continuedDigest_, ")");
    return resume;
}

// Every part of the school must be in the save and every part of the save in the school: the same
// content loads to the same parts, so a save that differs was made by a school of another build.
bool SaveSystem::ReadParts(const nlohmann::json& saved, Resume& resume, std::string& problem) {
    // First pass, from the save to the school: any saved kind and place without a matching part is
    // a misfit. The loop over `parts_` further down checks the other direction.
    std::unordered_set<std::string> known;
    for (const Part& part : parts_)
        known.insert(PartKey(part.kind, part.place));
    for (const auto& [kind, places] : saved.items()) {
        if (!places.is_object()) {
            problem = "its parts of the kind '" + kind + "' are not a list";
            return false;
        }
        for (const auto& [place, values] : places.items()) {
            if (known.count(PartKey(kind, place)) == 0) {
                problem = "it has an " + PartName(kind, place) + " that this school does not have";
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const Part& part = parts_[i];
        const auto ofKind = saved.find(part.kind);
        const auto found = ofKind != saved.end() ? ofKind->find(part.place) : saved.end();
        // The order of the two tests matters: when the kind is missing, `found` belongs to
        // `saved`, and the JSON library does not allow comparing iterators of different
        // containers.
        if (ofKind == saved.end() || found == ofKind->end()) {
            problem = "it has no " + PartName(part.kind, part.place);
            return false;
        }
        // The component has died since loading, so there is nothing to put back and `part.part` no
        // longer points to a live object.
        if (!part.component) continue;
        if (found->is_null()) {  // used up on the way, or destroyed
            resume.after.push_back([this, i] { TakeAway(i); });
            continue;
        }
        // The reader reports into `problem`, which must still be empty here, since ok() means just
        // that. It is, because each fault above and below returns at once.
        const SaveReader in(*found, paths_, PartName(part.kind, part.place), problem);
        // A value that is not an object skips Load and gives an empty action, which the next test
        // refuses.
        SaveRestore restore = found->is_object() ? part.part->Load(in) : SaveRestore();
        if (!in.ok() || !restore) {
            if (problem.empty()) problem = "its " + PartName(part.kind, part.place) + " does not read";
            return false;
        }
        (part.part->RestoresBeforeTheDay() ? resume.before : resume.after).push_back(std::move(restore));
    }
    return true;
}

void SaveSystem::TakeAway(const std::size_t index) {
    Part& part = parts_[index];
    // Set before the early return, so that the next Capture writes null for this part again.
    part.gone = true;
    if (!part.component) return;
    // The whole object goes, together with any other parts on it.
    GameObject& object = part.component->gameObject();
    object.SetActive(false);
    world_.Destroy(object);
}

void SaveSystem::Refuse(const std::string& problem) {
    Log::Error("the saved game in '", StoreName(), "' does not fit this school: ", problem,
               "; it is deleted and a new game starts");
    // The new game must not be saved under the refused game's seed. `continued_` was already
    // cleared by ResumeTheGame.
    gameSeed_.reset();
    if (world_.hasStore()) SavedGame::DeleteFrom(world_.store());
    world_.trace().Emit("save_refused", {{"older", false}});
    if (MessagesManager::instance != nullptr) MessagesManager::instance->ShowMessage(kRefusedTerm);
}

std::string SaveSystem::StoreName() const {
    if (!world_.hasStore()) return "no store";
    return world_.store().IsPersistent() ? world_.store().Path().string()
                                         : std::string("the store in memory");
}

// the report

void SaveSystem::WriteReport(nlohmann::json& report) const {
    if (!world_.hasStore()) return;
    nlohmann::json save = {{"saved", SavedGame::IsIn(world_.store())}};
    // Without parts no school is loaded, and the report says only whether the store holds a save.
    if (!parts_.empty()) {
        save["parts"] = parts_.size();
        save["continued"] = resumed_;
        // Days start at 1, so 0 means that nothing has been saved since this scene loaded.
        if (lastSavedDay_ > 0) {
            save["day"] = lastSavedDay_;
            save["digest"] = lastDigest_;
        }
    }
    report["save"] = std::move(save);
}

}  // namespace compline
