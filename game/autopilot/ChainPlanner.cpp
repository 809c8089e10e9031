#include "game/autopilot/ChainPlanner.h"
#include "game/autopilot/Floors.h"

#include <cmath>
#include <limits>

#include "game/autopilot/AutopilotWalker.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"

namespace compline {
namespace {

using State = OpenCloseBehaviour::openState;

bool IsOpen(const OpenCloseBehaviour& opener) {
    return opener.state == State::OPENED || opener.state == State::OPENING;
}

}  // namespace

ChainPlanner::ChainPlanner(Pilot& pilot, Random& random) : pilot_(pilot), random_(random) {}

void ChainPlanner::NewDay() {
    current_.clear();
}

void ChainPlanner::Finished(const Errand::Status status) {
    if (current_.empty()) return;
    if (status == Errand::Status::Done) searched_.insert(current_);
    if (status == Errand::Status::Failed) triedAt_[current_] = pilot_.now();  // another time
    current_.clear();
}

PlannedErrand ChainPlanner::Next() {
    PlannedErrand next = SearchContainers();
    if (next.errand) return next;
    return Wander();
}

PlannedErrand ChainPlanner::SearchContainers() {
    const KnownContainer* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const Vector3 feet = pilot_.walker.feet();
    for (const KnownContainer& container : pilot_.school.containers()) {
        if (!container.spot.found || searched_.count(container.name) > 0) continue;
        if (const auto tried = triedAt_.find(container.name);
            tried != triedAt_.end() && pilot_.now() - tried->second < kRetryAfter)
            continue;
        const float distance = glm::length(container.spot.stand - feet) +
                               (floors::Of(container.spot.stand + Vector3(0.0f, 0.3f, 0.0f)) !=
                                        floors::Of(feet + Vector3(0.0f, 0.3f, 0.0f))
                                    ? 15.0f
                                    : 0.0f);
        if (distance < best) {
            best = distance;
            nearest = &container;
        }
    }
    PlannedErrand next;
    if (nearest == nullptr) return next;
    next.goal = "search the containers";
    next.step = "look into " + nearest->name;
    next.reason = "the nearest not looked into yet";
    current_ = nearest->name;
    if (OpenCloseBehaviour* const opener = nearest->opener.get()) {
        next.errand = std::make_unique<UseThing>(
            Ref<TouchableElement>(opener), nearest->spot, [opener] { return IsOpen(*opener); }, nearest->name,
            3, OpeningIsHeard(*opener));
    } else {
        next.errand = std::make_unique<WalkTo>(nearest->spot.stand, 0.3f, nearest->name);
    }
    return next;
}

PlannedErrand ChainPlanner::Wander() {
    PlannedErrand next;
    const auto& places = pilot_.school.places();
    if (places.empty()) return next;
    const KnownPlace& place =
        places[static_cast<std::size_t>(random_.Range(0, static_cast<int>(places.size())))];
    next.goal = "walk the school";
    next.step = std::string("go to ") + std::string(EnumName(place.place));
    next.reason = "nothing left to look into";
    next.errand = std::make_unique<WalkTo>(place.centre, 0.8f, std::string(EnumName(place.place)));
    return next;
}

}  // namespace compline
