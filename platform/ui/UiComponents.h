#pragma once

namespace compline {

class ComponentRegistry;

// The interface's components for scene files: UiRect, Canvas, CanvasGroup, Image, Text, Button,
// Slider, Toggle, InputField, DragArea and Joystick. A widget's event is wired to game code as
// one message or a list of them: "onClick": {"object": "menu", "message": "OnPlay"}.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace compline
