#pragma once

#include <gtest/gtest.h>

#include "platform/core/InputTimeline.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace compline::testing_ui {

// A world with an interface on a 1920x1080 screen, the canvases' reference size, so that
// reference pixels are screen pixels.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() : ui_(UiSystem::Install(world_)), input_(*InputSystem::Of(world_)) {
        ui_.SetScreenSize({1920.0f, 1080.0f});
    }

    void Step(const int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world_.Step(1.0 / 60.0);
    }

    GameObject& AddCanvas(const int sortOrder = 0) {
        GameObject& object = world_.activeScene().CreateGameObject("canvas");
        object.AddComponent<Canvas>().sortOrder = sortOrder;
        return object;
    }

    // An object pinned by its top left corner at `rect` (reference pixels) inside its parent.
    GameObject& AddBox(GameObject& parent, const char* name, const ScreenRect& rect) {
        GameObject& object = world_.activeScene().CreateGameObject(name, &parent.transform());
        UiRect& placed = object.AddComponent<UiRect>();
        placed.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        placed.pivot = Vector2(0.0f);
        placed.anchoredPosition = rect.min();
        placed.sizeDelta = rect.size();
        return object;
    }

    // A button with a picture that counts its clicks.
    Button& AddButton(GameObject& parent, const char* name, const ScreenRect& rect, int& clicks) {
        GameObject& object = AddBox(parent, name, rect);
        object.AddComponent<UiImage>();
        Button& button = object.AddComponent<Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    // scripted fingers, played at the start of the next frame
    void Tap(const Vector2 point) {
        TimelineEvent tap;
        tap.kind = TimelineEvent::Kind::Tap;
        tap.point = point;
        input_.Play(tap);
    }
    void Drag(const Vector2 from, const Vector2 by, const float seconds) {
        TimelineEvent drag;
        drag.kind = TimelineEvent::Kind::Drag;
        drag.point = from;
        drag.by = by;
        drag.seconds = seconds;
        input_.Play(drag);
    }
    // Lands, moves over the next six frames and holds there; the finger lifts one frame later.
    void DragAndHold(const Vector2 from, const Vector2 by) {
        Drag(from, by, 0.1f);
        Step(7);
    }

    World world_;
    UiSystem& ui_;
    InputSystem& input_;
};

}  // namespace compline::testing_ui
