// A scene file: read, built into a world and stepped once.
#include "fuzz/SceneHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    static compline::fuzz::SceneHarness harness;
    harness.Write("scenes/fuzz.json", compline::fuzz::Text(data, size));
    harness.Load("scenes/fuzz.json");
    return 0;
}
