/*
 * Drives the two endings of a game in the loaded school: the escape through the exit and the
 * capture on the last day. Each test triggers its ending with a direct call, checks what changes
 * within that call, then advances the game with Run until the cinematic camera and finally the
 * panel are on. Results are read from the managers' singletons and from the trace, whose events
 * Traced counts. The game-over test also leaves for the menu scene, after which the UI
 * controller's instance is null.
 */
#include "game/flow/CinematicsManager.h"
#include "game/flow/ProgressManager.h"
#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "game/world/TouchExitBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

// The school once the first day has begun.
class Endings : public SchoolScenario {
protected:
    Endings() : SchoolScenario(5) {}
    void SetUp() override {
        LoadSchool();
        Run(1.5);  // day 1 starts 1 s after the display's first frame
        // A fatal failure here makes the test framework skip the test body, so the tests use these
        // pointers without checking them again.
        ASSERT_NE(GameUIController::instance, nullptr);
        ASSERT_NE(CinematicsManager::instance, nullptr);
        ASSERT_NE(child(), nullptr);
    }
};

TEST_F(Endings, TheMasterKeyAtTheExitPlaysTheEscapeAndShowsTheGameCompletePanel) {
    GameObject* const exit = Object("ExitLock");
    ASSERT_NE(exit, nullptr);
    TouchExitBehaviour* const lock = exit->GetComponent<TouchExitBehaviour>();
    ASSERT_NE(lock, nullptr);

    lock->Touched(true, false);  // without the key: the message, nothing else
    EXPECT_EQ(Traced("escape"), 0);
    // The refused touch has to leave the lock usable, because the same lock is touched again below
    // with the key in hand.
    EXPECT_TRUE(lock->interactuable);

    GameObject* const keyObject = Object("MasterKey (id 50)");
    ASSERT_NE(keyObject, nullptr);
    keyObject->SetActive(true);
    Run(0.1);
    TakeableObject* const key = keyObject->GetComponent<TakeableObject>();
    ASSERT_NE(key, nullptr);
    key->Touched(true, false);
    ASSERT_TRUE(child()->hasObjectOnHand);

    lock->Touched(true, false);
    EXPECT_EQ(Traced("escape"), 1);
    EXPECT_FALSE(lock->interactuable) << "the exit can no longer be touched";
    EXPECT_TRUE(child()->blocked);
    EXPECT_FALSE(child()->hasObjectOnHand) << "the key leaves the hand";
    EXPECT_FALSE(keyObject->activeSelf());
    // The Nun is checked only if she exists in this run; the escape itself doesn't depend on her.
    if (ZombieBehaviour::instance != nullptr) {
        EXPECT_EQ(ZombieBehaviour::instance->state(), NunState::NONE) << "she is blocked";
    }
    Run(1.5);  // the rig reaches the cinematic camera, the clip starts
    const Camera* cinematic = CinematicsManager::instance->camera.get();
    ASSERT_NE(cinematic, nullptr);
    EXPECT_TRUE(cinematic->isActiveAndEnabled());
    // Still false 1.5 s after the touch and true by 13.5 s, so the panel waits for the clip
    // instead of opening with the escape.
    EXPECT_FALSE(GameUIController::instance->completed);
    Run(12.0);
    EXPECT_TRUE(GameUIController::instance->completed);
    EXPECT_TRUE(GameUIController::instance->gamecompletePanel->activeSelf());
    EXPECT_EQ(Traced("advert"), 0) << "no advert at the first day or the escape";
}

TEST_F(Endings, TheFifthCapturePlaysTheGameOverCinematicAndCountsTheLoss) {
    KeyValueStore& store = runtime_->store();
    // The count is compared with its earlier value, so a store that already holds losses doesn't
    // upset the test.
    const int lostBefore = store.GetInt("gameover", 0);
    // Setting the day directly stands in for playing through the earlier captures; ShowNewDayPanel
    // then ends the game and leaves the day as it is.
    ProgressManager::instance->day = ProgressManager::kLastDay;
    GameUIController::instance->ShowNewDayPanel();
    EXPECT_EQ(store.GetInt("gameover", 0), lostBefore + 1);
    EXPECT_EQ(ProgressManager::instance->day, ProgressManager::kLastDay);
    EXPECT_TRUE(GameUIController::instance->gameOver);
    EXPECT_EQ(Traced("game_over"), 1);
    EXPECT_TRUE(child()->blocked);
    Run(4.0);  // black, blood, then the laundry scene
    const Camera* cinematic = CinematicsManager::instance->camera.get();
    ASSERT_NE(cinematic, nullptr);
    EXPECT_TRUE(cinematic->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(cinematic->farClipPlane, 30.0f);
    Run(20.0);
    EXPECT_TRUE(GameUIController::instance->gameOverPanel->activeSelf());
    EXPECT_EQ(Traced("advert"), 0) << "no advert at the first day or the game over";
    // its menu button leads back to the start menu
    GameUIController::instance->OnClickMenu();
    Run(1.5);
    EXPECT_EQ(world().activeScene().name(), "SchoolSceneMenu");
    EXPECT_EQ(GameUIController::instance, nullptr);
}

}  // namespace
}  // namespace compline
