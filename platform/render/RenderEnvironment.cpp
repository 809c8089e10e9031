/*
 * Computes how much of a surface's colour survives fog and parses the scene's render settings.
 * ReadJson matches each key to a member and reads it through that type's FieldCodec, with
 * PlainValues as the context the codecs require. It stops at the first bad key and puts the field
 * name in front of the codec's message.
 */
#include "platform/render/RenderEnvironment.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"

namespace compline {
namespace {

// Render settings name no objects; the codecs only need a context to read plain values.
class PlainValues final : public FieldContext {
public:
    GameObject* FindObject(std::string_view /*id*/, std::string& error) override {
        error = "render settings cannot name objects";
        return nullptr;
    }
    const ComponentRegistry& registry() const override { return registry_; }

private:
    // Nothing is registered in it; it is here so that registry() has something to return.
    ComponentRegistry registry_;
};

template <typename V>
bool ReadValue(const nlohmann::json& value, V& out, std::string& error) {
    PlainValues context;
    return FieldCodec<V>::Read(value, out, context, error);
}

}  // namespace

float RenderEnvironment::FogFactor(const float distance) const {
    if (!fog) return 1.0f;
    // With fogStart 2 and fogEnd 25, a distance of 13.5 leaves 11.5 / 23 = 0.5. The floor on the
    // divisor avoids dividing by zero when the two are equal.
    if (fogMode == FogMode::Linear)
        return Math::Clamp01((fogEnd - distance) / std::max(fogEnd - fogStart, 1e-4f));
    // Density 0.08 at 12.5 m gives a thickness of 1, which leaves about 0.37.
    const float thickness = fogDensity * distance;
    return std::exp(-thickness * thickness);
}

// Members are written as their keys are read, so after a false return the object may be partly
// changed and should be discarded.
bool RenderEnvironment::ReadJson(const nlohmann::json& section, std::string& error) {
    if (!section.is_object()) {
        error = Expected("an object", section);
        return false;
    }
    for (const auto& [key, value] : section.items()) {
        std::string detail;
        bool read = false;
        if (key == "ambientLight") {
            read = ReadValue(value, ambientLight, detail);
        } else if (key == "fog") {
            read = ReadValue(value, fog, detail);
        } else if (key == "fogMode") {
            read = ReadValue(value, fogMode, detail);
        } else if (key == "fogColor") {
            read = ReadValue(value, fogColor, detail);
        } else if (key == "fogDensity") {
            read = ReadValue(value, fogDensity, detail);
            // FogFactor squares the density, so a negative one would act like its positive twin
            // instead of thinning the fog.
            if (read && fogDensity < 0.0f) detail = "the density cannot be negative", read = false;
        } else if (key == "fogStart") {
            read = ReadValue(value, fogStart, detail);
        } else if (key == "fogEnd") {
            read = ReadValue(value, fogEnd, detail);
        } else {
            error = "unknown field '" + key + "'";
            return false;
        }
        if (!read) {
            error = "field '" + key + "': " + detail;
            return false;
        }
    }
    return true;
}

}  // namespace compline
