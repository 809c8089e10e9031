#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "platform/core/World.h"

// What the school's benchmarks share: the game as the program starts it, in a data folder of its
// own, with the school loaded and the first day begun; and percentiles of frame samples.
namespace compline::bench {

inline constexpr double kFrame = 1.0 / 60.0;

inline GameRuntimeSettings SchoolSettings(const std::string& folder) {
    GameRuntimeSettings settings;
    settings.dataDirectory = std::filesystem::temp_directory_path() / folder;
    return settings;
}

// Loads the school and runs to the moment the first day hands control to the child.
inline bool StartSchool(GameRuntime& runtime, std::string& error) {
    if (runtime.Initialize(error) != GameRuntime::Startup::Ready || !runtime.LoadFirstScene("school", error))
        return false;
    for (int i = 0; i < 72; ++i)
        runtime.world().Step(kFrame);
    return true;
}

// One frame of the game, timed, in milliseconds. Kept out of line so that a profiler counts the
// measured frames alone: valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='compline::bench::MeasuredFrame(compline::World&)'.
[[gnu::noinline]] inline double MeasuredFrame(World& world) {
    const auto start = std::chrono::steady_clock::now();
    world.Step(kFrame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Percentile(std::vector<double> samples, const double fraction) {
    if (samples.empty()) return 0.0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

inline double Mean(const std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

}  // namespace compline::bench
