#include <gtest/gtest.h>

#include "tests/game/nun/NunTestSupport.h"

namespace compline::nun_test {
namespace {

// A low passage just ahead of her: the marker in its gap, and the lintel above it.
class Crawl : public NunWorld {
protected:
    void SetUp() override {
        NunWorld::SetUp();
        StandStill();
        nun->StopAllRoutines();  // the decision steps are driven by hand
        GameObject& entrance = Make("crawl gap");
        entrance.SetTag("CrawlEntrance");
        entrance.transform().SetPosition(Vector3(3.5f, 0.4f, 4.6f));
        BoxCollider& marker = entrance.AddComponent<BoxCollider>();
        marker.SetSize(Vector3(0.4f, 0.8f, 1.0f));
        marker.SetTrigger(true);
        lintel = &Make("lintel");
        lintel->transform().SetPosition(Vector3(3.0f, 1.0f, 4.6f));
        lintel->AddComponent<BoxCollider>().SetSize(Vector3(1.0f, 0.2f, 1.0f));
        lintel->SetActive(false);
        Step(1);
    }
    GameObject* lintel = nullptr;
};

TEST_F(Crawl, AMarkedLowPassageAheadDropsHerToACrawlAndSheStandsOnceNothingIsAbove) {
    nun->IA();
    EXPECT_EQ(nun->animState(), ZombieAnimation::CRAWL);
    Seconds(1.05f);  // settles, then gets down
    EXPECT_FALSE(nun->standup());
    EXPECT_TRUE(nun->needMove());
    lintel->SetActive(true);
    Seconds(2.5f);  // the first ceiling test comes 2 s after the crawl began, then every 0.5 s
    EXPECT_FALSE(nun->standup());
    lintel->SetActive(false);
    Seconds(0.55f);
    EXPECT_TRUE(nun->standup());
    EXPECT_EQ(nun->state(), NunState::IDLE);
    EXPECT_EQ(nun->animState(), ZombieAnimation::IDLE);
}

TEST_F(Crawl, AnUnmarkedObstacleAheadIsNoCrawlEntrance) {
    world.Find("crawl gap")->SetTag("Untagged");
    nun->IA();
    EXPECT_NE(nun->animState(), ZombieAnimation::CRAWL);
}

}  // namespace
}  // namespace compline::nun_test
