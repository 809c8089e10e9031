#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameRuntime.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace compline {

// A scene as the program runs it, headless: the game's runtime with a data folder of its own, the
// scene loaded as the first one (after the boot scene), and every trace line kept for the test.
// Tests step it frame by frame and drive it through the same input path as a finger.
class GameScenario : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameScenario(const std::uint32_t seed = 7) : seed_(seed) {}

    void TearDown() override {
        runtime_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Starts the game in that scene; nothing has run yet when it returns. The data folder is kept
    // from one start to the next within a test, as a player's device keeps it between runs.
    void Start(const std::string& scene) {
        runtime_.reset();
        if (dataDir_.empty()) {
            dataDir_ = std::filesystem::temp_directory_path() /
                       ("compline_scenario_" + std::to_string(::getpid()) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(dataDir_);
        }
        GameRuntimeSettings settings;
        settings.seed = seed_;
        settings.dataDirectory = dataDir_;
        settings.width = screenWidth_;
        settings.height = screenHeight_;
        runtime_ = std::make_unique<GameRuntime>(std::move(settings));
        std::string error;
        ASSERT_EQ(runtime_->Initialize(error), GameRuntime::Startup::Ready) << error;
        world().trace().SetSink([this](const nlohmann::json& line) { traced_.push_back(line); });
        ASSERT_TRUE(runtime_->LoadFirstScene(scene, error)) << error;
    }

    World& world() { return runtime_->world(); }
    void Run(const double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world().Step(kFrame);
    }
    // Steps until `done` holds or `seconds` pass; whether it held.
    template <typename Done>
    bool Within(const double seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            world().Step(kFrame);
        }
        return done();
    }

    // input, as a finger or the script gives it
    void Play(const TimelineEvent& event) { InputSystem::Of(world())->Play(event); }
    void Press(const std::string& control) {
        TimelineEvent press;
        press.kind = TimelineEvent::Kind::Press;
        press.name = control;
        Play(press);
        Run(0.1);
    }

    // the trace
    int Traced(const std::string& event) const {
        int count = 0;
        for (const nlohmann::json& line : traced_)
            count += line["ev"] == event ? 1 : 0;
        return count;
    }
    const nlohmann::json* FirstTraced(const std::string& event) const {
        for (const nlohmann::json& line : traced_)
            if (line["ev"] == event) return &line;
        return nullptr;
    }

    // the school's objects
    GameObject* Object(const std::string& name) {  // by name, the inactive ones too
        for (const auto& object : world().activeScene().objects())
            if (object->name() == name) return object.get();
        return nullptr;
    }
    static MyController* child() {
        return PlayersManager::instance != nullptr ? PlayersManager::instance->GetChild() : nullptr;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<GameRuntime> runtime_;
    std::vector<nlohmann::json> traced_;

    int screenWidth_ = 1280, screenHeight_ = 720;  // what the next start's screen is

private:
    std::uint32_t seed_;
};

// The school as the first scene.
class SchoolScenario : public GameScenario {
protected:
    explicit SchoolScenario(const std::uint32_t seed = 7) : GameScenario(seed) {}

    void SetUp() override { LoadSchool(); }
    void LoadSchool() { Start("school"); }
};

}  // namespace compline
