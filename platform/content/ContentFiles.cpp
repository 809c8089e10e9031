/*
 * Turns a path inside the content folder into a parsed JSON document and words the errors met on
 * the way. ReadContentFile makes the label first, so that even a refused path is named in its
 * message, then resolves the path and parses the file under that label. Outputs are written only
 * on success.
 */
#include "platform/content/ContentFiles.h"

#include <algorithm>

#include "platform/core/DataFile.h"

namespace compline {
bool ResolveContentPath(const std::filesystem::path& contentDir, const std::string_view relative,
                        std::filesystem::path& out, std::string& error) {
    const std::filesystem::path path(relative);
    // Only whole parts count: "a/../b.json" is refused although it would stay inside, while
    // "a..b.json" passes. A rooted path must be refused because joining it to contentDir would
    // drop contentDir.
    const bool leaves = path.empty() || path.has_root_path() ||
                        std::any_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
    if (leaves) {
        error = "the path leaves the content folder";
        return false;
    }
    out = contentDir / path;
    return true;
}

std::string ContentLabel(const std::filesystem::path& contentDir, const std::string_view relative) {
    std::filesystem::path folder = contentDir.lexically_normal();
    // "game/content/" ends in an empty file name, so its parent "game/content" is taken and the
    // label starts with "content".
    if (!folder.has_filename()) folder = folder.parent_path();
    return (folder.filename() / std::filesystem::path(relative)).generic_string();
}

bool ReadContentFile(const std::filesystem::path& contentDir, const std::string_view relative,
                     ContentDocument& out, std::string& error) {
    const std::string label = ContentLabel(contentDir, relative);
    std::filesystem::path path;
    if (!ResolveContentPath(contentDir, relative, path, error)) {
        error = label + ": " + error;
        return false;
    }
    nlohmann::json json;
    if (!DataFile::ReadJson(path, label, json, error)) return false;
    out = ContentDocument{label, std::move(json)};
    return true;
}

std::optional<std::string> FindUnknownKey(const nlohmann::json& object,
                                          const std::initializer_list<std::string_view> allowed) {
    // The library walks the keys in sorted order, so the first unknown key is the first by name,
    // not by place in the file.
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) return key;
    }
    return std::nullopt;
}

std::string DescribeFault(const std::exception& fault) {
    // nlohmann's messages start with "[json.exception.parse_error.101] "; the rest reads well.
    const std::string message = fault.what();
    const std::size_t end = message.starts_with("[json.exception.") ? message.find("] ") : std::string::npos;
    return end == std::string::npos ? message : message.substr(end + 2);
}

}  // namespace compline
