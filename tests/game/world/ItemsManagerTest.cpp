/*
 * Checks how items are dealt at random into containers: which container an item may get, where it
 * lies there, when the dealing happens and how it is reported. A test builds containers with typed
 * slots, lists items with the manager and lets 0.6 s pass, after which each placed item is a child
 * of its container. Whatever must take part has to exist before that moment. Where the draw leaves
 * a choice, the tests compare sets or count over many seeds; elsewhere the slots are chosen so
 * that one outcome is possible.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/world/ItemPositionBehaviour.h"
#include "game/world/ItemsContainerBehaviour.h"
#include "game/world/ItemsManager.h"
#include "tests/game/world/PuzzleWorld.h"

namespace compline {
namespace {

// Containers and items made by the test; the dealing runs half a second after the first frame.
class Dealing : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        items = &Make("Items").AddComponent<ItemsManager>();
    }
    // A container at x with one slot per identity given, each slot a little higher than the last.
    ItemsContainerBehaviour& Container(const std::string& name, const float x,
                                       const std::vector<itemName>& slots) {
        GameObject& object = Make(name);
        object.transform().SetPosition(Vector3(x, 0.0f, 0.0f));
        // Height and turn both follow the index, so a slot can be recognised by where an item
        // lies: the first is at 0.1 with no turn, the second at 0.2 turned by 30 degrees.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            GameObject& slot = Make(name + " slot", &object.transform());
            slot.transform().SetLocalPosition(Vector3(0.0f, 0.1f * static_cast<float>(i + 1), 0.0f));
            slot.transform().SetLocalEulerAngles(Vector3(0.0f, 30.0f * static_cast<float>(i), 0.0f));
            slot.AddComponent<ItemPositionBehaviour>().type = slots[i];
        }
        // Added last, when the slots are already children. The tests never fill the container's
        // list of positions, yet read it afterwards.
        return object.AddComponent<ItemsContainerBehaviour>();
    }
    // Makes an item whose id and name both come from its type, and lists it with the manager.
    // Nothing is placed yet, and the order of these calls is the order in which the placements are
    // traced.
    GameObject& Deal(const itemName type) {
        GameObject& item = Item(static_cast<int>(type), std::string(EnumName(type))).gameObject();
        items->reorderableItems.push_back({type, &item});
        return item;
    }
    // Items hang directly under the container and not under the slot, so the parent's name is the
    // container's. An item without a parent gives an empty string.
    std::string ContainerOf(const GameObject& item) const {
        const Transform* parent = item.transform().parent();
        return parent != nullptr ? parent->gameObject().name() : "";
    }

    ItemsManager* items = nullptr;
};

TEST_F(Dealing, EveryItemGoesToAFittingContainerNoContainerTwiceAndEachDealIsTraced) {
    Container("DRAWER", 0, {itemName::CABLE, itemName::CRANK});
    Container("LOCKER_1", 2, {itemName::CABLE, itemName::MANTA});
    Container("LOCKER_2", 4, {itemName::MANTA});
    Container("FRIDGE", 6, {itemName::CRANK});
    const std::vector<GameObject*> dealt = {&Deal(itemName::MANTA), &Deal(itemName::MANTA),
                                            &Deal(itemName::CABLE), &Deal(itemName::CRANK)};
    Seconds(0.4f);
    EXPECT_EQ(Count("placed"), 0);  // not before half a second
    Seconds(0.2f);

    // Two cloaks and two containers that take one: each gets one. The cable then has only the
    // drawer left, and the crank only the fridge.
    std::set<std::string> cloaks = {ContainerOf(*dealt[0]), ContainerOf(*dealt[1])};
    // Which cloak goes to which locker is left to the draw, so the names are compared as a set.
    // Two names in it also prove that the lockers differ.
    EXPECT_EQ(cloaks, (std::set<std::string>{"LOCKER_1", "LOCKER_2"}));
    EXPECT_EQ(ContainerOf(*dealt[2]), "DRAWER");
    EXPECT_EQ(ContainerOf(*dealt[3]), "FRIDGE");
    // Stops the test on a wrong count, because the third value is read by index below.
    ASSERT_EQ(Count("placed"), 4);
    EXPECT_EQ(Values("placed", "item"), (std::vector<std::string>{"MANTA", "MANTA", "CABLE", "CRANK"}));
    EXPECT_EQ(Values("placed", "container")[2], "DRAWER");
}

TEST_F(Dealing, AnItemLiesAtTheFirstSlotThatFitsItTurnedAsTheSlot) {
    // The first slot doesn't fit and the other two do, so the doll must take the second, at index
    // 1, and its 30 degrees.
    ItemsContainerBehaviour& shelf = Container("SHELF", 3, {itemName::BIBLE, itemName::DOLL, itemName::DOLL});
    const GameObject& doll = Deal(itemName::DOLL);
    Seconds(0.6f);
    const Transform& first = shelf.positions[1]->transform();
    // Compared in world space, since the doll hangs under the shelf at x = 3 and its slot is a
    // separate child.
    EXPECT_LT(Math::Distance(doll.transform().position(), first.position()), 1e-4f);
    EXPECT_NEAR(doll.transform().localEulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(Dealing, AnItemWithoutAFreeFittingContainerStaysWhereItWasAndTheDealingEnds) {
    Container("DRAWER", 0, {itemName::CABLE});
    Deal(itemName::CABLE);
    // Fits the drawer by type, but the first cable has taken it; the scissors below fit no slot at
    // all.
    GameObject& second = Deal(itemName::CABLE);
    GameObject& scissors = Deal(itemName::SCISSORS);
    Seconds(0.6f);
    EXPECT_EQ(second.transform().parent(), nullptr);
    EXPECT_EQ(scissors.transform().parent(), nullptr);
    EXPECT_EQ(Count("placed"), 1);
}

TEST_F(Dealing, AContainerThatComesAfterTheDealingGetsNothing) {
    Container("DRAWER", 0, {itemName::CABLE});
    GameObject& cable = Deal(itemName::CABLE);
    // Has no fitting slot when the dealing runs. The late container offers one, but the dealing
    // isn't repeated for it.
    GameObject& crank = Deal(itemName::CRANK);
    Seconds(0.6f);
    Container("LATE", 5, {itemName::CRANK, itemName::CABLE});
    Seconds(1.0f);
    EXPECT_EQ(ContainerOf(cable), "DRAWER");
    EXPECT_EQ(crank.transform().parent(), nullptr);
    EXPECT_EQ(items->containers.size(), 2u);  // it joined, too late
}

// Over many seeds a fitting container is drawn uniformly: each of three is chosen about a third of
// the time.
TEST_F(Dealing, TheDrawIsUniformAmongTheFreeFittingContainers) {
    std::map<std::string, int> chosen;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // Each seed gets a world of its own, separate from the fixture's, so the draw depends on
        // that seed and on nothing left from an earlier round.
        World dealt(seed);
        InstallPhysics(dealt);
        ItemsManager& manager = dealt.activeScene().CreateGameObject("Items").AddComponent<ItemsManager>();
        for (const char* name : {"A", "B", "C"}) {
            GameObject& box = dealt.activeScene().CreateGameObject(name);
            dealt.activeScene()
                .CreateGameObject("slot", &box.transform())
                .AddComponent<ItemPositionBehaviour>()
                .type = itemName::OIL_BOTTLE;
            box.AddComponent<ItemsContainerBehaviour>();
        }
        GameObject& oil = dealt.activeScene().CreateGameObject("oil");
        manager.reorderableItems.push_back({itemName::OIL_BOTTLE, &oil});
        // Forty frames are about 0.67 s, past the half second after which items are dealt.
        for (int i = 0; i < 40; ++i)
            dealt.Step(1.0 / 60.0);
        // The parent is used unchecked: the oil must have been placed by now, and with three free
        // fitting boxes it is.
        ++chosen[oil.transform().parent()->gameObject().name()];
    }
    // With 300 draws over three boxes the mean is 100 and the standard deviation about 8, so a
    // margin of 30 is wide for a uniform draw. The seeds are fixed, so the result doesn't vary
    // between runs.
    for (const char* name : {"A", "B", "C"})
        EXPECT_NEAR(chosen[name], 100, 30) << name;
}

TEST_F(Dealing, TheReportSaysWhereEachItemWentAndWhereItIsNow) {
    // Each type has a single fitting container here, which makes the outcome of the draw certain.
    Container("DRAWER", 0, {itemName::CABLE});
    Container("LOCKER_1", 2, {itemName::CRANK});
    Container("LOCKER_2", 4, {itemName::LOCKER_CODE});
    GameObject& cable = Deal(itemName::CABLE);
    GameObject& crank = Deal(itemName::CRANK);
    GameObject& sheet = Deal(itemName::LOCKER_CODE);
    Seconds(0.6f);
    EXPECT_EQ(items->Whereabouts(),
              (nlohmann::json{{"CABLE", "DRAWER"}, {"CRANK", "LOCKER_1"}, {"LOCKER_CODE", "LOCKER_2"}}));

    cable.GetComponent<TakeableObject>()->Touched(true, false);  // taken
    crank.transform().SetParent(nullptr);                        // dropped on the floor
    // The sheet is still a child of its locker, so being inactive must count before the parent
    // when its place is reported.
    sheet.SetActive(false);                                      // used up on its lock
    EXPECT_EQ(items->Whereabouts(),
              (nlohmann::json{{"CABLE", "held"}, {"CRANK", "loose"}, {"LOCKER_CODE", "used"}}));
    // The dealing is remembered as it was made and ignores what has happened to the items since.
    EXPECT_EQ(items->Dealing(),
              (nlohmann::json{{"CABLE", "DRAWER"}, {"CRANK", "LOCKER_1"}, {"LOCKER_CODE", "LOCKER_2"}}));
}

}  // namespace
}  // namespace compline
