/*
 * Switches layer pairs off or on, one pair at a time, either directly through Ignore or from
 * settings through Load, which turns names into layer numbers and hands each good pair to Ignore.
 * Both layers' rows are written together, because Collide reads only the row of its first
 * argument. Load only switches pairs off and does not reset the rows first, so earlier ignores
 * stay in force.
 */
#include "platform/physics/LayerCollisionMatrix.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace compline {
namespace {
bool IsLayer(const int layer) {
    return layer >= 0 && layer < Layers::kCount;
}
}  // namespace

void LayerCollisionMatrix::Ignore(const int a, const int b, const bool ignore) {
    // Index keeps just the low five bits, so without this check layer 32 would change row 0.
    if (!IsLayer(a) || !IsLayer(b)) {
        Log::Error("physics: no layer pair (", a, ", ", b, "): layers are 0 to 31");
        return;
    }
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (ignore) {
        // Ignore(3, 5, true) clears bit 5 of row 3 and bit 3 of row 5.
        rows_[Index(a)] &= ~bitB;
        rows_[Index(b)] &= ~bitA;
    } else {
        rows_[Index(a)] |= bitB;
        rows_[Index(b)] |= bitA;
    }
}

bool LayerCollisionMatrix::Load(const nlohmann::json& settings, const std::string_view file) {
    if (!settings.is_object()) {
        Log::Error(file, ": expected an object with an \"ignore\" list");
        return false;
    }
    const auto ignore = settings.find("ignore");
    if (ignore == settings.end()) return true;
    if (!ignore->is_array()) {
        Log::Error(file, ": \"ignore\" must be a list of layer name pairs");
        return false;
    }
    // One bad entry makes the result false, yet the good pairs around it still take effect.
    bool clean = true;
    for (std::size_t i = 0; i < ignore->size(); ++i) {
        const nlohmann::json& pair = (*ignore)[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            Log::Error(file, ": ignore[", i, "] must be two layer names");
            clean = false;
            continue;
        }
        const std::string first = pair[0].get<std::string>();
        const std::string second = pair[1].get<std::string>();
        const int a = Layers::NameToLayer(first);
        const int b = Layers::NameToLayer(second);
        if (a < 0 || b < 0) {
            Log::Error(file, ": ignore[", i, "] names an unknown layer '", a < 0 ? first : second,
                       "'; pair skipped");
            clean = false;
            continue;
        }
        Ignore(a, b, true);
    }
    return clean;
}

}  // namespace compline
