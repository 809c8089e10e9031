#pragma once

#include <array>
#include <cstdint>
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

// The frame times of a run, for the percentiles of the run report, in memory that does not grow
// with the run: each category counts its frames in bins one percent wide, so a percentile is
// within one percent of the exact one, however long the game is played. The maximum is exact.
class FrameStats {
public:
    static constexpr double kShortestMs = 1e-4;  // times below count in the first bin
    static constexpr double kLongestMs = 1e6;    // and above, in the last
    static constexpr double kBinRatio = 1.01;

    FrameStats();
    void Add(const FrameTimes& frame);
    std::size_t frameCount() const { return frames_; }
    double Percentile(std::size_t category, double fraction) const;
    double Maximum(std::size_t category) const { return maximum_[category]; }
    // {"total": {"p50": .., "p99": .., "max": ..}, "update": {...}, ...}
    void WriteJson(nlohmann::json& out) const;

private:
    static std::size_t BinOf(double milliseconds);

    std::size_t frames_ = 0;
    std::array<std::vector<std::uint64_t>, FrameTimes::kCategories.size()> bins_;
    std::array<double, FrameTimes::kCategories.size()> minimum_{};
    std::array<double, FrameTimes::kCategories.size()> maximum_{};
};

}  // namespace compline
