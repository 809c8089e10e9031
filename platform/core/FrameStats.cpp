#include "platform/core/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace compline {

std::size_t FrameTimes::IndexOf(const std::string_view category) {
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        if (kCategories[i] == category) return i;
    }
    return 1;
}

namespace {
double Percentile(const std::vector<double>& sorted, const double fraction) {
    if (sorted.empty()) return 0.0;
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double Rounded(const double value) {
    return std::round(value * 1000.0) / 1000.0;
}
}  // namespace

void FrameStats::WriteJson(nlohmann::json& out) const {
    out = nlohmann::json::object();
    for (std::size_t category = 0; category < FrameTimes::kCategories.size(); ++category) {
        std::vector<double> values;
        values.reserve(frames_.size());
        for (const FrameTimes& frame : frames_)
            values.push_back(frame.milliseconds[category]);
        std::sort(values.begin(), values.end());
        out[std::string(FrameTimes::kCategories[category])] = {
            {"p50", Rounded(Percentile(values, 0.50))},
            {"p99", Rounded(Percentile(values, 0.99))},
            {"max", Rounded(values.empty() ? 0.0 : values.back())},
        };
    }
}

}  // namespace compline
