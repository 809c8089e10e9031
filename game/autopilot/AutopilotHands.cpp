#include "game/autopilot/AutopilotHands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/player/SimpleSmoothMouseLook.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace compline {

AutopilotHands::AutopilotHands(World& world) : world_(world) {}

void AutopilotHands::HoldStick(const Vector2 axes) {
    const Vector2 held = glm::clamp(axes, Vector2(-1.0f), Vector2(1.0f));
    const bool stops = held == Vector2(0.0f) && stick_ != Vector2(0.0f);
    if (!stops && std::abs(held.x - stick_.x) < kStickStep && std::abs(held.y - stick_.y) < kStickStep)
        return;
    stick_ = held;
    TimelineEvent event;
    event.kind = TimelineEvent::Kind::Axis;
    event.axis = held;
    Send(event);
}

bool AutopilotHands::fingerOnScreen() const {
    return world_.time().frameCount() - dragFrame_ < kFramesPerDrag;
}

float AutopilotHands::PixelsPerDegree() const {
    // the look turns by pixels x sensitivity x the frame's time
    const float sensitivity =
        SimpleSmoothMouseLook::instance != nullptr ? SimpleSmoothMouseLook::instance->sensivityValue : 10.0f;
    const float frame = std::max(world_.time().deltaTime(), 1e-4f);
    return 1.0f / std::max(sensitivity * frame, 1e-4f);
}

bool AutopilotHands::Turn(const float yawDegrees, const float pitchDegrees) {
    if (fingerOnScreen()) return false;
    const InputSystem* const input = InputSystem::Of(world_);
    if (input == nullptr) return false;
    const float perDegree = PixelsPerDegree();
    // screen +x turns to the right and screen +y (downwards) lowers the look
    const Vector2 by(std::clamp(yawDegrees * perDegree, -kMaxTurnPixels, kMaxTurnPixels),
                     std::clamp(pitchDegrees * perDegree, -kMaxTurnPixels, kMaxTurnPixels));
    if (std::abs(by.x) < 0.5f && std::abs(by.y) < 0.5f) return false;
    const Vector2 screen = input->screenSize();
    TimelineEvent event;
    event.kind = TimelineEvent::Kind::Drag;
    event.point = Vector2(std::round(screen.x * kDragStartX), std::round(screen.y * kDragStartY));
    event.by = Vector2(std::round(by.x * 10.0f) / 10.0f, std::round(by.y * 10.0f) / 10.0f);
    event.seconds = 0.0f;
    Send(event);
    dragFrame_ = world_.time().frameCount();
    return true;
}

void AutopilotHands::Press(const std::string_view control) {
    TimelineEvent event;
    event.kind = TimelineEvent::Kind::Press;
    event.name = std::string(control);
    Send(event);
}

void AutopilotHands::Send(TimelineEvent& event) {
    InputSystem* const input = InputSystem::Of(world_);
    if (input == nullptr) return;
    // It plays at the start of the next frame. Stamped half a frame before that frame's time, as
    // the recorder stamps a finger, so that a recording rounded to milliseconds replays it in the
    // same frame.
    const Time& time = world_.time();
    event.t = static_cast<double>(time.unscaledTime()) + 0.5 * time.unscaledDeltaTime();
    input->Play(event);
    ++gestures_;
}

}  // namespace compline
