/*
 * Checks how drags become yaw and pitch, when turning is refused, and how the camera is lent to
 * the doll, the window and the final flight. Most tests send a drag through its start, move and
 * finish calls and read desiredX and desiredY, the yaw and pitch aimed at; stepping the world then
 * eases the camera towards them. The pitch is negative when looking up. The screen size is set
 * before any drag, because where a drag starts across the width decides whether it turns the
 * camera.
 */
#include <gtest/gtest.h>

#include "game/interface/GameUIController.h"
#include "game/player/DragZone.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The look on a 1280 x 720 screen, whose third is 426.67 pixels: 426 in whole pixels.
class LookTest : public ::testing::Test {
protected:
    // The world is declared before ui_, and members are built in that order, so it exists by the
    // time the UI system is installed on it.
    LookTest() : ui_(UiSystem::Install(world_)) {
        ui_.SetScreenSize({1280.0f, 720.0f});
        GameObject& rig = world_.activeScene().CreateGameObject("look");
        look_ = &rig.AddComponent<SimpleSmoothMouseLook>();
        world_.Step(kFrame);  // the first frame, and a frame time of 1/60 s for the drags
    }

    // One whole drag. Where it starts decides whether it counts, and DoOrbit makes the turn. The
    // finish call gets the same delta but adds nothing: 30 pixels at sensitivity 10 give 5
    // degrees, not 10.
    void Drag(const float startX, const Vector2 delta) {
        look_->OnStartOrbit({startX, 400.0f});
        look_->DoOrbit(delta);
        look_->OnFinishOrbit(delta);
    }

    World world_;
    UiSystem& ui_;
    SimpleSmoothMouseLook* look_ = nullptr;
};

TEST_F(LookTest, ADragFromTheLeftThirdNeverTurnsTheCamera) {
    look_->sensivityValue = 10;
    // Pixel 426 is still refused and 427 already turns, which pins the border between the two.
    Drag(426, {30, 0});
    EXPECT_FLOAT_EQ(look_->desiredX, 0);
    EXPECT_FALSE(look_->draging);
    Drag(427, {30, 0});
    EXPECT_FLOAT_EQ(look_->desiredX, 5);  // 30 px x 10 / 60
    EXPECT_FALSE(look_->draging);         // the end of the drag lets go
}

TEST_F(LookTest, DragsTurnByPixelsTimesSensitivityOverSixtyAtAnyFrameRate) {
    struct Case {
        float sensitivity;
        Vector2 delta;  // +y up
        bool invertY;
        float yaw, pitch;
    };
    // In the last case the yaw is -6 x 20 / 60 = -2. The pitch has its sign turned round unless
    // invertY is set: 12 x 20 / 60 = 4, downwards.
    const Case cases[] = {
        {10, {30, 0}, false, 5, 0},
        {10, {0, 30}, false, 0, -5},  // dragging up looks up
        {10, {0, 30}, true, 0, 5},
        {20, {-6, -12}, false, -2, 4},
    };
    for (const double frame : {1.0 / 60.0, 1.0 / 20.0, 1.0 / 144.0}) {
        world_.Step(frame);  // a slow or a fast machine: the drag's own pixels make the turn
        for (const Case& c : cases) {
            // Drags add to the angles already there, so each case starts again from zero.
            look_->desiredX = look_->desiredY = 0;
            look_->sensivityValue = c.sensitivity;
            look_->invertY = c.invertY;
            Drag(900, c.delta);
            EXPECT_NEAR(look_->desiredX, c.yaw, 1e-4) << c.sensitivity << " " << c.delta.x << " at " << frame;
            EXPECT_NEAR(look_->desiredY, c.pitch, 1e-4)
                << c.sensitivity << " " << c.delta.y << " at " << frame;
        }
    }
}

TEST_F(LookTest, ThePitchStaysBetweenTheHorizonAndThirtyDegreesDownWhileTheDollIsControlled) {
    GameObject& players = world_.activeScene().CreateGameObject("players");
    PlayersManager& manager = players.AddComponent<PlayersManager>();
    look_->sensivityValue = 60;  // a pixel a degree
    manager.isBaby = true;
    // 50 pixels down would be 50 degrees and is held at 30; the next drag, 80 up, would reach -50
    // and is held at 0.
    Drag(900, {0, -50});
    EXPECT_FLOAT_EQ(look_->desiredY, 30);
    Drag(900, {0, 80});
    EXPECT_FLOAT_EQ(look_->desiredY, 0);
    // Gives exactly 20, so what was cut off by the limit is not remembered.
    Drag(900, {0, -20});
    manager.isBaby = false;
    EXPECT_FLOAT_EQ(look_->desiredY, 20);  // the child keeps the doll's pitch
    // From 20 this would reach 220 and is held at 85, the child's wider limit; the 400 pixels up
    // then end at -85.
    Drag(900, {0, -200});
    EXPECT_FLOAT_EQ(look_->desiredY, 85);
    Drag(900, {0, 400});
    EXPECT_FLOAT_EQ(look_->desiredY, -85);
}

TEST_F(LookTest, NothingTurnsWhileLookingIsForbiddenAndTheBodyFollowsTheYawAtOnce) {
    look_->sensivityValue = 60;
    look_->canLook = false;
    Drag(900, {40, 0});
    EXPECT_FLOAT_EQ(look_->desiredX, 0);
    look_->canLook = true;
    // Aims at yaw 90, as a pixel is a degree at this sensitivity; the refused 40 pixels before it
    // are not made up for.
    Drag(900, {90, 0});
    world_.Step(kFrame);
    // the camera eases towards yaw 90: a third of the way in a frame of 1/60 s
    const float yaw = look_->transform().eulerAngles().y;
    EXPECT_GT(yaw, 20);
    EXPECT_LT(yaw, 45);
    // If a third of the remaining way is covered in each frame, a second leaves far less than the
    // 0.1 degree allowed.
    for (int i = 0; i < 60; ++i)
        world_.Step(kFrame);
    EXPECT_NEAR(look_->transform().eulerAngles().y, 90, 0.1);
}

TEST_F(LookTest, AFingerDraggedOverTheDragZoneTurnsTheLookUpwardsWhenItMovesUp) {
    GameObject& canvas = world_.activeScene().CreateGameObject("canvas");
    canvas.AddComponent<Canvas>();
    GameObject& zone = world_.activeScene().CreateGameObject("zone", &canvas.transform());
    // Stretched over the canvas, so the drag's starting point falls on the zone.
    zone.AddComponent<UiRect>().Stretch();
    zone.AddComponent<UiImage>();
    zone.AddComponent<DragArea>();
    zone.AddComponent<DragZone>();
    look_->sensivityValue = 10;
    TimelineEvent drag;
    drag.kind = TimelineEvent::Kind::Drag;
    drag.point = {900, 500};
    // The timeline counts y down the screen while the look takes +y as up, so the sign has to be
    // turned on the way. The whole drag is worth 120 x 10 / 60 = 20 degrees.
    drag.by = {0, -120};  // up the screen
    drag.seconds = 0.2f;
    InputSystem::Of(world_)->Play(drag);
    // 20 frames last a third of a second, longer than the 0.2 s drag, so the release is played too
    // and draging is false at the end.
    for (int i = 0; i < 20; ++i)
        world_.Step(kFrame);
    EXPECT_LT(look_->desiredY, -5);
    EXPECT_NEAR(look_->desiredX, 0, 1e-4);
    EXPECT_FALSE(look_->draging);
}

TEST_F(LookTest, BehindTheDollTheCameraClosesInWhenAWallIsNearAndSettlesAtTheEyesInOpenSpace) {
    // Installed for this test alone in the fixture's tests, as the camera has a wall to find here.
    InstallPhysics(world_);
    Scene& scene = world_.activeScene();
    // the doll's controller only lends its points here: its object stays switched off
    GameObject& dollObject = scene.CreateGameObject("doll");
    dollObject.SetActive(false);
    PlayerController& doll = dollObject.AddComponent<PlayerController>();
    GameObject& eyes = scene.CreateGameObject("eyes");
    eyes.transform().SetPosition({0, 0.3f, 0});  // facing +z
    doll.eyesTrans = &eyes.transform();
    GameObject& near = scene.CreateGameObject("minZoomPosition");
    near.transform().SetPosition({0, 0.4f, -0.4f});
    look_->minZoomPosition = &near.transform();
    GameObject& wall = scene.CreateGameObject("wall");
    // The wall is 0.2 thick, so its near face is at z = -1.4, a metre behind the close camera
    // point.
    wall.transform().SetPosition({0, 0.3f, -1.5f});
    wall.AddComponent<BoxCollider>().SetSize({4, 2, 0.2f});
    GameObject& players = scene.CreateGameObject("players");
    PlayersManager& manager = players.AddComponent<PlayersManager>();
    manager.doll = &doll;
    manager.isBaby = true;
    // Starts beyond the wall, so the camera has to come in to reach either resting place.
    look_->transform().SetPosition({0, 2, -3});
    // A second and a half for the easing to settle within a centimetre.
    for (int i = 0; i < 90; ++i)
        world_.Step(kFrame);
    EXPECT_LT(Math::Distance(look_->position(), near.transform().position()), 0.01f);
    wall.SetActive(false);
    for (int i = 0; i < 90; ++i)
        world_.Step(kFrame);
    EXPECT_LT(Math::Distance(look_->position(), eyes.transform().position()), 0.01f);
}

TEST_F(LookTest, TheDollAndTheWindowGiveTheChildBackItsPoseAndTheLookItsDirection) {
    Scene& scene = world_.activeScene();
    GameObject& childObject = scene.CreateGameObject("child");
    childObject.SetActive(false);  // only its points and its pose are used
    PlayerController& child = childObject.AddComponent<PlayerController>();
    GameObject& eyes = scene.CreateGameObject("eyes", &childObject.transform());
    eyes.transform().SetLocalPosition({0, 0.6f, 0});
    child.eyesTrans = &eyes.transform();
    PlayersManager& manager = scene.CreateGameObject("players").AddComponent<PlayersManager>();
    manager.child = &child;
    // Lambdas that capture nothing convert to plain function pointers, so each case can carry its
    // own way out and its matching way back.
    struct Case {
        const char* name;
        void (*leave)(SimpleSmoothMouseLook&);
        void (*back)(SimpleSmoothMouseLook&);
    };
    const Case cases[] = {
        {"doll", [](SimpleSmoothMouseLook& look) { look.OnUsedDoll(); },
         [](SimpleSmoothMouseLook& look) { look.OnFinishUsingDoll(); }},
        {"window",
         [](SimpleSmoothMouseLook& look) {
             look.OnOpenWindow({9, 1.5f, 9});
         },
         [](SimpleSmoothMouseLook& look) { look.OnHideWindow(); }},
    };
    for (const Case& c : cases) {
        // Set anew for each case, since the one before has moved both the child and the look.
        childObject.transform().SetPosition({2, 0.7f, 3});
        childObject.transform().SetEulerAngles({0, 40, 0});
        look_->transform().SetRotation(Math::Euler(10, 70, 0));
        // The look is at yaw 70 and the child at 40, so the two directions have to be restored
        // separately.
        const Vector3 direction = look_->forward();
        c.leave(*look_);
        // Pose, direction and canLook are all upset while away, so nothing can pass by having
        // stayed as it was.
        childObject.transform().SetPosition({8, 0.7f, 1});
        childObject.transform().SetEulerAngles({0, 250, 0});
        look_->transform().SetRotation(Math::Euler(-20, 300, 0));
        look_->canLook = false;
        c.back(*look_);
        EXPECT_LT(Math::Distance(childObject.transform().position(), {2, 0.7f, 3}), 1e-4f) << c.name;
        EXPECT_NEAR(childObject.transform().eulerAngles().y, 40, 1e-3) << c.name;
        // The eyes sit 0.6 above the child, so the camera is expected at (2, 1.3, 3).
        EXPECT_LT(Math::Distance(look_->position(), eyes.transform().position()), 1e-4f) << c.name;
        // A dot product above 0.9999 allows less than one degree between the two directions.
        EXPECT_GT(Math::Dot(look_->forward(), direction), 0.9999f) << c.name;
        EXPECT_TRUE(look_->canLook) << c.name;
    }
}

TEST_F(LookTest, TheFinalFlightCarriesTheLookAndShowsTheGameOverPanelSixSecondsLater) {
    InstallAnimation(world_);
    Scene& scene = world_.activeScene();
    GameObject& flight = scene.CreateGameObject("gameover_camera");
    flight.SetActive(false);
    Animation& animation = flight.AddComponent<Animation>();
    AnimationClip hold;
    animation.AddClip(hold, "flight");
    animation.clip = "flight";
    look_->gameOverAnim = &animation;
    // Becomes the look's local position once it hangs from the flight object.
    look_->offset = {0, 0.2f, 0};
    GameObject& mount = scene.CreateGameObject("camera_mount", &look_->transform());
    // The mount's own height is expected to be zeroed, or it would be added on top of the flight's
    // path.
    mount.transform().SetLocalPosition({0, 0.3f, 0});
    GameObject& hud = scene.CreateGameObject("hud");
    GameObject& panel = scene.CreateGameObject("game_over", &hud.transform());
    panel.SetActive(false);
    hud.AddComponent<GameUIController>().gameOverPanel = &panel;
    world_.Step(kFrame);
    look_->StartGameOverAnimation();
    EXPECT_EQ(look_->transform().parent(), &flight.transform());
    EXPECT_EQ(look_->transform().localPosition(), Vector3(0, 0.2f, 0));
    EXPECT_EQ(mount.transform().localPosition(), Vectors::zero);
    // The flight object keeps its default rotation, so the look's forward in the world follows
    // from its local rotation alone.
    EXPECT_GT(Math::Dot(look_->forward(), Math::Euler(15, 0, 180) * Vectors::forward), 0.9999f);
    EXPECT_TRUE(flight.activeSelf());
    // 300 frames make five seconds, when the panel must still be hidden; 70 more reach about 6.17
    // s, just past the six-second mark.
    for (int i = 0; i < 5 * 60; ++i)
        world_.Step(kFrame);
    EXPECT_FALSE(panel.activeSelf());
    for (int i = 0; i < 70; ++i)
        world_.Step(kFrame);
    EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace compline
