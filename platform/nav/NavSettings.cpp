/*
 * Reads a scene's navigation settings from JSON and checks them before any take effect. ReadJson
 * rejects unknown keys, then collects values in a copy, using ReadNumber for the single numbers
 * and its own loop for the query extents. The object is overwritten only once everything has
 * passed, so a failed read leaves the previous settings whole and a message in error.
 */
#include "platform/nav/NavSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace compline {
namespace {

// Succeeds without touching out when the key is absent, which is how the value already there stays
// in force.
bool ReadNumber(const nlohmann::json& section, const char* key, const float low, const float high, float& out,
                std::string& error) {
    const auto found = section.find(key);
    if (found == section.end()) return true;
    // The type test has to come first, because get<double>() throws on a value such as a string.
    if (!found->is_number() || !std::isfinite(found->get<double>()) || found->get<double>() < low ||
        found->get<double>() > high) {
        error = std::string(key) + ": expected a number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", got " + found->dump();
        return false;
    }
    out = found->get<float>();
    return true;
}

}  // namespace

bool NavSettings::ReadJson(const nlohmann::json& section, std::string& error) {
    if (!section.is_object()) {
        error = "expected an object, got " + section.dump();
        return false;
    }
    static constexpr const char* kKeys[] = {"agentRadius", "agentHeight", "agentClimb", "agentSlope",
                                            "cellSize",    "cellHeight",  "tileSize",   "queryExtents"};
    // Checked before any value is read, so that a misspelt key is reported instead of quietly
    // leaving its setting unchanged.
    for (const auto& [key, value] : section.items()) {
        bool known = false;
        for (const char* name : kKeys)
            known = known || key == name;
        if (!known) {
            error = "unknown key '" + key + "'";
            return false;
        }
    }
    NavSettings read = *this;
    // Read as a float to share ReadNumber. Whole numbers up to 1024 are exact in a float, so the
    // floor test below accepts 64 and refuses 64.5.
    float tileSize = static_cast<float>(read.tileSize);
    // The chain stops at the first failure, so error describes that key.
    const bool numbers = ReadNumber(section, "agentRadius", 0.0f, 10.0f, read.agentRadius, error) &&
                         ReadNumber(section, "agentHeight", 0.1f, 10.0f, read.agentHeight, error) &&
                         ReadNumber(section, "agentClimb", 0.0f, 10.0f, read.agentClimb, error) &&
                         ReadNumber(section, "agentSlope", 0.0f, 89.0f, read.agentSlope, error) &&
                         ReadNumber(section, "cellSize", 0.01f, 10.0f, read.cellSize, error) &&
                         ReadNumber(section, "cellHeight", 0.01f, 10.0f, read.cellHeight, error) &&
                         ReadNumber(section, "tileSize", 8.0f, 1024.0f, tileSize, error);
    if (!numbers) return false;
    if (tileSize != std::floor(tileSize)) {
        error = "tileSize: expected a whole number of cells, got " + section.at("tileSize").dump();
        return false;
    }
    read.tileSize = static_cast<int>(tileSize);
    if (const auto extents = section.find("queryExtents"); extents != section.end()) {
        // Once valid is false the loop ends, so a value that is not an array of three is not
        // indexed. Zero is refused as well as negative numbers.
        bool valid = extents->is_array() && extents->size() == 3;
        for (std::size_t i = 0; valid && i < 3; ++i) {
            valid = (*extents)[i].is_number() && std::isfinite((*extents)[i].get<double>()) &&
                    (*extents)[i].get<double>() > 0.0;
            if (valid) read.queryExtents[static_cast<int>(i)] = (*extents)[i].get<float>();
        }
        if (!valid) {
            error = "queryExtents: expected three positive numbers, got " + extents->dump();
            return false;
        }
    }
    // Without its own cell height a scene gets half its cell size, which keeps steps and ramps exact.
    if (!section.contains("cellHeight")) read.cellHeight = read.cellSize * 0.5f;
    *this = read;
    return true;
}

}  // namespace compline
