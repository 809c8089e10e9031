#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

class Scene;

// Starts the game, moves between its scenes and tells the music which kind of scene has loaded.
// Lives in the boot scene and survives every load.
class GameManager : public Behaviour {
public:
    // the scenes by build index
    static constexpr int kBootScene = 0;
    static constexpr int kStartMenuScene = 1;
    static constexpr int kMainMenuScene = 2;
    static constexpr int kSchoolScene = 3;
    static constexpr float kSceneFadeSeconds = 1.0f;

    static GameManager* instance;  // the live one; the last created wins

    // Fades out over a second, then loads the scene with this build index.
    void OnLoadScene(int buildIndex);
    // A scene above the boot scene has loaded: the menus stop the music, the school starts it.
    void OnSceneLoaded(const Scene& scene);
    // Removes every saved key; nothing in the game calls it (a control may be bound to it).
    void DeletePrefs();

    // The run starts in a scene of its own choosing (--scene): the first frame's move to the
    // start menu is left out.
    void SkipFirstMove() { skipFirstMove_ = true; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool skipFirstMove_ = false;
};

}  // namespace compline
