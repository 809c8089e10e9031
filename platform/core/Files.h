#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace compline {

// Replaces `file` with `bytes` so that a crash leaves either the old or the new content: a temporary
// file beside it is written, flushed to the disk and renamed over it. Empty on success, else why not.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace compline
