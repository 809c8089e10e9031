/*
 * Recomputes a label's place, size and visibility each LateUpdate from the target's projection on
 * the screen. Nothing is kept between frames but the state of the Text and its rect.
 */
#include "game/world/WorldLabelBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace compline {

namespace {

constexpr float kNearest = 0.05f;    // nearer than this the camera is on top of it
constexpr float kClearance = 0.05f;  // what lies this close to the point does not hide it

}  // namespace

void WorldLabelBehaviour::LateUpdate() {
    const Camera* const camera = Camera::main(world());
    UiRect* const rect = GetComponent<UiRect>();
    const Canvas* const canvas = GetComponentInParent<Canvas>();
    if (camera == nullptr || rect == nullptr || canvas == nullptr || !target ||
        !target->gameObject().activeInHierarchy()) {
        Show(false);
        return;
    }
    const Vector3 at = target->position();
    const Vector3 screen = camera->WorldToScreenPoint(at);
    const float distance = screen.z;
    if (!Visible(camera->transform().position(), at, distance)) {
        Show(false);
        return;
    }
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    rect->anchorMin = rect->anchorMax = Vector2(0.0f);
    // Screen pixels become canvas units: at a scale factor of 2, (800, 600) gives (400, 300).
    rect->anchoredPosition = Vector2(screen.x, screen.y) / scale;
    // Visible has already refused anything under 0.05, so this never divides by zero. With a
    // reference of 1, a label at distance 2 is drawn at half size.
    transform().SetLocalScale(Vector3(referenceDistance / distance));
    Show(true);
}

bool WorldLabelBehaviour::Visible(const Vector3& eye, const Vector3& at, const float distance) const {
    if (distance < kNearest || distance > maxDistance) return false;
    const Vector3 toward = at - eye;
    const float length = Math::Magnitude(toward);
    // The ray stops short of the point, so the surface the text is written on does not hide it.
    // The first test also avoids a zero direction and a negative ray length.
    return length <= kClearance || !Physics::Raycast(world(), eye, toward / length, length - kClearance,
                                                     occluders, QueryTriggerInteraction::Ignore);
}

void WorldLabelBehaviour::Show(const bool show) {
    // Only the Text is switched, not its object, so LateUpdate keeps running and can show it
    // again.
    if (Text* const text = GetComponent<Text>()) text->SetEnabled(show);
}

bool WorldLabelBehaviour::shown() const {
    const Text* const text = GetComponent<Text>();
    return text != nullptr && text->enabled();
}

}  // namespace compline
