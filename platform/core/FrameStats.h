#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace compline {

// CPU time of one frame by category, in milliseconds.
struct FrameTimes {
    static constexpr std::array<std::string_view, 5> kCategories = {"total", "update", "physics", "nav",
                                                                    "render"};
    std::array<double, kCategories.size()> milliseconds{};

    static std::size_t IndexOf(std::string_view category);  // unknown categories count as "update"
};

// Every frame's times, for the percentiles of the run report.
class FrameStats {
public:
    void Add(const FrameTimes& frame) { frames_.push_back(frame); }
    std::size_t frameCount() const { return frames_.size(); }
    // {"total": {"p50": .., "p99": .., "max": ..}, "update": {...}, ...}
    void WriteJson(nlohmann::json& out) const;

private:
    std::vector<FrameTimes> frames_;
};

}  // namespace compline
