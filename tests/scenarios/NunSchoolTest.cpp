#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameRuntime.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicManager.h"
#include "game/flow/ProgressManager.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The school as the program runs it, once the first day has handed control to the child.
class NunInSchool : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ =
            std::filesystem::temp_directory_path() / ("compline_nun_school_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        GameRuntimeSettings settings;
        settings.seed = 11;
        settings.dataDirectory = dataDir_;
        runtime_ = std::make_unique<GameRuntime>(std::move(settings));
        std::string error;
        ASSERT_EQ(runtime_->Initialize(error), GameRuntime::Startup::Ready) << error;
        world().trace().SetSink([this](const nlohmann::json& line) { traced_.push_back(line); });
        ASSERT_TRUE(runtime_->LoadFirstScene("school", error)) << error;
        Run(1.2);
        ASSERT_NE(ZombieBehaviour::instance, nullptr);
        ASSERT_NE(PlayersManager::instance, nullptr);
        nun_ = ZombieBehaviour::instance;
        child_ = PlayersManager::instance->GetChild();
        ASSERT_NE(child_, nullptr);
    }
    void TearDown() override {
        runtime_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    World& world() { return runtime_->world(); }
    void Run(const double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world().Step(kFrame);
    }
    template <typename Done>
    bool Within(const double seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            world().Step(kFrame);
        }
        return done();
    }
    int Count(const std::string& event) const {
        int count = 0;
        for (const nlohmann::json& line : traced_)
            count += line["ev"] == event ? 1 : 0;
        return count;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<GameRuntime> runtime_;
    std::vector<nlohmann::json> traced_;
    ZombieBehaviour* nun_ = nullptr;
    MyController* child_ = nullptr;
};

TEST_F(NunInSchool, TheSchoolStartedAloneHasTheBootScenesSoundPlayer) {
    // as the play command starts it: the named sounds play, and the player outlives the school
    ASSERT_NE(AudioManager::instance, nullptr);
    EXPECT_EQ(&AudioManager::instance->gameObject().scene(), &world().persistentScene());
    EXPECT_NE(MusicManager::instance, nullptr);
    EXPECT_GE(Count("sound"), 1) << "the first day's sound";
    // heard from the game camera, so that she is louder as she comes nearer
    const std::vector<AudioListener*> ears = world().FindObjectsOfType<AudioListener>();
    ASSERT_EQ(ears.size(), 1u);
    EXPECT_NE(ears.front()->GetComponent<Camera>(), nullptr);
    EXPECT_TRUE(ears.front()->isActiveAndEnabled());
    std::string error;
    ASSERT_TRUE(runtime_->LoadFirstScene("school", error)) << error;  // a new game
    Run(0.5);
    EXPECT_EQ(world().FindObjectsOfType<AudioManager>(true).size(), 1u);
}

TEST_F(NunInSchool, SheSpotsTheChildInTheStartRoomCatchesItAndTheNextDayBegins) {
    // She comes in four metres in front of the child, who has just woken facing her way.
    nun_->transform().SetPosition(child_->transform().position() + Vector3(0.3f, 0.2f, -4.0f));
    nun_->transform().SetEulerAngles(Vector3(0.0f, 0.0f, 0.0f));
    nun_->StartIdle();
    ASSERT_TRUE(Within(1.0, [&] { return nun_->canSeePlayer(); }));
    ASSERT_TRUE(Within(5.0, [&] { return nun_->state() == NunState::ATTACK; }));
    EXPECT_EQ(Count("attack"), 1);
    EXPECT_TRUE(child_->dead);
    EXPECT_TRUE(child_->blocked);
    ASSERT_TRUE(Within(6.0, [&] { return Count("day_end") == 1; }));
    ASSERT_NE(ProgressManager::instance, nullptr);
    EXPECT_EQ(ProgressManager::instance->day, 2);
    // the next day's text resets her at a common zone
    EXPECT_TRUE(Within(6.0, [&] { return nun_->state() != NunState::ATTACK; }));
    EXPECT_TRUE(nun_->IsRunning(NunRoutine::DoingIA));
}

}  // namespace
}  // namespace compline
