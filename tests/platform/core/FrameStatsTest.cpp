#include "platform/core/FrameStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

namespace compline {
namespace {

FrameTimes Frame(const double total) {
    FrameTimes frame;
    frame.milliseconds.fill(0.0);
    frame.milliseconds[0] = total;
    return frame;
}

// The bins keep percentiles within a percent of the exact ones, for frame times from a tenth of a
// microsecond to many seconds, and the maximum exact.
TEST(FrameStatsTest, PercentilesStayWithinAPercentOfTheExactOnes) {
    std::mt19937 random(7);
    std::lognormal_distribution<double> times(std::log(0.4), 1.5);
    FrameStats stats;
    std::vector<double> exact;
    for (int i = 0; i < 200000; ++i) {
        const double total = times(random);
        exact.push_back(total);
        stats.Add(Frame(total));
    }
    exact.push_back(4000.0);  // one long stall
    stats.Add(Frame(4000.0));
    std::sort(exact.begin(), exact.end());
    ASSERT_EQ(stats.frameCount(), exact.size());
    for (const double fraction : {0.01, 0.5, 0.9, 0.99, 0.999}) {
        const double wanted = exact[static_cast<std::size_t>(std::ceil(fraction * exact.size())) - 1];
        EXPECT_NEAR(stats.Percentile(0, fraction), wanted, wanted * 0.01) << fraction;
    }
    EXPECT_EQ(stats.Maximum(0), 4000.0);
    nlohmann::json report;
    stats.WriteJson(report);
    EXPECT_EQ(report["total"]["max"], 4000.0);
    EXPECT_EQ(report["update"]["p99"], 0.0);
}

TEST(FrameStatsTest, AFewFramesAndOddTimesGiveWhatWasSeen) {
    FrameStats stats;
    nlohmann::json report;
    stats.WriteJson(report);
    EXPECT_EQ(report["total"]["p50"], 0.0);

    stats.Add(Frame(2.5));
    EXPECT_EQ(stats.Percentile(0, 0.5), 2.5);  // one frame: its own time, not a bin's middle
    stats.Add(Frame(1e9));                     // past the last bin
    stats.Add(Frame(0.0));
    EXPECT_EQ(stats.Percentile(0, 0.99), 1e9);
    EXPECT_EQ(stats.Percentile(0, 0.01), 0.0);
}

}  // namespace
}  // namespace compline
