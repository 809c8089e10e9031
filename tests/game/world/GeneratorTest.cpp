/*
 * Follows a power lever from the touch to its outcome with an empty hand, a wrong object and a
 * fitting one, and measures the rhythm of a flickering lamp. The lever takes half a second to
 * rise, and what is in the hand decides whether it falls at once, falls after a pause or stays up
 * with the power on. The lever tests let time pass up to a moment just before or after a change
 * and read the state there. The lamp test samples each frame, groups the samples into runs and
 * checks their lengths.
 */
#include <string>
#include <vector>

#include "game/world/LightSwitchBehaviour.h"
#include "game/world/SkeletonLightBehaviour.h"
#include "platform/render/Light.h"
#include "tests/game/world/PuzzleWorld.h"

namespace compline {
namespace {

using State = OpenCloseBehaviour::openState;

// The generator's lever with its lamp, its cable and the flickering lamp it starts; cable (10) and
// crowbar (31) fit it.
class Generator : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        MakeLever();
    }
    // Kept apart from SetUp so that a test can build a fresh lever for each part it tries. Each
    // call redirects the fixture's pointers to the new objects; the earlier ones stay in the
    // world, unwatched.
    void MakeLever() {
        GameObject& object = Make("GeneratorLever");
        lever = &object.AddComponent<LightSwitchBehaviour>();
        lever->type = objectType::PALANCA;
        lever->startingState = State::CLOSED;
        lever->rotationClosed = Vector3(0.0f);
        lever->rotationOpened = Vector3(-80.0f, 0.0f, 0.0f);
        // The time of the rise, on which the waits in the tests are built: 0.5 s after a touch the
        // lever is at the top.
        lever->actionTime = 0.5f;
        lever->validIds = {10, 31};
        lamp = &Make("lamp").AddComponent<Light>();
        lever->l = lamp;
        cable = &Make("cable");
        cable->SetActive(false);
        lever->cable = cable;
        flicker = &Make("flicker").AddComponent<SkeletonLightBehaviour>();
        flicker->l = &flicker->gameObject().AddComponent<Light>();
        lever->skl = flicker;
        Step(1);
    }

    LightSwitchBehaviour* lever = nullptr;
    Light* lamp = nullptr;
    GameObject* cable = nullptr;
    SkeletonLightBehaviour* flicker = nullptr;
};

TEST_F(Generator, WithEmptyHandsTheLeverRisesFallsStraightBackAndSaysWhatIsMissing) {
    EXPECT_FALSE(lamp->enabled());
    lever->Touched(true, false);
    Seconds(0.5f);
    EXPECT_EQ(lever->state, State::CLOSING);  // back down at once from the top
    // The explanation comes with the end of the fall, a full second after the touch, and not at
    // the top.
    EXPECT_TRUE(Messages().empty());
    Seconds(0.5f);
    EXPECT_EQ(lever->state, State::CLOSED);
    EXPECT_EQ(Messages(), std::vector<std::string>{"lever_description"});
    EXPECT_FALSE(progress->lightState);
}

TEST_F(Generator, AWrongThingStaysUpASecondThenTheLeverFallsAndTheThingStaysInTheHand) {
    TakeableObject& bottle = Hold(7);
    lever->Touched(true, false);
    Seconds(0.5f);
    EXPECT_EQ(lever->state, State::OPENED);
    // Drops what the rise recorded, so the message and noise checks below cover the pause and the
    // fall alone.
    events.clear();
    // Stops just short of the one-second pause; the next 0.2 s carries the lever past it, to 1.1
    // s.
    Seconds(0.9f);
    EXPECT_EQ(lever->state, State::OPENED);
    Seconds(0.2f);
    EXPECT_EQ(lever->state, State::CLOSING);
    EXPECT_EQ(Messages(), std::vector<std::string>{"lever_try"});
    Seconds(0.6f);
    EXPECT_EQ(lever->state, State::CLOSED);
    EXPECT_NEAR(lever->transform().localEulerAngles().x, 0.0f, 0.5f);
    EXPECT_TRUE(hand->hasObjectOnHand);
    EXPECT_EQ(hand->objectOnHand.get(), &bottle);
    EXPECT_FALSE(progress->lightState);
    EXPECT_FALSE(lamp->enabled());
    // the fall goes around the touch: nobody hears it as a door closing
    EXPECT_EQ(Count("noise"), 0);
}

TEST_F(Generator, EitherValidPartTurnsThePowerOnForGoodAndIsUsedUp) {
    for (const int part : {10, 31}) {
        SCOPED_TRACE(part);
        MakeLever();
        // The progress object is shared by both passes. Without this reset the second part would
        // find the power already on from the first.
        progress->lightState = false;
        events.clear();
        // Watches the held part, so that its destruction can be seen after the hand is empty.
        const Ref<TakeableObject> held(&Hold(part));
        lever->Touched(true, false);
        Seconds(0.6f);
        EXPECT_TRUE(progress->lightState);
        EXPECT_TRUE(lever->hasItem);
        EXPECT_EQ(Messages(), std::vector<std::string>{"lever_success"});
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"generator_on"}));
        EXPECT_TRUE(cable->activeSelf());
        EXPECT_TRUE(lamp->enabled());
        EXPECT_FALSE(hand->hasObjectOnHand);
        EXPECT_FALSE(lever->interactuable);
        Step(1);
        EXPECT_FALSE(held);  // destroyed at the end of the frame

        lever->Touched(true, false);  // nothing any more
        // Long enough for the pause that ends in a fall with a wrong object; here the lever must
        // stay up.
        Seconds(1.0f);
        EXPECT_EQ(lever->state, State::OPENED);
        EXPECT_TRUE(lamp->enabled());
    }
}

// Steady 0.5 to 4 s, then always exactly two short blackouts around one short flash.
TEST_F(Generator, TheFlickeringLampHasSteadySpellsBrokenByTwoBlackoutsAroundAFlash) {
    flicker->OnLightEnabled();
    std::vector<std::pair<bool, int>> runs;  // lit or not, for how many frames
    // Thirty seconds at 60 frames a second. The longest cycle is 4 + 3 x 0.15 = 4.45 s, so at
    // least six fit.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        const bool lit = flicker->l->enabled();
        // The first sample and each change of the lamp start a new run; otherwise the current run
        // grows by one frame.
        if (runs.empty() || runs.back().first != lit)
            runs.emplace_back(lit, 1);
        else
            ++runs.back().second;
        Step(1);
    }
    runs.pop_back();  // cut off by the end of the watch
    ASSERT_GE(runs.size(), 8u);
    // Steps by one cycle of four runs: steady, dark, flash, dark. Index 0, 4, 8 and so on must
    // therefore be lit, and a steady run left alone at the end is skipped.
    for (std::size_t i = 0; i + 1 < runs.size(); i += 4) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(runs[i].first);
        // One frame of tolerance on each side: a steady run lasts 29 to 241 frames.
        EXPECT_GE(runs[i].second, 0.5f * 60 - 1);
        EXPECT_LE(runs[i].second, 4.0f * 60 + 1);
        for (std::size_t j = i + 1; j < i + 4 && j < runs.size(); ++j) {
            // The same tolerance gives 2 to 10 frames for each blackout and for the flash. The
            // loop's second bound allows for a last cycle that was cut short.
            EXPECT_GE(runs[j].second, 0.05f * 60 - 1);
            EXPECT_LE(runs[j].second, 0.15f * 60 + 1);
        }
    }
}

}  // namespace
}  // namespace compline
