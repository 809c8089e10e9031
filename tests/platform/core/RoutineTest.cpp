/*
 * Checks coroutines and timed calls that belong to a behaviour. The sequencer's routines write to
 * its list of steps, the fixture advances the world in frames of 1/60 s, and the tests compare the
 * list after a given amount of game time. Stopping by name, deactivation and destruction are each
 * shown to end a routine that is still waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Sequencer : public Behaviour {
public:
    std::vector<std::string> steps;

    // The note is taken by value so that it lives in the coroutine frame; a reference to a
    // caller's temporary would dangle after the first suspension.
    Routine WaitThenNote(const float seconds, std::string note) {
        steps.push_back("begin " + note);
        co_await Wait(seconds);
        steps.push_back(note);
    }

    Routine Forever(std::string note) {
        while (true) {
            steps.push_back(note);
            co_await NextFrame();
        }
    }

    // Awaiting another routine holds this one until that one ends, so "closing" cannot come before
    // "opened".
    Routine OpenThenClose() {
        co_await WaitThenNote(0.5f, "opened");
        steps.push_back("closing");
        co_await Wait(0.5f);
        steps.push_back("closed");
    }

    // Works only when started under the name "self". The stop arrives while the body is running,
    // when a coroutine must not be destroyed, and "never" must still not be reached.
    Routine StopsItself() {
        steps.push_back("one");
        StopRoutine("self");
        co_await NextFrame();
        steps.push_back("never");
    }
};

class RoutineTest : public testing::Test {
protected:
    void StepSeconds(const double seconds) {
        // Rounds to the nearest frame, so a product such as 0.45 * 60 that lands just under 27 is
        // not cut to 26.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }

    World world;
    // The object and the sequencer are made from the world, so they must be declared after it:
    // members are initialised in declaration order.
    GameObject& object = world.activeScene().CreateGameObject("sequencer");
    Sequencer& sequencer = object.AddComponent<Sequencer>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheCaller) {
    sequencer.StartRoutine("wait", sequencer.WaitThenNote(1.0f, "done"));
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"begin done"}));
    EXPECT_TRUE(sequencer.IsRoutineRunning("wait"));
}

TEST_F(RoutineTest, WaitIsGameTimeAndTimeScaleZeroFreezesIt) {
    sequencer.StartRoutine("wait", sequencer.WaitThenNote(1.0f, "done"));
    StepSeconds(0.5);
    world.time().SetTimeScale(0.0f);
    StepSeconds(5.0);
    EXPECT_EQ(sequencer.steps.size(), 1u) << "no game time passed under time scale 0";
    world.time().SetTimeScale(1.0f);
    // 27 frames on top of the earlier 30 make 0.95 s of game time, still short of 1 s; the 3
    // frames below complete it.
    StepSeconds(0.45);
    EXPECT_EQ(sequencer.steps.size(), 1u);
    StepSeconds(0.05);
    EXPECT_EQ(sequencer.steps.back(), "done");
    EXPECT_FALSE(sequencer.IsRoutineRunning("wait"));
}

TEST_F(RoutineTest, StoppingANameStopsEveryInstanceOfIt) {
    sequencer.StartRoutine("tick", sequencer.Forever("a"));
    sequencer.StartRoutine("tick", sequencer.Forever("b"));
    sequencer.StartRoutine("other", sequencer.Forever("c"));
    world.Step(kFrame);
    sequencer.StopRoutine("tick");
    sequencer.steps.clear();
    world.Step(kFrame);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"c"}));
    EXPECT_FALSE(sequencer.IsRoutineRunning("tick"));
    EXPECT_TRUE(sequencer.IsRoutineRunning("other"));
}

TEST_F(RoutineTest, AwaitedRoutineRunsAsAStepAndStopsWithItsParent) {
    sequencer.StartRoutine("door", sequencer.OpenThenClose());
    StepSeconds(0.5);
    // The inner routine's end and the outer one's next step fall in the same frame.
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"begin opened", "opened", "closing"}));
    StepSeconds(0.5);
    EXPECT_EQ(sequencer.steps.back(), "closed");

    sequencer.steps.clear();
    sequencer.StartRoutine("door", sequencer.OpenThenClose());
    StepSeconds(0.25);
    // Stopped halfway through the inner wait. Neither "opened" nor "closing" appears later, so the
    // inner routine went with the outer one.
    sequencer.StopRoutine("door");
    StepSeconds(2.0);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"begin opened"}));
}

TEST_F(RoutineTest, ARoutineCanStopItselfMidStep) {
    sequencer.StartRoutine("self", sequencer.StopsItself());
    StepSeconds(0.5);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"one"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutines) {
    sequencer.StartRoutine("wait", sequencer.WaitThenNote(0.5f, "done"));
    object.SetActive(false);
    // Activating the object again does not bring the routine back.
    object.SetActive(true);
    StepSeconds(1.0);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"begin done"}));
    EXPECT_FALSE(sequencer.IsRoutineRunning("wait"));
}

TEST_F(RoutineTest, DestructionStopsRoutinesAndTimedCalls) {
    int calls = 0;
    sequencer.StartRoutine("tick", sequencer.Forever("x"));
    sequencer.Invoke("Later", 0.5f, [&] { ++calls; });
    sequencer.InvokeRepeating("Often", 0.0f, 0.1f, [&] { ++calls; });
    // The destroy takes effect at the end of the frame, so the repeating call with no delay still
    // runs once, while the one due at 0.5 s is dropped.
    Destroy(object);
    world.Step(kFrame);
    EXPECT_EQ(world.routines().count(), 0u);
    EXPECT_EQ(world.timedCalls().count(), 0u);
    StepSeconds(1.0);
    EXPECT_EQ(calls, 1) << "only the repeating call's first run, in the frame of the destroy";
}

TEST_F(RoutineTest, WaitUntilAndCompletionResumeTheFrameAfter) {
    bool ready = false;
    auto completion = std::make_shared<Completion>();
    // The captures live in the lambda object, not in the coroutine frame, so the lambda is kept in
    // a variable that outlasts the routine.
    auto routine = [&]() -> Routine {
        co_await WaitUntil([&] { return ready; });
        sequencer.steps.push_back("ready");
        co_await WaitFor(completion);
        sequencer.steps.push_back("complete");
    };
    sequencer.StartRoutine("waits", routine());
    StepSeconds(0.5);
    EXPECT_TRUE(sequencer.steps.empty());
    ready = true;
    world.Step(kFrame);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"ready"}));
    completion->Complete();
    world.Step(kFrame);
    EXPECT_EQ(sequencer.steps.back(), "complete");
}

TEST_F(RoutineTest, TimedCallsRunWhenDueAndNeverWhenCancelled) {
    std::vector<std::string> calls;
    sequencer.Invoke("Open", 0.5f, [&] { calls.push_back("open"); });
    sequencer.Invoke("Close", 0.5f, [&] { calls.push_back("close"); });
    sequencer.InvokeRepeating("Tick", 0.0f, 0.2f, [&] { calls.push_back("tick"); });
    EXPECT_TRUE(sequencer.IsInvoking("Close"));
    sequencer.CancelInvoke("Close");
    EXPECT_FALSE(sequencer.IsInvoking("Close"));
    StepSeconds(0.5);
    // Ticks fall at 0, 0.2 and 0.4 s, then the single call at 0.5 s.
    EXPECT_EQ(calls, (std::vector<std::string>{"tick", "tick", "tick", "open"}));
    world.time().SetTimeScale(0.0f);
    StepSeconds(1.0);
    EXPECT_EQ(calls.size(), 4u);
    world.time().SetTimeScale(1.0f);
    // Without a name this cancels everything pending, including the repeating tick.
    sequencer.CancelInvoke();
    StepSeconds(1.0);
    EXPECT_EQ(calls.size(), 4u);
}

}  // namespace
}  // namespace compline
