#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace schoolgen {

// The Nun: content/prefabs/nun.json and her clips, content/clips/nun_<clip>.json, by file name.
std::map<std::string, nlohmann::ordered_json> NunFiles();

}  // namespace schoolgen
