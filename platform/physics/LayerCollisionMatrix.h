#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Layers.h"

namespace compline {

// Which object layers collide with which; every pair does until told otherwise.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(0xFFFFFFFFu); }

    bool Collide(const int a, const int b) const { return (rows_[Index(a)] >> Index(b) & 1u) != 0; }
    void Ignore(int a, int b, bool ignore);  // layers outside 0..31 are refused with an error

    // Reads {"ignore": [["Player", "Nun"], ...]}, layer names from the Layers table. An unknown name
    // or a malformed entry is an error naming the file; that pair is skipped. False after any error.
    bool Load(const nlohmann::json& settings, std::string_view file);

private:
    static std::size_t Index(const int layer) { return static_cast<std::size_t>(layer) & 31u; }

    std::array<std::uint32_t, Layers::kCount> rows_;
};

}  // namespace compline
