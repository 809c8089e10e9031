#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"

namespace compline {

class World;

// What a camera does with the picture before it draws.
enum class CameraClearFlags {
    SolidColor,  // fills with clearColor
    Depth,       // draws over the cameras before it
    Nothing,
};

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::pair<CameraClearFlags, std::string_view> entries[] = {
        {CameraClearFlags::SolidColor, "SolidColor"},
        {CameraClearFlags::Depth, "Depth"},
        {CameraClearFlags::Nothing, "Nothing"}};
};

// A half-line from a point, as the screen-to-world helpers give it.
struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Vector3 GetPoint(const float distance) const { return origin + direction * distance; }
};

// A view of the world through the object's transform: it looks along its forward (+Z) with +Y up.
// Enabled cameras draw in the order of their depth, lowest first; those of equal depth in the
// order they were enabled. Screen points are framebuffer pixels from the top left.
class Camera final : public Behaviour {
public:
    // optics
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.05f;
    float farClipPlane = 100.0f;

    // order and clearing
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};  // the fog colour instead while this camera draws fog

    // what it sees
    LayerMask cullingMask = LayerMask::All();
    bool fog = true;  // draws the scene's fog, when the scene has fog

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main(const World& world);

    // projection
    Vector2 screenSize() const;  // the renderer's framebuffer; 1280x720 without a renderer
    float aspect() const;
    // World to OpenGL's right-handed eye space: the world is left-handed, so this is the one place
    // where +Z forward becomes -Z forward.
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;

    // screen and world
    Ray ScreenPointToRay(const Vector2& pixel) const;  // starts on the near plane
    // x, y in pixels from the top left; z the distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& point) const;

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace compline
