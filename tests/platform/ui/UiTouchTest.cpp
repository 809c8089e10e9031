/*
 * Plays scripted fingers, keys and typed text into a small interface and checks which widget takes
 * each one and what it does with it. Input is queued first and handled when the world steps; a tap
 * lands in one frame and clicks when it lifts in the next, so many checks fall between two steps.
 * Buttons, drag areas, canvas groups, joysticks, sliders and text fields are covered, then whole
 * input timelines parsed from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/platform/input/InputTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace compline {
namespace {
using namespace testing_ui;
using namespace testing_input;

class UiTouchTest : public UiFixture {};

TEST_F(UiTouchTest, ATapReachesOnlyTheTopmostTarget) {
    GameObject& back = AddCanvas(0);
    GameObject& front = AddCanvas(5);
    int lower = 0, upper = 0, parent = 0, child = 0, onTop = 0, underneath = 0;
    AddButton(back, "lower", {100, 100, 400, 200}, lower);
    AddButton(back, "upper", {300, 150, 400, 200}, upper);  // a later sibling lies over an earlier one
    Button& outer = AddButton(back, "parent", {1000, 100, 400, 400}, parent);
    AddButton(outer.gameObject(), "child", {100, 100, 100, 100}, child);  // children lie over parents
    AddButton(back, "underneath", {1000, 700, 300, 200}, underneath);
    AddButton(front, "on top", {1000, 700, 300, 200}, onTop);  // a higher sort order, made earlier

    // The first tap is where the two buttons overlap (x 300 to 500, y 150 to 300), the second on
    // the lower one alone. The child's box is relative to its parent, so it covers x 1100 to 1200
    // and y 200 to 300: the third tap hits it and the fourth only the parent.
    Tap({350, 200});
    Tap({150, 150});
    Tap({1150, 250});
    Tap({1050, 150});
    Tap({1100, 800});
    Tap({1700, 900});  // on nothing
    // After this step the fingers are down but not yet lifted, which is when the unclaimed one can
    // be seen; the clicks come with the next step.
    Step();
    EXPECT_EQ(ui_.unclaimedTouches().size(), 1u) << "only the tap on nothing is the game's";
    Step();
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(child, 1);
    EXPECT_EQ(parent, 1);
    EXPECT_EQ(onTop, 1);
    EXPECT_EQ(underneath, 0);
}

TEST_F(UiTouchTest, AFingerThatDragsFromAButtonGoesOnToTheDragAreaBeneathWithoutAClick) {
    GameObject& canvas = AddCanvas();
    GameObject& zone = AddBox(canvas, "look zone", {0, 0, 1920, 1080});
    zone.AddComponent<UiImage>().color = {0, 0, 0, 0};  // invisible, but a target
    DragArea& area = zone.AddComponent<DragArea>();
    std::vector<Vector2> deltas;
    area.onDrag.AddListener([&](const Vector2 delta) { deltas.push_back(delta); });
    // Sums the moves since the last call and clears them, so each check sees only its own drag.
    const auto dragged = [&] {
        Vector2 total(0.0f);
        for (const Vector2 delta : deltas)
            total += delta;
        deltas.clear();
        return total;
    };
    int clicks = 0;
    AddButton(canvas, "button", {100, 100, 200, 200}, clicks);

    // A look that starts on the button turns the whole way, even when it ends back over the button.
    DragAndHold({150, 150}, {600, 0});
    EXPECT_TRUE(area.dragging());
    EXPECT_NEAR(dragged().x, 600.0f, 1e-3f);
    // This finger lands at (750, 150), where the last drag ended, and stops at (190, 170), inside
    // the button. No click may come of it, since the press did not begin there.
    Drag({750, 150}, {-560, 20}, 0.1f);
    Step(7);
    EXPECT_NEAR(dragged().x, -560.0f, 1e-3f);
    Step();
    EXPECT_FALSE(area.dragging());
    EXPECT_EQ(clicks, 0);

    // A tap, or a finger that wobbles less than the drag threshold, still clicks.
    DragAndHold({150, 150}, {4, 3});
    // The finger moved 5 pixels in all (4 across, 3 down) and lifts in this step, which gives the
    // click.
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(area.dragging());

    // Over six frames this is 20 pixels across and 10 up per frame, and the sum must come out
    // whole, with no part lost to the threshold.
    DragAndHold({800, 500}, {120, -60});
    EXPECT_TRUE(area.dragging());
    // Kept in a variable because a second call would find the moves already cleared.
    const Vector2 total = dragged();
    EXPECT_NEAR(total.x, 120.0f, 1e-3f) << "each step is past the drag threshold";
    EXPECT_NEAR(total.y, -60.0f, 1e-3f);
    Step();
    EXPECT_FALSE(area.dragging());
    EXPECT_TRUE(ui_.unclaimedTouches().empty());
}

TEST_F(UiTouchTest, CanvasGroupsDecideWhetherTouchesAreCaughtAndWhetherWidgetsTakeThem) {
    GameObject& canvas = AddCanvas();
    int lower = 0, upper = 0;
    AddButton(canvas, "lower", {100, 100, 300, 300}, lower);
    GameObject& panel = AddBox(canvas, "panel", {0, 0, 1920, 1080});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    AddButton(panel, "upper", {100, 100, 300, 300}, upper);

    // Both buttons cover the same area and the one in the panel lies on top, so the count that
    // grows shows which of them the group let the touch reach.
    group.blocksRaycasts = false;
    Tap({200, 200});
    Step(2);
    EXPECT_EQ(lower, 1) << "a group that does not block lets the touch through";
    EXPECT_EQ(upper, 0);

    group.blocksRaycasts = true;
    Tap({200, 200});
    Step(2);
    EXPECT_EQ(upper, 1);

    // The group still blocks, so the touch is caught, but the button under it no longer responds.
    // One step is enough to see that the touch was claimed; the second lifts the finger, when a
    // click would have come.
    group.interactable = false;
    Tap({200, 200});
    Step();
    EXPECT_TRUE(ui_.unclaimedTouches().empty()) << "still caught";
    Step();
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 1) << "and not passed on";
}

class JoystickTest : public UiFixture {
protected:
    // With a radius of 100 pixels, a drag of 100 pixels from the centre is a full axis, so the
    // offsets in the tests read as hundredths of an axis.
    JoystickTest() {
        GameObject& canvas = AddCanvas();
        GameObject& base = AddBox(canvas, "joystick", {200, 700, 300, 300});  // centre (350, 850)
        base.AddComponent<UiImage>().shape = ImageShape::Circle;
        GameObject& knobObject = world_.activeScene().CreateGameObject("knob", &base.transform());
        knob_ = &knobObject.AddComponent<UiRect>();
        knob_->sizeDelta = {100, 100};
        knobObject.AddComponent<UiImage>().shape = ImageShape::Circle;
        joystick_ = &base.AddComponent<Joystick>();
        joystick_->knob = knob_;
        joystick_->radius = 100.0f;
    }

    // Read through the input, as game code sees the axes; the joystick's own value can differ once
    // it is unregistered.
    Vector2 Axes() const {
        return {Input::GetAxis(world_, "Horizontal"), Input::GetAxis(world_, "Vertical")};
    }

    Joystick* joystick_ = nullptr;
    UiRect* knob_ = nullptr;
};

TEST_F(JoystickTest, ADragThatStartsOnItMovesTheAxesAndTheReleaseResetsThem) {
    struct Case {
        Vector2 by;
        Vector2 axes;
    };
    // Each drag starts at the centre. A move of (60, 0) gives 60 / 100 = 0.6. The last one is
    // about 424 pixels long and is cut to the radius with its direction kept, so each axis has a
    // size of 0.7071 and not 1.
    const Case cases[] = {
        {{60, 0}, {0.6f, 0}},
        {{0, -40}, {0, 0.4f}},  // up the screen is up the axis
        {{0, 300}, {0, -1}},    // held to the radius
        {{-300, -300}, {-0.7071f, 0.7071f}},
    };
    for (const Case& c : cases) {
        DragAndHold({350, 850}, c.by);
        EXPECT_NEAR(Axes().x, c.axes.x, 1e-3f) << c.by.x << ", " << c.by.y;
        EXPECT_NEAR(Axes().y, c.axes.y, 1e-3f) << c.by.x << ", " << c.by.y;
        EXPECT_NEAR(knob_->anchoredPosition.x, c.axes.x * 100.0f, 0.1f) << "the knob follows";
        // The sign flips because the knob is placed in screen pixels, where y grows downward,
        // while the axis grows upward.
        EXPECT_NEAR(knob_->anchoredPosition.y, -c.axes.y * 100.0f, 0.1f);
        Step();
        EXPECT_EQ(Axes(), Vector2(0.0f)) << "released";
        EXPECT_EQ(knob_->anchoredPosition, Vector2(0.0f));
    }

    // It ends at (400, 850), well inside the joystick's box, so only the place where it started
    // keeps the axes at zero.
    DragAndHold({900, 850}, {-500, 0});
    EXPECT_EQ(Axes(), Vector2(0.0f)) << "a drag that starts elsewhere passes over it";
    Step();
}

TEST_F(JoystickTest, ResetAndUnregisterStopItsAxes) {
    DragAndHold({350, 850}, {50, 0});
    // Called while the finger is still held, so the next step must not bring the old offset back.
    joystick_->ResetAxes();
    EXPECT_EQ(Axes(), Vector2(0.0f));
    Step();
    EXPECT_EQ(Axes(), Vector2(0.0f)) << "the finger still down lets go of it";
    Step();

    joystick_->Unregister();
    DragAndHold({350, 850}, {50, 0});
    // The joystick itself still follows the finger; only the path to the input is cut.
    EXPECT_NEAR(joystick_->axes().x, 0.5f, 1e-3f);
    EXPECT_EQ(Axes(), Vector2(0.0f)) << "unregistered, it no longer feeds the input";
    // Lifts the finger before registering again, so the drag below starts afresh.
    Step();
    joystick_->Register();
    DragAndHold({350, 850}, {50, 0});
    EXPECT_NEAR(Axes().x, 0.5f, 1e-3f);
}

TEST_F(JoystickTest, TheKeysAndTheJoystickMergeByMagnitude) {
    // The held key gives -1 across and the joystick +0.5. The larger magnitude wins outright; a
    // sum would give -0.5.
    SdlInput::HandleEvent(input_, Key(SDL_KEYDOWN, SDLK_a));
    DragAndHold({350, 850}, {50, -30});
    EXPECT_EQ(Axes().x, -1.0f) << "the key is stronger";
    EXPECT_NEAR(Axes().y, 0.3f, 1e-3f) << "the joystick alone feeds the other axis";
    SdlInput::HandleEvent(input_, Key(SDL_KEYUP, SDLK_a));
    Step();
    EXPECT_EQ(Axes(), Vector2(0.0f)) << "the finger lifted in this frame as well";
}

TEST_F(UiTouchTest, ASliderFollowsTheFingerAndKeepsToItsRange) {
    GameObject& canvas = AddCanvas();
    GameObject& track = AddBox(canvas, "slider", {460, 500, 1000, 40});
    track.AddComponent<UiImage>();
    GameObject& fillObject = world_.activeScene().CreateGameObject("fill", &track.transform());
    UiRect& fill = fillObject.AddComponent<UiRect>();
    fill.Stretch();
    Slider& slider = track.AddComponent<Slider>();
    slider.maxValue = 10.0f;
    slider.fillRect = &fill;
    std::vector<float> announced;
    slider.onValueChanged.AddListener([&](const float value) { announced.push_back(value); });

    // The track runs from x 460 to 1460 for values 0 to 10. Landing at 710 gives 250 / 1000 * 10 =
    // 2.5, and the end at 1210 gives 7.5. The fill's right anchor is the same fraction of the
    // track, 0.75.
    DragAndHold({710, 520}, {500, 0});
    ASSERT_FALSE(announced.empty());
    EXPECT_NEAR(announced.front(), 2.5f, 1e-3f) << "it jumps to where the finger lands";
    EXPECT_NEAR(slider.value, 7.5f, 1e-3f);
    EXPECT_NEAR(fill.anchorMax.x, 0.75f, 1e-3f);
    Step();

    // The finger ends far right of the track and 280 pixels below it, yet the slider goes on
    // following the touch that began on it.
    DragAndHold({1200, 520}, {2000, 300});
    EXPECT_EQ(slider.value, 10.0f) << "clamped at the end";
    EXPECT_EQ(fill.anchorMax.x, 1.0f);
    Step();
    DragAndHold({1200, 520}, {-3000, 0});
    EXPECT_EQ(slider.value, 0.0f);
    EXPECT_EQ(announced.back(), 0.0f);
}

TEST_F(UiTouchTest, ATextFieldRefusesControlCharactersAndKeepsToItsLimit) {
    GameObject& canvas = AddCanvas();
    GameObject& box = AddBox(canvas, "name", {600, 300, 700, 100});
    box.AddComponent<UiImage>();
    Text& shown = world_.activeScene().CreateGameObject("text", &box.transform()).AddComponent<Text>();
    InputField& field = box.AddComponent<InputField>();
    field.characterLimit = 6;
    field.textComponent = &shown;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });

    SdlInput::HandleEvent(input_, TextTyped("ignored"));
    Tap({900, 350});
    Step(2);
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(input_.textInputActive()) << "the on-screen keyboard opens";
    EXPECT_TRUE(field.text().empty()) << "typing before the field had the focus";

    // The tab, bell and escape characters are dropped and the three letters around them stay; the
    // two letters of the next event bring the field to five characters.
    SdlInput::HandleEvent(input_, TextTyped("Ж\ta\x07н\x1b"));
    SdlInput::HandleEvent(input_, TextTyped("\xc2\x85на"));  // a C1 control character, then two letters
    Step();
    EXPECT_EQ(field.text(), "Жaнна");
    // Only one place is left under the limit of six, so the space goes in and the name after it is
    // cut off.
    SdlInput::HandleEvent(input_, TextTyped(" Ивановна"));
    Step();
    EXPECT_EQ(field.text(), "Жaнна ") << "six characters, though more bytes";
    SdlInput::HandleEvent(input_, Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    Step();
    EXPECT_EQ(field.text(), "Жaнна");
    EXPECT_EQ(shown.text(), "Жaнна");

    SdlInput::HandleEvent(input_, Key(SDL_KEYDOWN, SDLK_RETURN));
    Step();
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(input_.textInputActive());
    EXPECT_EQ(ended, std::vector<std::string>{"Жaнна"});

    // The line feed is dropped before the limit is counted, so six letters remain and not five.
    field.SetText("line\nbreak and more");
    EXPECT_EQ(field.text(), "linebr") << "text set in code keeps the same rules";
}

TEST_F(UiTouchTest, TheTimelineTapsButtonsAndPressesNamedControls) {
    std::vector<std::string> lines;
    Log::SetSink([&](const Log::Level, const std::string_view line) { lines.emplace_back(line); });
    GameObject& canvas = AddCanvas();
    int tapped = 0, action = 0, paused = 0;
    AddButton(canvas, "tapped", {100, 100, 200, 100}, tapped);
    ui_.RegisterControl("action", AddButton(canvas, "action", {1600, 800, 200, 200}, action));
    Button& pause = AddButton(canvas, "pause", {1800, 20, 100, 100}, paused);
    ui_.RegisterControl("pause", pause);
    // The control stays registered but is off the screen, so pressing it must log a line and not
    // click.
    pause.gameObject().SetActive(false);

    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse(nlohmann::json::parse(R"({"events": [
        {"t": 0.5, "tap": [200, 150]},
        {"t": 1.0, "press": "action"},
        {"t": 1.2, "press": "tapped"},
        {"t": 1.5, "press": "doll"},
        {"t": 1.6, "press": "pause"}
    ]})"),
                               error))
        << error;
    input_.SetTimeline(&timeline);
    // Thirty frames of a sixtieth of a second reach 0.5 s, when the first tap is due. The later
    // steps bring the total to 61, 73 and 121 frames, each just past the events it checks.
    Step(30);
    EXPECT_EQ(tapped, 0);
    Step();
    EXPECT_EQ(tapped, 1) << "clicked when the finger lifts, a frame after it landed";
    Step(30);
    EXPECT_EQ(action, 1);
    Step(12);
    EXPECT_EQ(tapped, 2) << "a widget without a registered name is pressed by its object's name";
    Step(48);
    Log::SetSink({});
    EXPECT_EQ(paused, 0);
    ASSERT_EQ(lines.size(), 2u) << "one line for each press of a control not on the screen";
    EXPECT_NE(lines[0].find("'doll'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("'pause'"), std::string::npos) << lines[1];
}

TEST_F(UiTouchTest, TheTimelineTypesIntoTheFieldBeingEdited) {
    GameObject& canvas = AddCanvas();
    GameObject& box = AddBox(canvas, "name field", {600, 300, 700, 150});
    box.AddComponent<UiImage>();
    InputField& field = box.AddComponent<InputField>();
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse(nlohmann::json::parse(R"({"events": [
        {"t": 0.2, "type": "lost"},
        {"t": 0.5, "press": "name field"},
        {"t": 0.7, "type": "Ana"},
        {"t": 0.8, "type": " Ruiz"}
    ]})"),
                               error))
        << error;
    input_.SetTimeline(&timeline);
    // One second, which is past the last event at 0.8 s. The two typed pieces join up because the
    // field keeps the focus between them.
    Step(60);
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(field.text(), "Ana Ruiz") << "text typed before the field was edited goes nowhere";
}

}  // namespace
}  // namespace compline
