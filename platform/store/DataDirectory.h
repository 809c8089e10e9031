#pragma once

#include <filesystem>
#include <optional>

namespace compline {

// Where the settings store lives: the override when given (the --data-dir flag), else
// $XDG_DATA_HOME/compline when XDG_DATA_HOME is set and absolute, else $HOME/.local/share/compline.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& override);

}  // namespace compline
