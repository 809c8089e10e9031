#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "game/nun/ZombieBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

constexpr float kHerRootAboveFloor = 0.86f;             // her root above the floor she stands on
constexpr LayerMask kBuilding{(1u << 0) | (1u << 10)};  // walls, floors and ceilings are on these
constexpr float kStorey = 3.4f;

// The Nun thrown down in the school, once the first day has begun.
class RagdollInSchool : public SchoolScenario {
protected:
    void SetUp() override {
        LoadSchool();
        Run(1.2);
        nun_ = ZombieBehaviour::instance;
        ASSERT_NE(nun_, nullptr);
        ASSERT_GE(nun_->ragdollJoints.size(), 11u);
    }
    // Stands her, still and put together, with her feet at `feet`.
    void StandHerAt(const Vector3& feet) {
        if (nun_->thrown()) nun_->RecoverFromRagDollNow();
        nun_->BlockNun();
        nun_->transform().SetPosition(feet + Vector3(0.0f, kHerRootAboveFloor, 0.0f));
        Run(2 * kFrame);  // her clip poses the bones where she now stands
    }
    std::vector<Rigidbody*> Bodies() const {
        std::vector<Rigidbody*> bodies;
        for (const RagDollElement& element : nun_->ragdollJoints)
            bodies.push_back(element.rb.get());
        return bodies;
    }
    // the school's walls, floors and ceilings, not its furniture
    static bool IsStructure(const GameObject& object) {
        return object.name() == "Wall" || object.name() == "Floor" || object.name() == "Ceiling" ||
               object.CompareTag("Floor");
    }
    // In no wall, floor or ceiling, and with something to lie on less than a storey below.
    bool InARoom(const Vector3& point) {
        for (const Collider* collider :
             Physics::OverlapSphere(world(), point, 0.005f, kBuilding, QueryTriggerInteraction::Ignore))
            if (IsStructure(collider->gameObject())) return false;
        return Physics::Raycast(world(), point, Vectors::down, kStorey, kBuilding,
                                QueryTriggerInteraction::Ignore);
    }
    // Whether a wall, floor or ceiling stands between two points.
    bool ThroughTheBuilding(const Vector3& from, const Vector3& to) {
        const Vector3 way = to - from;
        const float length = Math::Magnitude(way);
        if (length < 1e-4f) return false;
        for (const RaycastHit& hit : Physics::RaycastAll(world(), from, way / length, length, kBuilding,
                                                         QueryTriggerInteraction::Ignore)) {
            if (hit.collider != nullptr && hit.collider->attachedRigidbody() == nullptr &&
                IsStructure(hit.collider->gameObject()))
                return true;
        }
        return false;
    }

    ZombieBehaviour* nun_ = nullptr;
};

// Random points on the walkable graph, each polygon as likely as any other.
class WalkablePoints {
public:
    explicit WalkablePoints(const NavigationSystem& nav) {
        nav.ForEachPolygon([this](const NavPolygon& polygon) {
            if (polygon.walkable && polygon.vertices.size() >= 3) polygons_.push_back(polygon.vertices);
        });
    }
    Vector3 Pick(std::mt19937& random) const {
        const std::vector<Vector3>& p =
            polygons_[std::uniform_int_distribution<std::size_t>(0, polygons_.size() - 1)(random)];
        const std::size_t fan = std::uniform_int_distribution<std::size_t>(1, p.size() - 2)(random);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        float a = unit(random), b = unit(random);
        if (a + b > 1.0f) {
            a = 1.0f - a;
            b = 1.0f - b;
        }
        return p[0] + (p[fan] - p[0]) * a + (p[fan + 1] - p[0]) * b;
    }
    bool empty() const { return polygons_.empty(); }

private:
    std::vector<std::vector<Vector3>> polygons_;
};

// Her bodies are followed step by step, so that a limb that passes a wall or a floor between two
// steps is caught even when it ends on the right side.
TEST_F(RagdollInSchool, AHundredBlastsAtSeededPlacesLeaveHerBodiesInsideTheSchool) {
    const NavigationSystem* nav = NavigationSystem::Of(world());
    ASSERT_NE(nav, nullptr);
    const WalkablePoints walkable(*nav);
    ASSERT_FALSE(walkable.empty());
    std::mt19937 random(2027);
    std::uniform_real_distribution<float> turn(0.0f, 2.0f * Math::kPi), reach(0.3f, 2.4f);
    int blasts = 0, crossings = 0;
    for (int attempt = 0; blasts < 100 && attempt < 400; ++attempt) {
        const Vector3 feet = walkable.Pick(random);
        if (ThroughTheBuilding(feet + Vector3(0.0f, 0.05f, 0.0f), feet + Vector3(0.0f, 1.85f, 0.0f)))
            continue;  // no room to stand
        const float angle = turn(random), away = reach(random);
        const std::optional<NavHit> doll =
            nav->Nearest(feet + Vector3(std::sin(angle) * away, 0.0f, std::cos(angle) * away));
        if (!doll) continue;
        const Vector3 blast = doll->point + Vector3(0.0f, 0.2f, 0.0f);  // where a doll's middle would be
        StandHerAt(feet);
        if (ZombieBehaviour::GetDistanceBetween(blast, nun_->transform().position()) >= 2.5f) continue;
        ++blasts;
        SCOPED_TRACE(testing::Message()
                     << "blast " << blasts << " at " << blast.x << " " << blast.y << " " << blast.z
                     << ", her feet at " << feet.x << " " << feet.y << " " << feet.z);
        const std::vector<Rigidbody*> bodies = Bodies();
        std::vector<Vector3> last;
        for (const Rigidbody* body : bodies)
            last.push_back(body->worldCenterOfMass());
        nun_->StartRagDoll(blast);
        for (int frame = 0; frame < 180; ++frame) {
            world().Step(kFrame);
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                const Vector3 now = bodies[i]->worldCenterOfMass();
                if (ThroughTheBuilding(last[i], now)) {
                    ++crossings;
                    ADD_FAILURE() << bodies[i]->gameObject().name() << " went through the building between "
                                  << last[i].x << " " << last[i].y << " " << last[i].z << " and " << now.x
                                  << " " << now.y << " " << now.z << " speed "
                                  << Math::Magnitude(bodies[i]->velocity()) << " frame " << frame;
                }
                last[i] = now;
            }
        }
        const Vector3 hips = bodies[10]->worldCenterOfMass();
        const std::optional<NavHit> ground = nav->Nearest(hips, NodeFilter::All);
        ASSERT_TRUE(ground.has_value());
        EXPECT_LT(std::hypot(hips.x - ground->point.x, hips.z - ground->point.z), 0.8f);
        EXPECT_GT(hips.y, ground->point.y - 0.02f);
        EXPECT_LT(hips.y, ground->point.y + 1.3f);
        for (const Rigidbody* body : bodies)
            EXPECT_TRUE(InARoom(body->worldCenterOfMass())) << body->gameObject().name();
        if (crossings > 5) break;
    }
    EXPECT_EQ(blasts, 100);
}

}  // namespace
}  // namespace compline
