#pragma once

#include <filesystem>
#include <string>

namespace compline {

class World;

// The debug picture of the scene's navigation graph (--nav-map): the graph per floor, its cuts, the
// place markers with their names, and the paths and positions recorded so far of the Nun and any
// other path-following agent. Call NavTrackRecorder::Of(world) when the run starts to record them.
bool WriteNavMap(World& world, const std::filesystem::path& png, std::string& error);

}  // namespace compline
