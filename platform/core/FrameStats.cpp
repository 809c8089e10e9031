/*
 * Counts frame times per category in bins that grow by a fixed ratio, and estimates percentiles
 * from those counts. Add files a frame into the bins and tracks the exact extremes; Percentile
 * walks the bins until enough frames are seen; WriteJson gathers the results for a report.
 */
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
const double kLogRatio = std::log(FrameStats::kBinRatio);
// ln(1e10) / ln(1.01) is about 2314.08, rounded up to 2315. Two more bins, one at each end, take
// the times outside the range, which makes 2317.
const std::size_t kBins = static_cast<std::size_t>(std::ceil(
                              std::log(FrameStats::kLongestMs / FrameStats::kShortestMs) / kLogRatio)) +
                          2;

double Rounded(const double value) {
    return std::round(value * 1000.0) / 1000.0;
}
}  // namespace

FrameStats::FrameStats() {
    for (std::vector<std::uint64_t>& bins : bins_)
        bins.assign(kBins, 0);
}

std::size_t FrameStats::BinOf(const double milliseconds) {
    if (!(milliseconds >= kShortestMs)) return 0;  // NaN too
    const double steps = std::log(milliseconds / kShortestMs) / kLogRatio;
    // Bin 0 is for times under the range, so the scale starts at bin 1. A time of 1 ms lies 925.6
    // steps up and goes into bin 926.
    return std::min(kBins - 1, 1 + static_cast<std::size_t>(std::max(0.0, steps)));
}

void FrameStats::Add(const FrameTimes& frame) {
    for (std::size_t category = 0; category < FrameTimes::kCategories.size(); ++category) {
        const double milliseconds = frame.milliseconds[category];
        ++bins_[category][BinOf(milliseconds)];
        // The arrays start at zero, so the first frame must set both extremes; frames_ is
        // therefore raised after the loop.
        if (frames_ == 0 || milliseconds < minimum_[category]) minimum_[category] = milliseconds;
        if (frames_ == 0 || milliseconds > maximum_[category]) maximum_[category] = milliseconds;
    }
    ++frames_;
}

double FrameStats::Percentile(const std::size_t category, const double fraction) const {
    if (frames_ == 0) return 0.0;
    // The rank counts from 1: the median of 5 frames is ceil(2.5), the third smallest.
    const auto rank = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(frames_))), 1, frames_);
    std::uint64_t seen = 0;
    std::size_t bin = 0;
    for (; bin < kBins; ++bin) {
        seen += bins_[category][bin];
        if (seen >= rank) break;
    }
    if (bin >= kBins - 1) return maximum_[category];  // past the last bin's bound
    // The middle of the bin, on the log scale, but never outside what was seen.
    const double middle =
        bin == 0 ? 0.0 : kShortestMs * std::exp((static_cast<double>(bin) - 0.5) * kLogRatio);
    // Bin 926 has its middle near 0.9987 ms. With a single frame both limits are equal, so its
    // exact time comes back.
    return std::clamp(middle, minimum_[category], maximum_[category]);
}

void FrameStats::WriteJson(nlohmann::json& out) const {
    out = nlohmann::json::object();
    for (std::size_t category = 0; category < FrameTimes::kCategories.size(); ++category) {
        out[std::string(FrameTimes::kCategories[category])] = {
            {"p50", Rounded(Percentile(category, 0.50))},
            {"p99", Rounded(Percentile(category, 0.99))},
            {"max", Rounded(Maximum(category))},
        };
    }
}

}  // namespace compline
