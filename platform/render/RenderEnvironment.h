#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace compline {

// How fog thickens with the distance d from the camera (the share of the surface colour that
// is left):
//   Linear              1 at fogStart, 0 at fogEnd
//   ExponentialSquared  exp(-(fogDensity * d)^2): clear near the eye, then closing in quickly
enum class FogMode { Linear, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static constexpr std::pair<FogMode, std::string_view> entries[] = {
        {FogMode::Linear, "Linear"}, {FogMode::ExponentialSquared, "ExponentialSquared"}};
};

// The scene-wide look: ambient light and fog. Colours are sRGB as a painter picks them; the
// renderer lights in linear space. A scene file sets them in its "render" section; loading
// another scene starts again from these defaults.
struct RenderEnvironment {
    // ambient
    Color ambientLight{0.04f, 0.04f, 0.05f, 1.0f};  // lights every surface from all sides

    // fog, drawn by cameras whose fog switch is on, on renderers that receive fog
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.01f, 0.01f, 0.015f, 1.0f};
    float fogDensity = 0.08f;  // per metre, ExponentialSquared
    float fogStart = 2.0f;     // metres, Linear
    float fogEnd = 25.0f;

    // The share of a surface's colour left at distance d after fog: 1 without fog.
    float FogFactor(float distance) const;

    // The "render" section of a scene file's settings: {"ambientLight": [r, g, b], "fog": true,
    // "fogMode": "Linear", "fogColor": "#101418", "fogDensity": 0.1, "fogStart": 2, "fogEnd": 20},
    // colours as the scene files write them elsewhere. Every key is optional; an unknown key or a
    // bad value is an error that names the field.
    bool ReadJson(const nlohmann::json& section, std::string& error);
};

}  // namespace compline
