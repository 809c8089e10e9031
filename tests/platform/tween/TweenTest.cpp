/*
 * Checks the life of a tween from start to end: easing, delay, time scale, pause, kill, loops,
 * callbacks, owners and waiting routines. The fixture supplies a world with one door, and each
 * test steps it in frames of a sixtieth of a second and reads the door or a captured variable.
 * Tween handles are kept after their tweens end, because the tests also check what an ended handle
 * reports. Tweens advance only when the world steps, while Kill and Complete take effect at once.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class TweenTest : public testing::Test {
protected:
    void Step(const int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Linear easing makes the expected position a simple share of the time. A test can still
    // replace the ease on the returned handle.
    Tween MoveDoorX(const float endX, const float duration) {
        return Tweens::MoveX(door.transform(), endX, duration).SetEase(Ease::Linear);
    }
    float doorX() const { return door.transform().position().x; }

    // Must be declared before door, whose initializer already uses it.
    World world;
    GameObject& door = world.activeScene().CreateGameObject("Door");
};

// A behaviour that waits for a tween in a routine and notes the frame it resumed in.
class Watcher final : public Behaviour {
public:
    // Takes the handle by value, so the suspended routine keeps its own copy whatever happens to
    // the caller's variable.
    Routine AwaitTween(const Tween tween) {
        co_await WaitFor(tween);
        resumedFrame = time().frameCount();
    }

    // -1 means the routine has not resumed yet, as frame counts are not negative.
    std::int64_t resumedFrame = -1;
};

TEST_F(TweenTest, MoveReachesTheEndExactlyAtTheDurationAndFollowsTheEase) {
    const Vector3 end(3.0f, 0.5f, -6.0f);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, so x is 2.25 and z is -4.5 after 15 frames.
    const Tween tween = Tweens::Move(door.transform(), end, 0.5f);  // default ease OutQuad
    Step(15);
    const Vector3 halfway = door.transform().position();
    EXPECT_NEAR(halfway.x, 0.75f * end.x, 1e-4f);
    EXPECT_NEAR(halfway.z, 0.75f * end.z, 1e-4f);
    // That makes 29 of 30 frames: the end must not be reached one frame early.
    Step(14);
    EXPECT_NE(door.transform().position(), end);
    EXPECT_TRUE(tween.IsActive());
    Step();
    EXPECT_EQ(door.transform().position(), end);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, CurveEaseMapsNormalizedTimeAndMayEndWhereItStarted) {
    // The keys are pairs of time and value. The last value is 0, so the tween finishes at its
    // start rather than at 4, and still counts as complete. This ease replaces the linear one set
    // by MoveDoorX.
    Tween tween = MoveDoorX(4.0f, 1.0f).SetEase(AnimationCurve{{0, 0}, {0.5f, 1}, {1, 0}});
    Step(15);
    EXPECT_NEAR(doorX(), 4.0f * 0.5f, 1e-3f);  // the curve's value at a quarter
    Step(15);
    EXPECT_NEAR(doorX(), 4.0f, 1e-4f);
    Step(30);
    EXPECT_EQ(doorX(), 0.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    const Tween tween = MoveDoorX(10.0f, 0.5f).SetDelay(0.5f);
    // The delay takes 30 frames. The door is moved during the wait, and after 29 frames it must be
    // untouched with no time elapsed.
    Step(20);
    door.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Step(9);
    EXPECT_EQ(doorX(), 5.0f);
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    // One frame finishes the delay and 15 run the tween. Starting from 5, where the door was put
    // during the wait, half of the way to 10 is 7.5.
    Step(16);  // 0.25 s after the delay
    EXPECT_NEAR(doorX(), 7.5f, 1e-3f);
    Step(15);
    EXPECT_EQ(doorX(), 10.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    GameObject& fader = world.activeScene().CreateGameObject("Fader");
    const Tween scaled = MoveDoorX(1.0f, 0.5f);
    const Tween unscaled = Tweens::MoveX(fader.transform(), 1.0f, 0.5f).SetUnscaled();
    // Needs 0.1 + 0.5 seconds of game time. If the 60 frozen frames had used up the delay, it
    // would be complete after the 30 frames that follow, so the check that it is still active
    // proves they did not.
    const Tween delayed = Tweens::MoveY(door.transform(), 1.0f, 0.5f).SetDelay(0.1f);
    world.time().SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(doorX(), 0.0f);
    EXPECT_EQ(door.transform().position().y, 0.0f);
    EXPECT_EQ(scaled.Elapsed(), 0.0f);
    EXPECT_TRUE(unscaled.IsComplete());
    EXPECT_EQ(fader.transform().position().x, 1.0f);

    world.time().SetTimeScale(1.0f);
    Step(30);
    EXPECT_TRUE(scaled.IsComplete());
    EXPECT_TRUE(delayed.IsActive()) << "the delay counts game time too";
}

TEST_F(TweenTest, PausedTweenHoldsItsPlaceUntilPlayed) {
    Tween tween = MoveDoorX(1.0f, 0.5f);
    Step(15);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    const float held = doorX();
    // A second of paused frames must not be caught up later: after Play, the tween still needs its
    // remaining 15 frames.
    Step(60);
    EXPECT_EQ(doorX(), held);
    tween.Play();
    Step(15);
    EXPECT_EQ(doorX(), 1.0f);
}

TEST_F(TweenTest, KillStopsInPlaceOrJumpsToTheEndAndCompletes) {
    struct Case {
        bool complete;
        float expectedX;
        int expectedCallbacks;
    };
    // After 15 frames a quarter of the way to 2 is done, which is 0.5. A plain kill leaves the
    // door there without a callback, and a completing one puts it at 2 and calls back once.
    for (const Case c : {Case{false, 0.5f, 0}, Case{true, 2.0f, 1}}) {
        SCOPED_TRACE(c.complete ? "completing" : "not completing");
        door.transform().SetPosition(Vectors::zero);
        int completions = 0;
        Tween tween = MoveDoorX(2.0f, 1.0f).OnComplete([&] { ++completions; });
        Step(15);
        tween.Kill(c.complete);
        EXPECT_NEAR(doorX(), c.expectedX, 1e-3f);
        // Checked before the next step, so the callback has to run inside Kill itself.
        EXPECT_EQ(completions, c.expectedCallbacks);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(tween.IsComplete(), c.complete);
        Step(60);
        EXPECT_NEAR(doorX(), c.expectedX, 1e-3f) << "a killed tween moves nothing";
        EXPECT_EQ(completions, c.expectedCallbacks);
    }
}

TEST_F(TweenTest, CompletingADelayedTweenReadsItsStartAndAppliesTheEnd) {
    float value = 3.0f;
    bool completed = false;
    Tween tween = Tweens::To(
                      door, [&] { return value; }, [&](const float v) { value = v; }, 8.0f, 1.0f)
                      .SetDelay(5.0f)
                      .SetLoops(2, LoopType::Incremental)
                      .OnComplete([&] { completed = true; });
    // No frame has run, so the start value 3 has not been read until now. Each incremental loop
    // adds the distance from 3 to 8, and two of them give 3 + 5 + 5 = 13.
    tween.Complete();
    EXPECT_EQ(value, 13.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    GameObject& other = world.activeScene().CreateGameObject("Other");
    float ownedByDoor = 0.0f;
    MoveDoorX(1.0f, 1.0f);
    Tweens::Scale(door.transform(), 2.0f, 1.0f);
    const Tween keyedOnObject = Tweens::To(
        door, [&] { return ownedByDoor; }, [&](const float v) { ownedByDoor = v; }, 1.0f, 1.0f);
    const Tween otherMove = Tweens::MoveX(other.transform(), 1.0f, 1.0f);
    Step(6);
    const float doorXWhenKilled = doorX();

    // The move and the scale are keyed on the transform. The third tween is keyed on the door
    // object itself, so it survives although both belong to the same door.
    EXPECT_EQ(Tweens::Kill(door.transform()), 2);
    EXPECT_FALSE(Tweens::IsTweening(door.transform()));
    EXPECT_TRUE(Tweens::IsTweening(door));
    EXPECT_TRUE(Tweens::IsTweening(other.transform()));
    Step(6);
    EXPECT_EQ(doorX(), doorXWhenKilled);
    EXPECT_TRUE(otherMove.IsActive());
    EXPECT_TRUE(keyedOnObject.IsActive());
    EXPECT_EQ(Tweens::Kill(door.transform()), 0);

    // The two left are the one keyed on the door object and the other object's move. Passing true
    // sends both to their ends.
    EXPECT_EQ(TweenManager::Of(world).KillAll(true), 2);
    EXPECT_EQ(other.transform().position().x, 1.0f);
    EXPECT_EQ(ownedByDoor, 1.0f);
}

TEST_F(TweenTest, DestroyedOwnerEndsItsTweensWithoutTouchingThem) {
    GameObject& lamp = world.activeScene().CreateGameObject("Lamp");
    float brightness = 0.0f;
    int callbacks = 0;
    const Tween glow =
        Tweens::To(
            lamp, [&] { return brightness; }, [&](const float v) { brightness = v; }, 1.0f, 1.0f)
            .OnUpdate([&] { ++callbacks; })
            .OnComplete([&] { ++callbacks; });
    const Tween move = Tweens::Move(lamp.transform(), Vectors::one, 1.0f);  // its memory goes with the lamp
    Step(10);
    Destroy(lamp);
    Step();
    // Read after the step that follows Destroy, so the comparison covers only frames in which the
    // lamp is already gone.
    const float atDestruction = brightness;
    const int callbacksAtDestruction = callbacks;
    Step(60);
    EXPECT_EQ(brightness, atDestruction);
    EXPECT_EQ(callbacks, callbacksAtDestruction);
    for (const Tween& tween : {glow, move}) {
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(tween.IsComplete());
        // The completion is done once a tween has ended for whatever reason, while IsComplete is
        // true only if it reached its end.
        EXPECT_TRUE(tween.completion()->done()) << "so a routine waiting on it goes on";
    }
    EXPECT_EQ(TweenManager::Of(world).activeCount(), 0u);
}

TEST_F(TweenTest, RoutineWaitingForATweenResumesTheFrameAfterItEnds) {
    for (const bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "killed" : "completed");
        Watcher& watcher = door.AddComponent<Watcher>();
        Tween tween = MoveDoorX(1.0f, 0.1f);
        watcher.StartRoutine("Await", watcher.AwaitTween(tween));
        if (kill) {
            Step(3);
            tween.Kill();
        }
        // Stops in the very frame the tween ends. A killed tween is inactive already, so the loop
        // does not run for it, and the frame of the kill counts as the end.
        while (tween.IsActive())
            Step();
        const std::int64_t endFrame = world.time().frameCount();
        EXPECT_EQ(watcher.resumedFrame, -1);
        Step();
        EXPECT_EQ(watcher.resumedFrame, endFrame + 1);
    }
}

TEST_F(TweenTest, LoopsRestartGoBackOrBuildOn) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float atOneAndAQuarter;
        float atEnd;
    };
    // After 75 frames the second loop is a quarter through: restart is at 2.5, yoyo is on its way
    // back at 7.5, and incremental stands at 10 + 2.5.
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, 2.5f, 10.0f},
        {"yoyo", 2, LoopType::Yoyo, 7.5f, 0.0f},
        {"incremental", 2, LoopType::Incremental, 12.5f, 20.0f},
        {"yoyo forever", -1, LoopType::Yoyo, 7.5f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        int completions = 0;
        Tween tween = Tweens::To(
                          door, [&] { return value; }, [&](const float v) { value = v; }, 10.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completions; });
        Step(75);
        EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-3f);
        Step(45);
        // Only the finite cases have ended by frame 120, each with a single completion call for
        // both loops together.
        if (c.loops > 0) {
            EXPECT_EQ(value, c.atEnd);
            EXPECT_EQ(completions, 1);
        } else {
            Step(60 * 10 + 15);  // 12.25 s: on the way out, so completing jumps to the end
            EXPECT_TRUE(tween.IsActive());
            EXPECT_EQ(completions, 0);
            tween.Complete();
            EXPECT_EQ(value, c.atEnd);
        }
        // The lambdas refer to locals of this pass, so no tween may live on into the next one.
        TweenManager::Of(world).KillAll();
    }
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensWhileTweensAdvance) {
    float started = 0.0f;
    float later = 0.0f;
    // Both handles are declared before the callback that captures them by reference. The second is
    // filled in later, but before the first step, which is when the callback runs.
    Tween startedInCallback;
    Tween killedByCallback;
    // The first completes on its first advance (no duration), starts one tween and kills another
    // that comes later in the same pass.
    const Tween instant = MoveDoorX(4.0f, 0.0f).OnComplete([&] {
        startedInCallback = Tweens::To(
            door, [&] { return started; }, [&](const float v) { started = v; }, 1.0f, 1.0f);
        killedByCallback.Kill();
    });
    killedByCallback = Tweens::To(
        door, [&] { return later; }, [&](const float v) { later = v; }, 1.0f, 1.0f);
    Tween selfKilling = Tweens::MoveY(door.transform(), 1.0f, 1.0f);
    // Kills its own tween from inside its update. The value is written before the callback runs,
    // so the door has moved a little by then, and it must stay there afterwards.
    selfKilling.OnUpdate([&selfKilling] { selfKilling.Kill(); });

    Step();
    EXPECT_EQ(doorX(), 4.0f);
    EXPECT_TRUE(instant.IsComplete());
    EXPECT_FALSE(killedByCallback.IsActive());
    EXPECT_EQ(later, 0.0f);
    EXPECT_TRUE(startedInCallback.IsActive());
    EXPECT_EQ(started, 0.0f) << "a tween made during the pass starts in the next frame";
    EXPECT_FALSE(selfKilling.IsActive());
    const float selfKilledY = door.transform().position().y;
    EXPECT_GT(selfKilledY, 0.0f);

    Step();
    EXPECT_GT(started, 0.0f);
    EXPECT_EQ(door.transform().position().y, selfKilledY);
}

TEST_F(TweenTest, HandlesOfEndedTweensAreInert) {
    Tween tween = MoveDoorX(1.0f, 0.1f);
    Step(6);
    ASSERT_TRUE(tween.IsComplete());
    // On an ended tween the setters, Play and Kill do nothing but still return the handle, so
    // chains stay valid. Neither the state nor the duration changes.
    tween.SetDelay(1.0f).SetLoops(3).Play().Kill();
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(tween.Duration(), 0.1f);

    // A handle that never had a tween accepts the same calls, reports itself inactive and has no
    // completion to wait for.
    Tween none;
    none.SetEase(Ease::InBack).Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.completion(), nullptr);
}

}  // namespace
}  // namespace compline
