#include "game/flow/SceneExit.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace compline {

// The key counts as it goes down, not while held: the Escape that leaves one menu must not also
// leave the next.
void SceneExit::Update() {
    if (Input::GetKeyDown(world(), "escape")) world().LoadScene(kBackScene);
}

void MenuButton::Awake() {
    RegisterMessage("ButtonClick", [this] { ButtonClick(); });
}

void MenuButton::ButtonClick() {
    if (!SceneName.empty()) world().LoadScene(SceneName);
}

void MenuButton::Update() {
    if (Input::GetKeyDown(world(), "escape")) world().application().Quit();
}

}  // namespace compline
