#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSettings.h"

namespace compline {

// One tile's Detour data as the cache keeps it.
struct NavCacheTile {
    int x = 0;
    int z = 0;
    std::vector<unsigned char> data;
};

// The built tiles of a scene on disk, in a file named after a key of the geometry and the settings
// that built them: a changed level or setting misses the cache and builds again.
namespace NavCache {

std::uint64_t Key(const NavGeometry& geometry, const NavSettings& settings);
std::filesystem::path FileFor(const std::filesystem::path& directory, std::uint64_t key);

// Writes through a temporary file, so that a crash never leaves half a cache behind.
bool Save(const std::filesystem::path& file, std::uint64_t key, const std::vector<NavCacheTile>& tiles,
          std::string& error);
// False with a message when the file is missing, for another key, or damaged in any way; the tiles
// are then left empty.
bool Load(const std::filesystem::path& file, std::uint64_t key, std::vector<NavCacheTile>& tiles,
          std::string& error);

// Whether bytes are a whole Detour tile for that place of the grid.
bool IsTileData(const std::vector<unsigned char>& data, int x, int z);

}  // namespace NavCache
}  // namespace compline
