// The adverts: a request at each moment of the flow, and the card the game ships with, which keeps
// its own pace and never stops the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/adverts/AdsManager.h"
#include "game/adverts/AdvertCard.h"
#include "platform/core/World.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class AdvertsTest : public ::testing::Test {
protected:
    // The card starts inactive, so a test that finds it active knows a request put it up. The one
    // step lets the new components go through a frame before any test calls the static
    // RequestInterstitial.
    AdvertsTest() {
        world_.trace().SetSink([this](const nlohmann::json& line) { traced_.push_back(line); });
        GameObject& adverts = world_.activeScene().CreateGameObject("adverts");
        card_ = &world_.activeScene().CreateGameObject("card", &adverts.transform());
        card_->SetActive(false);
        tipCard_ = &adverts.AddComponent<AdvertCard>();
        tipCard_->card = card_;
        ads_ = &adverts.AddComponent<AdsManager>();
        world_.Step(kFrame);
    }
    // The sink writes into traced_, which is destroyed before world_ because it is declared after
    // it. Emptying the sink first means a line traced while the world goes down cannot reach a
    // dead vector.
    ~AdvertsTest() override { world_.trace().SetSink({}); }

    void Run(const double seconds) {
        // The half rounds to the nearest whole frame: 0.1 s is 6 steps even if the division comes
        // out just under 6.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world_.Step(kFrame);
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const nlohmann::json& line : traced_)
            if (line["ev"] == "advert") shown.push_back(line["shown"].get<bool>());
        return shown;
    }

    World world_;
    std::vector<nlohmann::json> traced_;
    GameObject* card_ = nullptr;
    AdvertCard* tipCard_ = nullptr;
    AdsManager* ads_ = nullptr;
};

TEST_F(AdvertsTest, TheCardShowsAtMostOnceInNinetySecondsAndClosesByItself) {
    AdsManager::RequestInterstitial(AdvertMoment::PLAY);
    EXPECT_TRUE(card_->activeSelf());
    Run(tipCard_->showSeconds + 0.1);
    EXPECT_FALSE(card_->activeSelf()) << "it goes by itself";
    AdsManager::RequestInterstitial(AdvertMoment::NEW_DAY);
    EXPECT_FALSE(card_->activeSelf());
    // With the run before it this makes minimumInterval + 0.1 s since the card came up, so the
    // interval counts from that showing and the refused request in between does not start it
    // again.
    Run(tipCard_->minimumInterval - tipCard_->showSeconds);
    AdsManager::RequestInterstitial(AdvertMoment::BACK);
    EXPECT_TRUE(card_->activeSelf());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
    // Counts lines of every kind, so the card's closing must trace nothing; it also guards the
    // index below.
    ASSERT_EQ(traced_.size(), 3u);
    EXPECT_EQ(traced_[1]["moment"], "NEW_DAY");
}

TEST_F(AdvertsTest, ATapClosesTheCardAndAPausedGameDoesNotHoldItUp) {
    world_.time().SetTimeScale(0.0f);
    AdsManager::RequestInterstitial(AdvertMoment::PAUSE_MENU);
    Run(tipCard_->showSeconds + 0.1);
    EXPECT_FALSE(card_->activeSelf()) << "its clock is real time";
    world_.time().SetTimeScale(1.0f);
    // A whole interval on top of the time already run, so the next request cannot be refused for
    // coming too soon.
    Run(tipCard_->minimumInterval);
    AdsManager::RequestInterstitial(AdvertMoment::SETTINGS_CLOSED);
    EXPECT_TRUE(card_->activeSelf());
    tipCard_->gameObject().SendMessage("Close");  // what the card's tap sends
    EXPECT_FALSE(card_->activeSelf());
}

// Another provider behind the same two operations.
class CountingProvider final : public AdvertProvider {
public:
    void Initialize() override { ++initialized; }
    bool ShowInterstitial() override {
        ++asked;
        return false;
    }
    int initialized = 0, asked = 0;
};

TEST_F(AdvertsTest, EveryRequestGoesToTheProviderOnceAndIntoTheTrace) {
    CountingProvider provider;
    ads_->SetProvider(&provider);
    for (const AdvertMoment moment : {AdvertMoment::NEW_DAY, AdvertMoment::PLAY, AdvertMoment::BACK,
                                      AdvertMoment::SETTINGS_CLOSED, AdvertMoment::PAUSE_MENU})
        AdsManager::RequestInterstitial(moment);
    EXPECT_EQ(provider.initialized, 1);
    EXPECT_EQ(provider.asked, 5);
    EXPECT_EQ(Shown(), std::vector<bool>(5, false));
    // The provider lives on this test's stack and goes before the fixture does, so the manager
    // must let go of its pointer here.
    ads_->SetProvider(nullptr);
}

}  // namespace
}  // namespace compline
