/*
 * Answers which doors in a given state lie near a point, by scanning the scene's list on each
 * call. The two queries share DoorsNear and differ just in the states they accept, so a door in a
 * state neither accepts appears in neither result. The pointers returned do not own the doors.
 */
#include "game/world/DoorsManager.h"

#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/Transform.h"

namespace compline {

DoorsManager* DoorsManager::instance = nullptr;

namespace {

using State = OpenCloseBehaviour::openState;

template <typename Accept>
std::vector<OpenCloseBehaviour*> DoorsNear(const std::vector<Ref<OpenCloseBehaviour>>& doors,
                                           const Vector3& point, const float dist, Accept accept) {
    std::vector<OpenCloseBehaviour*> found;
    for (const Ref<OpenCloseBehaviour>& door : doors) {
        // Empty references are skipped before the state is read.
        if (!door || !accept(door->state)) continue;
        // Measured from the door's moving part when it has one, so the distance changes as that
        // part moves.
        const Transform& moving = door->trans ? *door->trans : door->transform();
        // Strictly nearer: a door exactly at dist is left out.
        if (Math::Distance(moving.position(), point) < dist) found.push_back(door.get());
    }
    return found;
}

}  // namespace

void DoorsManager::Awake() {
    instance = this;
}

void DoorsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DoorsManager::AddDoor(OpenCloseBehaviour& /*door*/) {
    // the scene's list is the registry; a door announcing itself changes nothing
}

std::vector<OpenCloseBehaviour*> DoorsManager::GetClosedDoorsNearTo(const Vector3& point,
                                                                    const float dist) const {
    return DoorsNear(doors, point, dist,
                     [](State s) { return s == State::CLOSED || s == State::CLOSED_BY_KEY; });
}

std::vector<OpenCloseBehaviour*> DoorsManager::GetOpenedDoorsNearTo(const Vector3& point,
                                                                    const float dist) const {
    return DoorsNear(doors, point, dist, [](State s) { return s == State::OPENED; });
}

}  // namespace compline
