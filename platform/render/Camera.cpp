/*
 * Picks the main camera and converts between world space and screen pixels. Screen size comes from
 * the world's renderer when it has one, and feeds the aspect, the projection and both point
 * conversions. Enabling and disabling keep the renderer's camera list current, and main chooses
 * from that list.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace compline {
namespace {
constexpr Vector2 kDefaultScreen{1280.0f, 720.0f};
}  // namespace

Camera* Camera::main(const World& world) {
    const auto pick = [](const std::vector<Camera*>& candidates) {
        Camera* first = nullptr;
        for (Camera* camera : candidates) {
            if (!camera->isActiveAndEnabled()) continue;
            // A tagged camera wins at once, even over an untagged one found earlier.
            if (camera->CompareTag("MainCamera")) return camera;
            if (first == nullptr) first = camera;
        }
        return first;
    };
    // The renderer's own list, when there is one, is read in place rather than copied.
    const Renderer* renderer = Renderer::Of(world);
    return renderer != nullptr ? pick(renderer->cameras()) : pick(world.FindObjectsOfType<Camera>());
}

// projection

Vector2 Camera::screenSize() const {
    const Renderer* renderer = Renderer::Of(world());
    return renderer != nullptr ? renderer->screenSize() : kDefaultScreen;
}

float Camera::aspect() const {
    const Vector2 screen = screenSize();
    return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

Matrix4 Camera::viewMatrix() const {
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The object's scale is left out, so it cannot distort the view. Negating z last puts a point
    // 5 ahead at -5 in eye space.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    // Keeps the depth range from collapsing, which would make the projection divide by zero: a
    // near plane of 0 becomes 0.001, and far lies at least 1% beyond near.
    const float nearPlane = std::max(nearClipPlane, 1e-3f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.01f);
    const float verticalAngle = Math::Clamp(fieldOfView, 1.0f, 179.0f) * Math::kDegToRad;
    return glm::perspective(verticalAngle, aspect(), nearPlane, farPlane);
}

// screen and world

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
    const Vector2 screen = screenSize();
    const float x = pixel.x / screen.x * 2.0f - 1.0f;
    const float y = 1.0f - pixel.y / screen.y * 2.0f;
    // The same clamp as in projectionMatrix, so that the ray passes through what is drawn at the
    // pixel.
    const float tangent = std::tan(Math::Clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * Math::kDegToRad);
    const Vector3 local{x * tangent * aspect(), y * tangent, 1.0f};
    const Quaternion rotation = transform().rotation();
    // local has a z of 1, so multiplying it by the near distance lands exactly on the near plane.
    return Ray{transform().position() + rotation * (local * std::max(nearClipPlane, 1e-3f)),
               Math::Normalized(rotation * local)};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point) const {
    const Vector4 eye = viewMatrix() * Vector4(point, 1.0f);
    const Vector4 clip = projectionMatrix() * eye;
    const float ahead = -eye.z;
    const Vector2 screen = screenSize();
    // A point in the camera's own plane has no projection; the screen centre stands in for it.
    if (std::abs(clip.w) < 1e-6f) return {screen.x * 0.5f, screen.y * 0.5f, ahead};
    const Vector2 ndc{clip.x / clip.w, clip.y / clip.w};
    return {(ndc.x + 1.0f) * 0.5f * screen.x, (1.0f - ndc.y) * 0.5f * screen.y, ahead};
}

// lifecycle

void Camera::OnEnable() {
    if (Renderer* renderer = Renderer::Of(world())) renderer->Register(*this);
}

void Camera::OnDisable() {
    if (Renderer* renderer = Renderer::Of(world())) renderer->Unregister(*this);
}

}  // namespace compline
