#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/autopilot/Errands.h"

namespace compline {

class Random;

// The next errand towards the way out, with what it is for and why.
struct PlannedErrand {
    std::string goal;
    std::string step;
    std::string reason;
    std::unique_ptr<Errand> errand;
};

// The chain of puzzles as a player who knows it works through it: what to fetch, where to bring
// it, and what to look into when it is not known yet where a thing lies.
class ChainPlanner {
public:
    ChainPlanner(Pilot& pilot, Random& random);

    PlannedErrand Next();
    void Finished(Errand::Status status);  // the last errand Next gave ended so
    void NewDay();

private:
    PlannedErrand SearchContainers();
    PlannedErrand Wander();

    Pilot& pilot_;
    Random& random_;
    static constexpr double kRetryAfter = 90.0;  // seconds before a container out of reach is tried again

    std::set<std::string> searched_;         // containers looked into
    std::map<std::string, double> triedAt_;  // and those that could not be reached, when
    std::string current_;                    // what the last errand was about
};

}  // namespace compline
