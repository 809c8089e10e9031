/*
 * Looks up a quality level's drawing settings in a constant table, ordered by level.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <array>

#include "platform/render/FramePlan.h"

namespace compline {

RenderQuality RenderQuality::ForLevel(const int level) {
    static constexpr std::array<RenderQuality, 3> kLevels = {
        RenderQuality{0.5f, 4, 1, false},
        RenderQuality{0.75f, 6, 1, false},
        RenderQuality{1.0f, kMaxLightsPerObject, 4, true},
    };
    // Clamped while still signed: -1 becomes 0 rather than wrapping to a huge index, and 7 becomes
    // 2.
    return kLevels[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(kLevels.size()) - 1))];
}

}  // namespace compline
