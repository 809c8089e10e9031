#pragma once

#include <filesystem>
#include <string>

namespace compline {

// Reads content/layers.json ({"layers": {"0": "Default", "8": "Player", ...}}) into the Layers
// table; layers the file does not name are left unnamed. Numbers are 0 to 31 and names unique.
// On an error the table stays as it was.
bool LoadLayerTable(const std::filesystem::path& contentDir, std::string& error);

}  // namespace compline
