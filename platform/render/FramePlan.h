#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Light.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/Texture.h"

namespace compline {

// What the renderer decided to draw this frame, in the form the GL side draws it. Colours here are
// linear unless they say otherwise.
inline constexpr int kMaxLightsPerObject = 8;

struct PlannedLight {
    LightType type = LightType::Point;
    Vector3 position{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // where it shines
    Vector3 color{0.0f};                  // linear, times the intensity
    float range = 1.0f;
    float cosOuter = -1.0f;  // spot cone edge
    float cosInner = -1.0f;  // full brightness inside this
};

struct DrawItem {
    const MeshData* mesh = nullptr;
    Matrix4 model{1.0f};
    Vector4 color{1.0f};     // linear rgb, alpha
    Vector3 emission{0.0f};  // linear
    Vector3 ambient{0.0f};   // linear: the scene's, and the lamps past the limit
    std::shared_ptr<const Texture> texture;
    Vector2 uvScale{1.0f};  // texture repeats per metre
    bool fog = true;
    float distance = 0.0f;  // from the camera, to draw near things first
    bool occluder = false;  // big enough to hide much: its depth is drawn before anything is shaded
    std::array<std::uint16_t, kMaxLightsPerObject> lights{};  // indices into FramePlan::lights
    int lightCount = 0;
};

struct Billboard {
    Vector3 position{0.0f};
    float size = 0.1f;
    Vector3 color{0.0f};  // sRGB times brightness, added to the picture
};

struct ViewPlan {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 cameraRight{1.0f, 0.0f, 0.0f};
    Vector3 cameraUp{0.0f, 1.0f, 0.0f};
    bool clearColor = true;
    bool clearDepth = true;
    Color background;               // sRGB
    bool fog = false;               // the camera draws fog: the scene's, or its own fog effect
    RenderEnvironment fogSettings;  // the fog it draws (the mode, colour, density and distances)
    std::vector<DrawItem> items;
    std::vector<Billboard> billboards;
};

struct FramePlan {
    int width = 0;  // the output, in pixels
    int height = 0;
    float renderScale = 1.0f;  // of the 3D picture
    int samples = 1;
    int lightsPerObject = kMaxLightsPerObject;
    bool blendedMipmaps = true;  // textures blend their two nearest mipmaps
    Vector3 ambient{0.0f};       // linear
    RenderEnvironment environment;
    std::vector<PlannedLight> lights;
    std::vector<ViewPlan> views;
    int viewCount = 0;  // views in use; the vector keeps the memory of earlier frames
};

}  // namespace compline
