/*
 * Runs the built-in player as a world system. A mind is made when a scene loads with players and a
 * navigation graph, and dropped when a scene unloads. At the end of each frame the mind thinks or,
 * while there is none, the menus' buttons are pressed. After the mind's turn the child's hiding is
 * logged, and that log and the thinking time outlive the mind, so the report still has them.
 */
#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/autopilot/AutopilotHands.h"
#include "game/autopilot/AutopilotMind.h"
#include "game/flow/GameManager.h"
#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/HiddenElement.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"

namespace compline {

Autopilot::Autopilot(World& world, const std::uint32_t seed) : world_(world), seed_(seed) {}

Autopilot::~Autopilot() = default;

Autopilot& Autopilot::Install(World& world, const std::uint32_t seed) {
    // A second call hands back the system already there, and its seed is ignored.
    if (Autopilot* const existing = world.GetSystem<Autopilot>()) return *existing;
    return world.AddSystem<Autopilot>(world, seed);
}

Autopilot* Autopilot::Of(const World& world) {
    return world.GetSystem<Autopilot>();
}

void Autopilot::OnSceneLoaded(Scene& /*scene*/) {
    // only the school has a player to play
    const NavigationSystem* const navigation = NavigationSystem::Of(world_);
    if (PlayersManager::instance == nullptr || navigation == nullptr || !navigation->hasGraph()) return;
    mind_ = std::make_unique<AutopilotMind>(world_, *navigation, seed_);
}

void Autopilot::OnSceneUnloading(Scene& /*scene*/) {
    mind_.reset();
    // Closes the open episode, so that no pointer into the old scene is compared later; hides_
    // keeps what was logged.
    hiddenIn_ = nullptr;
}

void Autopilot::EndOfFrame() {
    // Stands before the early return, so the end panels are watched with or without a mind.
    QuitOnceOver();
    if (!mind_) {
        GoThroughTheMenus();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    mind_->Think();
    thinkingSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++thoughts_;
    WatchHiding();
}

// Before the school, the menus as a player goes through them: the start menu's start, then the main
// menu's play, with the name and the difficulty the menu already shows (or the command line's).
void Autopilot::GoThroughTheMenus() {
    const int scene = world_.activeScene().buildIndex();
    const char* const control = scene == GameManager::kStartMenuScene  ? "Start"
                                : scene == GameManager::kMainMenuScene ? "Play"
                                                                       : nullptr;
    if (control == nullptr) return;
    // Unscaled time runs on while the game's clock is stopped, so the presses still repeat.
    const double now = world_.time().unscaledTime();
    if (now - menuPressedAt_ < kMenuPressEvery) return;
    menuPressedAt_ = now;
    TimelineEvent press;
    press.kind = TimelineEvent::Kind::Press;
    press.name = control;
    // A passing pair of hands will do: Send relies on nothing kept from earlier gestures.
    AutopilotHands(world_).Send(press);
}

// A game played to its end, the player puts the phone down: the run ends a little after the
// escape's or the game over's panel comes up.
void Autopilot::QuitOnceOver() {
    const GameUIController* const hud = GameUIController::instance;
    if (hud == nullptr || !(hud->completed || hud->gameOver)) {
        // Below zero means no end is showing; if the panel goes away, the wait starts afresh.
        // Shown at 100.0, it quits on the first frame at 103.0 or later.
        overSince_ = -1.0;
        return;
    }
    const double now = world_.time().unscaledTime();
    if (overSince_ < 0.0) overSince_ = now;
    if (now - overSince_ >= kSecondsAfterTheEnd) world_.application().Quit();
}

void Autopilot::WatchHiding() {
    const PlayersManager* const players = PlayersManager::instance;
    const MyController* const child = players != nullptr ? players->GetChild() : nullptr;
    if (child == nullptr) return;
    const ZombieBehaviour* const nun = ZombieBehaviour::instance;
    const HiddenElement* const place = child->isHidden ? child->currentHide.get() : nullptr;
    // Moving straight from one place to another closes the first episode here and opens the second
    // just below, in the same frame.
    if (hiddenIn_ != nullptr && place != hiddenIn_) hiddenIn_ = nullptr;  // out, or somewhere else
    if (place == nullptr) return;
    const double now = world_.time().timeAsDouble();
    if (hiddenIn_ == nullptr) {
        hiddenIn_ = place;
        hides_.push_back(Hide{mind_->NameOf(*place), now});
    }
    // hiddenIn_ is set only along with a push, so the last entry is the open episode.
    Hide& hide = hides_.back();
    // Rewritten every hidden frame, so an episode needs no closing step: begun at 40.0 and last
    // seen at 52.5, it stays at 12.5.
    hide.seconds = now - hide.from;
    if (nun == nullptr) return;
    const Vector3 feet =
        child->feetPosition ? child->feetPosition->position() : child->transform().position();
    hide.nearest =
        std::min(hide.nearest, ZombieBehaviour::GetDistanceBetween(nun->transform().position(), feet));
    // Stays true for the rest of the episode, even if she leaves her attack.
    hide.found = hide.found || child->dead || nun->state() == NunState::ATTACK;
}

void Autopilot::WriteReport(nlohmann::json& report) const {
    nlohmann::json section = nlohmann::json::object();
    if (mind_) {
        section["goal"] = mind_->goal();
        section["step"] = mind_->step();
    }
    nlohmann::json hides = nlohmann::json::array();
    // With no Nun during an episode, nearest is written as its starting 1e9.
    for (const Hide& hide : hides_) {
        hides.push_back({{"place", hide.place},
                         {"t", std::round(hide.from * 1000.0) / 1000.0},
                         {"seconds", std::round(hide.seconds * 10.0) / 10.0},
                         {"nearest", std::round(static_cast<double>(hide.nearest) * 10.0) / 10.0},
                         {"found", hide.found}});
    }
    section["hides"] = std::move(hides);
    // Mean microseconds per thought to two decimals: 0.5 s over 1000 thoughts gives 500; no
    // thoughts gives 0 instead of a division by zero.
    section["think_us_per_frame"] =
        thoughts_ > 0 ? std::round(thinkingSeconds_ * 1e6 / static_cast<double>(thoughts_) * 100.0) / 100.0
                      : 0.0;
    report["autopilot"] = std::move(section);
}

}  // namespace compline
