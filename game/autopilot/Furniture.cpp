/*
 * Turns the boxes that stand in the child's way into flat rectangles on the floor and bends
 * walking routes round them. Gather measures the fixed ones once, while GatherLoose keeps
 * references to the boxes of things that move or can be set off, and LoosePieces measures those
 * afresh on each call. RouteAround puts both sets together: Enters finds the first rectangle a leg
 * of the route crosses, and Detour offers corners round it that the nav mesh accepts. Both
 * gathering calls have to come first, as an empty list bends nothing, and each replaces what its
 * earlier run found.
 */
#include "game/autopilot/Furniture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "game/autopilot/Floors.h"
#include "game/player/NoiseBehaviour.h"
#include "game/player/PushBehaviour.h"
#include "game/player/TakeableObject.h"
#include "game/player/TouchableElement.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

namespace compline {
namespace {

// the child's body, from a little above the floor (it steps over lower things) to its head
constexpr float kStepOver = 0.3f;
constexpr float kOverhead = 1.3f;      // a box that starts higher is walked under (a table top is not)
constexpr float kLargestPiece = 3.2f;  // a wider group of boxes is a room's dressing, taken box by box
constexpr float kTouching = 0.1f;      // boxes nearer than this to one another make one piece
constexpr float kLooseRoom = 0.1f;     // what a bottle rolls, and a chair slides, when brushed

// The direction along the ground, at length one. A vector that points straight up or down has none
// and gives the x axis, which avoids a division by zero.
Vector3 Flat(const Vector3& v) {
    const Vector3 flat(v.x, 0.0f, v.z);
    const float length = glm::length(flat);
    return length > 1e-5f ? flat / length : Vector3(1.0f, 0.0f, 0.0f);
}

bool Ignored(const GameObject& object, const BoxCollider& box) {
    // A trigger stops nobody, and a box on a rigidbody may move after Gather has measured it.
    if (box.isTrigger() || box.attachedRigidbody() != nullptr) return true;
    if (object.GetComponentInParent<NavMeshSource>() != nullptr) return true;  // the graph knows it
    // what moves (doors, drawers, the cage) is opened, not walked round
    if (object.GetComponentInParent<TouchableElement>() != nullptr ||
        object.GetComponentInParent<Animation>())
        return true;
    // 0.99 is the cosine of about 8 degrees; a box tilted further is left out, since a flat
    // rectangle describes an upright box.
    return glm::dot(glm::normalize(box.transform().up()), Vectors::up) < 0.99f;  // a ramp is walked up
}

// The topmost ancestor is what Gather groups by, so boxes on different children of one object can
// still make one piece.
const Transform& Root(const Transform& transform) {
    const Transform* root = &transform;
    while (root->parent() != nullptr)
        root = root->parent();
    return *root;
}

}  // namespace

// Boxes are grouped by root and split into clusters that touch. A cluster of modest size becomes
// one rectangle in the root's axes, a larger one a rectangle for each box. What is switched on or
// moved later is not seen until this runs again.
void Furniture::Gather(const Scene& scene) {
    pieces_.clear();
    struct Group {
        const Transform* root;
        std::vector<std::array<Vector3, 8>> boxes;
    };
    std::map<const Transform*, Group> groups;
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        for (const BoxCollider* box : object->GetComponents<BoxCollider>()) {
            if (Ignored(*object, *box)) continue;
            std::array<Vector3, 8> corners;
            const Vector3 half = box->size() * 0.5f;
            // The bits of i choose the signs of x, y and z. Corners 0 and 1 thus differ in x alone
            // and corners 0 and 7 lie opposite each other, which the box by box case below relies
            // on.
            for (int i = 0; i < 8; ++i) {
                const Vector3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                    i & 4 ? half.z : -half.z);
                corners[static_cast<std::size_t>(i)] = box->transform().TransformPoint(box->center() + local);
            }
            float low = 1e9f, high = -1e9f;
            for (const Vector3& corner : corners) {
                low = std::min(low, corner.y);
                high = std::max(high, corner.y);
            }
            // The underside, raised a little, decides the floor. A box from 0 to 0.25 ends below
            // 0.3 and is dropped; one whose underside is at 3.9 belongs to the floor at 3.2,
            // starts 0.7 above it and stays.
            const float floor = floors::HeightOf(Vector3(corners[0].x, low + 0.05f, corners[0].z));
            // stepped over; or overhead, a lintel the child crawls under
            if (high < floor + kStepOver || low > floor + kOverhead) continue;
            const Transform& root = Root(object->transform());
            Group& group = groups[&root];
            group.root = &root;
            group.boxes.push_back(corners);
        }
    }
    // Projects the corners on two level axes and takes the extremes. Boxes that reach from -0.4 to
    // 1.2 along right give halfRight 0.8 and a centre 0.4 from the origin, so the origin need not
    // be in the middle.
    const auto footprint = [](const Vector3& origin, const Vector3& right, const Vector3& forward,
                              const std::vector<std::array<Vector3, 8>>& boxes) {
        Piece piece;
        piece.right = right;
        piece.forward = forward;
        float lowR = 1e9f, highR = -1e9f, lowF = 1e9f, highF = -1e9f;
        piece.bottom = 1e9f;
        piece.top = -1e9f;
        for (const auto& corners : boxes) {
            for (const Vector3& corner : corners) {
                const Vector3 d = corner - origin;
                lowR = std::min(lowR, glm::dot(d, right));
                highR = std::max(highR, glm::dot(d, right));
                lowF = std::min(lowF, glm::dot(d, forward));
                highF = std::max(highF, glm::dot(d, forward));
                piece.bottom = std::min(piece.bottom, corner.y);
                piece.top = std::max(piece.top, corner.y);
            }
        }
        piece.halfRight = (highR - lowR) * 0.5f;
        piece.halfForward = (highF - lowF) * 0.5f;
        piece.centre = origin + right * ((lowR + highR) * 0.5f) + forward * ((lowF + highF) * 0.5f);
        piece.centre.y = piece.bottom;
        return piece;
    };
    const auto keep = [this](const Piece& piece) {
        const float floor = floors::HeightOf(Vector3(piece.centre.x, piece.bottom + 0.05f, piece.centre.z));
        if (piece.top < floor + kStepOver || piece.bottom > floor + kOverhead) return;
        pieces_.push_back(piece);
    };
    for (const auto& [root, group] : groups) {
        // One pair of axes serves the whole group, so a box turned against its root gets a wider
        // rectangle than its own.
        const Vector3 right = Flat(root->right());
        const Vector3 forward = Flat(root->forward());
        for (const std::vector<std::array<Vector3, 8>>& touching :
             Touching(root->position(), right, forward, group.boxes)) {
            const Piece whole = footprint(root->position(), right, forward, touching);
            // A single rectangle round a long or L-shaped cluster would also cover the free floor
            // between its boxes.
            if (whole.halfRight * 2.0f <= kLargestPiece && whole.halfForward * 2.0f <= kLargestPiece &&
                whole.top - whole.bottom < 2.5f) {
                keep(whole);
                continue;
            }
            for (const auto& corners : touching) {
                // a box alone, in its own frame
                const Vector3 axisR = Flat(corners[1] - corners[0]);
                // The sign of this axis does not matter, as the half extents reach equally far
                // both ways.
                const Vector3 axisF = Flat(Math::Cross(axisR, Vectors::up)) * -1.0f;
                const Vector3 centre = (corners[0] + corners[7]) * 0.5f;
                keep(footprint(centre, axisR, axisF, {corners}));
            }
        }
    }
}

// The boxes of one object that touch one another, seen from above: a toilet and the partition beside
// it are two pieces, a desk and its chair one.
std::vector<std::vector<std::array<Vector3, 8>>> Furniture::Touching(
    const Vector3& origin, const Vector3& right, const Vector3& forward,
    const std::vector<std::array<Vector3, 8>>& boxes) {
    struct Extent {
        float lowR, highR, lowF, highF;
    };
    // Height plays no part here: a shelf over a desk joins it if their outlines meet.
    std::vector<Extent> extents;
    for (const auto& corners : boxes) {
        Extent e{1e9f, -1e9f, 1e9f, -1e9f};
        for (const Vector3& corner : corners) {
            const Vector3 d = corner - origin;
            e.lowR = std::min(e.lowR, glm::dot(d, right));
            e.highR = std::max(e.highR, glm::dot(d, right));
            e.lowF = std::min(e.lowF, glm::dot(d, forward));
            e.highF = std::max(e.highF, glm::dot(d, forward));
        }
        extents.push_back(e);
    }
    std::vector<std::size_t> cluster(boxes.size());
    for (std::size_t i = 0; i < cluster.size(); ++i)
        cluster[i] = i;
    // Follows the links to the box that stands for the whole cluster, shortening the path on the
    // way. Each box starts out standing for itself.
    const auto find = [&](std::size_t i) {
        while (cluster[i] != i)
            i = cluster[i] = cluster[cluster[i]];
        return i;
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Extent& a = extents[i];
            const Extent& b = extents[j];
            // The gap has to be small along both axes. Spans 0 to 0.5 and 0.58 to 1 meet, being
            // 0.08 apart; had the second begun at 0.65 they would not. Joining passes on, so two
            // distant boxes share a piece when others bridge them.
            if (a.lowR - kTouching <= b.highR && b.lowR - kTouching <= a.highR &&
                a.lowF - kTouching <= b.highF && b.lowF - kTouching <= a.highF)
                cluster[find(i)] = find(j);
        }
    }
    // Read off after all the joins, because a later join can change which box stands for a
    // cluster.
    std::map<std::size_t, std::vector<std::array<Vector3, 8>>> groups;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        groups[find(i)].push_back(boxes[i]);
    std::vector<std::vector<std::array<Vector3, 8>>> touching;
    for (auto& [first, members] : groups)
        touching.push_back(std::move(members));
    return touching;
}

// Inactive objects are remembered too, unlike in Gather, since LoosePieces asks at each call
// whether a box is active.
void Furniture::GatherLoose(const Scene& scene) {
    loose_.clear();
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed()) continue;
        const bool thing = object->GetComponent<TakeableObject>() != nullptr ||
                           object->GetComponent<PushBehaviour>() != nullptr;
        // A trap counts by its trigger volume, a thing by its solid boxes. An object that is both
        // goes by its triggers.
        const bool trap = object->GetComponent<NoiseBehaviour>() != nullptr;
        if (!thing && !trap) continue;
        for (BoxCollider* box : object->GetComponents<BoxCollider>())
            if (box->isTrigger() == trap) loose_.emplace_back(box);
    }
}

std::vector<Furniture::Piece> Furniture::LoosePieces() const {
    std::vector<Piece> pieces;
    for (const Ref<BoxCollider>& ref : loose_) {
        const BoxCollider* const box = ref.get();
        if (box == nullptr || !box->isActiveAndEnabled()) continue;
        const GameObject& object = box->gameObject();
        // A trap that has gone off no longer needs a way round it.
        if (const NoiseBehaviour* const trap = object.GetComponent<NoiseBehaviour>();
            trap != nullptr && trap->used)
            continue;
        const Vector3 centre = box->transform().TransformPoint(box->center());
        const float floor = floors::HeightOf(centre);
        // a thing on the floor, not one on a shelf or in a hand; a trap's volume reaches the floor
        if (!box->isTrigger() && centre.y > floor + kStepOver + 0.2f) continue;
        // The scale can be negative on a mirrored object, hence the absolute values below. A
        // bottle 0.08 wide ends up with a half width of 0.04 + 0.1 = 0.14.
        const Vector3 half = box->size() * box->transform().lossyScale() * 0.5f;
        Piece piece;
        piece.centre = Vector3(centre.x, floor, centre.z);
        piece.right = Flat(box->transform().right());
        piece.forward = Flat(box->transform().forward());
        piece.halfRight = std::abs(half.x) + kLooseRoom;
        piece.halfForward = std::abs(half.z) + kLooseRoom;
        // Set to the floor, not to the underside of the box, because OnFloorOf reads the floor
        // from it.
        piece.bottom = floor;
        piece.top = floor + 1.0f;
        pieces.push_back(piece);
    }
    return pieces;
}

bool Furniture::OnFloorOf(const Piece& piece, const Vector3& point) const {
    const float floor = floors::HeightOf(Vector3(piece.centre.x, piece.bottom + 0.05f, piece.centre.z));
    // The two heights are either equal or 3.2 apart, so 0.5 merely tells same from different. With
    // the 0.3 added, a point on the stairs counts as upstairs from just above 1.3.
    return std::abs(floors::HeightOf(point + Vector3(0.0f, 0.3f, 0.0f)) - floor) < 0.5f;
}

// The margin widens the rectangle on all sides, and a point exactly on the edge is outside. Height
// drops out because both axes are level.
bool Furniture::Inside(const Piece& piece, const Vector3& point, const float margin) const {
    const Vector3 d = point - piece.centre;
    return std::abs(glm::dot(d, piece.right)) < piece.halfRight + margin &&
           std::abs(glm::dot(d, piece.forward)) < piece.halfForward + margin;
}

// Asks about the fixed pieces alone; loose things and traps do not count here.
bool Furniture::Clear(const Vector3& point, const float margin) const {
    return std::none_of(pieces_.begin(), pieces_.end(), [&](const Piece& piece) {
        return OnFloorOf(piece, point) && Inside(piece, point, margin);
    });
}

// Gives the fraction of the way from p to q at which the widened rectangle is entered, 0 if p is
// already within, -1 if it is missed. With a leg of 4, the centre 2 ahead and a widened half of
// 0.6, it enters at (2 - 0.6) / 4 = 0.35.
float Furniture::Enters(const Piece& piece, const Vector3& p, const Vector3& q, const float margin) const {
    // the slabs of the footprint's two axes
    const Vector3 a = p - piece.centre;
    const Vector3 d = q - p;
    const float start[2] = {glm::dot(a, piece.right), glm::dot(a, piece.forward)};
    const float along[2] = {glm::dot(d, piece.right), glm::dot(d, piece.forward)};
    const float half[2] = {piece.halfRight + margin, piece.halfForward + margin};
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        // A leg parallel to this pair of edges stays between them all the way or never comes
        // between them; dividing would fail.
        if (std::abs(along[axis]) < 1e-6f) {
            if (std::abs(start[axis]) >= half[axis]) return -1.0f;
            continue;
        }
        float t0 = (-half[axis] - start[axis]) / along[axis];
        float t1 = (half[axis] - start[axis]) / along[axis];
        if (t0 > t1) std::swap(t0, t1);
        // Starting from 0 and 1 keeps the answer on the leg: a piece beyond q enters at, say, 1.2,
        // past the leave of 1, and is a miss.
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1.0f;
    }
    return enter;
}

// Splits the four widened corners by the side of the line p to q they lie on and takes the shorter
// side whose corners can all be walked. If neither will do, it returns false and leaves chain as
// it was.
bool Furniture::Detour(const Piece& piece, const Vector3& p, const Vector3& q,
                       const NavigationSystem& navigation, std::vector<Vector3>& chain) const {
    const Vector3 along = q - p;
    const auto side = [&](const Vector3& c) { return along.x * (c.z - p.z) - along.z * (c.x - p.x); };
    std::vector<Vector3> sides[2];
    for (int i = 0; i < 4; ++i) {
        const float sr = (i & 1) ? 1.0f : -1.0f;
        const float sf = (i & 2) ? 1.0f : -1.0f;
        // kCornerMargin must not be less than kCrossMargin, or a leg along the piece's side could
        // count as crossing it again.
        Vector3 corner = piece.centre + piece.right * (sr * (piece.halfRight + kCornerMargin)) +
                         piece.forward * (sf * (piece.halfForward + kCornerMargin));
        // A provisional height for the nav mesh lookup, replaced by the height of the hit.
        corner.y = p.y + (q.y - p.y) * 0.5f;
        sides[side(corner) > 0.0f ? 0 : 1].push_back(corner);
    }
    float best = 1e9f;
    for (std::vector<Vector3>& candidate : sides) {
        if (candidate.empty()) continue;
        // Sorted by how far along the leg they lie, so the chain runs towards q and does not
        // double back.
        std::sort(candidate.begin(), candidate.end(), [&](const Vector3& a, const Vector3& b) {
            return glm::dot(a - p, along) < glm::dot(b - p, along);
        });
        bool walkable = true;
        float length = 0.0f;
        Vector3 from = p;
        for (Vector3& corner : candidate) {
            const std::optional<NavHit> hit = navigation.Nearest(corner);
            // A corner further than 0.12 from the mesh across the ground, in a wall for instance,
            // rules out its whole side.
            if (!hit || std::hypot(hit->point.x - corner.x, hit->point.z - corner.z) > 0.12f) {
                walkable = false;
                break;
            }
            corner.y = hit->point.y;
            length += glm::length(corner - from);
            from = corner;
        }
        length += glm::length(q - from);
        if (walkable && length < best) {
            best = length;
            chain = candidate;
        }
    }
    return best < 1e9f;
}

// Changes the route in place; its first and last points stay. After each bend the search starts
// again from the first leg, since the new legs may cross other pieces. The limit makes sure it
// ends, keeping the bends made so far.
void Furniture::RouteAround(std::vector<Vector3>& corners, const NavigationSystem& navigation) const {
    constexpr int kMostDetours = 24;
    std::vector<Piece> pieces = pieces_;
    const std::vector<Piece> loose = LoosePieces();
    pieces.insert(pieces.end(), loose.begin(), loose.end());
    for (int detours = 0; detours < kMostDetours; ++detours) {
        bool bent = false;
        for (std::size_t i = 0; i + 1 < corners.size() && !bent; ++i) {
            // Copies, not references, as the insertion below may move the vector's storage.
            const Vector3 p = corners[i];
            const Vector3 q = corners[i + 1];
            const Piece* first = nullptr;
            // Above the 1 that Enters can return at most, so the first crossing found is taken.
            float nearest = 2.0f;
            for (const Piece& piece : pieces) {
                // A piece the leg starts or ends at is let be; otherwise the child could never
                // walk up to a desk or away from it.
                if (!OnFloorOf(piece, p) || Inside(piece, p, kOnIt) || Inside(piece, q, kOnIt)) continue;
                const float enters = Enters(piece, p, q, kCrossMargin);
                if (enters >= 0.0f && enters < nearest) {
                    nearest = enters;
                    first = &piece;
                }
            }
            if (first == nullptr) continue;
            std::vector<Vector3> chain;
            // With no way round, the leg stays straight and the next one is tried.
            if (!Detour(*first, p, q, navigation, chain)) continue;
            // a chain that comes back to where it already went goes round in circles: leave it
            const bool again = std::any_of(chain.begin(), chain.end(), [&](const Vector3& corner) {
                return std::any_of(corners.begin(), corners.end(),
                                   [&](const Vector3& old) { return floors::Across(old, corner) < 0.05f; });
            });
            if (again) continue;
            corners.insert(corners.begin() + static_cast<std::ptrdiff_t>(i + 1), chain.begin(), chain.end());
            bent = true;
        }
        if (!bent) return;
    }
}

}  // namespace compline
