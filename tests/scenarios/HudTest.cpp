/*
 * Checks which controls the display shows in the child's different states, and that the buttons
 * and the stick do what they promise. The fixture loads the school, steps one frame and keeps that
 * frame's time as the base for timing the first day. Most tests then let the day's panel pass,
 * bring the child into one state and compare a snapshot of nine controls with the expected one.
 * Input goes in as button presses or axis events, and the results are read from the child, the
 * look and the camera's animation.
 */
#include <string>

#include "game/interface/GameUIController.h"
#include "game/player/CameraMoveAnimation.h"
#include "game/player/FastHide.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "platform/anim/Animation.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

// The school as the program runs it, headless, with the head-up display and the child.
class HudScenario : public SchoolScenario {
protected:
    void SetUp() override {
        LoadSchool();
        world().Step(kFrame);  // the display's first frame
        firstFrame_ = world().time().timeAsDouble();
        ASSERT_NE(GameUIController::instance, nullptr);
        hud_ = GameUIController::instance;
    }

    // Runs to the moment the first day's panel has gone.
    void StartTheDay() {
        // Day 1 starts 1 s after the first frame, so 1.1 s takes the world just past it. The other
        // 5.5 s outlast the day's panel, which would otherwise still be up when the controls are
        // compared.
        Run(1.1 + 5.5);
        ASSERT_NE(child(), nullptr);
    }
    // A control counts as shown only when its parents are active too. An empty reference reads as
    // hidden, so a missing control fails where true is wanted but goes unnoticed where false is.
    static bool Shown(const Ref<GameObject>& control) { return control && control->activeInHierarchy(); }

    // What the display shows of the controls that come and go.
    struct Controls {
        // The order matters: shown() and the tests fill these by position. A field that is added
        // or moved here must be added or moved in those lists too, because nine bools in the wrong
        // order still compile.
        bool joystick, standup, standing, crouched, pause, centre, release, fastHide, doll;
    };
    Controls shown() const {
        return {Shown(hud_->joystickUI),    Shown(hud_->standupButton), Shown(hud_->standupSprite),
                Shown(hud_->crawlSprite),   Shown(hud_->pauseButton),   Shown(hud_->centerPoint),
                Shown(hud_->releaseButton), Shown(hud_->fastHiddingUI), Shown(hud_->startDollButton)};
    }
    // Compares field by field, so a failure names both the state and the control that is wrong.
    static void Expect(const Controls& got, const Controls& wanted, const char* state) {
        EXPECT_EQ(got.joystick, wanted.joystick) << state << ": joystick";
        EXPECT_EQ(got.standup, wanted.standup) << state << ": stand-up button";
        EXPECT_EQ(got.standing, wanted.standing) << state << ": standing picture";
        EXPECT_EQ(got.crouched, wanted.crouched) << state << ": crouching picture";
        EXPECT_EQ(got.pause, wanted.pause) << state << ": pause button";
        EXPECT_EQ(got.centre, wanted.centre) << state << ": centre point";
        EXPECT_EQ(got.release, wanted.release) << state << ": release button";
        EXPECT_EQ(got.fastHide, wanted.fastHide) << state << ": fast-hide button";
        EXPECT_EQ(got.doll, wanted.doll) << state << ": use-doll button";
    }
    // The action button goes with the touchable in front, whatever the state.
    void ExpectActionFollowsWhatIsInFront() const {
        // Compared with the child's own flags instead of a fixed value, since what lies in front
        // depends on where the child wakes. A blocked child must not see the button even with
        // something in reach.
        EXPECT_EQ(Shown(hud_->actionButton), child()->hasTouchableInFront && !child()->blocked);
    }

    double firstFrame_ = 0;
    GameUIController* hud_ = nullptr;
};

TEST_F(HudScenario, DayOneStartsOneSecondAfterTheFirstFrameAndHandsControlToTheChild) {
    EXPECT_TRUE(Shown(hud_->newDayPanel));
    // The two runs bracket the start at 1 s: nothing may be traced after 0.9 s, and the day must
    // be there after 1.1 s.
    Run(0.9);
    EXPECT_EQ(FirstTraced("day"), nullptr);
    Run(0.2);
    const nlohmann::json* day = FirstTraced("day");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ((*day)["day"], 1);
    // Time moves in whole frames, so the event may fall up to one frame beside the exact second;
    // 1e-6 allows for rounding.
    EXPECT_NEAR((*day)["t"].get<double>(), firstFrame_ + 1.0, kFrame + 1e-6);
    ASSERT_NE(child(), nullptr);
    EXPECT_FALSE(PlayersManager::instance->isBaby);
    EXPECT_FALSE(child()->blocked);
    ASSERT_NE(SimpleSmoothMouseLook::instance, nullptr);
    EXPECT_TRUE(SimpleSmoothMouseLook::instance->canLook);
    EXPECT_FLOAT_EQ(SimpleSmoothMouseLook::instance->desiredX, 185);
}

TEST_F(HudScenario, AtTheStartOfADayTheWalkingControlsShow) {
    StartTheDay();
    EXPECT_FALSE(Shown(hud_->newDayPanel));
    Expect(shown(), {true, true, true, false, true, true, false, false, false}, "start of the day");
    ExpectActionFollowsWhatIsInFront();
}

TEST_F(HudScenario, HoldingAnObjectShowsTheReleaseButtonUntilItIsThrown) {
    StartTheDay();
    TakeableObject* held = nullptr;
    for (TakeableObject* takeable : world().FindObjectsOfType<TakeableObject>())
        if (takeable->id != 1000 && held == nullptr) held = takeable;
    ASSERT_NE(held, nullptr) << "the school has no takeable object";
    // The child is given the object directly, so nothing has to be aimed at. Compared with the
    // start of the day, only the seventh value, the release button, changes.
    child()->TakeItem(*held);
    Run(0.2);
    Expect(shown(), {true, true, true, false, true, true, true, false, false}, "holding an object");
    Press("release");
    EXPECT_FALSE(child()->hasObjectOnHand);
    EXPECT_FALSE(Shown(hud_->releaseButton));
}

TEST_F(HudScenario, AtAQuickHidingSpotTheFastHideButtonShowsAndTakesTheChildInAndOut) {
    StartTheDay();
    // the nearest one is the bed beside the spawn point; its frame is too low to stand under, so
    // the child crouches and crawls in under its edge
    Press("standup");
    const Vector3 start = child()->transform().position();
    FastHide* nearest = nullptr;
    for (FastHide* spot : world().FindObjectsOfType<FastHide>())
        if (nearest == nullptr || Math::Distance(spot->transform().position(), start) <
                                      Math::Distance(nearest->transform().position(), start))
            nearest = spot;
    ASSERT_NE(nearest, nullptr) << "the school has no quick hiding spot";
    const Transform& spot = nearest->transform();
    // Tells which side of the spot the child woke on, from the sign of its offset along the spot's
    // right axis. With the spot at x = 2, right along +x and the child at x = 1, the offset is -1,
    // so side is -1 and the child goes to x = 1.7, under the edge nearer to it.
    const float side = Math::Dot(start - spot.position(), spot.right()) < 0 ? -1.0f : 1.0f;
    Vector3 under = spot.position() + spot.right() * (0.3f * side);
    // Keeps the child's own height, as the spot's origin need not lie at the same level as the
    // child's.
    under.y = start.y;
    child()->transform().SetPosition(under);
    Run(0.3);
    EXPECT_EQ(child()->currentHide.get(), nearest);
    // The fast-hide button joins the crouched set: the fourth value is on because of the earlier
    // press, the eighth because of the spot.
    Expect(shown(), {true, true, false, true, true, true, false, true, false}, "at a quick hiding spot");
    // in and out again: the look sits at the spot's camera point meanwhile, and the child comes
    // back exactly where and how it stood
    const Vector3 before = child()->transform().position();
    const Vector3 facing = child()->transform().forward();
    Press("fasthide");
    EXPECT_TRUE(child()->isHidden);
    EXPECT_FALSE(SimpleSmoothMouseLook::instance->canLook);
    EXPECT_FALSE(Shown(hud_->joystickUI));
    // Asserted first, because the next line reads through this reference.
    ASSERT_TRUE(nearest->camPosition);
    EXPECT_LT(Math::Distance(SimpleSmoothMouseLook::instance->position(), nearest->camPosition->position()),
              1e-3f);
    Press("fasthide");
    EXPECT_FALSE(child()->isHidden);
    EXPECT_TRUE(SimpleSmoothMouseLook::instance->canLook);
    EXPECT_LT(Math::Distance(child()->transform().position(), before), 0.02f);
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.999 allows
    // a turn of about 2.5 degrees.
    EXPECT_GT(Math::Dot(child()->transform().forward(), facing), 0.999f);
}

TEST_F(HudScenario, CrouchedTheStandButtonShowsTheCrouchingPicture) {
    StartTheDay();
    Press("standup");
    EXPECT_FALSE(child()->standup);
    // Only the picture changes from the standing set: the third value goes off and the fourth
    // comes on, while the button itself stays.
    Expect(shown(), {true, true, false, true, true, true, false, false, false}, "crouched");
    Press("standup");
    EXPECT_TRUE(child()->standup);
    EXPECT_TRUE(Shown(hud_->standupSprite));
}

TEST_F(HudScenario, WalkingBobsTheCameraAndStandingStillLetsItBreathe) {
    StartTheDay();
    ASSERT_NE(CameraMoveAnimation::instance, nullptr);
    Animation& mount = *CameraMoveAnimation::instance->anim;
    TimelineEvent walk;
    walk.kind = TimelineEvent::Kind::Axis;
    walk.axis = {0, 1};
    // Fed straight to the input system as a timeline event, full forward on the second axis. A
    // second event with both axes at zero ends the walk.
    InputSystem::Of(world())->Play(walk);
    Run(0.5);
    EXPECT_TRUE(mount.IsPlaying("Step"));
    walk.axis = {0, 0};
    InputSystem::Of(world())->Play(walk);
    Run(0.6);
    // Both clips are checked, because the idle clip playing does not by itself prove that the step
    // clip has stopped.
    EXPECT_TRUE(mount.IsPlaying("Camera_Idle"));
    EXPECT_FALSE(mount.IsPlaying("Step"));
}

}  // namespace
}  // namespace compline
