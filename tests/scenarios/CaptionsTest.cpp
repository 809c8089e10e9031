// Captions of what the child hears and cannot see, in the school as the program runs it.
#include <gtest/gtest.h>

#include "game/audio/AudioManager.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/CaptionsController.h"
#include "game/nun/ZombieBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

// North is +z here and right is +x. The last two points pin the borders between sides: (3, -4) is
// about 143 degrees from north and counts as behind, while (-4, -1) is about 104 degrees and still
// counts as left.
TEST(CaptionSides, ASoundsSideIsTakenFromWhereTheChildLooks) {
    const Vector3 eye(0, 1.5f, 0), north(0, 0, 1);
    const struct {
        Vector3 point;
        std::string_view side;
    } cases[] = {
        {{0, 1, 5}, "side_ahead"},   {{5, 1, 1}, "side_right"},   {{-5, 1, 1}, "side_left"},
        {{0, 1, -5}, "side_behind"}, {{3, 0, -4}, "side_behind"}, {{-4, 3, -1}, "side_left"},
    };
    for (const auto& [point, side] : cases)
        EXPECT_EQ(CaptionsController::SideOf(eye, north, point), side) << point.x << " " << point.z;
}

class Captions : public SchoolScenario {
protected:
    void SetUp() override {
        LoadSchool();
        Run(1.5);
        VariablesGlobales::captionsEnabled = true;
    }
    // The flag is static and outlives the fixture, so it is cleared for the tests that follow in
    // the same process.
    void TearDown() override {
        VariablesGlobales::captionsEnabled = false;
        SchoolScenario::TearDown();
    }
    // Gives every caption traced so far and not just those on screen, so the counts in a test only
    // grow.
    std::vector<nlohmann::json> Shown() const {
        std::vector<nlohmann::json> shown;
        for (const nlohmann::json& line : traced_)
            if (line["ev"] == "caption") shown.push_back(line);
        return shown;
    }
    // her step, played where she stands; she is held there, not to set off a chase and its music
    void Step(const Vector3& at) {
        ZombieBehaviour::instance->BlockNun();
        ZombieBehaviour::instance->transform().SetPosition(at);
        AudioSource& source = world().activeScene().CreateGameObject("step").AddComponent<AudioSource>();
        source.transform().SetPosition(at);
        // Fully positional, with a range of 20: the steps below are about 2.5 away, so distance is
        // not what leaves one uncaptioned.
        source.spatialBlend = 1;
        source.maxDistance = 20;
        source.playOnAwake = false;
        source.PlayOneShot(AudioManager::instance->GetClip("nunstep"));
        Destroy(source.gameObject());
        Run(0.1);
    }
};

TEST_F(Captions, TheBellAndHerStepsBehindTheChildAreCaptionedButNotWhatItSees) {
    ASSERT_NE(CaptionsController::instance, nullptr);
    AudioManager::instance->PlaySound("day");
    Run(0.1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]["term"], "caption_day");
    EXPECT_TRUE(CaptionsController::instance->lines[0]->activeSelf());

    const Transform& camera = Camera::main(world())->transform();
    // The look is flattened to the floor plane, so a camera tilted up or down does not shift the
    // points ahead and behind.
    const Vector3 eye = camera.position(),
                  ahead = Math::Normalized(Vector3(camera.forward().x, 0, camera.forward().z));
    Step(eye - ahead * 2.5f + Vector3(0, -1.2f, 0));
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1]["term"], "caption_steps");
    EXPECT_EQ(Shown()[1]["side"], "side_behind");
    Step(eye + ahead * 2.5f + Vector3(0, -0.5f, 0));  // in plain view: seen, not captioned
    EXPECT_EQ(Shown().size(), 2u);

    // Waits a little longer than a line's lifetime, after which all of them must be hidden.
    Run(CaptionsController::kLineSeconds + 0.2);
    for (const Ref<GameObject>& line : CaptionsController::instance->lines)
        EXPECT_FALSE(line->activeSelf()) << "each goes a while after its sound";
}

TEST_F(Captions, NothingIsCaptionedWhileTheyAreSwitchedOff) {
    VariablesGlobales::captionsEnabled = false;
    AudioManager::instance->PlaySound("day");
    // The same wait in which the bell's caption appears in the test above, so an empty list does
    // not mean it was read too early.
    Run(0.1);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace compline
