/*
 * Keeps one object alive across scene loads, routes scene changes through the fade when a
 * transition manager exists, and chooses the music by the build index of the scene that loaded.
 */
#include "game/flow/GameManager.h"

#include "game/audio/MusicManager.h"
#include "game/flow/TransitionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace compline {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void GameManager::Start() {
    // The move waits for Start so that SkipFirstMove can still be called after the object is
    // created.
    if (!skipFirstMove_) OnLoadScene(kStartMenuScene);
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameManager::OnLoadScene(const int buildIndex) {
    if (TransitionManager::instance != nullptr) {
        // The index is handed over with the fade, so nothing is loaded here; without a transition
        // manager the load is requested at once.
        TransitionManager::instance->FadeOut(buildIndex, kSceneFadeSeconds);
        return;
    }
    world().LoadScene(buildIndex);
}

void GameManager::OnSceneLoaded(const Scene& scene) {
    MusicManager* const music = MusicManager::instance;
    if (music == nullptr) return;
    switch (scene.buildIndex()) {
        case kStartMenuScene:
        case kMainMenuScene:
            music->OnMenuLoaded();
            break;
        case kSchoolScene:
            music->OnGameLoaded();
            break;
        // Other scenes leave the music as it is.
        default:
            break;
    }
}

void GameManager::DeletePrefs() {
    world().store().DeleteAll();
    Log::Info("every saved key deleted");
}

}  // namespace compline
