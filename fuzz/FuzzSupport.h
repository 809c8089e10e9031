#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/content/LayerTable.h"
#include "platform/core/Log.h"

namespace compline::fuzz {

// The input as text.
inline std::string_view Text(const std::uint8_t* data, const std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own for the files a reader is given, in memory where the machine has
// a memory file system, removed at exit.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "compline-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) abort();
        atexit([] { std::filesystem::remove_all(ScratchFolder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& file, const std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Once per process: no log output (a reader's messages are what it should give), and the game's
// layer names, which content files refer to.
inline void SetUpOnce() {
    static const bool done = [] {
        Log::SetSink([](Log::Level, std::string_view) {});
        std::string error;
        if (!LoadLayerTable(COMPLINE_CONTENT_DIR, error)) abort();
        return true;
    }();
    (void)done;
}

}  // namespace compline::fuzz
