#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

// A folder of this process's own for the files a reader is given: inside COMPLINE_FUZZ_SCRATCH
// when set (scripts/fuzz-run sets it and removes it afterwards, since libFuzzer ends a run without
// running destructors), else in memory where the machine has a memory file system.
inline const std::filesystem::path& ScratchFolder() {
    struct Scratch {
        std::filesystem::path path;
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Scratch scratch{[] {
        std::error_code error;
        const char* const given = std::getenv("COMPLINE_FUZZ_SCRATCH");
        const std::filesystem::path base = given != nullptr && *given != '\0' ? std::filesystem::path(given)
                                           : std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "compline-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) abort();
        return std::filesystem::path(pattern);
    }()};
    return scratch.path;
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
