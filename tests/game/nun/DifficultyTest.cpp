/*
 * Checks what the difficulty mode changes: view distance, thick fog and the nun's sight through
 * DifficultyManager, and path blockers through EasyModeColliderBehaviour. NunWorld supplies the
 * nun and the helpers that make objects and advance time. The mode is a static that has to be set
 * before a component's first step, since the results are read right after that step.
 */
#include <gtest/gtest.h>

#include "game/flow/DifficultyManager.h"
#include "game/flow/EasyModeColliderBehaviour.h"
#include "platform/nav/NavmeshCut.h"
#include "platform/render/Camera.h"
#include "platform/render/FogEffect.h"
#include "tests/game/nun/NunTestSupport.h"

namespace compline::nun_test {
namespace {

class Difficulty : public NunWorld {};

struct ModeCase {
    int mode;
    float farClip;
    bool fogAtOnce, fogLater;  // the thick fog, on at first; switched off at the start, on later
    float sight;
};

TEST_F(Difficulty, TheManagerSetsFarClipFogSightAndReachByTheDifficulty) {
    // Modes 0 and 1 expect the same values; only mode 2 shortens the view to 10 and the sight to
    // 8, and keeps the thick fog.
    const ModeCase cases[] = {{0, 30, false, false, 15}, {1, 30, false, false, 15}, {2, 10, true, true, 8}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        VariablesGlobales::difficultyMode = c.mode;
        // Starts from a value other than the expected 1.5, so that each mode has to write it anew.
        VariablesGlobales::distanceToInteract = 3.0f;
        GameObject& holder = Make("difficulty " + std::to_string(c.mode));
        Camera& camera = holder.AddComponent<Camera>();
        FogEffect& thick = holder.AddComponent<FogEffect>();
        DifficultyManager& manager = holder.AddComponent<DifficultyManager>();
        manager.mainCamera = &camera;
        manager.fog = &thick;
        Step(1);
        EXPECT_FLOAT_EQ(camera.farClipPlane, c.farClip);
        EXPECT_EQ(thick.enabled(), c.fogAtOnce);
        EXPECT_TRUE(camera.fog) << "the scene's own fog is left alone";
        EXPECT_FLOAT_EQ(nun->distanceToSeePlayer, c.sight);
        EXPECT_FLOAT_EQ(VariablesGlobales::distanceToInteract, 1.5f);
        // Switched off by hand to see whether the manager acts again later. After 0.55 s the fog
        // is back in mode 2 and still off in the others.
        thick.SetEnabled(false);
        Seconds(0.55f);
        EXPECT_EQ(thick.enabled(), c.fogLater);
        holder.SetActive(false);
    }
}

TEST_F(Difficulty, AutomaticBlockersGoUnlessTheGameIsEasyAndTheirTrapDoorBringsOthersBack) {
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        VariablesGlobales::difficultyMode = mode;
        for (const bool automatic : {true, false}) {
            GameObject& blocker = Make("blocker");
            BoxCollider& box = blocker.AddComponent<BoxCollider>();
            NavmeshCut& cut = blocker.AddComponent<NavmeshCut>();
            cut.rectangleSize = Vector2(2.0f, 0.5f);
            EasyModeColliderBehaviour& easy = blocker.AddComponent<EasyModeColliderBehaviour>();
            easy.automatic = automatic;
            Step(1);
            // Of the six combinations only the automatic blocker in modes 1 and 2 goes, losing its
            // collider and having its cut shrunk to zero.
            const bool stays = !automatic || mode == 0;
            EXPECT_EQ(box.enabled(), stays);
            EXPECT_EQ(cut.rectangleSize, stays ? Vector2(2.0f, 0.5f) : Vector2(0.0f));
            easy.DoDisable();
            EXPECT_FALSE(box.enabled());
            easy.DoEnable();
            EXPECT_TRUE(box.enabled());
            // The full size returns even where the first step had already shrunk it to zero, so
            // the component must remember the size it began with.
            EXPECT_EQ(cut.rectangleSize, Vector2(2.0f, 0.5f));
            blocker.SetActive(false);
        }
    }
}

}  // namespace
}  // namespace compline::nun_test
