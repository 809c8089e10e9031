#pragma once

namespace compline {

class World;

// Adds the game's sections to the run report: the day and the outcome, the player, the Nun with
// the time she spent in each state, and the counts of the game's events.
void AddGameReport(World& world);

}  // namespace compline
