/*
 * Checks how an Animation advances, blends, queues and ends clips, and how the result reaches the
 * transforms. Most tests step a world by whole frames and read back the object's x: Ramp clips
 * turn it into the sampled time, Hold clips into a measure of the blend weights. Frame counts are
 * mostly chosen to stop a frame short of or past a boundary, so float rounding at the boundary
 * doesn't decide the outcome. Tests that loop over cases build a new world for each, so no state
 * carries over.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/core/World.h"
#include "tests/platform/anim/AnimTestSupport.h"

namespace compline {
namespace {
using namespace testing_anim;

constexpr float kDelta = static_cast<float>(kFrame);

class AnimationPlayback : public ::testing::Test {
protected:
    // Declared before the references, which are initialised from it in this order.
    World world;
    GameObject& figure = world.activeScene().CreateGameObject("Figure");
    Animation& animation = figure.AddComponent<Animation>();

    float x() const { return figure.transform().localPosition().x; }
};

TEST_F(AnimationPlayback, CrossFadeMovesTheWeightsOverTheFadeTimeThenStopsTheFadedClip) {
    animation.AddClip(Hold({1, 0, 0}), "walk");
    animation.AddClip(Hold({3, 0, 0}), "run");
    animation.Play("walk");
    Step(world, 5);
    EXPECT_FLOAT_EQ(x(), 1.0f);

    animation.CrossFade("run", 0.3f);
    // 0.3 s is 18 frames, so after 9 both weights are 0.5 and x is 0.5 * 1 + 0.5 * 3 = 2.
    Step(world, 9);  // half of the fade
    EXPECT_NEAR(animation["walk"].weight, 0.5f, 1e-3f);
    EXPECT_NEAR(animation["run"].weight, 0.5f, 1e-3f);
    EXPECT_NEAR(x(), 2.0f, 2e-3f);
    EXPECT_TRUE(animation.IsPlaying("walk"));

    // Frame 19 of an 18-frame fade, one to spare for rounding.
    Step(world, 10);  // past the end of the fade
    EXPECT_FALSE(animation.IsPlaying("walk"));
    EXPECT_TRUE(animation.IsPlaying("run"));
    EXPECT_FLOAT_EQ(animation["run"].weight, 1.0f);
    EXPECT_FLOAT_EQ(x(), 3.0f);
}

TEST_F(AnimationPlayback, AQueuedClipStartsWhenTheOneBeforeEnds) {
    struct Case {
        const char* name;
        WrapMode first;
        // Frames the first clip plays before the other is queued; the steps below subtract them,
        // so the checks fall at the same clip time in each case.
        int framesBeforeQueueing;
    };
    // Each first clip lasts 0.5 s; the looping one is queued after within its pass.
    const Case cases[] = {{"after a clip that plays once", WrapMode::Once, 0},
                          {"after the current pass of a loop", WrapMode::Loop, 10},
                          {"after a clamped clip reaches its end", WrapMode::ClampForever, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's world, as figure and animation below hide theirs, so each case
        // starts fresh.
        World world;
        GameObject& figure = world.activeScene().CreateGameObject("Figure");
        Animation& animation = figure.AddComponent<Animation>();
        animation.AddClip(Ramp(0.5f, c.first), "first");
        animation.AddClip(Ramp(1.0f, WrapMode::Once, 10.0f), "next");
        animation.Play("first");
        Step(world, c.framesBeforeQueueing);
        animation.PlayQueued("next");
        EXPECT_FALSE(animation.IsPlaying("next"));

        Step(world, 29 - c.framesBeforeQueueing);  // 0.483 s into the first clip
        EXPECT_TRUE(animation.IsPlaying("first"));
        EXPECT_FALSE(animation.IsPlaying("next"));

        Step(world, 2);  // 0.517 s: the next clip has played for the rest of the frame that ended the first
        // Holds for the looping and clamped clips too, which would play on by themselves: a
        // waiting clip is what ends them.
        EXPECT_FALSE(animation.IsPlaying("first"));
        EXPECT_TRUE(animation.IsPlaying("next"));
        // The time left over from the first clip isn't lost: 31 frames are 0.517 s, so the next
        // clip stands at 0.017 s, and its offset of 10 shows in x that the pose is its own.
        EXPECT_NEAR(animation["next"].time, 31 * kDelta - 0.5f, 1e-4f);
        EXPECT_NEAR(figure.transform().localPosition().x, 10.0f + 31 * kDelta - 0.5f, 1e-4f);
    }
}

TEST_F(AnimationPlayback, QueuedClipsPlayInTurnAndPlayEmptiesTheQueue) {
    animation.AddClip(Ramp(0.25f, WrapMode::Once), "a");
    animation.AddClip(Ramp(0.25f, WrapMode::Once), "b");
    animation.AddClip(Ramp(0.25f, WrapMode::Once), "c");
    animation.PlayQueued("a");  // nothing plays: at once
    animation.PlayQueued("b");
    animation.PlayQueued("c");
    EXPECT_TRUE(animation.IsPlaying("a"));
    // 20 frames are 0.333 s: a ended at 0.25 s and b runs until 0.5 s. The 15 frames after that
    // reach 0.583 s, inside c.
    Step(world, 20);
    EXPECT_TRUE(animation.IsPlaying("b"));
    Step(world, 15);
    EXPECT_TRUE(animation.IsPlaying("c"));

    animation.Play("a");
    animation.PlayQueued("b");
    animation.Play("c");
    // 0.333 s outlasts c's 0.25 s, but b, had it stayed in the queue, would still be playing now.
    Step(world, 20);
    EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimationPlayback, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        WrapMode mode;
        bool playing;       // after 1.25 lengths
        float time;         // of the state
        float sampledTime;  // that the pose shows
    };
    const Case cases[] = {
        {WrapMode::Once, false, 0.0f, 1.0f},  // stops, rewound, with its last pose left in place
        {WrapMode::Loop, true, 0.25f, 0.25f},
        {WrapMode::ClampForever, true, 1.0f, 1.0f},  // holds the last frame and plays on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.mode));
        World world;
        GameObject& figure = world.activeScene().CreateGameObject("Figure");
        Animation& animation = figure.AddComponent<Animation>();
        animation.AddClip(Ramp(1.0f, c.mode), "clip");
        animation.Play("clip");
        // Five steps of 0.25 s make 1.25 lengths. Quarters are exact in binary, so the fourth step
        // lands right on the end and the fifth goes beyond it.
        world.Step(0.25);
        for (int i = 0; i < 4; ++i)
            world.Step(0.25);
        EXPECT_EQ(animation.IsPlaying("clip"), c.playing);
        // Time and pose are checked apart because they differ for a clip that plays once: its
        // state is rewound to 0 while x stays at 1.
        EXPECT_NEAR(animation["clip"].time, c.time, 1e-5f);
        EXPECT_NEAR(figure.transform().localPosition().x, c.sampledTime, 1e-5f);
    }
}

TEST_F(AnimationPlayback, NegativeSpeedPlaysFromTheEndBackToTheStart) {
    animation.AddClip(Ramp(0.5f, WrapMode::Once), "open");
    AnimationState& open = animation["open"];
    // Moved to the end before Play, which keeps the state's time; from 0 a backward clip would
    // have nothing left to play.
    open.SetNormalizedTime(1.0f);
    open.speed = -1.0f;
    animation.Play("open");
    Step(world);
    EXPECT_NEAR(x(), 0.5f - kDelta, 1e-5f);
    EXPECT_NEAR(open.normalizedTime(), (0.5f - kDelta) / 0.5f, 1e-5f);
    // 29 frames in all leave one frame, about 0.017 s, before the start; the two after that go
    // past it.
    Step(world, 28);
    EXPECT_TRUE(animation.IsPlaying("open"));
    Step(world, 2);
    EXPECT_FALSE(animation.IsPlaying("open"));
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(AnimationPlayback, TimeScaleZeroFreezesThePose) {
    animation.AddClip(Ramp(1.0f, WrapMode::Loop), "walk");
    animation.AddClip(Hold({5, 0, 0}), "run");
    animation.Play("walk");
    Step(world, 10);
    animation.CrossFade("run", 0.2f);
    // 3 of the fade's 12 frames, so the freeze catches both weights partway.
    Step(world, 3);
    const Vector3 pose = figure.transform().localPosition();
    const float time = animation["walk"].time;
    const float weight = animation["run"].weight;
    // Comparing the pose alone would miss a write of the same value; the change count doesn't.
    const std::uint64_t changes = figure.transform().changeCount();

    world.time().SetTimeScale(0.0f);
    // Longer than the rest of the fade, so any time leaking through would show in the weight.
    Step(world, 30);
    EXPECT_EQ(figure.transform().localPosition(), pose);
    EXPECT_EQ(animation["walk"].time, time);
    EXPECT_EQ(animation["run"].weight, weight);
    EXPECT_EQ(figure.transform().changeCount(), changes);  // nothing is rewritten either

    world.time().SetTimeScale(1.0f);
    Step(world);
    EXPECT_GT(animation["walk"].time, time);
}

TEST_F(AnimationPlayback, StopEndsEveryClipAndTheQueueAndLeavesThePose) {
    animation.AddClip(Ramp(1.0f, WrapMode::Loop), "walk");
    animation.AddClip(Ramp(1.0f, WrapMode::Loop), "idle");
    animation.Play("walk");
    animation.PlayQueued("idle");
    // 0.2 s into the looping walk, with idle still waiting for the pass to end.
    Step(world, 12);
    const float pose = x();
    animation.Stop();
    EXPECT_FALSE(animation.isPlaying());
    // Stop rewinds the state but doesn't apply time 0 to the transform, so x below keeps its
    // value.
    EXPECT_EQ(animation["walk"].time, 0.0f);
    // Two seconds, well past the end of the pass at which idle would have started.
    Step(world, 120);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(x(), pose);
}

TEST_F(AnimationPlayback, SpeedScalesPlaybackAndPlayGoesOnFromWhereAClipIs) {
    animation.AddClip(Ramp(2.0f, WrapMode::Once), "walk");
    animation["walk"].speed = 1.5f;
    animation.Play("walk");
    Step(world, 20);
    EXPECT_NEAR(animation["walk"].time, 20 * kDelta * 1.5f, 1e-4f);
    // Playing a clip that already plays must not restart it: the time stays at 20 frames * 1.5,
    // about 0.5 s.
    animation.Play("walk");
    EXPECT_NEAR(animation["walk"].time, 20 * kDelta * 1.5f, 1e-4f);
    // The length is in clip time and isn't divided by the speed.
    EXPECT_FLOAT_EQ(animation["walk"].length(), 2.0f);
}

// Reads its object's x in Update and in LateUpdate.
class PoseReader final : public Behaviour {
public:
    void Update() override { inUpdate = transform().localPosition().x; }
    void LateUpdate() override { inLateUpdate = transform().localPosition().x; }
    // Both fields start at -1, which the ramp never gives, so a callback that didn't run fails the
    // test.
    float inUpdate = -1.0f;
    float inLateUpdate = -1.0f;
};

TEST_F(AnimationPlayback, TheHierarchyIsPosedAfterUpdateAndBeforeLateUpdate) {
    animation.AddClip(Ramp(1.0f, WrapMode::Loop), "walk");
    const PoseReader& reader = figure.AddComponent<PoseReader>();
    animation.Play("walk");
    Step(world, 3);
    // In the third frame Update still sees the pose of the second, and LateUpdate sees the new
    // one. Code that adjusts the animated pose thus belongs in LateUpdate.
    EXPECT_NEAR(reader.inUpdate, 2 * kDelta, 1e-5f);
    EXPECT_NEAR(reader.inLateUpdate, 3 * kDelta, 1e-5f);
}

TEST(AnimationChannels, AClipMovesOnlyTheChannelsItKeysOnThePathsItNames) {
    World world;
    GameObject& figure = world.activeScene().CreateGameObject("Figure");
    GameObject& spine = world.activeScene().CreateGameObject("Spine", &figure.transform());
    GameObject& head = world.activeScene().CreateGameObject("Head", &spine.transform());
    // This position and the scale below are on channels the clip has no curve for, so both must
    // come through unchanged.
    head.transform().SetLocalPosition({0, 1.6f, 0});
    figure.transform().SetLocalScale({2, 2, 2});

    AnimationClip nod("nod");
    // Paths start below the object that has the Animation; the empty path in the next curve is
    // that object itself.
    nod.SetCurve("Spine/Head", ClipChannel::Rotation,
                 Vector3Curve::FromKeys({{0.0f, {0, 0, 0}}, {1.0f, {40, 0, 0}}}));
    nod.SetCurve("", ClipChannel::Position, Vector3Curve::FromKeys({{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 2}}}));
    Animation& animation = figure.AddComponent<Animation>();
    animation.AddClip(std::move(nod), "nod");
    animation.Play("nod");
    world.Step(0.25);
    world.Step(0.25);

    // Two steps of 0.25 s reach the middle of both curves: 20 of 40 degrees, and z at 1 of 2.
    EXPECT_LT(Math::Angle(head.transform().localRotation(), Math::Euler(20, 0, 0)), 1e-2f);
    EXPECT_EQ(head.transform().localPosition(), Vector3(0, 1.6f, 0));
    EXPECT_EQ(figure.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(figure.transform().localPosition().z, 1.0f, 1e-5f);
    // Spine is just a step on the path to Head and has no curve, so it isn't posed.
    EXPECT_EQ(spine.transform().localRotation(), Math::Identity());
}

TEST(AnimationChannels, AClipFadingInMixesWithThePoseTheTransformHas) {
    World world;
    GameObject& figure = world.activeScene().CreateGameObject("Figure");
    figure.transform().SetLocalPosition({4, 0, 0});
    Animation& animation = figure.AddComponent<Animation>();
    animation.AddClip(Hold({0, 0, 0}), "sit");
    animation.CrossFade("sit", 0.5f);
    Step(world);
    const float first = figure.transform().localPosition().x;
    // One of 30 fade frames gives the clip a weight of 1/30, so x is about 4 * 29/30 = 3.87.
    EXPECT_GT(first, 3.5f);
    EXPECT_LT(first, 4.0f);
    Step(world, 14);  // half of the fade: halfway from the pose the object had
    // The mix is with the pose from before the fade, not with the last frame's result; mixing
    // again each frame would compound the weights and bring x far below 2 by now.
    EXPECT_NEAR(figure.transform().localPosition().x, 2.0f, 1e-3f);
    Step(world, 16);
    EXPECT_FLOAT_EQ(figure.transform().localPosition().x, 0.0f);
}

TEST(AnimationDefaultClip, PlaysWhenEnabledUnlessTurnedOff) {
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "playAutomatically" : "not automatically");
        World world;
        GameObject& figure = world.activeScene().CreateGameObject("Figure");
        // Kept inactive while the clip is set up, so that activating it later is what starts the
        // default clip.
        figure.SetActive(false);
        Animation& animation = figure.AddComponent<Animation>();
        animation.AddClip(Ramp(1.0f, WrapMode::Loop), "idle");
        animation.clip = "idle";
        animation.playAutomatically = automatic;
        Step(world);
        EXPECT_FALSE(animation.isPlaying());

        figure.SetActive(true);
        // Checked with no step in between: activation itself starts the clip.
        EXPECT_EQ(animation.IsPlaying("idle"), automatic);
        // Without a name Play takes the default clip, and it returns true even if that clip is
        // already playing.
        EXPECT_EQ(animation.Play(), true);
        EXPECT_TRUE(animation.IsPlaying("idle"));
    }
}

TEST(AnimationDefaultClip, AnAnimationBuiltInCodeStartsItsDefaultClipBeforeItsFirstFrame) {
    World world;
    GameObject& figure = world.activeScene().CreateGameObject("Figure");
    // The object is active already, so the component is added before it has a clip to start; the
    // default clip has to be picked up in the first step.
    Animation& animation = figure.AddComponent<Animation>();
    animation.AddClip(Ramp(1.0f, WrapMode::Loop), "idle");
    animation.clip = "idle";
    Step(world);
    EXPECT_TRUE(animation.IsPlaying("idle"));
    // One full frame of movement shows that the clip started before the frame was sampled, not at
    // its end.
    EXPECT_NEAR(figure.transform().localPosition().x, kDelta, 1e-5f);
}

TEST(AnimationNames, UnknownClipsAreRefusedAndLoggedOnce) {
    // Created before the world so that it catches what is logged from the start and outlives the
    // world.
    LogCapture log;
    World world;
    GameObject& figure = world.activeScene().CreateGameObject("Figure");
    Animation& animation = figure.AddComponent<Animation>();
    animation.AddClip(Ramp(1.0f, WrapMode::Loop), "walk");
    EXPECT_FALSE(animation.Play("wlak"));
    EXPECT_FALSE(animation.CrossFade("wlak"));
    // Indexing by an unknown name still gives a state that can be written to, but adds no clip, as
    // the null FindState and the count of 1 show.
    animation["wlak"].speed = 3.0f;  // a stand-in that plays nothing
    EXPECT_EQ(animation.FindState("wlak"), nullptr);
    EXPECT_EQ(animation.GetClipCount(), 1);
    // One line for all the lookups above, so a misspelt name used each frame doesn't flood the
    // log.
    EXPECT_EQ(log.CountContaining("no clip named 'wlak'"), 1);
}

}  // namespace
}  // namespace compline
