#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace compline {

// The one way the program reads a file it is given (content, input timelines, term tables). A
// directory, a device, a file that cannot be read or one too large to be real content gives a
// message instead of an exception; the callers put the file's name in front of it.
namespace DataFile {

constexpr std::size_t kLargestFile = 64u << 20;  // bytes; the school's scene is under 2 MB
constexpr int kDeepestNesting = 64;              // arrays and objects in one another

// The whole file as bytes; false with what is wrong ("is a directory", "cannot be read: ...").
bool ReadText(const std::filesystem::path& file, std::string& out, std::string& error);

// JSON text into a document, refusing nesting deeper than kDeepestNesting before it is parsed;
// false with the fault and where it is ("syntax error ... at line 3, column 7").
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

// ReadText then ParseJson; the message starts with `label` ("content/scenes/school.json: ...").
bool ReadJson(const std::filesystem::path& file, std::string_view label, nlohmann::json& out,
              std::string& error);

// A short description of a value for a message, without writing out all of a large or deep one.
std::string Describe(const nlohmann::json& value, std::size_t longest = 40);

}  // namespace DataFile
}  // namespace compline
