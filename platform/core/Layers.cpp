/*
 * Keeps one table of layer names for the whole program, where a layer's number is its index, and
 * translates between names, numbers and bit masks. Lookups go through Table, so names set later by
 * SetName apply to the calls that follow.
 */
#include "platform/core/Layers.h"

namespace compline {

namespace {
// The engine's own layers; the content's layer table adds the game's.
std::array<std::string, Layers::kCount> DefaultTable() {
    std::array<std::string, Layers::kCount> defaults;
    defaults[0] = "Default";
    defaults[1] = "TransparentFX";
    defaults[2] = "Ignore Raycast";
    defaults[4] = "Water";
    defaults[5] = "UI";
    return defaults;
}
}  // namespace

std::array<std::string, Layers::kCount>& Layers::Table() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialization.
    static std::array<std::string, kCount> table = DefaultTable();
    return table;
}

int Layers::NameToLayer(const std::string_view name) {
    // Unnamed layers hold an empty text; without this test an empty name would match the first of
    // them, layer 3 in the default table.
    if (name.empty()) return -1;
    const auto& table = Table();
    for (int layer = 0; layer < kCount; ++layer) {
        if (table[layer] == name) return layer;
    }
    return -1;
}

const std::string& Layers::LayerToName(const int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Table()[layer];
}

std::uint32_t Layers::Mask(const std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (const std::string_view name : names) {
        const int layer = NameToLayer(name);
        // "Water" and "UI" are layers 4 and 5, giving 16 + 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void Layers::SetName(const int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Table()[layer] = std::move(name);
}

void Layers::ResetToDefaults() {
    Table() = DefaultTable();
}

}  // namespace compline
