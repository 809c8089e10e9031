#include <string>
#include <vector>

#include "game/interface/GameUIController.h"
#include "game/player/HiddenTrigger.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/NavmeshCut.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

using State = OpenCloseBehaviour::openState;

// The school as the program runs it, headless, once the first day has handed control to the child.
class OpenableSchool : public SchoolScenario {
protected:
    OpenableSchool() : SchoolScenario(3) {}
    void SetUp() override {
        LoadSchool();
        Run(1.2);
        ASSERT_NE(child(), nullptr);
    }
    // Gives null both when no object has this name and when it has no such component, so callers
    // assert the result before using it.
    OpenCloseBehaviour* Openable(const std::string& name) {
        GameObject* const object = world().Find(name);
        return object != nullptr ? object->GetComponent<OpenCloseBehaviour>() : nullptr;
    }
    // Where the child stands, keeping its height, and which way the look turns it.
    void Stand(const float x, const float z, const float yaw) {
        Transform& body = child()->transform();
        body.SetPosition(Vector3(x, body.position().y, z));
        // The direction goes to the look and not to the body, because the look turns the body.
        // Zero for the other axis levels the view.
        SimpleSmoothMouseLook::instance->desiredX = yaw;
        SimpleSmoothMouseLook::instance->desiredY = 0;
        // Gives the look time to turn the child, and the checks for what is in front or around it
        // time to notice the new place.
        Run(0.3);
    }
    // Writes each traced change of the named door as one string, for example "CLOSED>OPENING by
    // the child", so a test can compare the whole history at once.
    std::vector<std::string> DoorSteps(const std::string& object) const {
        std::vector<std::string> steps;
        for (const nlohmann::json& line : traced_)
            if (line["ev"] == "door" && line["object"] == object)
                steps.push_back(line["from"].get<std::string>() + ">" + line["to"].get<std::string>() +
                                (line["by_player"].get<bool>() ? " by the child" : ""));
        return steps;
    }
    // Joins the event and the place, as in "hide Bed", in the order they happened.
    std::vector<std::string> Hides() const {
        std::vector<std::string> hides;
        for (const nlohmann::json& line : traced_)
            if (line["ev"] == "hide" || line["ev"] == "unhide")
                hides.push_back(line["ev"].get<std::string>() + " " + line["place"].get<std::string>());
        return hides;
    }
};

TEST_F(OpenableSchool, TheChildOpensTheStartRoomDoorWithTheActionButton) {
    OpenCloseBehaviour* door = Openable("start_room_door");
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->state, State::CLOSED);
    EXPECT_EQ(door->GetComponent<NavmeshCut>()->rectangleSize,
              Vector2(0.0f));  // a closed doorway is walkable

    Stand(5.1f, 20.0f, 90.0f);  // inside the room, facing the door in its east wall
    ASSERT_TRUE(child()->hasTouchableInFront);
    // Checked before the click, so that a badly placed child is not mistaken for a door that fails
    // to open.
    ASSERT_EQ(child()->current.get(), door);
    GameUIController::instance->OnClickAction();
    Run(1.0);
    EXPECT_EQ(door->state, State::OPENED);
    // The cut has no size while the door is closed and takes the door's own rectangle once it is
    // open.
    EXPECT_EQ(door->GetComponent<NavmeshCut>()->rectangleSize, door->cutRectangle);
    EXPECT_EQ(DoorSteps("start_room_door"),
              (std::vector<std::string>{"CLOSED>OPENING by the child", "OPENING>OPENED by the child"}));
}

// The Nun walks through closed doors and opens them on her way; an open leaf cuts only its own
// footprint beside the doorway.
TEST_F(OpenableSchool, EveryDoorwayIsWalkableBetweenItsStandingPointsClosedAndOpen) {
    const NavigationSystem* nav = NavigationSystem::Of(world());
    ASSERT_NE(nav, nullptr);
    std::vector<OpenCloseBehaviour*> doors;
    for (OpenCloseBehaviour* door : world().FindObjectsOfType<OpenCloseBehaviour>())
        if (door->type == objectType::DOOR) doors.push_back(door);
    // Guards the loops below, which would pass without checking anything if no door were found.
    ASSERT_EQ(doors.size(), 17u);
    // True when both standing points have a navigation node near them and a path can link the two.
    // A point with no node makes it false.
    auto joined = [nav](const OpenCloseBehaviour& door) {
        const auto a = nav->Nearest(door.openPositionForEnemie.at(0)->position());
        const auto b = nav->Nearest(door.openPositionForEnemie.at(1)->position());
        return a && b && nav->IsPathPossible(a->node, b->node);
    };
    for (OpenCloseBehaviour* door : doors) {
        // Comes before joined, which reads points 0 and 1 with at() and would throw if one were
        // missing.
        ASSERT_EQ(door->openPositionForEnemie.size(), 2u) << door->name();
        EXPECT_TRUE(joined(*door)) << door->name() << " closed";
        // Writing the state directly lets a locked door take the touch below like a closed one.
        door->state = OpenCloseBehaviour::openState::CLOSED;  // the locked ones too
        door->Touched(false, false);
    }
    // One run serves all the doors, so the second loop checks the ways with every leaf open at the
    // same time.
    Run(1.0);
    for (OpenCloseBehaviour* door : doors) {
        EXPECT_EQ(door->state, State::OPENED) << door->name();
        EXPECT_TRUE(joined(*door)) << door->name() << " open";
    }
}

TEST_F(OpenableSchool, AChildInALockerWhoseDoorClosesIsHidden) {
    OpenCloseBehaviour* door = Openable("LOCKER_1 door");
    ASSERT_NE(door, nullptr);
    door->Touched(true, false);
    Run(0.6);
    ASSERT_EQ(door->state, State::OPENED);
    const HiddenTrigger* volume = nullptr;
    // The hiding volume is found by the door it refers to, not by name.
    for (HiddenTrigger* candidate : world().FindObjectsOfType<HiddenTrigger>())
        if (candidate->door.get() == door) volume = candidate;
    ASSERT_NE(volume, nullptr);

    const Vector3 inside = volume->transform().position();
    Stand(inside.x, inside.z, 90.0f);
    // Standing inside is not enough: while the door is open the child can still be seen.
    EXPECT_FALSE(child()->isHidden);
    door->Touched(true, false);
    // A tenth of a second is enough for the child to count as hidden once the door has been
    // touched.
    Run(0.1);
    EXPECT_TRUE(child()->isHidden);
    EXPECT_EQ(child()->currentHide.get(), volume);
    // Lets the door finish closing, so the next touch opens a shut door and not one still moving.
    Run(0.6);
    door->Touched(true, false);
    Run(0.1);
    EXPECT_FALSE(child()->isHidden);
    // Exactly one entry for going in and one for coming out; a hide traced again on later frames
    // would fail here.
    EXPECT_EQ(Hides(), (std::vector<std::string>{"hide LOCKER_1", "unhide LOCKER_1"}));
}

TEST_F(OpenableSchool, BesideABedTheFastHideButtonHidesTheChildUnderItAndBringsItBack) {
    // Half a metre off the bed's side, where a child stops beside it, the button is there.
    Stand(1.9f, 18.5f, 270.0f);
    EXPECT_TRUE(GameUIController::instance->fastHiddingUI->activeSelf());
    Stand(2.6f, 18.5f, 270.0f);
    EXPECT_FALSE(GameUIController::instance->fastHiddingUI->activeSelf());
    Stand(1.5f, 18.5f, 270.0f);  // beside the start room's first bed, facing it
    const Vector3 stood = child()->transform().position();
    ASSERT_TRUE(GameUIController::instance->fastHiddingUI->activeSelf());
    GameUIController::instance->OnClickFastHidding();
    Run(0.2);
    EXPECT_TRUE(child()->isHidden);
    EXPECT_LT(child()->transform().position().y, stood.y);  // under the bed
    GameUIController::instance->OnClickFastHidding();
    Run(0.2);
    EXPECT_FALSE(child()->isHidden);
    EXPECT_LT(Math::Distance(child()->transform().position(), stood), 0.05f);
    EXPECT_EQ(Hides(), (std::vector<std::string>{"hide Bed", "unhide Bed"}));
    // still beside the bed, standing still: the button is there to hide again
    Run(1.0);
    EXPECT_TRUE(GameUIController::instance->fastHiddingUI->activeSelf());
}

}  // namespace
}  // namespace compline
