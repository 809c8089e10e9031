#include "apps/compline/Run.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "game/GameRuntime.h"
#include "game/autopilot/Autopilot.h"
#include "game/flow/RunOptions.h"
#include "game/nun/NunNavMap.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavTrackRecorder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Viewpoint.h"
#include "platform/ui/Canvas.h"

namespace compline {
namespace {

using Clock = std::chrono::steady_clock;
// Run times are sums of many frame times and can end up a hair beside the exact value. Within this
// many seconds a limit or a screenshot time counts as reached.
constexpr double kRunTolerance = 1e-6;

// Where trace lines or the report go: a file, or standard output for "-". A write that fails (a
// full disk, a closed pipe) is an error of the run, named once when the output is finished.
class Output {
public:
    bool Open(const std::string& target, std::string& error) {
        name_ = target == "-" ? "standard output" : target;
        if (target == "-") {
            stream_ = &std::cout;
            return true;
        }
        file_ = std::make_unique<std::ofstream>(target);
        if (!*file_) {
            error = target + ": cannot be written";
            return false;
        }
        stream_ = file_.get();
        return true;
    }
    std::ostream& stream() { return *stream_; }
    bool isOpen() const { return stream_ != nullptr; }
    // Flushes (and closes a file); false with a message naming the output when any write failed.
    bool Finish(std::string& error) {
        if (stream_ == nullptr) return true;
        stream_->flush();
        if (file_) file_->close();
        const bool failed = stream_->fail();
        stream_ = nullptr;
        if (failed) error = name_ + ": cannot be written (is the disk full?)";
        return !failed;
    }

private:
    std::string name_;
    // Set only for a file; standard output is not owned, and stream_ points to whichever of the
    // two is in use.
    std::unique_ptr<std::ofstream> file_;
    std::ostream* stream_ = nullptr;
};

// JSON text of a value; text that is not UTF-8 (a name typed on the command line) is written with
// replacement characters rather than refused.
std::string Written(const nlohmann::json& value, const int indent = -1) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Rounds to one decimal: 123456 KiB is 120.5625 MiB, which gives 120.6.
    return std::round(static_cast<double>(usage.ru_maxrss) / 1024.0 * 10.0) / 10.0;  // ru_maxrss is in KiB
}

// Rounds to `places` decimals so that the report reads cleanly (0.018, not 0.018000000000000002).
double Rounded(const double value, const int places) {
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

nlohmann::json BuildReport(World& world, const std::uint32_t seed, const double wallSeconds,
                           const double loadMs) {
    nlohmann::json report = nlohmann::json::object();
    report["seed"] = seed;
    report["scene"] = world.activeScene().name();
    report["frames"] = world.time().frameCount();
    report["game_seconds"] = Rounded(world.time().timeAsDouble(), 3);
    report["wall_seconds"] = Rounded(wallSeconds, 3);
    report["load_ms"] = Rounded(loadMs, 1);
    report["peak_rss_mb"] = PeakResidentMegabytes();
    nlohmann::json frameTimes;
    world.frameStats().WriteJson(frameTimes);
    report["frame_ms"] = std::move(frameTimes);
    world.WriteReport(report);
    return report;
}

// A picture of the level: the scene seen from the viewpoint by a camera of its own, the only one
// drawn, without the head-up display, while the game itself runs on unchanged (the look rig would
// otherwise carry the game camera back to the child at once).
bool ShowViewpoint(World& world, const std::string& name, std::string& error) {
    if (Viewpoint::ShowFrom(world, name, error) == nullptr) return false;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>(true))
        canvas->SetEnabled(false);
    return true;
}

// A window whenever the run is not headless, even with screenshots. A headless run draws only if
// there are pictures to take.
RenderMode RenderModeFor(const CommandLine& commandLine) {
    if (!commandLine.headless) return RenderMode::Windowed;
    return commandLine.screenshots.empty() ? RenderMode::Null : RenderMode::Offscreen;
}

// The screenshots still to take, in the order of their times.
class ScreenshotQueue {
public:
    // The flags may come in any order, while RequestDue only looks at the front of the queue. The
    // stable sort keeps shots of equal time in the order they were given.
    explicit ScreenshotQueue(std::vector<CommandLine::Screenshot> shots) : shots_(std::move(shots)) {
        std::stable_sort(shots_.begin(), shots_.end(),
                         [](const auto& a, const auto& b) { return a.at < b.at; });
    }
    // Asks for the pictures of the frame that ends at `frameEnd`.
    void RequestDue(Renderer& renderer, const double frameEnd) {
        // One frame can owe several pictures: with shots at 0, 0.01 and 1 and a frame ending at
        // 0.0167, the first two are requested and the third waits.
        while (next_ < shots_.size() && shots_[next_].at <= frameEnd + kRunTolerance) {
            renderer.CaptureNextFrame(shots_[next_++].file);
        }
    }
    // Tells whether there were any shots at all; it stays false once they are taken. done() is the
    // one that changes during the run, and it is true from the start for an empty list.
    bool empty() const { return shots_.empty(); }
    bool done() const { return next_ >= shots_.size(); }

private:
    std::vector<CommandLine::Screenshot> shots_;
    std::size_t next_ = 0;
};

// Clears first, so that no option of an earlier run stays set. RunGame calls this before it
// creates the runtime.
void ApplyRunOptions(const CommandLine& commandLine) {
    RunOptions::Clear();
    RunOptions::difficulty = commandLine.difficulty;
    RunOptions::playerName = commandLine.name;
    RunOptions::autopilot = commandLine.autopilot;
}

}  // namespace

int RunGame(const CommandLine& commandLine, const volatile std::sig_atomic_t& stopRequested) {
    const Clock::time_point started = Clock::now();
    std::string error;
    ApplyRunOptions(commandLine);

    GameRuntimeSettings settings;
    settings.seed = *commandLine.seed;
    settings.dataDirectory = commandLine.dataDir;
    settings.headless = commandLine.headless;
    settings.renderMode = RenderModeFor(commandLine);
    settings.width = commandLine.width;
    settings.height = commandLine.height;
    GameRuntime runtime(std::move(settings));
    switch (runtime.Initialize(error)) {
        case GameRuntime::Startup::Ready:
            break;
        case GameRuntime::Startup::ContentError:
            std::cerr << "compline: " << error << "\n";
            return kExitContentError;
        case GameRuntime::Startup::PlatformError:
            std::cerr << "compline: " << error << "\n";
            return kExitFailure;
    }
    World& world = runtime.world();
    if (commandLine.autopilot) Autopilot::Install(world, *commandLine.seed);
    Renderer& renderer = *Renderer::Of(world);
    ScreenshotQueue screenshots(commandLine.screenshots);

    Output trace;
    if (commandLine.trace) {
        if (!trace.Open(*commandLine.trace, error)) {
            std::cerr << "compline: " << error << "\n";
            return kExitFailure;
        }
        world.trace().SetSink(
            [&trace](const nlohmann::json& line) { trace.stream() << Written(line) << '\n'; });
    }
    Output report;
    if (commandLine.report && !report.Open(*commandLine.report, error)) {
        std::cerr << "compline: " << error << "\n";
        return kExitFailure;
    }

    InputTimeline timeline;
    if (commandLine.input && !timeline.Load(*commandLine.input, error)) {
        std::cerr << "compline: " << error << "\n";
        return kExitContentError;
    }
    InputTimeline recording;
    InputSystem& input = *InputSystem::Of(world);
    input.SetTimeline(&timeline);
    if (commandLine.record) input.SetRecorder(&recording);

    if (!runtime.LoadFirstScene(commandLine.scene.value_or("0"), error)) {
        std::cerr << "compline: " << error << "\n";
        return kExitContentError;
    }
    const double loadMs = world.lastLoadMilliseconds();
    if (commandLine.navMap) NavTrackRecorder::Of(world);  // the paths and positions of the run, for the map
    if (commandLine.viewpoint && !ShowViewpoint(world, *commandLine.viewpoint, error)) {
        std::cerr << "compline: " << error << "\n";
        return kExitContentError;
    }

    // Headless runs step a fixed frame time, so that a seed and a script repeat a run exactly;
    // windowed play steps the real time between frames.
    const bool fixedFrames = commandLine.headless;
    const bool untilScreenshots =
        commandLine.headless && !commandLine.seconds && !commandLine.frames && !screenshots.empty();
    Clock::time_point lastFrame = Clock::now();
    int status = kExitDone;
    while (stopRequested == 0 && !world.application().quitRequested()) {
        if (commandLine.frames && world.time().frameCount() >= *commandLine.frames) break;
        const double runTime = world.time().unscaledTime();
        if (commandLine.seconds && runTime >= *commandLine.seconds - kRunTolerance) break;
        if (untilScreenshots && screenshots.done()) break;
        const Clock::time_point now = Clock::now();
        const double frameTime =
            fixedFrames ? Time::kHeadlessFrameTime : std::chrono::duration<double>(now - lastFrame).count();
        lastFrame = now;
        screenshots.RequestDue(renderer, runTime + frameTime);
        world.Step(frameTime);
        if (!fixedFrames && trace.isOpen())
            trace.stream().flush();  // so that a session can be followed as it plays
        if (!world.contentError().empty()) {
            std::cerr << "compline: " << world.contentError() << "\n";
            status = kExitContentError;
            break;
        }
    }

    for (const std::string& failure : renderer.captureErrors()) {
        std::cerr << "compline: " << failure << "\n";
        status = kExitFailure;
    }
    if (commandLine.navMap && !WriteNavMap(world, *commandLine.navMap, error)) {
        std::cerr << "compline: " << error << "\n";
        status = kExitFailure;
    }
    input.FinishRecording();
    if (commandLine.record && !recording.Save(*commandLine.record, error)) {
        std::cerr << "compline: " << error << "\n";
        status = kExitFailure;
    }
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (report.isOpen())
        report.stream() << Written(BuildReport(world, *commandLine.seed, wallSeconds, loadMs), 2) << '\n';
    for (Output* output : {&trace, &report}) {
        if (!output->Finish(error)) {
            std::cerr << "compline: " << error << "\n";
            status = kExitFailure;
        }
    }
    world.trace().SetSink({});  // the world's last words go nowhere once the trace is closed
    return status;
}

}  // namespace compline
