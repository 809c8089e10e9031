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
#include "game/world/OpenCloseBehaviour.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using DoorState = OpenCloseBehaviour::openState;

// The tags of what an object's contacts began against, in order.
class ContactLog final : public Behaviour {
public:
    std::vector<std::string> tags;
    void OnCollisionEnter(const Collision& contact) override {
        tags.push_back(contact.gameObject != nullptr ? contact.gameObject->tag() : "");
    }
};

// The school as the program runs it, once the first day has handed control to the child.
class NunInSchool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        dataDir_ =
            std::filesystem::temp_directory_path() / ("compline_nun_school_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        GameRuntimeSettings settings;
        settings.seed = 11;
        settings.dataDirectory = dataDir_;
        runtime_ = std::make_unique<GameRuntime>(std::move(settings));
        std::string error;
        ASSERT_EQ(runtime_->Initialize(error), GameRuntime::Startup::Ready) << error;
        // Set before the scene loads, so that events from the load and from the day's start are
        // collected too.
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
        // The runtime goes first, while the directory and traced_ still exist. Left to the
        // destructor, traced_ would be destroyed before runtime_, since members go in reverse
        // order, and the sink would hold on to a dead vector.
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
    const nlohmann::json* Last(const std::string& event) const {
        for (auto line = traced_.rbegin(); line != traced_.rend(); ++line)
            if ((*line)["ev"] == event) return &*line;
        return nullptr;
    }
    GameObject& Found(const std::string& name) {
        GameObject* found = world().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Opens or closes a door as the child's hand does, and waits for it to stop moving.
    void Use(OpenCloseBehaviour& door) {
        door.Touched(true, false);
        ASSERT_TRUE(
            Within(3.0, [&] { return door.state == DoorState::OPENED || door.state == DoorState::CLOSED; }));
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
    // Living in the persistent scene is what lets the player survive the reload further down.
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
    // Loading the school again must reuse the surviving player; a second one would make this 2.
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

TEST_F(NunInSchool, SheGivesUpAWayOnWhichSheGetsNowhereAndChoosesAnother) {
    child_->isHidden = true;  // nothing to see: she only patrols
    ASSERT_TRUE(Within(30.0, [&] { return nun_->state() == NunState::RANDOM_WAY && nun_->shouldMove(); }));
    // boxes dropped around her where the graph knows of none: she walks on the spot
    const Vector3 at = nun_->transform().position();
    std::vector<GameObject*> pen;
    for (const auto& [offset, size] : {std::pair{Vector3(0.55f, 0, 0), Vector3(0.2f, 3, 1.3f)},
                                       std::pair{Vector3(-0.55f, 0, 0), Vector3(0.2f, 3, 1.3f)},
                                       std::pair{Vector3(0, 0, 0.55f), Vector3(1.3f, 3, 0.2f)},
                                       std::pair{Vector3(0, 0, -0.55f), Vector3(1.3f, 3, 0.2f)}}) {
        GameObject& box = world().activeScene().CreateGameObject("pen");
        box.transform().SetPosition(at + offset);
        box.AddComponent<BoxCollider>().SetSize(size);
        pen.push_back(&box);
    }
    const int stuckBefore = Count("nun_stuck");
    ASSERT_TRUE(Within(5.0, [&] { return Count("nun_stuck") > stuckBefore; }))
        << "still " << EnumName(nun_->state());
    const std::string walking = (*Last("nun_stuck"))["state"];
    EXPECT_TRUE(walking == "RANDOM_WAY" || walking == "GO_TO_DOOR") << walking;
    EXPECT_EQ(nun_->state(), NunState::IDLE);
    EXPECT_LT(Math::Distance(nun_->transform().position(), at), 0.3f);
    // let out, she walks on to a place of her choosing
    for (GameObject* box : pen)
        world().Destroy(*box);
    EXPECT_TRUE(Within(20.0, [&] {
        return nun_->state() == NunState::RANDOM_WAY &&
               Math::Distance(nun_->transform().position(), at) > 2.0f;
    }));
}

TEST_F(NunInSchool, ABottleBouncingOffHerIsNoNoiseToHerButItsLandingIs) {
    nun_->BlockNun();  // she stands where she is
    // the child shuts a door far from her: what she heard last is a door
    OpenCloseBehaviour& door = *Found("kitchen_big_door").GetComponent<OpenCloseBehaviour>();
    ASSERT_GT(ZombieBehaviour::GetDistanceBetween(door.transform().position(), nun_->transform().position()),
              5.0f);
    Use(door);
    Use(door);
    ASSERT_EQ(nun_->lastNoiseType(), objectType::DOOR);
    // a bottle falls onto her head and off her onto the floor
    GameObject& bottle = Found("bottle_pasillo");
    ContactLog& contacts = bottle.AddComponent<ContactLog>();
    bottle.transform().SetPosition(nun_->transform().position() + Vector3(0.05f, 1.6f, 0.0f));
    ASSERT_TRUE(Within(2.0, [&] { return !contacts.tags.empty(); }));
    ASSERT_EQ(contacts.tags.front(), "Nun");
    EXPECT_EQ(nun_->lastNoiseType(), objectType::DOOR) << "the bounce off her reached her as a noise";
    ASSERT_TRUE(Within(2.0, [&] { return contacts.tags.size() > 1; }));
    EXPECT_EQ(nun_->lastNoiseType(), objectType::TAKEABLE);
}

TEST_F(NunInSchool, SheOpensTheLockerSheSawTheChildHideInAndCatchesItAtOnce) {
    // the child stands at an open locker of the lockers' corridor, its back to the Nun across it
    OpenCloseBehaviour& locker = *Found("LOCKER_2 door").GetComponent<OpenCloseBehaviour>();
    Use(locker);
    ASSERT_EQ(locker.state, DoorState::OPENED);
    const Vector3 inside = Found("LOCKER_2").transform().position();
    child_->transform().SetPosition(inside + Vector3(-0.9f, 0.715f, 0.0f));
    child_->transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    nun_->transform().SetPosition(inside + Vector3(-2.4f, 0.9f, 0.0f));
    nun_->transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    ASSERT_TRUE(Within(1.0, [&] { return nun_->state() == NunState::FOLLOWING_PLAYER; }));
    // in it goes, and pulls the door shut under her eyes
    child_->transform().SetPosition(inside + Vector3(0.0f, 0.715f, 0.0f));
    locker.Touched(true, false);
    ASSERT_TRUE(Within(1.0, [&] { return child_->isHidden; }));
    EXPECT_TRUE(nun_->sawPlayerHiding());
    ASSERT_TRUE(Within(8.0, [&] { return Count("attack") > 0; })) << "she is " << EnumName(nun_->state());
    const nlohmann::json& attack = *Last("attack");
    EXPECT_EQ(attack["from"], "OPENING_DOOR");
    EXPECT_EQ(attack["destroy_hide"], false);
    // the blow comes as the door opens, with the child still inside
    const nlohmann::json* opened = nullptr;
    for (const nlohmann::json& line : traced_)
        if (line["ev"] == "door" && line["object"] == "LOCKER_2 door" && line["to"] == "OPENING" &&
            line["by_player"] == false)
            opened = &line;
    ASSERT_NE(opened, nullptr);
    EXPECT_NEAR(attack["t"].get<double>(), (*opened)["t"].get<double>(), 0.05);
    EXPECT_TRUE(child_->dead);
    EXPECT_TRUE(Within(8.0, [&] { return Count("day_end") == 1; }));
}

}  // namespace
}  // namespace compline
