#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/autopilot/Furniture.h"
#include "game/nun/PositionPlace.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;
class HiddenElement;
class NavigationSystem;
class Occluders;
class OpenCloseBehaviour;
class PersianaCustomAnimationBehaviour;
class Scene;
class TouchableElement;

// Somewhere the child uses a thing: the point it looks at and the walkable point it stands on to
// reach it with the action button.
struct UseSpot {
    Vector3 lookAt{0.0f};
    Vector3 stand{0.0f};
    bool found = false;
};

struct KnownDoor {
    Ref<OpenCloseBehaviour> door;
    std::string name;
    Vector3 hinge{0.0f}, edge{0.0f};  // the closed leaf's two ends, on the floor
    UseSpot sides[2];                 // where it is opened from, one on each side
};

// A passage the child cannot open by hand, shut until a puzzle opens it (the entrance shutter).
struct KnownBarrier {
    Ref<PersianaCustomAnimationBehaviour> shutter;
    std::string name;
    Vector3 from{0.0f}, to{0.0f};  // across the passage, on the floor
    bool shut() const;
};

// A low gap the child crawls through; the graph's route may run through it.
struct KnownCrawlGap {
    Vector3 centre{0.0f};
    Vector3 ends[2];         // before it on either side, on the floor
    float halfWidth = 0.0f;  // across the way through
};

struct KnownHidingPlace {
    Ref<HiddenElement> place;
    std::string name;
    Ref<OpenCloseBehaviour> door;  // a locker's; none for a spot under a bed or a desk
    Vector3 inside{0.0f};          // a locker: where to stand in it, on its floor
    UseSpot entry;                 // a locker: its door from the front; a spot: beside it
};

struct KnownContainer {
    std::string name;
    Ref<GameObject> object;
    Ref<OpenCloseBehaviour> opener;  // none for a shelf, a toilet or a bed
    UseSpot spot;
};

struct KnownPlace {
    PositionPlace place = PositionPlace::START_ROOM;
    Vector3 centre{0.0f};
    bool needsSchoolOpened = false;
};

// What a player who has learnt the school knows of it: its places, doors, hiding places and the
// containers the items are dealt into, and where to stand to use each. Read from the scene once
// it has loaded; never where the Nun is or what the dealing put where.
class SchoolKnowledge {
public:
    void Learn(const Scene& scene, const NavigationSystem& navigation, const Occluders& occluders);

    const std::vector<KnownDoor>& doors() const { return doors_; }
    const std::vector<KnownBarrier>& barriers() const { return barriers_; }
    const std::vector<KnownCrawlGap>& crawlGaps() const { return crawlGaps_; }
    // the first shut barrier the route runs through, or none
    const KnownBarrier* BarrierOn(const std::vector<Vector3>& route) const;
    const std::vector<KnownHidingPlace>& hidingPlaces() const { return hidingPlaces_; }
    const KnownHidingPlace* HidingPlaceOf(const HiddenElement* place) const;
    const std::vector<KnownContainer>& containers() const { return containers_; }
    const std::vector<KnownPlace>& places() const { return places_; }
    const Furniture& furniture() const { return furniture_; }

    // Where to stand to use a thing at `lookAt`: a walkable point in reach from which nothing hides it.
    UseSpot FindUseSpot(const Vector3& lookAt) const;

    // The middle of an object's solid boxes in the world, which follows a leaf or a drawer as it
    // moves: what the child looks at to use it. None without boxes.
    static std::optional<Vector3> CentreOfBoxes(const GameObject& object);
    // Whether the segments p-q and a-b cross, seen from above.
    static bool SegmentsCross(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b);

private:
    static constexpr float kChildRoom = 0.24f;  // the child's radius and a little: clear of furniture

    void LearnDoors(const Scene& scene);
    void LearnBarriers(const Scene& scene);
    void LearnCrawlGaps(const Scene& scene);
    void LearnHidingPlaces(const Scene& scene);
    void LearnContainers(const Scene& scene);
    void LearnPlaces(const Scene& scene);
    std::optional<Vector3> Walkable(const Vector3& near, float within) const;

    const NavigationSystem* navigation_ = nullptr;
    const Occluders* occluders_ = nullptr;
    std::vector<KnownDoor> doors_;
    std::vector<KnownBarrier> barriers_;
    std::vector<KnownCrawlGap> crawlGaps_;
    std::vector<KnownHidingPlace> hidingPlaces_;
    std::vector<KnownContainer> containers_;
    std::vector<KnownPlace> places_;
    Furniture furniture_;
};

}  // namespace compline
