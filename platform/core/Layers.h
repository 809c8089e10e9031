#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace compline {

// The one named table of the 32 object layers, shared by physics masks, cameras and scene files.
// The content folder's layers.json fills it at start-up; unnamed layers have an empty name.
// A set of layers, as physics queries and cameras take them.
struct LayerMask {
    std::uint32_t value = 0;

    bool Contains(const int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
    static constexpr LayerMask All() { return LayerMask{0xFFFFFFFFu}; }
    bool operator==(const LayerMask&) const = default;
};

class Layers {
public:
    static constexpr int kCount = 32;

    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static const std::string& LayerToName(int layer);
    static std::uint32_t Mask(std::initializer_list<std::string_view> names);  // unknown names add nothing
    static void SetName(int layer, std::string name);
    static void ResetToDefaults();

private:
    static std::array<std::string, kCount>& Table();
};

}  // namespace compline
