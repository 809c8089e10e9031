/*
 * Drives the input system with hand-made SDL events, axis feeds and timelines, steps a world, and
 * reads back fingers, keys, axes and pause notices. Events handed over between frames are read
 * after the next step, so the tests send first, step, then check; pause notices are the exception
 * and arrive at once. Timeline moments are in seconds and frames last 1/60 s, so an event at t is
 * expected in frame 60 t. Watch notes the frames in which things happen, which lets a recorded run
 * be compared with its replay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/InputTimeline.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/platform/input/InputTestSupport.h"

namespace compline {
namespace {
using namespace testing_input;

constexpr double kFrame = 1.0 / 60.0;

// Remembers every application pause notice, with its frame.
class PauseListener final : public Behaviour {
public:
    // Keeps repeats as well, so the number of notices shows whether one was sent twice.
    void OnApplicationPause(const bool paused) override { notices.emplace_back(time().frameCount(), paused); }
    std::vector<std::pair<std::int64_t, bool>> notices;
};

class InputSystemTest : public ::testing::Test {
protected:
    // The screen size turns finger fractions into pixels: (0.5, 0.25) becomes (640, 180).
    InputSystemTest() : input_(InputSystem::Install(world_)) { input_.SetScreen({1280.0f, 720.0f}); }

    void Step() { world_.Step(kFrame); }
    // Null when no such finger is on the screen in this frame.
    const Touch* Finger(const int id) const { return input_.FindTouch(id); }

    // Must stay declared before input_, which is a reference got by installing the system into
    // this world.
    World world_;
    InputSystem& input_;
};

TEST_F(InputSystemTest, TheMouseIsFingerZeroAndTouchesAreFingersOfTheirOwn) {
    SdlInput::HandleEvent(input_, MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    SdlInput::HandleEvent(input_, FingerEvent(SDL_FINGERDOWN, 42, 0.5f, 0.25f));
    // SDL's echoes of the finger as a mouse, and of the mouse as a finger, are not fingers
    SdlInput::HandleEvent(input_,
                          MouseButton(SDL_MOUSEBUTTONDOWN, 640, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    SdlInput::HandleEvent(input_, FingerEvent(SDL_FINGERDOWN, 9, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
    Step();
    // An assertion that stops the test, because the second touch is read by its index below.
    ASSERT_EQ(input_.touches().size(), 2u);
    ASSERT_NE(Finger(InputSystem::kMouseFinger), nullptr);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(0)->position, Vector2(100, 50));
    const Touch& touch = input_.touches()[1];
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, Vector2(640, 180)) << "fractions of the screen become pixels";

    SdlInput::HandleEvent(input_, MouseMotion(130, 70, 30, 20));
    Step();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
    // The mouse went from (100, 50) to (130, 70), which agrees with the relative motion in the
    // event.
    EXPECT_EQ(Finger(0)->delta, Vector2(30, 20));
    EXPECT_EQ(input_.touches()[1].phase, TouchPhase::Stationary);

    SdlInput::HandleEvent(input_, MouseButton(SDL_MOUSEBUTTONUP, 130, 70));
    Step();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    // An ended finger stays in the list for exactly one frame, so it takes a second step to see it
    // go.
    Step();
    EXPECT_EQ(Finger(0), nullptr) << "an ended finger is gone the frame after";
    EXPECT_EQ(input_.touches().size(), 1u);
}

// Both events arrive before one step. The lift is held back a frame, so code that looks once per
// frame still sees Began and then Ended.
TEST_F(InputSystemTest, AFingerThatLandsAndLiftsInOneFrameIsSeenLandingFirst) {
    SdlInput::HandleEvent(input_, FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    SdlInput::HandleEvent(input_, FingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f));
    Step();
    ASSERT_EQ(input_.touches().size(), 1u);
    EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(input_.touches().size(), 1u);
    EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Ended);
}

TEST_F(InputSystemTest, KeysAreNamedAndThePhonesBackKeyIsEscape) {
    SdlInput::HandleEvent(input_, Key(SDL_KEYDOWN, SDLK_AC_BACK));
    SdlInput::HandleEvent(input_, Key(SDL_KEYDOWN, SDLK_w));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(world_, "escape"));
    EXPECT_TRUE(Input::GetKeyDown(world_, "W")) << "names are not case-sensitive";
    // With no new event the key is no longer newly down, but it still counts as held until its
    // release arrives.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(world_, "escape"));
    EXPECT_TRUE(Input::GetKey(world_, "escape"));
    SdlInput::HandleEvent(input_, Key(SDL_KEYUP, SDLK_AC_BACK));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(world_, "escape"));
    EXPECT_FALSE(Input::GetKey(world_, "escape"));
    // W was never released, so letting go of the back key must leave it held.
    EXPECT_TRUE(Input::GetKey(world_, "w"));
}

// For each axis the source furthest from zero wins, whatever its sign, and the result is kept
// within -1 to 1. With the left key down and a feed of (0.5, 0.25), horizontal is -1 from the key,
// while vertical is 0.25 because no key competes there. Stick values change sign on the vertical
// axis, since SDL counts down as positive.
TEST_F(InputSystemTest, TheAxesTakeTheStrongestOfKeysStickAndFeeds) {
    struct Case {
        const char* name;
        std::vector<SDL_Keycode> keys;
        Vector2 leftStick;  // SDL's orientation: +y down
        Vector2 feed;
        Vector2 expected;
    };
    const Case cases[] = {
        {"keys alone", {SDLK_d, SDLK_UP}, {0, 0}, {0, 0}, {1, 1}},
        {"opposite keys cancel", {SDLK_a, SDLK_d}, {0, 0}, {0, 0}, {0, 0}},
        {"a feed alone", {}, {0, 0}, {0.3f, -0.6f}, {0.3f, -0.6f}},
        {"keys beat a weaker feed", {SDLK_LEFT}, {0, 0}, {0.5f, 0.25f}, {-1, 0.25f}},
        {"the stick's dead zone", {}, {0.15f, 0.1f}, {0, 0}, {0, 0}},
        {"a full stick beats a feed, up is positive", {}, {0, -1}, {0, -0.5f}, {0, 1}},
        {"a feed past the end is clamped", {}, {0, 0}, {1.7f, -3}, {1, -1}},
    };
    for (const Case& c : cases) {
        // Each case gets a world of its own, as keys and sticks stay as they were last reported
        // and would leak into the next case.
        World world;
        InputSystem& input = InputSystem::Install(world);
        for (const SDL_Keycode key : c.keys)
            SdlInput::HandleEvent(input, Key(SDL_KEYDOWN, key));
        SdlInput::HandleEvent(input, StickAxis(SDL_CONTROLLER_AXIS_LEFTX, c.leftStick.x));
        SdlInput::HandleEvent(input, StickAxis(SDL_CONTROLLER_AXIS_LEFTY, c.leftStick.y));
        // A feed is known by the number returned here; its values hold until they are set again or
        // the feed is removed.
        const int feed = input.AddAxisFeed();
        input.SetAxisFeed(feed, "Horizontal", c.feed.x);
        input.SetAxisFeed(feed, "Vertical", c.feed.y);
        world.Step(kFrame);
        // The tolerance leaves room for the stick's trip through a 16-bit integer.
        EXPECT_NEAR(Input::GetAxis(world, "Horizontal"), c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(Input::GetAxis(world, "Vertical"), c.expected.y, 1e-4f) << c.name;
        input.RemoveAxisFeed(feed);
        // Only where the feed was the sole source must the axis fall to zero, and it does so
        // without another step. Held keys or a pushed stick would still move it.
        if (c.keys.empty() && c.leftStick == Vector2(0.0f)) {
            EXPECT_EQ(Input::GetAxis(world, "Horizontal"), 0.0f) << c.name << ": a removed feed stops";
        }
    }
}

TEST_F(InputSystemTest, TheLookFollowsTheMouseWithTheRightButtonAndTheRightStick) {
    SdlInput::HandleEvent(input_, MouseMotion(10, 10, 5, 5));  // no button: no look
    SdlInput::HandleEvent(input_, MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    // Only motion made while the button is down counts: the look is (12, -4), not (17, 1) with the
    // earlier motion added.
    SdlInput::HandleEvent(input_, MouseMotion(22, 6, 12, -4));
    Step();
    EXPECT_EQ(Input::lookDelta(world_), Vector2(12, -4));
    EXPECT_TRUE(input_.touches().empty()) << "the right button is no finger";
    SdlInput::HandleEvent(input_, MouseButton(SDL_MOUSEBUTTONUP, 22, 6, SDL_BUTTON_RIGHT));
    SdlInput::HandleEvent(input_, StickAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f));
    Step();
    // The stick's speed is left open, with only a lower bound. The zero for y also shows that the
    // mouse's -4 from the frame before does not linger.
    EXPECT_GT(Input::lookDelta(world_).x, 5.0f);
    EXPECT_EQ(Input::lookDelta(world_).y, 0.0f);
}

TEST_F(InputSystemTest, BackgroundAndFocusNoticesReachTheBehavioursOnce) {
    PauseListener& listener = world_.activeScene().CreateGameObject("listener").AddComponent<PauseListener>();
    SdlInput::HandleEvent(input_, FingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    Step();
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SdlInput::HandleEvent(input_, background);
    SdlInput::HandleEvent(input_, focusLost);
    // Going to the background and losing focus both mean a pause, so the second changes nothing
    // and sends no notice. There has been no step since, so the notice did not wait for a frame.
    EXPECT_EQ(listener.notices.size(), 1u) << "at once, and only on a change";
    EXPECT_TRUE(input_.paused());
    Step();
    ASSERT_EQ(input_.touches().size(), 1u);
    EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Canceled) << "fingers let go in the background";
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    SdlInput::HandleEvent(input_, foreground);
    // Coming to the foreground is enough to resume, though no event has said that the focus is
    // back.
    ASSERT_EQ(listener.notices.size(), 2u);
    EXPECT_TRUE(listener.notices[0].second);
    EXPECT_FALSE(listener.notices[1].second);
}

// The frame in which each thing was first seen.
struct Seen {
    // -1 means not seen yet; real frames are never negative, so the checks in Watch can test for
    // below zero.
    std::int64_t landed = -1, lifted = -1;
    Vector2 landedAt{-1}, liftedAt{-1};
    std::vector<Vector2> path;
    std::int64_t escapeDown = -1, escapeUp = -1;
    std::vector<std::int64_t> pauses;
    std::int64_t axisFrom = -1, axisTo = -1;
};

// Steps the world and samples the input after each step. It adds to what is already in seen, so
// several calls with events sent between them act as one long run.
void Watch(World& world, Seen& seen, const int frames, const char* axis = "Horizontal") {
    for (int i = 0; i < frames; ++i) {
        world.Step(kFrame);
        const std::int64_t frame = world.time().frameCount();
        for (const Touch& touch : Input::touches(world)) {
            if (touch.phase == TouchPhase::Began && seen.landed < 0) {
                seen.landed = frame;
                seen.landedAt = touch.position;
            }
            // Collects every move of every finger, so the path is only meaningful in runs with a
            // single finger.
            if (touch.phase == TouchPhase::Moved) seen.path.push_back(touch.position);
            if (touch.phase == TouchPhase::Ended && seen.lifted < 0) {
                seen.lifted = frame;
                seen.liftedAt = touch.position;
            }
        }
        // These take the latest frame; the runs here press escape at most once, so it is the first
        // as well.
        if (Input::GetKeyDown(world, "escape")) seen.escapeDown = frame;
        if (Input::GetKeyUp(world, "escape")) seen.escapeUp = frame;
        const bool axisOn = Input::GetAxis(world, axis) != 0.0f;
        if (axisOn && seen.axisFrom < 0) seen.axisFrom = frame;
        // The end counts only after a start, or the zero before the axis is first pushed would be
        // taken for it.
        if (!axisOn && seen.axisFrom >= 0 && seen.axisTo < 0) seen.axisTo = frame;
    }
}

TEST_F(InputSystemTest, TimelineEventsPlayAtTheirFramesAsFingersKeysAxesAndNotices) {
    PauseListener& listener = world_.activeScene().CreateGameObject("listener").AddComponent<PauseListener>();
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse(nlohmann::json::parse(R"({"events": [
        {"t": 1.0, "drag": {"from": [100, 200], "by": [60, -30], "seconds": 0.1}},
        {"t": 1.5, "key": "escape"},
        {"t": 2.0, "background": true},
        {"t": 2.1, "background": false},
        {"t": 2.5, "axis": [0.5, -1]},
        {"t": 3.0, "axis": [0, 0]}
    ]})"),
                               error))
        << error;
    // The system gets a pointer, so the timeline must stay alive for as long as the world steps
    // with it.
    input_.SetTimeline(&timeline);
    Seen seen;
    // The last event is at 3.0 s, frame 180, so 200 frames cover them all.
    Watch(world_, seen, 200);

    EXPECT_EQ(seen.landed, 60);
    EXPECT_EQ(seen.landedAt, Vector2(100, 200));
    // The drag takes 0.1 s, or 6 frames, so each step is (60, -30) / 6 = (10, -5). It lands in
    // frame 60, moves in frames 61 to 66 and first moves to (110, 195).
    ASSERT_EQ(seen.path.size(), 6u) << "one step per frame over 0.1 s";
    EXPECT_NEAR(seen.path[0].x, 110.0f, 1e-3f);
    EXPECT_NEAR(seen.path[0].y, 195.0f, 1e-3f);
    EXPECT_EQ(seen.path[5], Vector2(160, 170)) << "exactly at the end";
    EXPECT_EQ(seen.lifted, 67) << "it lifts in the frame after it reaches the end";
    EXPECT_EQ(seen.liftedAt, Vector2(160, 170));
    // A key event without a length is a press of one frame: 1.5 s is frame 90, and the release
    // follows in 91.
    EXPECT_EQ(seen.escapeDown, 90);
    EXPECT_EQ(seen.escapeUp, 91);
    ASSERT_EQ(listener.notices.size(), 2u);
    // 2.0 s is frame 120 and 2.1 s is frame 126.
    EXPECT_EQ(listener.notices[0], std::make_pair(std::int64_t{120}, true));
    EXPECT_EQ(listener.notices[1], std::make_pair(std::int64_t{126}, false));
    EXPECT_EQ(seen.axisFrom, 150) << "the axes hold until the next axis event";
    EXPECT_EQ(seen.axisTo, 180);
}

TEST_F(InputSystemTest, ATapLandsInItsFrameAndLiftsInTheNext) {
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(
        timeline.Parse(nlohmann::json::parse(R"({"events": [{"t": 0.5, "tap": [300, 40]}]})"), error));
    input_.SetTimeline(&timeline);
    Seen seen;
    // 0.5 s is frame 30, so 40 frames leave room to see the lift.
    Watch(world_, seen, 40);
    EXPECT_EQ(seen.landed, 30);
    EXPECT_EQ(seen.lifted, 31);
    EXPECT_EQ(seen.liftedAt, Vector2(300, 40));
}

TEST_F(InputSystemTest, ARecordedRunReplaysAsTheSameFingersKeysAndAxes) {
    InputTimeline recording;
    // Set before the first step, so that the recording and the replay count from the same start.
    input_.SetRecorder(&recording);
    Seen original;
    // Nine empty frames, so that the press sent next is first seen in frame 10.
    Watch(world_, original, 9);
    SdlInput::HandleEvent(input_, MouseButton(SDL_MOUSEBUTTONDOWN, 200, 100));
    Watch(world_, original, 1);  // frame 10
    // Ten motions of 6 pixels, one a frame, fill frames 11 to 20 and end at 260, where the button
    // is let go.
    for (int step = 1; step <= 10; ++step) {
        SdlInput::HandleEvent(input_, MouseMotion(200.0f + 6.0f * step, 100, 6, 0));
        Watch(world_, original, 1);
    }
    SdlInput::HandleEvent(input_, MouseButton(SDL_MOUSEBUTTONUP, 260, 100));
    Watch(world_, original, 9);  // the lift is seen in frame 21
    // Frames 21 to 29 have passed, so escape goes down in 30 and up in 31. The d key then follows
    // in 40 and is released in 50.
    SdlInput::HandleEvent(input_, Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Watch(world_, original, 1);
    SdlInput::HandleEvent(input_, Key(SDL_KEYUP, SDLK_ESCAPE));
    Watch(world_, original, 9);
    SdlInput::HandleEvent(input_, Key(SDL_KEYDOWN, SDLK_d));
    Watch(world_, original, 10);
    SdlInput::HandleEvent(input_, Key(SDL_KEYUP, SDLK_d));
    Watch(world_, original, 10);
    // Comes before the recording is turned into JSON below.
    input_.FinishRecording();
    // Fixed numbers for the original run: without them a thing that was never seen would match in
    // the replay as -1 against -1.
    ASSERT_EQ(original.landed, 10);
    ASSERT_EQ(original.lifted, 21);
    ASSERT_EQ(original.escapeDown, 30);
    ASSERT_EQ(original.axisFrom, 40);
    ASSERT_EQ(original.axisTo, 50);

    // saved and read back, as --record then --input do
    InputTimeline replay;
    std::string error;
    ASSERT_TRUE(replay.Parse(recording.ToJson(), error)) << error << "\n" << recording.ToJson().dump(1);
    // A fresh world starts its frame count again and has no keys or fingers left over from the
    // recorded run.
    World world;
    InputSystem& input = InputSystem::Install(world);
    input.SetTimeline(&replay);
    Seen replayed;
    Watch(world, replayed, 60);
    EXPECT_EQ(replayed.landed, original.landed);
    EXPECT_EQ(replayed.landedAt, original.landedAt);
    EXPECT_EQ(replayed.lifted, original.lifted);
    EXPECT_EQ(replayed.liftedAt, original.liftedAt);
    // Only the number of moves is compared, not each point; the landing and lifting places are
    // checked exactly.
    EXPECT_EQ(replayed.path.size(), original.path.size());
    EXPECT_EQ(replayed.escapeDown, original.escapeDown);
    EXPECT_EQ(replayed.escapeUp, original.escapeUp);
    EXPECT_EQ(replayed.axisFrom, original.axisFrom);
    EXPECT_EQ(replayed.axisTo, original.axisTo);
}

// Twenty thousand taps at one moment once took a quarter of a minute to hand out finger ids.
TEST_F(InputSystemTest, FingersAreBoundedAsATouchScreensAre) {
    // All the taps share t = 0, so they all try to land in one frame; x only runs through 0 to
    // 1279 to stay on the screen.
    nlohmann::json events = nlohmann::json::array();
    for (int i = 0; i < 20000; ++i)
        events.push_back({{"t", 0.0}, {"tap", {i % 1280, 300}}});
    events.push_back({{"t", 0.5}, {"tap", {10, 10}}});
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse({{"events", events}}, error)) << error;
    input_.SetTimeline(&timeline);
    Step();
    // Taps beyond the limit get no finger in this frame.
    EXPECT_EQ(input_.touches().size(), InputSystem::kMostFingers);
    Step();  // they lift
    Step();
    SdlInput::HandleEvent(input_, FingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    Step();
    // Had the surplus taps been put off to later frames, they would be counted here as well.
    EXPECT_EQ(input_.touches().size(), 1u) << "the taps are gone and a real finger landed";
    std::size_t most = 0;
    // Four steps are done, so these are frames 5 to 44, which include the tap at 0.5 s in frame
    // 30. The finger from above is never lifted and makes the second touch.
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        most = std::max(most, input_.touches().size());
    }
    EXPECT_EQ(most, 2u) << "a later tap is seen beside the finger still down";
}

}  // namespace
}  // namespace compline
