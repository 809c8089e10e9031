/*
 * Checks how the child hides in lockers and quick spots, what the display offers meanwhile and
 * what the Nun remembers of it. The trigger handlers are called by hand with the child's capsule,
 * so a test decides when the child counts as inside, while locker doors move as the world is
 * stepped. The volume or spot marks both itself and the child as hidden, and the trace events
 * record each change in order. The quick-spot button is a static call that names no spot, so
 * OnTriggerStay has to make the spot the child's current one before a press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/VariablesGlobales.h"
#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/FastHide.h"
#include "game/player/HiddenTrigger.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/game/nun/ZombieStateProbe.h"

namespace compline {
namespace {

using State = OpenCloseBehaviour::openState;

class Kid final : public MyController {};

// Both pointers refer to components owned by the scene and are good only while the fixture's world
// lives.
struct Locker {
    OpenCloseBehaviour* door;
    HiddenTrigger* volume;
};

// The body is the point the child is moved to on hiding, not the child's own transform.
struct Spot {
    FastHide* spot;
    Transform* body;
};

// The child with the head-up display's hiding controls, the look, and a Nun far away.
class Hiding : public ::testing::Test {
protected:
    void SetUp() override {
        // These settings are shared by the whole program and outlive a test, so they are reset
        // here and again in TearDown.
        VariablesGlobales::ResetToDefaults();
        InstallPhysics(world);
        world.trace().SetSink([this](const nlohmann::json& event) {
            // The place is the name of the object above the volume: a HiddenTrigger under LOCKER_3
            // is recorded as "hide LOCKER_3", a FastHide under Bed as "hide Bed".
            if (event["ev"] == "hide" || event["ev"] == "unhide")
                hides.push_back(event["ev"].get<std::string>() + " " + event["place"].get<std::string>());
        });
        GameObject& body = Make("Child");
        body.SetTag("Player");
        // Neither the origin nor a plain right angle, so a child put back to a default pose could
        // not pass for one put back where it stood.
        body.transform().SetPosition(Vector3(1.0f, 0.0f, 2.0f));
        body.transform().SetEulerAngles(Vector3(0.0f, 37.0f, 0.0f));
        capsule = &body.AddComponent<BoxCollider>();
        child = &body.AddComponent<Kid>();
        PlayersManager& players = Make("Players").AddComponent<PlayersManager>();
        players.child = child;

        GameObject& hud = Make("Hud");
        ui = &hud.AddComponent<GameUIController>();
        // Pointers to members let one loop make and assign the controls; Shown takes the same kind
        // of pointer to read them.
        for (auto control : {&GameUIController::fastHiddingUI, &GameUIController::releaseButton,
                             &GameUIController::standupButton, &GameUIController::joystickUI,
                             &GameUIController::startDollButton}) {
            (ui->*control) = &Make("control", &hud.transform());
        }
        // DollOverlayShown looks at child 0 of the button, so this overlay has to be the first
        // object made beneath it.
        Make("unusable", &ui->startDollButton->transform());
        Make("Look").AddComponent<SimpleSmoothMouseLook>();

        GameObject& nunBody = Make("Nun");
        // About 139 m from the child, which keeps her out of the tests that do not move her.
        nunBody.transform().SetPosition(Vector3(100.0f, 0.0f, 100.0f));
        nun = &nunBody.AddComponent<ZombieBehaviour>();
        Step(1);
    }
    void TearDown() override { VariablesGlobales::ResetToDefaults(); }

    GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        return world.activeScene().CreateGameObject(name, parent);
    }
    void Step(const int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0 / 60.0);
    }
    // Puts the doll in the child's hand without a pick-up. Both the flag and the reference are
    // set, so code that reads either one finds the doll held.
    void CarryDoll() {
        TakeableObject& doll = Make("doll").AddComponent<TakeableObject>();
        doll.id = 1000;
        child->hasObjectOnHand = true;
        child->objectOnHand = &doll;
    }
    // a locker's root, its door on a hinge and the volume inside
    Locker MakeLocker(const std::string& name) {
        GameObject& root = Make(name);
        // Braced initialisers run from left to right, so the door is made before the volume.
        Locker locker{&Make("Door", &root.transform()).AddComponent<OpenCloseBehaviour>(),
                      &Make("HiddenTrigger", &root.transform()).AddComponent<HiddenTrigger>()};
        locker.door->type = objectType::LOCKER;
        locker.door->rotationOpened = Vector3(0.0f, -100.0f, 0.0f);
        // Whether the volume hides the child depends on this door's state, so the two are linked
        // before the first frame.
        locker.volume->door = locker.door;
        Step(1);
        return locker;
    }
    // a bed with its volume, the camera point and the body point beneath
    Spot MakeSpot() {
        GameObject& bed = Make("Bed");
        Transform& cam = Make("camPosition", &bed.transform()).transform();
        Transform& body = Make("nunPositionDiscover", &bed.transform()).transform();
        // Both points lie away from the child's (1, 0, 2), so going in shows as a change of
        // position.
        cam.SetPosition(Vector3(4.0f, 0.2f, 4.6f));
        body.SetPosition(Vector3(4.0f, 0.1f, 4.0f));
        FastHide& spot = Make("FastHide", &bed.transform()).AddComponent<FastHide>();
        spot.camPosition = &cam;
        spot.nunPositionDiscover = &body;
        return {&spot, &body};
    }
    // Reads the control's own switch, which says nothing about whether its parents are on.
    bool Shown(Ref<GameObject> GameUIController::*control) const { return (ui->*control)->activeSelf(); }
    bool DollOverlayShown() const {
        return ui->startDollButton->transform().GetChild(0).gameObject().activeSelf();
    }

    World world{5};
    Kid* child = nullptr;
    BoxCollider* capsule = nullptr;
    GameUIController* ui = nullptr;
    ZombieBehaviour* nun = nullptr;
    std::vector<std::string> hides;
};

// lockers

TEST_F(Hiding, ALockerHidesThroughAClosingOrClosedDoorOnlyAndOpeningShowsTheChildAtOnce) {
    const Locker locker = MakeLocker("LOCKER_3");
    CarryDoll();

    locker.door->state = State::CLOSED_BY_KEY;  // shut and locked: the child is not inside a hiding place
    locker.volume->OnTriggerStay(*capsule);
    EXPECT_FALSE(child->isHidden);
    locker.door->state = State::OPENED;
    locker.volume->OnTriggerStay(*capsule);
    EXPECT_FALSE(child->isHidden);

    // Touching the open door starts it closing, and the child counts as hidden from then on,
    // before the door is shut.
    locker.door->Touched(true, false);
    ASSERT_EQ(locker.door->state, State::CLOSING);
    locker.volume->OnTriggerStay(*capsule);
    EXPECT_TRUE(child->isHidden);
    EXPECT_TRUE(locker.volume->isHiddenHere);
    EXPECT_EQ(child->currentHide.get(), locker.volume);
    // With the doll in hand, hiding takes away the release button and lifts the overlay that marks
    // the doll button as unusable.
    EXPECT_FALSE(Shown(&GameUIController::releaseButton));
    EXPECT_TRUE(Shown(&GameUIController::startDollButton));
    EXPECT_FALSE(DollOverlayShown());

    // One second for the door to swing shut. The stay that follows keeps the child hidden without
    // recording a second hide.
    Step(60);
    locker.volume->OnTriggerStay(*capsule);
    EXPECT_TRUE(child->isHidden);
    locker.door->Touched(true, false);
    ASSERT_EQ(locker.door->state, State::OPENING);
    locker.volume->OnTriggerStay(*capsule);
    EXPECT_FALSE(child->isHidden);
    EXPECT_FALSE(locker.volume->isHiddenHere);
    EXPECT_TRUE(Shown(&GameUIController::releaseButton));
    EXPECT_TRUE(DollOverlayShown());
    // Five stays give just two events: an event marks a change, not a frame spent inside.
    EXPECT_EQ(hides, (std::vector<std::string>{"hide LOCKER_3", "unhide LOCKER_3"}));
}

TEST_F(Hiding, WalkingOutOfALockerClearsTheHiddenFlagAndWhatTheNunSaw) {
    const Locker locker = MakeLocker("LOCKER_1");
    // The door has not been touched since it was made and counts as shut, so the first stay hides
    // the child.
    locker.volume->OnTriggerStay(*capsule);
    ASSERT_TRUE(child->isHidden);
    // Planted directly, as no Nun is near enough to see. Leaving must clear her memory too, or it
    // would carry over to the next hiding place.
    ZombieStateProbe(*nun).sawPlayerHiding = true;
    locker.volume->OnTriggerExit(*capsule);
    EXPECT_FALSE(child->isHidden);
    EXPECT_FALSE(nun->sawPlayerHiding());
}

// quick hiding spots

TEST_F(Hiding, TheQuickSpotButtonIsNeverOfferedOrUsedWhileTheNunAttacks) {
    const Spot s = MakeSpot();
    // Switched off first, since the fixture leaves it on and a button merely left alone would look
    // like one being offered.
    ui->fastHiddingUI->SetActive(false);
    nun->SetState(NunState::ATTACK);
    s.spot->OnTriggerStay(*capsule);
    // The spot is registered even during the attack; only the button is withheld.
    EXPECT_EQ(child->currentHide.get(), s.spot);
    EXPECT_FALSE(Shown(&GameUIController::fastHiddingUI));

    // Forced on, as if it had been offered before the attack began. The press is then refused and
    // also takes the button away.
    ui->fastHiddingUI->SetActive(true);
    FastHide::OnFastHideButton();
    EXPECT_FALSE(child->isHidden);
    EXPECT_FALSE(Shown(&GameUIController::fastHiddingUI));

    nun->SetState(NunState::IDLE);
    s.spot->OnTriggerStay(*capsule);
    EXPECT_TRUE(Shown(&GameUIController::fastHiddingUI));
    // A blocked child cannot hide either, even though the button is on offer and the Nun is idle.
    child->blocked = true;
    FastHide::OnFastHideButton();
    EXPECT_FALSE(child->isHidden);
}

TEST_F(Hiding, LeavingAQuickSpotPutsTheChildBackExactlyWhereAndHowItStood) {
    const Spot s = MakeSpot();
    // Taken before the press, since hiding moves the child to the body point.
    const Vector3 stood = child->transform().position();
    const Quaternion facing = child->transform().rotation();
    CarryDoll();
    s.spot->OnTriggerStay(*capsule);

    // The same button goes both ways: this press hides the child and the next one lets it out.
    FastHide::OnFastHideButton();
    EXPECT_TRUE(child->isHidden);
    EXPECT_TRUE(s.spot->isHiddenHere);
    EXPECT_EQ(child->transform().position(), s.body->position());
    EXPECT_FALSE(SimpleSmoothMouseLook::instance->canLook);
    EXPECT_FALSE(Shown(&GameUIController::joystickUI));
    EXPECT_FALSE(Shown(&GameUIController::standupButton));
    EXPECT_FALSE(DollOverlayShown());
    s.spot->OnTriggerExit(*capsule);  // the collider switched off: the button stays
    EXPECT_TRUE(Shown(&GameUIController::fastHiddingUI));

    // The turn makes sure the old facing has to be brought back, and is not simply still there.
    child->transform().SetEulerAngles(Vector3(0.0f, 200.0f, 0.0f));  // turned about while inside
    FastHide::OnFastHideButton();
    EXPECT_FALSE(child->isHidden);
    EXPECT_FALSE(s.spot->isHiddenHere);
    EXPECT_NEAR(Math::Distance(child->transform().position(), stood), 0.0f, 1e-5f);
    EXPECT_NEAR(Math::Angle(child->transform().rotation(), facing), 0.0f, 0.01f);
    EXPECT_TRUE(SimpleSmoothMouseLook::instance->canLook);
    EXPECT_TRUE(Shown(&GameUIController::joystickUI));
    EXPECT_TRUE(Shown(&GameUIController::releaseButton));
    EXPECT_TRUE(DollOverlayShown());
    EXPECT_FALSE(Shown(&GameUIController::fastHiddingUI));
    EXPECT_EQ(hides, (std::vector<std::string>{"hide Bed", "unhide Bed"}));
}

TEST_F(Hiding, HidingInFrontOfTheNunIsSeenAndBehindHerBackIsNot) {
    const Spot s = MakeSpot();
    // At yaw 0 she looks along +z, straight at the child at z = 2; at yaw 180 she looks away.
    // canSeePlayer stays true for both, so her facing alone decides.
    nun->transform().SetPosition(Vector3(1.0f, 0.0f, -2.0f));  // four metres from the child
    ZombieStateProbe(*nun).canSeePlayer = true;
    for (const auto& [yaw, seen] : {std::pair{0.0f, true}, std::pair{180.0f, false}}) {
        nun->transform().SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
        // Called directly, with no frame in between, so her own update gets no chance to change
        // canSeePlayer.
        s.spot->OnHide();
        EXPECT_EQ(nun->sawPlayerHiding(), seen) << "facing " << yaw;
        // Leaving clears what she saw, so the second round starts afresh.
        s.spot->OnExitHide();
        EXPECT_FALSE(nun->sawPlayerHiding());
    }
}

}  // namespace
}  // namespace compline
