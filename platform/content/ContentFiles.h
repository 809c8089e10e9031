#pragma once

#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace compline {

// A parsed content file and the name that messages give it.
struct ContentDocument {
    std::string label;  // the file as messages name it: "content/scenes/sandbox.json"
    nlohmann::json json;
};

// The file that `relative` names inside the content folder; refuses a path that leaves it (an
// absolute path, "..") with a message.
bool ResolveContentPath(const std::filesystem::path& contentDir, std::string_view relative,
                        std::filesystem::path& out, std::string& error);
std::string ContentLabel(const std::filesystem::path& contentDir, std::string_view relative);

// Reads and parses one JSON file of the content folder. A missing file or malformed JSON gives a
// message naming the file (and the line and column of the fault).
bool ReadContentFile(const std::filesystem::path& contentDir, std::string_view relative, ContentDocument& out,
                     std::string& error);

// The first key of a JSON object that is not in `allowed`; none when every key is known.
std::optional<std::string> FindUnknownKey(const nlohmann::json& object,
                                          std::initializer_list<std::string_view> allowed);

// The message of an exception caught at the edge of a load, without the library's error code.
std::string DescribeFault(const std::exception& fault);

}  // namespace compline
