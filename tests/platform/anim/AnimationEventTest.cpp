/*
 * Checks when an Animation delivers a clip's events to the behaviours on its object: in which
 * frame, in what order, how often and to whom. Marked puts events on a ramp clip, a Listener on
 * the same object records each message it gets, and stepping the world drives playback. The
 * expected lists rest on one rule: a frame covers the clip time after the point it starts from, up
 * to and including the point it reaches, while a freshly started clip also fires the events at its
 * start time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/anim/Animation.h"
#include "platform/core/World.h"
#include "tests/platform/anim/AnimTestSupport.h"

namespace compline {
namespace {
using namespace testing_anim;
using ::testing::ElementsAre;
using Names = std::vector<std::string>;

constexpr float kDelta = static_cast<float>(kFrame);

AnimationClip Marked(const float length, const WrapMode mode, const std::vector<ClipEvent>& events) {
    AnimationClip clip = Ramp(length, mode);
    for (const ClipEvent& event : events)
        clip.AddEvent(event);
    return clip;
}

// A figure playing one clip, with a listener for the clip's events.
struct EventRig {
    // The names are copied out before the clip is moved into the component. Listen follows AddClip
    // because the state it watches is looked up by the name given there, and precedes Play so that
    // the handlers are in place before any event can come.
    explicit EventRig(AnimationClip clip) {
        std::vector<std::string> names;
        for (const ClipEvent& event : clip.events())
            names.push_back(event.functionName);
        animation.AddClip(std::move(clip), "clip");
        listener.Listen(names, &animation["clip"]);
        animation.Play("clip");
    }

    // Must stay the first member: the references below are initialised in declaration order, each
    // from a member above it, and the constructor body uses them.
    World world;
    GameObject& figure = world.activeScene().CreateGameObject("Figure");
    Animation& animation = figure.AddComponent<Animation>();
    Listener& listener = figure.AddComponent<Listener>();
};

TEST(AnimationEvents, FireOncePerPassInTheFrameThatReachesTheirTime) {
    EventRig rig(Marked(1.0f, WrapMode::Loop, {{0.0f, "Begin", {}}, {0.5f, "Mid", {}}, {1.0f, "End", {}}}));
    // 155 frames are about 2.58 s, so two full passes give three events each and the third has
    // reached Mid at 2.5 s but not End at 3 s.
    Step(rig.world, 155);  // past the middle of the third pass
    EXPECT_EQ(rig.listener.Names(), (Names{"Begin", "Mid", "End", "Begin", "Mid", "End", "Begin", "Mid"}));
    const std::map<std::string, float> times{{"Begin", 0.0f}, {"Mid", 0.5f}, {"End", 1.0f}};
    for (const Listener::Call& call : rig.listener.calls) {
        SCOPED_TRACE(call.name);
        // The clip's time at the end of the frame that fired it is at most one frame past the event.
        const float past = Math::Repeat(call.stateTime - times.at(call.name) + 0.5f, 1.0f) - 0.5f;
        // The shift by 0.5 around Repeat brings the difference into -0.5 to 0.5, so a wrap doesn't
        // distort it: End at 1.0 seen at state time 0.01 gives 0.01, not -0.99.
        EXPECT_GE(past, -1e-5f);
        EXPECT_LE(past, kDelta + 1e-5f);
    }
}

TEST(AnimationEvents, AFrameThatJumpsFiresEveryEventItPassesInOrder) {
    struct Case {
        const char* name;
        WrapMode mode;
        float speed;
        // Clip time in seconds, not normalized.
        float from;
        // World time of the one step; multiplied by the speed it gives the clip time covered.
        double seconds;
        Names fired;
    };
    // A 0.5 s clip with Begin at 0, A at 0.1, B at 0.4 and End at 0.5.
    const Case cases[] = {
        {"within a pass", WrapMode::Loop, 1.0f, 0.05f, 0.3, {"A"}},
        {"across a wrap: end of the pass, then start",
         WrapMode::Loop,
         1.0f,
         0.3f,
         0.3,
         {"B", "End", "Begin", "A"}},
        {"over more than a pass", WrapMode::Loop, 3.0f, 0.05f, 0.3, {"A", "B", "End", "Begin", "A", "B"}},
        {"backwards across a wrap", WrapMode::Loop, -1.0f, 0.15f, 0.3, {"A", "Begin", "End", "B"}},
        {"past the end of a clip that plays once", WrapMode::Once, 1.0f, 0.3f, 0.3, {"B", "End"}},
        {"past the start, backwards", WrapMode::Once, -1.0f, 0.3f, 0.3, {"A", "Begin"}},
        {"into a clamped end", WrapMode::ClampForever, 2.0f, 0.3f, 0.3, {"B", "End"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventRig rig(
            Marked(0.5f, c.mode, {{0.0f, "Begin", {}}, {0.1f, "A", {}}, {0.4f, "B", {}}, {0.5f, "End", {}}}));
        Step(rig.world);
        // The first frame has fired Begin as the start event; dropping it leaves just what the
        // long step fires.
        rig.listener.calls.clear();
        AnimationState& state = rig.animation["clip"];
        state.time = c.from;
        state.speed = c.speed;
        // With speed 3 from 0.05, 0.3 s covers 0.9 s of clip time and ends at 0.95 unwrapped: A at
        // 0.1, B at 0.4, End and Begin at 0.5, A at 0.6, B at 0.9. Backwards from 0.15 it ends at
        // -0.15, which is 0.35 after the wrap, so Begin comes before End.
        rig.world.Step(c.seconds);
        EXPECT_EQ(rig.listener.Names(), c.fired);
    }
}

TEST(AnimationEvents, AStartedClipFiresTheEventsAtItsStartTime) {
    struct Case {
        const char* name;
        WrapMode mode;
        float speed;
        float normalizedStart;
        int frames;
        Names fired;
    };
    // A 0.5 s clip with Begin at 0, A at 0.1, B at 0.4 and End at 0.5.
    const Case cases[] = {
        {"a clamped clip, forwards; its end fires once",
         WrapMode::ClampForever,
         1.0f,
         0.0f,
         120,
         {"Begin", "A", "B", "End"}},
        {"a loop from its end, backwards", WrapMode::Loop, -1.0f, 1.0f, 20, {"End", "B"}},
        {"a loop from the time of an event", WrapMode::Loop, 1.0f, 0.2f, 20, {"A", "B"}},
        {"a loop across its first wrap", WrapMode::Loop, 1.0f, 0.5f, 20, {"B", "End", "Begin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& figure = world.activeScene().CreateGameObject("Figure");
        Animation& animation = figure.AddComponent<Animation>();
        animation.AddClip(
            Marked(0.5f, c.mode, {{0.0f, "Begin", {}}, {0.1f, "A", {}}, {0.4f, "B", {}}, {0.5f, "End", {}}}),
            "clip");
        Listener& listener = figure.AddComponent<Listener>();
        listener.Listen({"Begin", "A", "B", "End"});
        AnimationState& state = animation["clip"];
        state.speed = c.speed;
        // Set before Play, which goes on from the state's time. A start of 0.5 means 0.25 s; 20
        // frames add 0.333 s and wrap to 0.083, just short of A at 0.1.
        state.SetNormalizedTime(c.normalizedStart);
        animation.Play("clip");
        Step(world, c.frames);
        EXPECT_EQ(listener.Names(), c.fired);
        EXPECT_TRUE(animation.IsPlaying("clip"));
    }
}

TEST(AnimationEvents, ASpeedChangeNeitherRepeatsNorSkipsAnEvent) {
    EventRig rig(Marked(1.0f, WrapMode::Loop, {{0.25f, "Q1", {}}, {0.5f, "Half", {}}, {0.75f, "Q3", {}}}));
    AnimationState& state = rig.animation["clip"];
    Step(rig.world);
    // Puts the running clip right on Q1, which must not fire, since the next frame covers only the
    // time after it. The times and steps from here on are binary fractions, so the landings on
    // Half and Q3 are exact.
    state.time = 0.25f;
    rig.world.Step(0.25);  // lands on Half exactly
    EXPECT_EQ(rig.listener.Names(), Names{"Half"});

    state.speed = 2.0f;
    rig.world.Step(0.125);  // from Half on, faster: lands on Q3
    EXPECT_EQ(rig.listener.Names(), (Names{"Half", "Q3"}));

    state.speed = -1.0f;
    rig.world.Step(0.125);  // turns back from Q3
    EXPECT_EQ(rig.listener.Names(), (Names{"Half", "Q3"}));

    state.speed = -3.0f;
    // 0.625 minus 0.75 is -0.125, which wraps to 0.875 and so stops short of Q3.
    rig.world.Step(0.25);  // back over Half and Q1 in one frame
    EXPECT_EQ(rig.listener.Names(), (Names{"Half", "Q3", "Half", "Q1"}));
}

TEST(AnimationEvents, EveryBehaviourOfTheObjectHearsAnEventAndAnUnknownOneIsLoggedOnce) {
    LogCapture log;
    World world;
    GameObject& figure = world.activeScene().CreateGameObject("Figure");
    Animation& animation = figure.AddComponent<Animation>();
    animation.AddClip(Marked(0.5f, WrapMode::Loop, {{0.1f, "Step", MessageArgument(7)}, {0.2f, "Stomp", {}}}),
                      "walk");
    Listener& first = figure.AddComponent<Listener>();
    Listener& second = figure.AddComponent<Listener>();
    first.Listen({"Step"});
    second.Listen({"Step"});
    Listener& bystander = world.activeScene().CreateGameObject("Bystander").AddComponent<Listener>();
    // Handles both names but sits on another object, so it must neither hear the events nor keep
    // Stomp from being logged as unknown.
    bystander.Listen({"Step", "Stomp"});
    animation.Play("walk");

    Step(world, 90);  // three passes
    // An assertion that ends the test on failure, because calls[0] is read below.
    ASSERT_EQ(first.calls.size(), 3u);
    EXPECT_EQ(second.calls.size(), 3u);
    EXPECT_EQ(std::get<int>(first.calls[0].argument), 7);
    EXPECT_TRUE(bystander.calls.empty());
    EXPECT_EQ(log.CountContaining("'Stomp'"), 1);
}

TEST(AnimationEvents, AHandlerMayChangeWhatPlays) {
    World world;
    GameObject& figure = world.activeScene().CreateGameObject("Figure");
    Animation& animation = figure.AddComponent<Animation>();
    // Recover comes while the attack fades out.
    AnimationClip attack = Marked(0.25f, WrapMode::Once, {{0.1f, "Hit", {}}, {0.15f, "Recover", {}}});
    animation.AddClip(std::move(attack), "attack");
    animation.AddClip(Hold({9, 0, 0}), "idle");
    Listener& listener = figure.AddComponent<Listener>();
    // Starts a fade from inside event delivery. Hit comes at about 0.1 s and the fade lasts 0.1 s,
    // so the attack is still fading when it reaches Recover at 0.15 s and must still fire it.
    listener.RegisterMessage("Hit", std::function<void()>([&] { animation.CrossFade("idle", 0.1f); }));
    listener.Listen({"Recover"});
    animation.Play("attack");
    Step(world, 30);
    EXPECT_THAT(listener.Names(), ElementsAre("Recover"));
    EXPECT_TRUE(animation.IsPlaying("idle"));
    EXPECT_FALSE(animation.IsPlaying("attack"));
    EXPECT_FLOAT_EQ(figure.transform().localPosition().x, 9.0f);
}

}  // namespace
}  // namespace compline
