#include <cmath>
#include <string>
#include <vector>

#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/BabyController.h"
#include "game/player/FastHide.h"
#include "game/player/HiddenTrigger.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/Text.h"
#include "tests/game/nun/ZombieStateProbe.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

using DoorState = OpenCloseBehaviour::openState;
constexpr float kChildCentre = 0.715f;  // the child's capsule centre above its floor
constexpr float kNunCentre = 0.86f;     // hers

// The school once the first day has handed control to the child, which has the explosive doll in
// hand as the elevator would have built it.
class DollInSchool : public SchoolScenario {
protected:
    DollInSchool() : SchoolScenario(5) {}
    void SetUp() override {
        LoadSchool();
        Run(3.6);  // the day panel lets touches through
        child_ = child();
        nun_ = ZombieBehaviour::instance;
        baby_ = dynamic_cast<BabyController*>(PlayersManager::instance->GetBaby());
        GameObject* bomb = Object("ExplosiveDoll (id 1000)");
        ASSERT_NE(child_, nullptr);
        ASSERT_NE(nun_, nullptr);
        ASSERT_NE(baby_, nullptr);
        ASSERT_NE(bomb, nullptr);
        bomb_ = bomb->GetComponent<TakeableObject>();
        bomb->transform().SetPosition(child_->transform().position());  // not in the cage, where it weighs
        bomb->SetActive(true);
        Run(kFrame);
        bomb_->Touched(true, false);
        ASSERT_EQ(child_->objectOnHand.get(), bomb_);
    }

    // Into the locker and its door pulled shut.
    HiddenTrigger& HideInLocker(const std::string& locker) {
        OpenCloseBehaviour& door = *Object(locker + " door")->GetComponent<OpenCloseBehaviour>();
        HiddenTrigger* volume = nullptr;
        for (HiddenTrigger* candidate : world().FindObjectsOfType<HiddenTrigger>())
            if (candidate->door.get() == &door) volume = candidate;
        EXPECT_NE(volume, nullptr);
        door.Touched(true, false);
        Run(0.6);
        const Vector3 inside = volume->transform().position();
        child_->transform().SetPosition(Vector3(inside.x, kChildCentre, inside.z));
        Run(0.1);
        door.Touched(true, false);
        Run(0.6);
        EXPECT_TRUE(child_->isHidden);
        return *volume;
    }
    // Her, still, with her feet at `feet` and facing `towards`; her decision loop runs.
    void StandHer(const Vector3& feet, const Vector3& towards) {
        nun_->BlockNun();
        nun_->transform().SetPosition(feet + Vector3(0.0f, kNunCentre, 0.0f));
        nun_->transform().SetRotation(
            Math::LookRotation(Math::Normalized(Vector3(towards.x - feet.x, 0.0f, towards.z - feet.z))));
        nun_->RecoverNun();
        nun_->Stop(NunRoutine::StartIdle);  // no walk of her own
        ZombieStateProbe probe(*nun_);
        probe.shouldMove = probe.needMove = false;
    }
    std::vector<const nlohmann::json*> All(const std::string& event) const {
        std::vector<const nlohmann::json*> found;
        for (const nlohmann::json& line : traced_)
            if (line["ev"] == event) found.push_back(&line);
        return found;
    }
    const nlohmann::json* Ragdoll(const std::string& action) const {
        for (const nlohmann::json& line : traced_)
            if (line["ev"] == "ragdoll" && line["action"] == action) return &line;
        return nullptr;
    }
    bool WentThrough(const std::string& state, const std::size_t from = 0) const {
        for (std::size_t i = from; i < traced_.size(); ++i)
            if (traced_[i]["ev"] == "nun_state" && traced_[i]["to"] == state) return true;
        return false;
    }
    bool Messaged(const std::string& term) const {
        for (const nlohmann::json& line : traced_)
            if (line["ev"] == "message" && line["term"] == term) return true;
        return false;
    }
    bool Thrown() const {
        for (const RagDollElement& element : nun_->ragdollJoints)
            if (element.rb->isKinematic()) return false;
        return !nun_->ragdollJoints.empty();
    }
    static bool Shown(Ref<GameObject> GameUIController::*control) {
        return MyController::IsHudControlShown(control);
    }
    double Now() const { return runtime_->world().time().time(); }

    MyController* child_ = nullptr;
    ZombieBehaviour* nun_ = nullptr;
    BabyController* baby_ = nullptr;
    TakeableObject* bomb_ = nullptr;
};

// The whole of it, from the locker's corridor: she stands two metres along it and the doll walks
// out between them.
TEST_F(DollInSchool, SentOutOfALockerItWalksOutBlowsUpBesideHerAndSheFallsDropsTheKeyAndHuntsAgain) {
    HiddenTrigger& locker = HideInLocker("LOCKER_2");
    EXPECT_TRUE(Shown(&GameUIController::startDollButton));
    const Transform& exit = *locker.door->openPositionForEnemie.front();
    const Vector3 out = exit.position();
    StandHer(out + Vector3(0.0f, 0.0f, 2.0f), out);

    Press("doll");
    ASSERT_TRUE(PlayersManager::instance->isBaby);
    EXPECT_FALSE(bomb_->gameObject().activeSelf());  // it has left the hand
    EXPECT_FALSE(child_->hasObjectOnHand);
    EXPECT_TRUE(child_->blocked);
    EXPECT_TRUE(child_->isHidden);
    EXPECT_TRUE(baby_->gameObject().activeSelf());
    const Vector3 away = Math::Normalized(
        Vector3(out.x - locker.transform().position().x, 0.0f, out.z - locker.transform().position().z));
    EXPECT_GT(glm::dot(Math::Normalized(baby_->transform().forward()), away), 0.99f);  // out of the locker
    const Vector3 start = baby_->transform().position();
    EXPECT_LT(std::hypot(start.x - out.x, start.z - out.z), 0.15f);
    ASSERT_NE(GameUIController::instance->countdownTxt, nullptr);
    EXPECT_TRUE(GameUIController::instance->countdownTxt->gameObject().activeSelf());
    const double sentAt = Now();

    // it walks, the look follows it, and she stares at it without ever going for it
    Run(3.0);
    EXPECT_GT(Math::Distance(baby_->transform().position(), start), 0.4f);
    EXPECT_TRUE(WentThrough("LOOKING_DOLL"));
    EXPECT_FALSE(Shown(&GameUIController::actionButton));
    EXPECT_FALSE(Shown(&GameUIController::joystickUI));
    ASSERT_TRUE(Within(60.0, [&] { return !All("explosion").empty(); }));
    const nlohmann::json& blast = *All("explosion").front();
    EXPECT_NEAR(blast["t"].get<double>() - sentAt, 60.0, 0.1);
    EXPECT_TRUE(blast["thrown"].get<bool>()) << blast.dump();
    for (const char* chase : {"SEEN_PLAYER", "FOLLOWING_PLAYER", "ATTACK"})
        EXPECT_FALSE(WentThrough(chase)) << chase;
    const std::vector<const nlohmann::json*> counted = All("countdown");
    ASSERT_FALSE(counted.empty());
    EXPECT_EQ((*counted.front())["left"], 60);
    EXPECT_EQ((*counted.back())["left"], 0);

    // she is down: every body loose, her capsule off, the message, the doll gone
    EXPECT_EQ(nun_->state(), NunState::DEAD);
    Run(kFrame);
    EXPECT_TRUE(Thrown());
    EXPECT_FALSE(nun_->capsule->enabled());
    EXPECT_TRUE(Messaged("nun_exploded"));
    EXPECT_FALSE(baby_->gameObject().activeSelf());
    ASSERT_TRUE(baby_->explosionEffect);
    EXPECT_TRUE(baby_->explosionEffect->activeSelf());
    EXPECT_TRUE(baby_->explosionEffect->GetComponent<ParticleBurst>()->isPlaying());
    bool heard = false;
    for (const nlohmann::json& line : traced_)
        heard |= line["ev"] == "sound" && line["name"] == "explosion";
    EXPECT_TRUE(heard);
    ASSERT_NE(Ragdoll("start"), nullptr);

    // the child, still in the locker, has control again 1.5 s after the blast
    ASSERT_TRUE(Within(2.0, [&] { return !PlayersManager::instance->isBaby; }));
    EXPECT_NEAR(Now() - blast["t"].get<double>(), 1.5, 0.05);
    EXPECT_FALSE(child_->blocked);
    EXPECT_TRUE(child_->isHidden);
    EXPECT_EQ(child_->currentHide.get(), &locker);

    // the key falls free 3 s after the blast, an ordinary thing from then on
    TakeableObject& key = *nun_->strongboxKey;
    ASSERT_TRUE(Within(2.0, [&] { return Ragdoll("key_dropped") != nullptr; }));
    EXPECT_NEAR((*Ragdoll("key_dropped"))["t"].get<double>() - blast["t"].get<double>(), 3.0, 0.05);
    EXPECT_EQ(key.transform().parent(), nullptr);
    EXPECT_TRUE(key.interactuable);
    EXPECT_FALSE(key.rb->isKinematic());
    EXPECT_TRUE(key.col->enabled());
    EXPECT_TRUE(nun_->glasses->interactuable);

    // a minute after the blast she gets up where she lay, and a second later she acts again
    ASSERT_TRUE(Within(60.0, [&] { return Ragdoll("getting_up") != nullptr; }));
    EXPECT_NEAR((*Ragdoll("getting_up"))["t"].get<double>() - blast["t"].get<double>(), 62.0, 0.1);
    EXPECT_FALSE(Thrown());
    EXPECT_TRUE(nun_->capsule->enabled());
    EXPECT_EQ(nun_->nunModel->parent(), &nun_->transform());
    EXPECT_EQ(nun_->state(), NunState::DEAD);
    ASSERT_TRUE(Within(1.5, [&] { return nun_->state() != NunState::DEAD; }));
    EXPECT_EQ(nun_->state(), NunState::IDLE);
    EXPECT_NEAR(Now() - blast["t"].get<double>(), 63.0, 0.1);
    const std::size_t recovered = traced_.size();
    Run(8.0);
    EXPECT_TRUE(WentThrough("RANDOM_WAY", recovered)) << "she goes back to her rounds";
}

TEST_F(DollInSchool, OnlyABlastNearerThanTwoAndAHalfOnHerFloorThrowsHer) {
    struct Case {
        Vector3 dollFromHer;
        bool thrown;
    };
    const Vector3 feet(14.0f, 0.0f, 10.5f);  // the east-west corridor
    const Case cases[] = {
        {{2.4f, 0.2f, 0.0f}, true},
        {{2.5f, 0.2f, 0.0f}, false},
        {{1.0f, 3.4f, 0.0f}, false},  // over her head on the floor above: five more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dollFromHer.x << " " << c.dollFromHer.y);
        if (nun_->thrown()) nun_->RecoverFromRagDollNow();
        StandHer(feet, feet + Vector3(1.0f, 0.0f, 0.0f));
        Run(0.1);
        baby_->transform().SetPosition(nun_->transform().position() + c.dollFromHer);
        baby_->Explode();
        EXPECT_EQ(nun_->state() == NunState::DEAD, c.thrown);
        EXPECT_EQ(nun_->thrown(), c.thrown);
    }
}

// A day reset while she lies puts her together at once and drops the key then; a second blast while
// she lies starts her minute again.
TEST_F(DollInSchool, ADayResetPutsHerTogetherAtOnceAndASecondBlastStartsHerMinuteAgain) {
    const Vector3 feet(14.0f, 0.0f, 10.5f);
    StandHer(feet, feet + Vector3(1.0f, 0.0f, 0.0f));
    nun_->StartRagDoll(feet + Vector3(1.0f, 0.2f, 0.0f));
    Run(1.0);
    ASSERT_TRUE(Thrown());
    nun_->BlockNun();  // the fall into the hole, before the key has dropped
    EXPECT_EQ(Ragdoll("key_dropped"), nullptr);
    nun_->ResetNun();  // the next day's start
    EXPECT_NE(Ragdoll("key_dropped"), nullptr);
    EXPECT_NE(Ragdoll("put_together"), nullptr);
    EXPECT_EQ(nun_->strongboxKey->transform().parent(), nullptr);
    EXPECT_FALSE(Thrown());
    EXPECT_FALSE(nun_->thrown());
    EXPECT_TRUE(nun_->capsule->enabled());
    EXPECT_EQ(nun_->nunModel->parent(), &nun_->transform());
    EXPECT_TRUE(nun_->anim->isPlaying());
    EXPECT_EQ(nun_->state(), NunState::IDLE);
    Run(65.0);
    EXPECT_EQ(Ragdoll("getting_up"), nullptr);  // that minute on the floor is over for good

    StandHer(feet, feet + Vector3(1.0f, 0.0f, 0.0f));
    nun_->StartRagDoll(feet + Vector3(1.0f, 0.2f, 0.0f));
    Run(30.0);
    nun_->StartRagDoll(nun_->ragdollJoints[10].rb->transform().position() + Vector3(-1.0f, 0.0f, 0.0f));
    const double second = Now();
    ASSERT_TRUE(Within(64.0, [&] { return Ragdoll("getting_up") != nullptr; }));
    EXPECT_NEAR((*Ragdoll("getting_up"))["t"].get<double>() - second, 62.0, 0.1);
    ASSERT_TRUE(Within(2.0, [&] { return nun_->state() == NunState::IDLE; }));
}

// A ceiling test still waiting from her crawl must not stand her up while she lies.
TEST_F(DollInSchool, ThrownWhileCrawlingSheLiesHerMinuteAndGetsUpCrawling) {
    const Vector3 feet(14.0f, 0.0f, 10.5f);
    StandHer(feet, feet + Vector3(1.0f, 0.0f, 0.0f));
    nun_->StartCrawl();
    Run(1.0);
    ASSERT_EQ(nun_->animState(), ZombieAnimation::CRAWL);
    nun_->StartRagDoll(feet + Vector3(1.0f, 0.2f, 0.0f));
    const std::size_t thrown = traced_.size();
    ASSERT_TRUE(Within(62.5, [&] { return Ragdoll("getting_up") != nullptr; }));
    for (std::size_t i = thrown; i < traced_.size(); ++i)
        EXPECT_NE(traced_[i]["ev"], "nun_state") << traced_[i].dump();
    EXPECT_EQ(nun_->state(), NunState::DEAD);
    EXPECT_EQ(nun_->animState(), ZombieAnimation::CRAWL);
    EXPECT_TRUE(nun_->anim->IsPlaying("crawl"));
    EXPECT_NEAR(nun_->nunModel->localPosition().y, -0.3f, 1e-4f);
}

// From under a bed: the doll starts where the child lies, walks out, turns with a drag, and blows up
// far from her; the doll and the rope it was made of drop where it blew up, and the child is back
// under the bed.
TEST_F(DollInSchool, FromUnderABedItTurnsWithTheLookAndFarFromHerItHurtsNoOne) {
    FastHide* bed = nullptr;  // the bed by the start room's west wall
    for (FastHide* spot : world().FindObjectsOfType<FastHide>())
        if (Math::Distance(spot->transform().position(), Vector3(0.75f, 0.5f, 18.5f)) < 0.1f) bed = spot;
    ASSERT_NE(bed, nullptr);
    const Vector3 beside = bed->transform().position() + Vector3(0.8f, 0.0f, 0.0f);
    child_->transform().SetPosition(Vector3(beside.x, kChildCentre, beside.z));
    Run(0.2);
    Press("fasthide");
    ASSERT_TRUE(child_->isHidden);
    GameObject& dollPart = *Object("WindUpDoll");
    GameObject& rope = *Object("Rope (id 502)");
    baby_->doll = &dollPart;
    baby_->rope = &rope;
    dollPart.SetActive(false);
    rope.SetActive(false);
    const Vector3 herFeet(14.0f, 0.0f, 10.5f);
    StandHer(herFeet, herFeet + Vector3(1.0f, 0.0f, 0.0f));

    Press("doll");
    ASSERT_TRUE(PlayersManager::instance->isBaby);
    const Vector3 lying = bed->nunPositionDiscover->position();
    EXPECT_LT(
        std::hypot(baby_->transform().position().x - lying.x, baby_->transform().position().z - lying.z),
        0.15f);  // a tenth of a second's walk
    Run(1.0);
    const float yaw = baby_->transform().eulerAngles().y;
    TimelineEvent drag;
    drag.kind = TimelineEvent::Kind::Drag;
    drag.point = Vector2(1000.0f, 400.0f);
    drag.by = Vector2(240.0f, 0.0f);
    drag.seconds = 0.3f;
    Play(drag);
    Run(1.0);
    const float turned = std::fmod(baby_->transform().eulerAngles().y - yaw + 540.0f, 360.0f) - 180.0f;
    EXPECT_GT(std::fabs(turned), 20.0f);

    ASSERT_TRUE(Within(60.0, [&] { return !All("explosion").empty(); }));
    const nlohmann::json& blast = *All("explosion").front();
    EXPECT_FALSE(blast["thrown"].get<bool>());
    EXPECT_NE(nun_->state(), NunState::DEAD);
    const Vector3 at(blast["at"][0].get<float>(), blast["at"][1].get<float>(), blast["at"][2].get<float>());
    EXPECT_TRUE(dollPart.activeSelf());
    EXPECT_TRUE(rope.activeSelf());
    EXPECT_LT(Math::Distance(dollPart.transform().position(), at), 0.3f);
    EXPECT_FALSE(dollPart.GetComponent<Rigidbody>() != nullptr &&
                 dollPart.GetComponent<Rigidbody>()->isKinematic());
    ASSERT_TRUE(Within(2.0, [&] { return !PlayersManager::instance->isBaby; }));
    EXPECT_TRUE(child_->isHidden);
    EXPECT_EQ(child_->currentHide.get(), bed);
    EXPECT_LT(Math::Distance(SimpleSmoothMouseLook::instance->position(), bed->camPosition->position()),
              0.01f);
}

// The doll out when a day ends (it stepped into the hole): the next day has no blast of the last.
TEST_F(DollInSchool, ADayThatBeginsWhileTheDollIsOutEndsItsCountDown) {
    HideInLocker("LOCKER_2");
    Press("doll");
    ASSERT_TRUE(PlayersManager::instance->isBaby);
    Run(10.0);
    PlayersManager::instance->StartChild();
    const Vector3 morning = child_->transform().position();
    Run(55.0);
    EXPECT_TRUE(All("explosion").empty());
    EXPECT_FALSE(PlayersManager::instance->isBaby);
    EXPECT_LT(Math::Distance(child_->transform().position(), morning), 0.05f);
}

TEST_F(DollInSchool, OutOfAHidingPlaceTheDollButtonOnlySaysToHideFirst) {
    Press("doll");
    EXPECT_FALSE(PlayersManager::instance->isBaby);
    EXPECT_TRUE(Messaged("must_be_hidden"));
    EXPECT_TRUE(child_->hasObjectOnHand);
}

}  // namespace
}  // namespace compline
