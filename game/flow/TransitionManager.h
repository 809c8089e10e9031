#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace compline {

class Canvas;
class CanvasGroup;
class GameObject;
class Scene;
class UiImage;

// Covers every change of scene with a fade to black and back, and shows information texts while
// the school loads. Lives in the boot scene and survives every load.
class TransitionManager : public Behaviour {
public:
    static constexpr float kGroupFadeSeconds = 0.5f;

    static TransitionManager* instance;  // the live one; the last created wins

    // scene fields
    Ref<UiImage> fadeBackground;                    // the black picture over the whole screen
    Ref<Canvas> mCanvas;                            // holds the fade; on only while a fade runs
    Ref<CanvasGroup> content;                       // its group alpha follows the fade over half a second
    std::vector<Ref<GameObject>> informationTexts;  // shown only when the school is the target

    // state, read by the pause
    int targetScene = 0;   // the build index being loaded
    bool loading = false;  // a fade-out or a fade-in is running

    // the two halves of a change of scene
    void FadeOut(int sceneIndex, float duration);  // ends by loading the scene
    void FadeIn(float duration);

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSceneLoadedNotice(const Scene& scene);
    void ShowInformationTexts();
    void SetCanvasOn(bool on);
    Routine GroupAlpha(float target, float duration);

    int sceneListener_ = 0;
};

}  // namespace compline
