/*
 * Gathers place markers into one record per place and answers the Nun's questions about them.
 * Markers arrive through AddPosition in any order. The queries then narrow the records by type and
 * availability before choosing the nearest or a random one. Availability is worked out anew on
 * each query, so opening the school widens the answers without any new registration. The ritual
 * part is separate: it moves a skull to the first free ritual position and marks both as used.
 */
#include "game/nun/PositionsController.h"

#include <nlohmann/json.hpp>

#include "game/flow/ProgressManager.h"
#include "game/nun/PositionBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/System.h"
#include "platform/core/World.h"

namespace compline {
namespace {

// The run report's count of registered places.
class PlacesReport final : public System {
public:
    explicit PlacesReport(const World& world) : world_(&world) {}

    void WriteReport(nlohmann::json& report) const override {
        const PositionsController* registry = PositionsController::instance;
        // The instance is read at report time, since the registry may be gone or replaced by then;
        // one that belongs to another world is left out of this world's report.
        if (registry != nullptr && &registry->world() == world_)
            report["places"] = registry->positions().size();
    }

private:
    const World* world_;
};

}  // namespace

PositionsController* PositionsController::instance = nullptr;

void PositionsController::Awake() {
    instance = this;
    // The report system is added once per world, so a second registry in the same world does not
    // add another.
    if (world().GetSystem<PlacesReport>() == nullptr) world().AddSystem<PlacesReport>(world());
}

void PositionsController::OnDestroy() {
    // A newer registry may already have taken over the pointer, and the older one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

// registration

void PositionsController::AddPosition(const PositionBehaviour& marker) {
    auto record = std::find_if(positions_.begin(), positions_.end(),
                               [&](const PositionData& data) { return data.place == marker.place; });
    // The first marker of a place creates its record with default values, whether or not it is the
    // centre. Until the centre arrives, the place therefore counts as COMUN and as needing no
    // opened school.
    if (record == positions_.end()) {
        positions_.push_back(PositionData{marker.place, {}, {}, PositionType::COMUN, false});
        record = positions_.end() - 1;
    }
    // Type and school condition are taken from the centre alone; those set on other markers are
    // ignored. If a place had two centres, the later one would win.
    if (marker.isCenter) {
        record->centerPosition = &marker.transform();
        record->needSchoolOpened = marker.needSchoolOpened;
        record->type = marker.type;
    }
    record->points.emplace_back(&marker.transform());
}

// With no ProgressManager the school counts as closed, so places that need it open stay
// unavailable.
bool PositionsController::IsAvailable(const PositionData& place) const {
    return !place.needSchoolOpened ||
           (ProgressManager::instance != nullptr && ProgressManager::instance->schoolOpened);
}

// The pointers lead into positions_ itself. Use them at once: an AddPosition that adds a place can
// reallocate the vector and leave them dangling.
std::vector<const PositionData*> PositionsController::Available(const PositionType type) const {
    std::vector<const PositionData*> places;
    for (const PositionData& place : positions_) {
        if (place.type == type && IsAvailable(place)) places.push_back(&place);
    }
    return places;
}

// queries

std::optional<Vector3> PositionsController::GetPositionOfPlace(const PositionPlace place) {
    for (const PositionData& record : positions_) {
        if (record.place != place || !IsAvailable(record)) continue;
        std::vector<const Transform*> points;
        // Markers whose transform is gone are dropped before the draw, so the random index can
        // only hit a live one. If none is left, the place is reported like an unregistered one.
        for (const Ref<Transform>& point : record.points) {
            if (point) points.push_back(point.get());
        }
        if (points.empty()) break;
        return points[static_cast<std::size_t>(random().Range(0, static_cast<int>(points.size())))]
            ->position();
    }
    Log::Warning("place ", EnumName(place), " is not registered or not available yet");
    return std::nullopt;
}

// Measures to every live point of every available look room, not just to the centres, so a large
// room can win through a marker at its edge. On equal distances the point registered in the
// earlier place is kept.
Vector3 PositionsController::GetNearestPositionToNoise(const Vector3& position) const {
    const Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (const PositionData* room : Available(PositionType::LOOK_ROOM)) {
        for (const Ref<Transform>& point : room->points) {
            if (!point) continue;
            const float distance = Math::Distance(point->position(), position);
            if (best == nullptr || distance < bestDistance) {
                best = point.get();
                bestDistance = distance;
            }
        }
    }
    return best != nullptr ? best->position() : Vectors::zero;
}

const PositionData* PositionsController::NearestByCentre(const PositionType type,
                                                         const Vector3& position) const {
    const PositionData* best = nullptr;
    float bestDistance = 0.0f;
    for (const PositionData* place : Available(type)) {
        // A place whose centre has not registered yet has no centre to measure from.
        if (!place->centerPosition) continue;
        const float distance = Math::Distance(place->centerPosition->position(), position);
        if (best == nullptr || distance < bestDistance) {
            best = place;
            bestDistance = distance;
        }
    }
    return best;
}

const PositionData* PositionsController::GetNearRoomTo(const Vector3& position) const {
    return NearestByCentre(PositionType::LOOK_ROOM, position);
}

const PositionData* PositionsController::GetComunZoneTo(const Vector3& position) const {
    return NearestByCentre(PositionType::COMUN, position);
}

const PositionData* PositionsController::RandomOf(const std::vector<const PositionData*>& places) {
    if (places.empty()) return nullptr;
    return places[static_cast<std::size_t>(random().Range(0, static_cast<int>(places.size())))];
}

const PositionData* PositionsController::GetRandomComunZoneTo(const Vector3& /*position*/) {
    return RandomOf(Available(PositionType::COMUN));
}

// Places without a centre are removed before the draw rather than after it, so null is returned
// only when no available common zone has a centre.
Transform* PositionsController::GetRandomAvailableComunPosition() {
    std::vector<const PositionData*> centred;
    for (const PositionData* place : Available(PositionType::COMUN)) {
        if (place->centerPosition) centred.push_back(place);
    }
    const PositionData* const chosen = RandomOf(centred);
    return chosen != nullptr ? chosen->centerPosition.get() : nullptr;
}

// the ritual

void PositionsController::SetSkullInRitual(GameObject& skull) {
    const auto position = std::find_if(ritualPositions.begin(), ritualPositions.end(),
                                       [](const RitualPosition& candidate) { return candidate.free; });
    // Once all positions are filled, the call leaves the skull as it is.
    if (position == ritualPositions.end()) return;
    const auto record = std::find_if(
        availableSkulls.begin(), availableSkulls.end(),
        [&](const SkullData& data) { return data.skull && &data.skull->gameObject() == &skull; });
    if (record == availableSkulls.end() || !position->position) {
        Log::Warning("skull '", skull.name(), "' is not one of the ritual's skulls, or its place is gone");
        return;
    }
    record->inRitual = true;
    // The skull is detached first, so it no longer follows whatever carried it once it is placed.
    skull.transform().SetParent(nullptr);
    skull.transform().SetPosition(position->position->position());
    record->skull->SetEnabled(false);
    skull.SetTag("Default");
    // The position is taken only here, after the checks, so a call that fails leaves it free for
    // the next skull.
    position->free = false;
}

}  // namespace compline
