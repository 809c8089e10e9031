#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/player/BabyController.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "game/world/ElevatorBehaviour.h"
#include "game/world/ElevatorButtonBehaviour.h"
#include "game/world/ElevatorCageTrigger.h"
#include "game/world/ElevatorMechanicSystemBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

constexpr float kTrip = 6.0f + 20.0f + 6.0f;  // down, at the bottom, up

// The school's elevator, at its upper stop in the classroom, once the first day has begun. The
// things the tests load are small boxes with the ids the elevator knows.
class ElevatorInSchool : public SchoolScenario {
protected:
    void SetUp() override {
        LoadSchool();
        Run(1.2);
        elevator_ = ElevatorBehaviour::instance;
        cage_ = ElevatorCageTrigger::instance;
        ASSERT_NE(elevator_, nullptr);
        ASSERT_NE(cage_, nullptr);
        baby_ = dynamic_cast<BabyController*>(PlayersManager::instance->GetBaby());
        ASSERT_NE(baby_, nullptr);
    }

    // A takeable box with that id and weight, in the cage (at one of its corners) or elsewhere.
    TakeableObject& Item(const int id, const float weight, const Vector3& at) {
        GameObject& object = world().activeScene().CreateGameObject("item " + std::to_string(id));
        object.SetTag("Takeable");
        object.SetLayer(12);
        object.transform().SetPosition(at);
        object.AddComponent<BoxCollider>().SetSize(Vector3(0.12f));
        object.AddComponent<Rigidbody>().SetMass(0.5f);
        TakeableObject& item = object.AddComponent<TakeableObject>();
        item.id = id;
        item.weight = weight;
        return item;
    }
    TakeableObject& InTheCage(const int id, const float weight = 0.5f) {
        const Vector3 middle = cage_->transform().position();
        const float corner = 0.3f * static_cast<float>(loaded_++ % 4) - 0.45f;
        return Item(id, weight, middle + Vector3(corner, 0.0f, corner * 0.5f));
    }
    void Settle() { Run(1.0); }  // what was put in lands and is counted

    int Messages(const std::string& term) const {
        int n = 0;
        for (const nlohmann::json& line : traced_)
            n += line["ev"] == "message" && line["term"] == term ? 1 : 0;
        return n;
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const nlohmann::json& line : traced_)
            if (line["ev"] == "elevator" && line["step"] != "load") steps.push_back(line["step"]);
        return steps;
    }
    float Needle() const {  // degrees, -180 to 180
        const float z = elevator_->aguja->localEulerAngles().z;
        return std::fmod(z + 540.0f, 360.0f) - 180.0f;
    }
    float CageHeight() const { return elevator_->anim->transform().position().y; }
    ElevatorButtonBehaviour& Button() {  // the upper stop's
        for (ElevatorButtonBehaviour* button : world().FindObjectsOfType<ElevatorButtonBehaviour>())
            if (button->transform().position().y > 3.0f) return *button;
        throw std::runtime_error("no button upstairs");
    }
    ElevatorMechanicSystemBehaviour& Mechanic() {
        return *Object("ElevatorMechanic")->GetComponent<ElevatorMechanicSystemBehaviour>();
    }

    ElevatorBehaviour* elevator_ = nullptr;
    ElevatorCageTrigger* cage_ = nullptr;
    BabyController* baby_ = nullptr;
    int loaded_ = 0;
};

TEST_F(ElevatorInSchool, BrokenItRefusesTheButtonTheOilRepairsItAndATripGoesDownAndComesBack) {
    EXPECT_FALSE(elevator_->works);
    const Vector3 rest = Button().transform().localPosition();
    Button().Touched(true, false);
    Run(0.15);
    EXPECT_NEAR(rest.y - Button().transform().localPosition().y, 0.03f, 0.005f);  // it sinks,
    Run(0.2);
    EXPECT_NEAR(Math::Distance(Button().transform().localPosition(), rest), 0.0f, 1e-4f);  // and comes back
    Mechanic().Touched(true, false);
    EXPECT_EQ(Messages("elevator_broken"), 2);
    EXPECT_FALSE(elevator_->busy);

    // the oil bottle in hand at the machinery box
    TakeableObject& oil = Item(510, 1.0f, Vector3(13.0f, 3.5f, 23.5f));
    Run(0.1);
    oil.Touched(true, false);
    MyController& child = *PlayersManager::instance->GetChild();
    ASSERT_EQ(child.objectOnHand.get(), &oil);
    Mechanic().Touched(true, false);
    EXPECT_EQ(Messages("elevator_fix_oil"), 1);
    EXPECT_FALSE(child.hasObjectOnHand);
    EXPECT_TRUE(elevator_->works);
    EXPECT_TRUE(elevator_->busy);
    Run(0.1);
    EXPECT_EQ(Object("item 510"), nullptr);  // used up

    // down in 6 s; the button and the machinery box answer while it travels
    Button().Touched(true, false);
    EXPECT_EQ(Messages("elevator_on_using"), 1);
    Run(6.1);
    EXPECT_NEAR(CageHeight(), 0.05f, 0.02f);
    EXPECT_EQ(Messages("elevator_on_use"), 1);
    Mechanic().Touched(true, false);
    EXPECT_EQ(Messages("elevator_works"), 1);
    EXPECT_FALSE(Object("ElevatorHelpNote")->activeSelf());
    Run(20.0);
    EXPECT_TRUE(Object("ElevatorHelpNote")->activeSelf());  // the first ascent brings the note
    Run(6.1);
    EXPECT_NEAR(CageHeight(), 3.25f, 0.02f);
    EXPECT_FALSE(elevator_->busy);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"repaired", "down", "bottom", "up", "arrived"}));

    // repaired for good: the button sends it again
    Button().Touched(true, false);
    EXPECT_TRUE(elevator_->busy);
}

// A weight of 2 repairs it and it goes at once, with the load, which is lost at the bottom; the
// needle shows the load and keeps it until the load changes again.
TEST_F(ElevatorInSchool, AWeightOfTwoRepairsItAndSendsItDownWithTheLoadWhichIsLost) {
    EXPECT_NEAR(Needle(), 30.0f, 0.5f);
    TakeableObject& first = InTheCage(7, 1.2f);
    Settle();
    EXPECT_NEAR(elevator_->currentWeight, 1.2f, 1e-4f);
    EXPECT_NEAR(Needle(), -6.0f, 0.5f);
    EXPECT_FALSE(elevator_->works);
    EXPECT_EQ(Messages("elevator_items_amount"), 1);
    TakeableObject& second = InTheCage(8, 1.2f);
    Settle();
    EXPECT_TRUE(elevator_->works);
    EXPECT_EQ(Messages("elevator_fix_weight"), 1);
    EXPECT_NEAR(Needle(), -30.0f, 0.5f);
    ASSERT_EQ(Steps().front(), "repaired");
    Run(kTrip);
    EXPECT_EQ(Steps().back(), "arrived");
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_TRUE(cage_->currentItems.empty());
    EXPECT_NEAR(elevator_->currentWeight, 2.4f, 1e-4f);  // until something else comes or goes
    EXPECT_NEAR(Needle(), -30.0f, 0.5f);
}

TEST_F(ElevatorInSchool, TwoOfTheDollsPartsWaitInTheCageAndWithTheThirdTheyComeBackAsTheExplosiveDoll) {
    elevator_->Repair("test");
    TakeableObject& dynamite = InTheCage(ElevatorCageTrigger::kDynamite);
    TakeableObject& rope = InTheCage(ElevatorCageTrigger::kRope);
    TakeableObject& bottle = InTheCage(7);
    Settle();
    Button().Touched(true, false);
    Run(kTrip + 0.5);
    EXPECT_TRUE(dynamite.gameObject().activeSelf());
    EXPECT_TRUE(rope.gameObject().activeSelf());
    EXPECT_FALSE(bottle.gameObject().activeSelf());
    EXPECT_EQ(cage_->currentItems.size(), 2u);
    GameObject& bomb = *Object("ExplosiveDoll (id 1000)");
    EXPECT_FALSE(bomb.activeSelf());

    TakeableObject& doll = InTheCage(ElevatorCageTrigger::kDollPart);
    Settle();
    Button().Touched(true, false);
    Run(kTrip - 6.0f + 0.1f);  // the ascent has begun
    EXPECT_TRUE(bomb.activeSelf());
    EXPECT_EQ(bomb.transform().parent(), &cage_->transform());
    for (TakeableObject* part : {&dynamite, &rope, &doll})
        EXPECT_FALSE(part->gameObject().activeSelf()) << part->id;
    EXPECT_EQ(baby_->doll.get(), &doll.gameObject());
    EXPECT_EQ(baby_->rope.get(), &rope.gameObject());
    EXPECT_EQ(baby_->dynamite.get(), &dynamite.gameObject());
    Run(6.5);
    // it has come up in the cage, where the child takes it
    EXPECT_GT(bomb.transform().position().y, 3.25f);
    EXPECT_LT(Math::Distance(bomb.transform().position(), cage_->transform().position()), 0.8f);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"repaired", "down", "bottom", "up", "arrived", "down",
                                                 "bottom", "bomb_built", "up", "arrived"}));
}

// What the bottom of the shaft does with each load: the ids in the order they came in.
TEST_F(ElevatorInSchool, AtTheBottomEveryOrdinaryThingIsLostAndTheDollsPartsOnlyGoTogether) {
    struct Case {
        const char* name;
        std::vector<int> load;
        bool built;
        std::vector<int> left;  // what stays in the cage
    };
    const Case cases[] = {
        {"the three parts", {500, 501, 502}, true, {}},
        {"two parts and a bottle", {501, 7, 502}, false, {501, 502}},
        {"the wind-up doll and two dynamite sticks", {1000, 501, 501, 502}, true, {1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TakeableObject*> items;
        for (const int id : c.load) {
            items.push_back(&Item(id, 0.5f, Vector3(0.0f, -50.0f, 0.0f)));
            cage_->currentItems.emplace_back(items.back()->GetComponent<Collider>());
        }
        EXPECT_EQ(cage_->IsMaterialForDoll(), c.built);
        std::vector<int> left;
        for (const Ref<Collider>& item : cage_->currentItems)
            left.push_back(item->GetComponent<TakeableObject>()->id);
        EXPECT_EQ(left, c.left);
        for (TakeableObject* item : items) {
            const bool kept = std::find(c.left.begin(), c.left.end(), item->id) != c.left.end();
            EXPECT_EQ(item->gameObject().activeSelf(), kept) << item->id;
        }
        if (c.built && c.load.size() == 4) {
            // the later of the two sticks goes into the bomb, the other is lost
            EXPECT_EQ(baby_->dynamite.get(), &items[2]->gameObject());
        }
        cage_->currentItems.clear();
    }
}

TEST_F(ElevatorInSchool, TakingAThingOutOfTheCageLowersTheWeightWithoutAWord) {
    TakeableObject& can = InTheCage(7, 1.0f);
    Settle();
    EXPECT_NEAR(Needle(), 0.0f, 0.5f);
    const int said = Messages("elevator_items_amount");
    can.Touched(true, false);
    Run(0.5);
    EXPECT_EQ(PlayersManager::instance->GetChild()->objectOnHand.get(), &can);
    EXPECT_TRUE(cage_->currentItems.empty());
    EXPECT_NEAR(elevator_->currentWeight, 0.0f, 1e-4f);
    EXPECT_NEAR(Needle(), 30.0f, 0.5f);
    EXPECT_EQ(Messages("elevator_items_amount"), said);
}

}  // namespace
}  // namespace compline
