// How one day hands over to the next in the school: what a capture ends and what a new day resets.
#include "game/flow/DayCycle.h"
#include "game/flow/ProgressManager.h"
#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/NoiseBehaviour.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/world/WindowBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

// Starts on day 1 with the child and the nun present, so that the tests can count days and adverts
// from a known point.
class DayCycleScenario : public SchoolScenario {
protected:
    void SetUp() override {
        LoadSchool();
        Run(1.2);  // day 1 has begun
        ASSERT_NE(child(), nullptr);
        ASSERT_NE(ZombieBehaviour::instance, nullptr);
    }
    // Ends the day through the panel, without staging a capture. The extra 0.2 s past the delay
    // means the next day has begun on return.
    void EndTheDayAndStartTheNext() {
        GameUIController::instance->ShowNewDayPanel();
        Run(DayCycle::kNextDayDelay + 0.2);
    }
};

// Asks that both outcomes occur at least once over the days, not that they split evenly, so the
// result depends on the random draws made.
TEST_F(DayCycleScenario, EachNewDaySetsAFiredTrapAgainHalfTheTime) {
    NoiseBehaviour* const trap = world().FindObjectOfType<NoiseBehaviour>();
    ASSERT_NE(trap, nullptr) << "the corridor's pot";
    GameObject* const pot = &trap->gameObject();
    int rearmed = 0, kept = 0;
    for (int day = 1; day < ProgressManager::kLastDay; ++day) {
        // it has fallen off its shelf
        trap->used = true;
        // Leaves the pot about 1.08 m from its start, so the position check below can pass only if
        // the new day really moved it back.
        pot->transform().SetPosition(trap->startPos + Vector3(0.4f, -1.0f, 0.0f));
        EndTheDayAndStartTheNext();
        // A flag that is still set means the new day left the trap fired; a cleared one means it
        // was set again, and then the pot must be back in place and held still.
        if (trap->used) {
            ++kept;
            continue;
        }
        ++rearmed;
        EXPECT_LT(Math::Distance(pot->transform().position(), trap->startPos), 1e-3f);
        EXPECT_TRUE(pot->GetComponent<Rigidbody>()->isKinematic());
    }
    EXPECT_EQ(ProgressManager::instance->day, ProgressManager::kLastDay);
    EXPECT_GT(rearmed, 0);
    EXPECT_GT(kept, 0);
}

TEST_F(DayCycleScenario, EachDayAfterACaptureAsksForAnAdvertAndTheFirstDoesNot) {
    EXPECT_EQ(Traced("advert"), 0);
    for (int day = 1; day < ProgressManager::kLastDay; ++day)
        EndTheDayAndStartTheNext();
    int newDays = 0;
    for (const nlohmann::json& line : traced_)
        newDays += line["ev"] == "advert" && line["moment"] == "NEW_DAY" ? 1 : 0;
    // One advert for each change of day, kLastDay - 1 in number, so this figure must follow any
    // change to kLastDay. The equal total below rules out adverts for other moments.
    EXPECT_EQ(newDays, 4);
    EXPECT_EQ(Traced("advert"), 4);
}

TEST_F(DayCycleScenario, ACaptureBringsTheChildBackFromWhicheverWindowItLooksOutOf) {
    const std::vector<WindowBehaviour*> windows = world().FindObjectsOfType<WindowBehaviour>();
    ASSERT_GE(windows.size(), 2u);
    // The first and last windows found, which the size check above ensures are different ones.
    for (WindowBehaviour* const window : {windows.front(), windows.back()}) {
        SCOPED_TRACE(window->name());
        window->Touched(true, false);
        ASSERT_TRUE(window->isInside);
        ZombieBehaviour::instance->AttackPlayer(false);
        // Long enough for the capture to release the window; the wait at the end of the loop then
        // carries the game into the next day before another window is tried.
        Run(0.5);
        EXPECT_FALSE(window->isInside);
        for (const WindowBehaviour* other : windows)
            EXPECT_FALSE(other->isInside) << other->name();
        Run(8.0);  // the next day begins
    }
    // Two captures, each ending one day, lead from day 1 to day 3.
    EXPECT_EQ(ProgressManager::instance->day, 3);
}

}  // namespace
}  // namespace compline
