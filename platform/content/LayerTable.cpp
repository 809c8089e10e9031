/*
 * Loads the layer names of a content directory in two steps: the whole file is checked into a
 * local table, and only then are the names handed to Layers. An error on any entry therefore
 * returns before the first SetName.
 */
#include "platform/content/LayerTable.h"

#include <array>
#include <charconv>
#include <set>

#include "platform/content/ContentFiles.h"
#include "platform/core/Layers.h"

namespace compline {
namespace {
constexpr std::string_view kLayerFile = "layers.json";

// Requires the one plain spelling of a number, by converting it back and comparing. "8" gives 8,
// but "08", "-0" and "8 " give -1; otherwise "8" and "08" could both name the same layer.
int ParseLayerNumber(const std::string& text) {
    int layer = -1;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), layer);
    const bool whole = fault == std::errc() && end == text.data() + text.size() && !text.empty();
    return whole && layer >= 0 && layer < Layers::kCount && std::to_string(layer) == text ? layer : -1;
}
}  // namespace

bool LoadLayerTable(const std::filesystem::path& contentDir, std::string& error) {
    ContentDocument document;
    if (!ReadContentFile(contentDir, kLayerFile, document, error)) return false;
    const auto layers = document.json.is_object() ? document.json.find("layers") : document.json.end();
    if (!document.json.is_object() || FindUnknownKey(document.json, {"layers"}) ||
        layers == document.json.end() || !layers->is_object()) {
        error = document.label + R"(: expected {"layers": {"<number>": "<name>", ...}})";
        return false;
    }
    std::array<std::string, Layers::kCount> table;
    std::set<std::string> names;
    for (const auto& [number, name] : layers->items()) {
        const std::string where = document.label + ": layer '" + number + "'";
        const int layer = ParseLayerNumber(number);
        if (layer < 0) {
            error = where + ": a layer is a number from 0 to 31";
            return false;
        }
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            error = where + ": a layer name is a non-empty text";
            return false;
        }
        // insert() reports false in `second` when the name is already there, which would make
        // looking up a layer by name ambiguous.
        if (!names.insert(name.get<std::string>()).second) {
            error = where + ": duplicate layer name " + name.dump();
            return false;
        }
        table[layer] = name.get<std::string>();
    }
    // Runs over every layer, not just those in the file, so a name from an earlier load is
    // replaced by an empty one.
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        Layers::SetName(layer, table[layer]);
    }
    return true;
}

}  // namespace compline
