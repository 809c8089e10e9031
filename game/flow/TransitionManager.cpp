/*
 * Runs a change of scene in two halves joined by the world's notice that a scene has loaded.
 * FadeOut darkens the screen and loads the target when its tween completes; the notice then starts
 * FadeIn, which ends by switching the canvas off and clearing loading. The group alpha runs beside
 * them on its own time, and neither half waits for it.
 */
#include "game/flow/TransitionManager.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace compline {

TransitionManager* TransitionManager::instance = nullptr;

void TransitionManager::Awake() {
    instance = this;
    // The object has to outlive the load, since targetScene and loading are still needed by the
    // fade-in in the new scene.
    world().DontDestroyOnLoad(gameObject());
    if (!mCanvas) mCanvas = GetComponentInChildren<Canvas>(true);
}

void TransitionManager::OnEnable() {
    sceneListener_ = world().AddSceneLoadedListener([this](Scene& scene) { OnSceneLoadedNotice(scene); });
}

void TransitionManager::OnDisable() {
    // The listener captures this, so it must not stay registered once the object is gone.
    world().RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void TransitionManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TransitionManager::FadeOut(const int sceneIndex, const float duration) {
    loading = true;
    targetScene = sceneIndex;
    SetCanvasOn(true);
    if (fadeBackground) fadeBackground->raycastTarget = true;  // nothing behind the fade can be pressed
    ShowInformationTexts();
    StartRoutine("GroupAlpha", GroupAlpha(1.0f, kGroupFadeSeconds));
    // With no picture to fade, there is no tween to wait for, so the load starts right away.
    if (!fadeBackground) {
        world().LoadScene(targetScene);
        return;
    }
    // A fade-in still running would pull the alpha the other way, and its finish would switch the
    // canvas off in the middle of this fade.
    Tweens::Kill(*fadeBackground);
    Tweens::Fade(*fadeBackground, 1.0f, duration).OnComplete([this] { world().LoadScene(targetScene); });
}

void TransitionManager::FadeIn(const float duration) {
    if (fadeBackground) {
        Tweens::Kill(*fadeBackground);
        // Presses get through from the start of the fade-in, although loading stays true until its
        // end.
        fadeBackground->raycastTarget = false;
    }
    SetCanvasOn(true);
    ShowInformationTexts();
    StartRoutine("GroupAlpha", GroupAlpha(0.0f, kGroupFadeSeconds));
    const auto finish = [this] {
        SetCanvasOn(false);
        loading = false;
    };
    if (!fadeBackground) {
        finish();
        return;
    }
    Tweens::Fade(*fadeBackground, 0.0f, duration).OnComplete(finish);
}

void TransitionManager::OnSceneLoadedNotice(const Scene& scene) {
    // The boot scene gets no fade-in. The null check also guards the call on GameManager below.
    if (scene.buildIndex() <= GameManager::kBootScene || GameManager::instance == nullptr) return;
    FadeIn(GameManager::kSceneFadeSeconds);
    GameManager::instance->OnSceneLoaded(scene);
}

void TransitionManager::ShowInformationTexts() {
    // targetScene keeps its value after the load, so the fade-in shows the same texts as the
    // fade-out before it.
    const bool shown = targetScene == GameManager::kSchoolScene;
    for (const Ref<GameObject>& text : informationTexts)
        if (text) text->SetActive(shown);
}

void TransitionManager::SetCanvasOn(const bool on) {
    if (mCanvas) mCanvas->SetEnabled(on);
}

Routine TransitionManager::GroupAlpha(const float target, const float duration) {
    if (!content) co_return;
    // Starts from the present alpha, so an interrupted fade goes on without a jump: from 0.2
    // towards 1, halfway through gives 0.6. The cap makes the last step land exactly on the
    // target.
    const float start = content->groupAlpha;
    float timer = 0.0f;
    while (timer / duration < 1.0f) {
        timer += world().time().deltaTime();
        content->groupAlpha = start + (target - start) * std::min(timer / duration, 1.0f);
        co_await NextFrame();
    }
}

}  // namespace compline
