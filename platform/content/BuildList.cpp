/*
 * Turns the scene list file into checked SceneEntry values. ReadEntry judges each entry alone,
 * then LoadBuildList compares it with the entries before it for repeated names and indices. The
 * first fault ends the load, with a message that gives the file and the entry's position in the
 * array.
 */
#include "platform/content/BuildList.h"

#include <set>

#include "platform/content/ContentFiles.h"
#include "platform/content/FieldCodec.h"

namespace compline {
namespace {
constexpr std::string_view kBuildListFile = "build.json";
constexpr int kHighestBuildIndex = 9999;

// `error` gets the bare detail, since the caller puts the file and position before it. `out` is
// written after the last check.
bool ReadEntry(const nlohmann::json& json, SceneEntry& out, std::string& error) {
    if (!json.is_object()) {
        error = Expected("an object", json);
        return false;
    }
    if (const auto unknown = FindUnknownKey(json, {"index", "name", "file"})) {
        error = "unknown key '" + *unknown + "'";
        return false;
    }
    const auto name = json.find("name");
    const auto file = json.find("file");
    if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        error = R"(needs a "name" text)";
        return false;
    }
    if (file == json.end() || !file->is_string()) {
        error = R"(needs a "file" path)";
        return false;
    }
    // Resolved against an empty folder and then dropped: this tests the form of the path, not
    // whether the file exists.
    std::filesystem::path unused;
    if (!ResolveContentPath({}, file->get_ref<const std::string&>(), unused, error)) {
        error = "file '" + file->get<std::string>() + "': " + error;
        return false;
    }
    // The -1 stands for "no index" and stays when the key is absent; a given index is 0 to 9999,
    // so the two can't be confused.
    SceneEntry entry{-1, name->get<std::string>(), file->get<std::string>()};
    if (const auto index = json.find("index"); index != json.end()) {
        std::int64_t read = 0;
        if (!ReadWholeNumber(*index, 0, kHighestBuildIndex, read, error)) {
            error = "index: " + error;
            return false;
        }
        entry.buildIndex = static_cast<int>(read);
    }
    out = std::move(entry);
    return true;
}
}  // namespace

bool LoadBuildList(const std::filesystem::path& contentDir, std::vector<SceneEntry>& out,
                   std::string& error) {
    ContentDocument document;
    if (!ReadContentFile(contentDir, kBuildListFile, document, error)) return false;
    // Lookup by key needs an object. For other JSON the end iterator fills in, and the is_object
    // test below rejects the document before `scenes` is used.
    const auto scenes = document.json.is_object() ? document.json.find("scenes") : document.json.end();
    if (!document.json.is_object() || FindUnknownKey(document.json, {"scenes"}) ||
        scenes == document.json.end() || !scenes->is_array()) {
        error = document.label + R"(: expected {"scenes": [...]})";
        return false;
    }
    std::vector<SceneEntry> entries;
    std::set<std::string> names;
    std::set<int> indices;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const std::string where = document.label + ": scenes[" + std::to_string(i) + "]";
        SceneEntry entry;
        std::string detail;
        if (!ReadEntry((*scenes)[i], entry, detail)) {
            error = where + ": " + detail;
            return false;
        }
        if (!names.insert(entry.name).second) {
            error = where + ": duplicate scene name '" + entry.name + "'";
            return false;
        }
        // Entries at -1 skip the set, so several may go without an index, while a second entry
        // with index 3 is refused.
        if (entry.buildIndex >= 0 && !indices.insert(entry.buildIndex).second) {
            error = where + " ('" + entry.name + "'): duplicate index " + std::to_string(entry.buildIndex);
            return false;
        }
        entries.push_back(std::move(entry));
    }
    out = std::move(entries);
    return true;
}

}  // namespace compline
