#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace compline {

// The Escape key (a phone's back key) in a scene that leads back: loads the scene named
// "SchoolSceneMenu" at once, without a fade.
class SceneExit final : public Behaviour {
public:
    static constexpr const char* kBackScene = "SchoolSceneMenu";

    void Update() override;
};

// The Escape key in the first menu quits the app; a control may also load a scene by name.
class MenuButton final : public Behaviour {
public:
    // scene fields
    std::string SceneName;  // what ButtonClick loads

    void ButtonClick();  // at once, without a fade

    void Awake() override;
    void Update() override;
};

}  // namespace compline
