/*
 * Turns the loaded scene into lists of doors, barriers, crawl gaps, hiding places, containers and
 * places, with standing points tested for use. Learn first stores the navigation and occluder
 * pointers and gathers the furniture, because the passes after it find their ground through
 * Walkable, which needs the navigation and the furniture, and FindUseSpot, which also needs the
 * occluders. Each pass empties its own list before filling it, so Learn can run again. Both
 * pointers are borrowed: what they point to must outlive this object's use, and FindUseSpot must
 * not be called before Learn.
 */
#include "game/autopilot/SchoolKnowledge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "game/autopilot/Floors.h"
#include "game/autopilot/Occluders.h"
#include "game/nun/PositionBehaviour.h"
#include "game/player/FastHide.h"
#include "game/player/HiddenTrigger.h"
#include "game/world/OpenCloseBehaviour.h"
#include "game/world/PersianaCustomAnimationBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

namespace compline {
namespace {

// The containers the items are dealt into, as the level's notes list them.
constexpr std::string_view kContainers[] = {
    "KITCHEN_DRAWER_1", "KITCHEN_DRAWER_2",
    "KITCHEN_DRAWER_3", "FRIDGE",
    "KITCHEN_SELF_1",   "LOCKER_1",
    "LOCKER_2",         "LOCKER_3",
    "LOCKER_4",         "LOCKER_5",
    "LOCKER_6",         "LOCKER_7",
    "LOCKER_8",         "LOCKER_9",
    "LOCKER_10",        "TOILET_1",
    "TOILET_2",         "TOILER_3",
    "TOILET_4",         "TOILET_5",
    "TOILER_6",         "POTRO",
    "LAB_BED",          "DENTAL_DRAWER1",
    "DENTAL_DRAWER2",   "DENTAL_DRAWER_3",
};

// a shut shutter counts this much wider than its leaf
constexpr float kBarrierOverlap = 0.4f;
// a crawl gap's ends lie this far out of its volume's middle
constexpr float kCrawlEndsOut = 0.7f;
// the child's eyes above the walkable surface, standing
constexpr float kEyesAboveFeet = 1.25f;
// what the action button reaches is 1.5 from the eyes; a little less, to be sure
constexpr float kReach = 1.42f;
// Added to kReach in the second round of FindUseSpot, so the furthest accepted distance from the
// eyes is 1.42 + 0.5 = 1.92.
constexpr float kLeanReach = 0.5f;  // what leaning in from the walkable ground wins

Vector3 AtHeight(const Vector3& v, const float y) {
    return Vector3(v.x, y, v.z);
}

// The middle of the solid box nearest the object's own place: the part of a shelf, a toilet or a
// bed that things are put on, rather than the partition beside it.
std::optional<Vector3> NearestBox(const GameObject& object) {
    std::optional<Vector3> nearest;
    const Vector3 origin = object.transform().position();
    for (const BoxCollider* box : object.GetComponentsInChildren<BoxCollider>()) {
        if (box->isTrigger()) continue;
        const Vector3 centre = box->transform().TransformPoint(box->center());
        // The first solid box is taken whatever its distance; after that a strictly shorter one is
        // needed, so the earlier box wins a tie.
        if (!nearest || glm::length(centre - origin) < glm::length(*nearest - origin)) nearest = centre;
    }
    return nearest;
}

}  // namespace

std::optional<Vector3> SchoolKnowledge::CentreOfBoxes(const GameObject& object) {
    // A plain mean of the boxes' centres, not weighted by size: centres at x 1 and x 3 give 2
    // however large either box is.
    Vector3 sum(0.0f);
    int count = 0;
    for (const BoxCollider* box : object.GetComponentsInChildren<BoxCollider>()) {
        if (box->isTrigger()) continue;
        sum += box->transform().TransformPoint(box->center());
        ++count;
    }
    // Keeps the mean from dividing by zero, and lets LearnContainers tell that it must fall back
    // on NearestBox.
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}

bool SchoolKnowledge::SegmentsCross(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b) {
    // Twice the signed area of the triangle o, u, v on the floor plane; its sign tells on which
    // side of the line o-u the point v lies. With o (0, 0), u (2, 0) in x and z, v (1, 1) gives 2
    // and v (1, -1) gives -2.
    const auto side = [](const Vector3& o, const Vector3& u, const Vector3& v) {
        return (u.x - o.x) * (v.z - o.z) - (u.z - o.z) * (v.x - o.x);
    };
    // The segments cross when each one's ends lie on different sides of the other. Zero counts
    // with the negative side, so segments along one same line do not cross. Height plays no part,
    // which is why BarrierOn compares it separately.
    return ((side(a, b, p) > 0.0f) != (side(a, b, q) > 0.0f)) &&
           ((side(p, q, a) > 0.0f) != (side(p, q, b) > 0.0f));
}

void SchoolKnowledge::Learn(const Scene& scene, const NavigationSystem& navigation,
                            const Occluders& occluders) {
    navigation_ = &navigation;
    occluders_ = &occluders;
    furniture_.Gather(scene);
    furniture_.GatherLoose(scene);
    LearnDoors(scene);
    LearnBarriers(scene);
    LearnCrawlGaps(scene);
    LearnHidingPlaces(scene);
    LearnContainers(scene);
    LearnPlaces(scene);
}

// Snaps a point to the navigation surface, and accepts the result if the snap was short and the
// furniture leaves the child room there. Callers must stand on the returned point, not on the one
// they passed in.
std::optional<Vector3> SchoolKnowledge::Walkable(const Vector3& near, const float within) const {
    const std::optional<NavHit> hit = navigation_->Nearest(near);
    if (!hit) return std::nullopt;
    const Vector3 offset = hit->point - near;
    // Sideways and vertical shifts are limited apart, so a generous `within` still cannot accept a
    // surface more than 0.6 above or below the asked point.
    if (std::hypot(offset.x, offset.z) > within || std::abs(offset.y) > 0.6f) return std::nullopt;
    if (!furniture_.Clear(hit->point, kChildRoom)) return std::nullopt;
    return hit->point;
}

UseSpot SchoolKnowledge::FindUseSpot(const Vector3& lookAt) const {
    UseSpot best;
    // Set before the search, so the caller has the point to look at even when `found` stays false.
    best.lookAt = lookAt;
    float bestScore = 1e9f;
    const float floor = floors::HeightOf(lookAt);
    constexpr int kDirections = 16;
    // in reach from the walkable ground; else a little beyond, from where the child leans in
    for (const float reachable : {kReach, kReach + kLeanReach}) {
        // The rings grow outwards and the search ends at the first one with a usable spot, so a
        // nearer ring wins even if a farther one would score better.
        for (const float radius : {0.5f, 0.7f, 0.9f, 1.1f, 1.3f}) {
            for (int i = 0; i < kDirections; ++i) {
                // Steps of 22.5 degrees: i = 4 gives a quarter turn, which puts the candidate at
                // +radius on x and 0 on z.
                const float angle = 2.0f * Math::kPi * static_cast<float>(i) / kDirections;
                const Vector3 candidate(lookAt.x + radius * std::sin(angle), floor + 0.1f,
                                        lookAt.z + radius * std::cos(angle));
                const std::optional<Vector3> stand = Walkable(candidate, 0.15f);
                if (!stand) continue;
                const Vector3 eyes = *stand + Vector3(0.0f, kEyesAboveFeet, 0.0f);
                const float reach = glm::length(lookAt - eyes);
                // The distance runs from the eyes, height included: a thing 0.9 below them and 1.3
                // away across the floor is about 1.58 off, too far for the first round but within
                // the 1.92 of the second.
                if (reach > reachable || occluders_->Blocked(eyes, lookAt)) continue;
                // Prefers a distance near 0.9 within the ring: 1.0 scores 0.1 and beats 1.2, which
                // scores 0.3.
                const float score = std::abs(reach - 0.9f);
                if (score < bestScore) {
                    bestScore = score;
                    best.stand = *stand;
                    best.found = true;
                }
            }
            if (best.found) return best;
        }
    }
    return best;
}

void SchoolKnowledge::LearnDoors(const Scene& scene) {
    doors_.clear();
    for (const auto& object : scene.objects()) {
        OpenCloseBehaviour* const door = object->GetComponent<OpenCloseBehaviour>();
        if (door == nullptr || door->type != objectType::DOOR) continue;
        const BoxCollider* const leaf = object->GetComponent<BoxCollider>();
        if (leaf == nullptr) continue;
        KnownDoor known;
        known.door = door;
        known.name = object->name();
        const Transform& hinge = object->transform();
        const float floor = floors::HeightOf(hinge.position());
        known.hinge = AtHeight(hinge.position(), floor);
        // The object's origin is taken as the hinge and the box's centre as half a leaf away, so
        // doubling its x reaches the far end: a centre at 0.45 puts the edge at 0.9, and a
        // negative x puts it on the other side. The pose is the one at learning time and is not
        // updated as the leaf swings.
        known.edge = AtHeight(hinge.TransformPoint(Vector3(2.0f * leaf->center().x, 0.0f, 0.0f)), floor);
        const Vector3 middle = (known.hinge + known.edge) * 0.5f + Vector3(0.0f, 1.1f, 0.0f);
        // Level and square to the leaf. The two ends must lie apart, or there is no direction to
        // normalise.
        const Vector3 across = glm::normalize(Math::Cross(known.edge - known.hinge, Vectors::up));
        for (int side = 0; side < 2; ++side) {
            const Vector3 front = middle + across * (side == 0 ? 0.75f : -0.75f);
            if (const std::optional<Vector3> stand = Walkable(AtHeight(front, floor + 0.1f), 0.4f)) {
                known.sides[side] = UseSpot{middle, *stand, true};
            }
        }
        // Kept even when neither side has ground to stand on, so a user must check `found` on the
        // side it wants.
        doors_.push_back(std::move(known));
    }
}

// The pointer leads into hidingPlaces_ and lasts until the next Learn refills that list.
const KnownHidingPlace* SchoolKnowledge::HidingPlaceOf(const HiddenElement* place) const {
    for (const KnownHidingPlace& known : hidingPlaces_)
        if (known.place.get() == place) return &known;
    return nullptr;
}

// Asks the shutter itself at each call, so a barrier stops counting as soon as it is opened,
// without learning again. A shutter that no longer exists counts as open.
bool KnownBarrier::shut() const {
    const PersianaCustomAnimationBehaviour* const barrier = shutter.get();
    return barrier != nullptr && !barrier->opened;
}

void SchoolKnowledge::LearnBarriers(const Scene& scene) {
    barriers_.clear();
    for (const auto& object : scene.objects()) {
        PersianaCustomAnimationBehaviour* const shutter =
            object->GetComponent<PersianaCustomAnimationBehaviour>();
        if (shutter == nullptr || !shutter->col) continue;
        const BoxCollider& box = *shutter->col;
        // across the passage: along the box's longer side on the floor
        const Vector3 half = box.size() * 0.5f;
        // a little past its ends, where a route squeezes by along the wall
        const Vector3 along = half.x >= half.z ? Vector3(half.x + kBarrierOverlap, 0.0f, 0.0f)
                                               : Vector3(0.0f, 0.0f, half.z + kBarrierOverlap);
        // The overlap is added in the box's own space, before the transform: a box 2 long runs
        // from -1.4 to 1.4 about its centre.
        const Vector3 from = box.transform().TransformPoint(box.center() - along);
        const Vector3 to = box.transform().TransformPoint(box.center() + along);
        const float floor = floors::HeightOf(from);
        barriers_.push_back(
            KnownBarrier{shutter, object->name(), AtHeight(from, floor), AtHeight(to, floor)});
    }
}

void SchoolKnowledge::LearnCrawlGaps(const Scene& scene) {
    crawlGaps_.clear();
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->CompareTag("CrawlEntrance")) continue;
        const BoxCollider* const box = object->GetComponent<BoxCollider>();
        if (box == nullptr) continue;
        // through the wall along the volume's forward; its width across
        const Vector3 centre = box->transform().TransformPoint(box->center());
        // Flattened below, so that a tilted volume still gives ends straight before and behind it
        // on the floor.
        const Vector3 forward = box->transform().forward();
        const Vector3 through =
            glm::normalize(Vector3(forward.x, 0.0f, forward.z)) * (box->size().z * 0.5f + kCrawlEndsOut);
        const float floor = floors::HeightOf(centre);
        KnownCrawlGap gap;
        gap.centre = AtHeight(centre, floor);
        // For a box 0.6 deep the ends lie 0.3 + 0.7 = 1.0 from the middle, one on each side.
        gap.ends[0] = AtHeight(centre + through, floor + 0.05f);
        gap.ends[1] = AtHeight(centre - through, floor + 0.05f);
        gap.halfWidth = box->size().x * 0.5f;
        crawlGaps_.push_back(gap);
    }
}

const KnownBarrier* SchoolKnowledge::BarrierOn(const std::vector<Vector3>& route) const {
    // Barriers are tried in the order they were learnt, so with two on the route the answer
    // follows that order and not the distance along the way.
    for (const KnownBarrier& barrier : barriers_) {
        if (!barrier.shut()) continue;
        // Each leg runs from the corner before it, so a route of fewer than two corners meets
        // nothing. The height test keeps a leg on another storey from matching a barrier that it
        // merely passes above or below.
        for (std::size_t i = 1; i < route.size(); ++i)
            if (std::abs(route[i].y - barrier.from.y) < 1.5f &&
                SegmentsCross(route[i - 1], route[i], barrier.from, barrier.to))
                return &barrier;
    }
    return nullptr;
}

void SchoolKnowledge::LearnHidingPlaces(const Scene& scene) {
    hidingPlaces_.clear();
    for (const auto& object : scene.objects()) {
        HiddenElement* const place = object->GetComponent<HiddenElement>();
        if (place == nullptr) continue;
        KnownHidingPlace known;
        known.place = place;
        const Vector3 centre = object->transform().position();
        known.name = object->transform().root().gameObject().name();
        const float floor = floors::HeightOf(centre);
        if (place->door) {
            known.door = place->door;
            known.inside = AtHeight(centre, floor);
            const BoxCollider* const leaf = place->door->GetComponent<BoxCollider>();
            const Vector3 door = leaf != nullptr ? leaf->transform().TransformPoint(leaf->center())
                                                 : place->door->transform().position();
            // straight out of the locker, through its door
            const Vector3 out = AtHeight(door - centre, 0.0f);
            // With the height taken out of the direction, the step is a full 0.7 across the floor
            // however far the door's middle lies above the place's origin.
            const Vector3 front = door + glm::normalize(out) * 0.7f;
            if (const std::optional<Vector3> stand = Walkable(AtHeight(front, floor + 0.1f), 0.35f))
                known.entry = UseSpot{door, *stand, true};
        } else {
            // anywhere walkable inside the volume that offers the button, nearest its middle
            const BoxCollider* const volume = object->GetComponent<BoxCollider>();
            const Vector3 half = volume != nullptr ? volume->size() * 0.5f : Vector3(0.5f);
            float nearest = 1e9f;
            for (float x = -half.x; x <= half.x; x += 0.25f) {
                for (float z = -half.z; z <= half.z; z += 0.25f) {
                    // Drawing the grid in to 80 per cent keeps candidates off the volume's rim: a
                    // half width of 0.5 gives samples at -0.4, -0.2, 0, 0.2 and 0.4.
                    const Vector3 local(x * 0.8f, 0.0f, z * 0.8f);
                    const Vector3 candidate =
                        AtHeight(object->transform().TransformPoint(local), floor + 0.1f);
                    // The small allowance stops the snap from carrying the child out of the volume
                    // that offers the button.
                    const std::optional<Vector3> stand = Walkable(candidate, 0.05f);
                    const float off = glm::length(local);
                    if (stand && off < nearest) {
                        nearest = off;
                        known.entry = UseSpot{centre, *stand, true};
                    }
                }
            }
        }
        // A place with nowhere to stand is left out altogether, so every listed one has a usable
        // entry.
        if (known.entry.found) hidingPlaces_.push_back(std::move(known));
    }
    // beds and desks share their names: each is told apart by where it stands
    std::map<std::string, int> named;
    // All names are counted before any is changed; the loop below then looks each one up while it
    // still has its shared name. Two called BED, for instance, become BED (3.2, -7.5) and BED
    // (6.0, -7.5).
    for (const KnownHidingPlace& known : hidingPlaces_)
        ++named[known.name];
    for (KnownHidingPlace& known : hidingPlaces_) {
        if (named[known.name] < 2) continue;
        const Vector3 at = known.place->transform().position();
        char where[48];
        std::snprintf(where, sizeof where, " (%.1f, %.1f)", at.x, at.z);
        known.name += where;
    }
}

void SchoolKnowledge::LearnContainers(const Scene& scene) {
    containers_.clear();
    for (const std::string_view name : kContainers) {
        GameObject* found = nullptr;
        // The search runs on past a match, so of several objects with the same name the last in
        // the scene is used.
        for (const auto& object : scene.objects())
            if (!object->isDestroyed() && object->name() == name) found = object.get();
        if (found == nullptr) continue;
        KnownContainer known;
        known.name = std::string(name);
        known.object = found;
        // The loop serves to take the first opener and stop; without one the reference stays
        // empty.
        for (OpenCloseBehaviour* opener : found->GetComponentsInChildren<OpenCloseBehaviour>()) {
            known.opener = opener;
            break;
        }
        std::optional<Vector3> look;
        // The moving part is the better thing to look at, as its boxes are what the child opens.
        // The container's nearest solid box stands in when there is no opener or it has no solid
        // boxes, and a container with neither is skipped.
        if (known.opener) look = CentreOfBoxes(known.opener->gameObject());
        if (!look) look = NearestBox(*found);
        if (!look) continue;
        // The container is listed even if no standing point was found, so `spot.found` has to be
        // checked before walking there.
        known.spot = FindUseSpot(*look);
        containers_.push_back(std::move(known));
    }
}

void SchoolKnowledge::LearnPlaces(const Scene& scene) {
    places_.clear();
    for (const auto& object : scene.objects()) {
        const PositionBehaviour* const marker = object->GetComponent<PositionBehaviour>();
        if (marker == nullptr || !marker->isCenter) continue;
        const Vector3 centre = object->transform().position();
        const std::optional<Vector3> walkable = Walkable(centre, 1.5f);
        // Without walkable ground within 1.5 the marker's own position is kept, so a place's
        // centre is not certain to be walkable.
        places_.push_back(KnownPlace{marker->place, walkable.value_or(centre), marker->needSchoolOpened});
    }
}

}  // namespace compline
