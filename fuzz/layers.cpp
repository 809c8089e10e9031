// The layer table, read from its file.
#include "platform/core/Layers.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    compline::fuzz::SetUpOnce();
    const std::filesystem::path content = compline::fuzz::ScratchFolder() / "content";
    compline::fuzz::WriteFile(content / "layers.json", compline::fuzz::Text(data, size));
    std::string error;
    compline::LoadLayerTable(content, error);
    // The layer table is shared by the whole process, so it returns to its defaults before the
    // next input, whatever this one loaded.
    compline::Layers::ResetToDefaults();
    return 0;
}
