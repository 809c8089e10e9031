// A prefab file, made by a scene that places two instances of it.
#include "fuzz/SceneHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    static compline::fuzz::SceneHarness harness;
    static const bool sceneWritten = [] {
        harness.Write("scenes/fuzz.json", R"({"objects": [{"id": "a", "prefab": "fuzz"},
            {"id": "b", "prefab": "fuzz", "transform": {"position": [1, 0, 1]}}]})");
        return true;
    }();
    (void)sceneWritten;
    harness.Write("prefabs/fuzz.json", compline::fuzz::Text(data, size));
    harness.Load("scenes/fuzz.json");
    return 0;
}
