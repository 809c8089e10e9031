#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace compline {

// Reads content/build.json: the scenes by build index and name; entries without an index are test
// scenes that load by name only. Names and indices are unique. `out` is only written on success.
bool LoadBuildList(const std::filesystem::path& contentDir, std::vector<SceneEntry>& out, std::string& error);

}  // namespace compline
