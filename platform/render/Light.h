#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace compline {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<LightType, std::string_view> entries[] = {
        {LightType::Directional, "Directional"}, {LightType::Point, "Point"}, {LightType::Spot, "Spot"}};
};

// A lamp, lit per pixel. Point and spot lights sit at the object and fade smoothly to nothing at
// their range; spot and directional lights shine along the object's forward (+Z).
class Light final : public Behaviour {
public:
    // kind
    LightType type = LightType::Point;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // sRGB
    float intensity = 1.0f;

    // reach
    float range = 10.0f;      // metres; point and spot
    float spotAngle = 60.0f;  // the whole cone, degrees; its edge softens over the outer quarter

    // How much of the light is left at this distance: 1 at the lamp, 0 at the range and beyond.
    static float Attenuation(float distance, float range);

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace compline
