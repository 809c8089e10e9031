/*
 * Drives a room-exit trigger by hand and checks what reaches the analytics file, the sent counter
 * and the saved settings. A GameRun opens the store in a data folder, gives it to a world,
 * installs the analytics and builds a trigger with two colliders that can be passed to it. Two
 * runs made one after the other on the same folder act as a restart, so what the second knows of
 * the first comes from disk. The last test builds the analytics directly on a path that cannot be
 * opened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/flow/Analytics.h"
#include "game/flow/AnalyticsTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/KeyValueStore.h"

namespace compline {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One run of the game with the first room's trigger and a body walking through it.
class GameRun {
public:
    // Both bodies get a collider, but the tag "Player" goes to the child alone, and that is the
    // difference the trigger must act on. The closing step gives the new components a first frame
    // before a test calls the trigger.
    explicit GameRun(const std::filesystem::path& dataDir) : store_(KeyValueStore::Open(dataDir)) {
        world_.SetStore(store_.get());
        analytics_ = &Analytics::Install(world_, dataDir);
        trigger_ = &world_.activeScene().CreateGameObject("exit room").AddComponent<AnalyticsTrigger>();
        GameObject& child = world_.activeScene().CreateGameObject("child");
        child.SetTag("Player");
        childCollider_ = &child.AddComponent<BoxCollider>();
        GameObject& box = world_.activeScene().CreateGameObject("box");
        boxCollider_ = &box.AddComponent<BoxCollider>();
        world_.Step(1.0 / 60.0);
    }

    void ChildEnters() { trigger_->OnTriggerEnter(*childCollider_); }
    void BoxEnters() { trigger_->OnTriggerEnter(*boxCollider_); }
    Analytics& analytics() { return *analytics_; }
    KeyValueStore& store() { return *store_; }

private:
    // Declared before the world so that it is destroyed after it: the world holds a plain pointer
    // to this store.
    std::unique_ptr<KeyValueStore> store_;
    World world_;
    Analytics* analytics_ = nullptr;
    AnalyticsTrigger* trigger_ = nullptr;
    Collider* childCollider_ = nullptr;
    Collider* boxCollider_ = nullptr;
};

TEST(AnalyticsTest, TheFirstRoomIsReportedOncePerInstallation) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("analytics-once-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        // The braces end this run, world and store included, before the later one opens the same
        // folder.
        GameRun first(dir);
        first.BoxEnters();  // only the player counts
        EXPECT_EQ(first.analytics().sent(), 0);
        first.ChildEnters();
        first.ChildEnters();  // the second pass of this run sends nothing
        EXPECT_EQ(first.analytics().sent(), 1);
        EXPECT_EQ(first.store().GetInt("analytics_trigger_0", 0), 1);
    }
    {
        // A new run's counter starts from zero, so a zero here shows that the stored mark held the
        // event back.
        GameRun later(dir);  // nor does a pass in a later run
        later.ChildEnters();
        EXPECT_EQ(later.analytics().sent(), 0);
    }
    // Three passes of the child and one of the box over two runs must leave a single line.
    const std::vector<std::string> lines = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Exit_First_Room\""), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsTest, AnUnwritableFileLosesTheEventWithoutStoppingTheGame) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("analytics-unwritable-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    World world;
    // The folder was removed and "missing folder" is never created, so the file has no parent to
    // be opened in. The counter and the trace still reach 1: they count events sent, not lines
    // that arrived on disk.
    Analytics analytics(world, dir / "missing folder" / "analytics.jsonl");
    analytics.SendCustomEvent("Exit_First_Room");
    EXPECT_EQ(analytics.sent(), 1);
    EXPECT_EQ(world.trace().Count("analytics"), 1);
}

}  // namespace
}  // namespace compline
