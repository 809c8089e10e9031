/*
 * Drives a live, simulated school through the child's actions and checks the results in object
 * state and in the event trace. The fixture loads the school and waits for control to reach the
 * child, then its helpers place the child, aim the camera, hold the stick and search the trace.
 * The tests share one pattern: set the scene, let simulated time run so that movement, look and
 * physics settle, act, then check. Where events matter, the trace length is noted just before the
 * action, so that earlier events do not count.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

constexpr float kStandingCentre = 0.715f;  // the child's capsule centre above the floor it stands on
// Added to kStandingCentre to place a child upstairs: 3.2 + 0.715 puts the capsule centre at
// 3.915.
constexpr float kUpperFloor = 3.2f;

// Counts the contacts a thrown object begins, beside its own handler.
class ContactCounter final : public Behaviour {
public:
    // Compared with the number of noise events in the trace, so it must count beginnings of
    // contact and not frames spent touching.
    int begun = 0;
    void OnCollisionEnter(const Collision& /*collision*/) override { ++begun; }
};

// The school as the program runs it, headless, with the boot scene's sound player, once the child
// has been given control on the first day.
class ChildScenario : public SchoolScenario {
protected:
    ChildScenario() : SchoolScenario(11) {}
    void SetUp() override {
        LoadSchool();
        // Must come before the checks below, since they expect a child that is already unblocked.
        // A failed ASSERT here keeps the test body from running, which is why the tests use child_
        // and the look instance without checking them again.
        Run(1.2);  // the first day hands control to the child
        ASSERT_NE(PlayersManager::instance, nullptr);
        child_ = PlayersManager::instance->GetChild();
        ASSERT_NE(child_, nullptr);
        ASSERT_FALSE(child_->blocked);
        ASSERT_NE(SimpleSmoothMouseLook::instance, nullptr);
    }

    // Feeds the stick position in as a timeline event. The tests follow a hold with HoldStick(0,
    // 0), otherwise the child would go on walking into the later steps.
    void HoldStick(const float horizontal, const float vertical) {
        TimelineEvent axis;
        axis.kind = TimelineEvent::Kind::Axis;
        axis.axis = Vector2(horizontal, vertical);
        Play(axis);
    }
    // Nobody hears anything but the trace.
    void WithoutNun() {
        // Removes the nun from the world, then steps time by kFrame before checking that the
        // instance pointer has been cleared. Tests use this when a noise must find no listener or
        // when she could disturb the scene.
        ASSERT_NE(ZombieBehaviour::instance, nullptr);
        world().Destroy(ZombieBehaviour::instance->gameObject());
        Run(kFrame);
        ASSERT_EQ(ZombieBehaviour::instance, nullptr);
    }
    // The child standing at (x, z) on a floor at `floor`, looking at `target`.
    void StandAndLook(const float x, const float floor, const float z, const Vector3& target) {
        // The child is moved first and time runs briefly, because the angles are worked out from
        // the position of the eyes and those must have followed the body.
        child_->transform().SetPosition(Vector3(x, floor + kStandingCentre, z));
        Run(0.1);
        const Vector3 eyes = child_->eyesTrans->position();
        const Vector3 to = target - eyes;
        SimpleSmoothMouseLook& look = *SimpleSmoothMouseLook::instance;
        // Yaw is measured from +z towards +x, hence x before z: an offset of (0.7, -0.7) gives 135
        // degrees, and straight down -z gives 180.
        look.desiredX = std::atan2(to.x, to.z) * Math::kRadToDeg;
        // Pitch is negated because looking up is negative here: a target 1 m above the eyes and 1
        // m away gives -45 degrees.
        look.desiredY = -std::atan2(to.y, std::hypot(to.x, to.z)) * Math::kRadToDeg;
        // The angles above are only the desired ones, so the camera needs time to turn to them
        // before anything depends on where it points.
        Run(0.6);
    }
    GameObject& Found(const std::string& name) {
        GameObject* found = world().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    TakeableObject& Takeable(const std::string& name) { return *Found(name).GetComponent<TakeableObject>(); }
    Vector3 CameraForward() { return Math::Normalized(Camera::main(world())->transform().forward()); }
    // Counts trace events of one kind, starting at index `from`. Passing a trace length saved
    // earlier limits the count to what happened since; the default of 0 covers the whole trace.
    int Count(const std::string& event, std::size_t from = 0) const {
        int n = 0;
        for (std::size_t i = from; i < traced_.size(); ++i)
            n += traced_[i]["ev"] == event ? 1 : 0;
        return n;
    }
    bool SoundPlayed(const std::string& name, std::size_t from) const {
        for (std::size_t i = from; i < traced_.size(); ++i)
            if (traced_[i]["ev"] == "sound" && traced_[i]["name"] == name) return true;
        return false;
    }
    // Null when there is no interface controller or it has no button; callers then skip their
    // button checks instead of failing.
    static const GameObject* ActionButton() {
        return GameUIController::instance != nullptr ? GameUIController::instance->actionButton.get()
                                                     : nullptr;
    }
    // Ignores height, so small vertical shifts of the capsule do not add to the distance walked.
    static float Horizontal(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    // Borrowed from PlayersManager in SetUp; the fixture does not own it.
    MyController* child_ = nullptr;
};

// walking and stances

TEST_F(ChildScenario, TwoSecondsOfFullStickCoverTheStanceSpeed) {
    struct Case {
        bool crouched;
        float metres;
    };
    // The distances stand for speeds over the two seconds held: 6.4 m is 3.2 m/s standing, and 3.2
    // m is 1.6 m/s crouched.
    for (const Case c : {Case{false, 6.4f}, Case{true, 3.2f}}) {
        SCOPED_TRACE(c.crouched ? "crouched" : "standing");
        PlayersManager::instance->StartChild();  // back at the start, standing
        Run(0.5);
        if (c.crouched) {
            Press("standup");
            Run(0.5);
            ASSERT_FALSE(child_->standup);
        }
        const Vector3 from = child_->transform().position();
        HoldStick(0.0f, 1.0f);
        Run(2.0);
        HoldStick(0.0f, 0.0f);
        Run(0.1);
        EXPECT_NEAR(Horizontal(child_->transform().position(), from), c.metres, 0.12f);
    }
}

TEST_F(ChildScenario, StandingUpUnderTheLowPassageIsRefusedWithoutASound) {
    // The child starts out standing, so this first press crouches it; the same button is used
    // later to ask it to stand.
    PlayersManager::instance->OnStandUpButton();
    Run(0.3);
    ASSERT_FALSE(child_->standup);
    // into the low opening between the corridor and the gym
    child_->transform().SetPosition(Vector3(25.0f, 0.25f, 19.0f));
    Run(0.3);
    ASSERT_FALSE(child_->CanStandup());
    // One mark serves both sound checks. The first finds no "hide" after the refused press, so the
    // one found at the end must come from the later press.
    const std::size_t before = traced_.size();
    PlayersManager::instance->OnStandUpButton();
    EXPECT_FALSE(child_->standup);
    EXPECT_FALSE(SoundPlayed("hide", before));
    // back in the open corridor the same press stands it up
    child_->transform().SetPosition(Vector3(23.5f, 0.25f, 17.0f));
    Run(0.3);
    PlayersManager::instance->OnStandUpButton();
    EXPECT_TRUE(child_->standup);
    EXPECT_TRUE(SoundPlayed("hide", before));
}

// touching and carrying

TEST_F(ChildScenario, ATakeableInReachShowsItsLabelAndTheActionButton) {
    TakeableObject& bottle = Takeable("bottle_start_room");
    const Vector3 at = bottle.transform().position();
    // An offset of 0.7 on both axes is about 0.99 m across the floor, inside the reach; the later
    // 1.6 on both axes is about 2.26 m, well outside it.
    StandAndLook(at.x - 0.7f, 0, at.z + 0.7f, at);
    EXPECT_TRUE(child_->hasTouchableInFront);
    EXPECT_EQ(child_->current.get(), &bottle);
    ASSERT_TRUE(child_->touchingItemNameTxt);
    EXPECT_EQ(child_->touchingItemNameTxt->term, "label_bottle");
    EXPECT_EQ(child_->actionNameTxt->term, "action_take");
    if (const GameObject* button = ActionButton()) {
        EXPECT_TRUE(button->activeSelf());
    }
    // beyond the reach of 1.5 nothing is offered
    StandAndLook(at.x - 1.6f, 0, at.z + 1.6f, at);
    EXPECT_FALSE(child_->hasTouchableInFront);
    if (const GameObject* button = ActionButton()) {
        EXPECT_FALSE(button->activeSelf());
    }
}

TEST_F(ChildScenario, TakingASecondObjectThrowsTheFirstAsTheReleaseButtonWould) {
    TakeableObject& first = Takeable("bottle_start_room");
    TakeableObject& second = Takeable("bottle_pasillo");
    const Vector3 at = first.transform().position();
    StandAndLook(at.x - 0.7f, 0, at.z + 0.7f, at);
    PlayersManager::instance->OnActionButton();
    ASSERT_TRUE(child_->hasObjectOnHand);
    ASSERT_EQ(child_->objectOnHand.get(), &first);
    // While held, the bottle is kinematic, its collider is off and it is shrunk to 0.15. The
    // checks after the throw confirm that all three are undone, with the scale returning to the
    // value stored in `scale`.
    EXPECT_TRUE(first.rb->isKinematic());
    EXPECT_FALSE(first.col->enabled());
    EXPECT_NEAR(first.transform().localScale().x, 0.15f, 1e-4f);
    Run(0.2);  // held at the hand point, frame after frame
    const Transform& hand = *SimpleSmoothMouseLook::instance->itemPosition;
    EXPECT_NEAR(Math::Distance(first.transform().position(), hand.position()), 0.0f, 1e-3f);

    // facing open floor, standing still: the throw of the release button, 0.5 x mass
    StandAndLook(4.0f, 0, 21.0f, Vector3(3.0f, 0.6f, 18.0f));
    const std::size_t before = traced_.size();
    // Calling Touched directly takes the second bottle without the child having to reach or face
    // it, so the view stays on open floor for the throw of the first.
    second.Touched(true, false);
    // Read before any time runs, since gravity and contacts would change the launch velocity.
    const Vector3 thrown = first.rb->velocity();
    EXPECT_EQ(child_->objectOnHand.get(), &second);
    EXPECT_TRUE(child_->hasObjectOnHand);
    EXPECT_EQ(first.transform().parent(), nullptr);
    EXPECT_TRUE(first.col->enabled());
    EXPECT_FALSE(first.rb->isKinematic());
    EXPECT_NEAR(first.transform().localScale().x, first.scale.x, 1e-4f);
    EXPECT_NEAR(Math::Distance(thrown, CameraForward() * 0.5f), 0.0f, 0.02f);
    std::vector<std::string> handled;
    for (std::size_t i = before; i < traced_.size(); ++i)
        if (traced_[i]["ev"] == "take" || traced_[i]["ev"] == "release")
            handled.push_back(traced_[i]["ev"].get<std::string>() + " " +
                              traced_[i]["object"].get<std::string>());
    // The order matters as well as the content: the hand must be emptied before the new object is
    // taken.
    EXPECT_EQ(handled, (std::vector<std::string>{"release bottle_start_room", "take bottle_pasillo"}));
    EXPECT_TRUE(SoundPlayed("grab", before));
}

TEST_F(ChildScenario, AThrownBottleReportsOneNoisePerContactItBegins) {
    WithoutNun();
    TakeableObject& bottle = Takeable("bottle_start_room");
    // Sits on the bottle's own object so that it receives the same collision callbacks as the
    // bottle's handler, giving an independent count to compare with the trace.
    ContactCounter& contacts = bottle.gameObject().AddComponent<ContactCounter>();
    StandAndLook(3.0f, 0, 21.5f, Vector3(3.0f, 1.6f, 17.0f));  // up into the room
    bottle.Touched(true, false);
    Run(0.2);
    const std::size_t before = traced_.size();
    PlayersManager::instance->OnReleaseButton();
    Run(4.0);
    EXPECT_GE(contacts.begun, 1);  // it lands; its clatter on the floor is one contact
    EXPECT_EQ(Count("noise", before), contacts.begun);
    for (std::size_t i = before; i < traced_.size(); ++i) {
        if (traced_[i]["ev"] != "noise") continue;
        EXPECT_EQ(traced_[i]["loudness"], bottle.noiseDistance);
        // With the nun removed nobody can accept the noise, yet it is still traced.
        EXPECT_EQ(traced_[i]["accepted"], false);
    }
}

TEST_F(ChildScenario, AThrowAtAWallWithinHalfAMetreOnlyDropsTheObject) {
    TakeableObject& bottle = Takeable("bottle_start_room");
    struct Case {
        float fromWall;
        float speed;
    };
    // the start room's west wall stands at x = 0.1, between the window and the wardrobe
    for (const Case c : {Case{0.35f, 0.0f}, Case{1.2f, 0.5f}}) {
        SCOPED_TRACE(c.fromWall);
        // The child stands at x = 0.45 in the first case and 1.3 in the second, looking straight
        // west. At 0.35 m from the wall the bottle is let go with no speed; at 1.2 m it gets the
        // ordinary 0.5.
        StandAndLook(0.1f + c.fromWall, 0, 22.8f, Vector3(-1.0f, 1.3f, 22.8f));
        bottle.Touched(true, false);
        Run(0.1);
        PlayersManager::instance->OnReleaseButton();
        EXPECT_NEAR(Math::Magnitude(bottle.rb->velocity()), c.speed, 0.02f);
        // Lets the dropped or thrown bottle come down before the next case picks the same one up
        // again.
        Run(1.0);
    }
}

TEST_F(ChildScenario, AThrowAtTheElevatorCageWithinThreeMetresUsesFiveTimesTheMass) {
    GameObject& cage = Found("ElevatorCage");
    const Vector3 centre = cage.transform().position() + Vector3(0.0f, 0.45f, 0.0f);
    TakeableObject& bottle = Takeable("bottle_start_room");
    // Standing 2.2 m from the cage's centre along z keeps the throw inside the three metres, where
    // the expected speed is 5.0 instead of the usual 0.5.
    StandAndLook(centre.x, kUpperFloor, centre.z - 2.2f, centre);
    bottle.Touched(true, false);
    Run(0.1);
    PlayersManager::instance->OnReleaseButton();
    // Comparing whole vectors checks the direction along the camera as well as the speed.
    EXPECT_NEAR(Math::Distance(bottle.rb->velocity(), CameraForward() * 5.0f), 0.0f, 0.05f);
}

// the corridor's falling pot

TEST_F(ChildScenario, ThePotInTheCorridorFallsWhenTheChildWalksPastAndIsHeard) {
    WithoutNun();
    GameObject& pot = Found("Falling pot");
    const float shelf = pot.transform().position().y;
    child_->transform().SetPosition(Vector3(7.5f, kStandingCentre, 19.5f));
    SimpleSmoothMouseLook::instance->desiredX = 180.0f;  // down the corridor, past the shelf
    Run(0.3);
    const std::size_t before = traced_.size();
    // At 3.2 m/s, 1.5 s of walking covers about 4.8 m, from z = 19.5 to roughly 14.7. The second
    // 1.5 s, with the stick released, leaves time for the pot to land.
    HoldStick(0.0f, 1.0f);
    Run(1.5);
    HoldStick(0.0f, 0.0f);
    Run(1.5);
    EXPECT_LT(pot.transform().position().y, shelf - 1.0f);  // on the floor
    bool heard = false;
    for (std::size_t i = before; i < traced_.size(); ++i)
        heard = heard || (traced_[i]["ev"] == "noise" && traced_[i]["loudness"] == 10.0);
    EXPECT_TRUE(heard);
}

// the hole

TEST_F(ChildScenario, SteppingIntoTheHoleBlocksTheChildAndFreezesTheNun) {
    child_->transform().SetPosition(Vector3(19.5f, kUpperFloor + kStandingCentre, 10.6f));
    SimpleSmoothMouseLook::instance->desiredX = 180.0f;  // facing the hole, 1.1 m ahead
    Run(0.3);
    const std::size_t before = traced_.size();
    // The hole is 1.1 m ahead, about a third of a second at walking speed, so the child enters it
    // long before the stick is released.
    HoldStick(0.0f, 1.0f);
    Run(1.5);
    HoldStick(0.0f, 0.0f);
    EXPECT_TRUE(child_->blocked);
    EXPECT_FALSE(child_->movement->enabled());
    // Either of the two sounds is accepted, so the test does not depend on which one is picked.
    EXPECT_TRUE(SoundPlayed("tension_1", before) || SoundPlayed("tension_2", before));
    ASSERT_NE(ZombieBehaviour::instance, nullptr);
    EXPECT_EQ(ZombieBehaviour::instance->state(), NunState::NONE);
}

}  // namespace
}  // namespace compline
