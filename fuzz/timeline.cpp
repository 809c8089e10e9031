// An input timeline, read from its file and played through the input for up to two seconds.
#include "fuzz/FuzzSupport.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    compline::fuzz::SetUpOnce();
    const std::filesystem::path file = compline::fuzz::ScratchFolder() / "timeline.json";
    compline::fuzz::WriteFile(file, compline::fuzz::Text(data, size));
    compline::InputTimeline timeline;
    std::string error;
    if (!timeline.Load(file, error)) return 0;
    compline::World world;
    compline::InputSystem& input = compline::InputSystem::Install(world);
    input.SetTimeline(&timeline);
    compline::InputTimeline recording;
    input.SetRecorder(&recording);
    for (int frame = 0; frame < 120 && !timeline.finished(); ++frame)
        world.Step(1.0 / 60.0);
    input.FinishRecording();
    // What was recorded reads back.
    compline::InputTimeline replay;
    if (!replay.Parse(recording.ToJson(), error)) abort();
    return 0;
}
