// Scenarios in the physics_playground test scene, loaded from its file.

#include <gmock/gmock.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content/BuildList.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/LayerTable.h"
#include "platform/physics/PhysicsComponents.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace compline::testing {
namespace {

using ::testing::ElementsAre;

// Walk turns seconds into a number of steps and speeds into distances with this value, so it has
// to be the same step that is passed to world.Step.
constexpr float kStep = Time::kFixedDeltaTime;

// One run of the playground scene.
class Playground {
public:
    // A constructor cannot use the ASSERT macros, which return from the function, so failures are
    // recorded with EXPECT and the outcome is kept in loaded for the tests to check. The order
    // matters: the build list and the scene loader are set before the scene is looked up and
    // loaded.
    Playground() {
        std::string error;
        EXPECT_TRUE(LoadLayerTable(COMPLINE_CONTENT_DIR, error)) << error;
        RegisterPhysicsComponents(registry_);
        std::vector<SceneEntry> scenes;
        EXPECT_TRUE(LoadBuildList(COMPLINE_CONTENT_DIR, scenes, error)) << error;
        world.SetBuildList(std::move(scenes));
        ContentLoader& loader = world.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, registry_);
        world.SetSceneLoader(loader.AsSceneLoader());
        physics = &InstallPhysics(world);
        const SceneEntry* entry = world.FindScene("physics_playground");
        EXPECT_NE(entry, nullptr);
        // The null check comes first, so LoadSceneNow is not called when the scene is absent from
        // the build list, and loaded then ends up false.
        loaded = entry != nullptr && world.LoadSceneNow(*entry, error);
        EXPECT_TRUE(loaded) << error;
    }
    // Layer names are static state shared by the whole process, not part of the World. Without
    // this reset the table loaded here would still be in force for tests that run later.
    ~Playground() { Layers::ResetToDefaults(); }
    // The physics pointer was obtained from this object's own world, so a copy would still refer
    // to the physics of the original.
    Playground(const Playground&) = delete;
    Playground& operator=(const Playground&) = delete;

    GameObject& Object(const std::string& name) const {
        GameObject* found = world.Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    template <typename T>
    T& Component(const std::string& name) const {
        return *Object(name).GetComponent<T>();
    }
    CharacterController& Player() const { return Component<CharacterController>("Player"); }

    void Step(const int steps = 1) {
        for (int i = 0; i < steps; ++i)
            world.Step(kStep);
    }
    // The player at a lane's start marker, standing.
    void StartAt(const std::string& marker) {
        // The position is set directly rather than through Move, so nothing between the old place
        // and the marker can stop the player.
        Player().transform().SetPosition(Object(marker).transform().position());
        // Downward speed left over from an earlier walk would otherwise carry into the new lane.
        fall_ = 0.0f;
        // Zero speed leaves only the downward part of the move. A tenth of a second of it settles
        // the capsule, so that its grounded state belongs to the new place.
        Walk(Vector3(0.0f), 0.0f, 0.1f);
    }
    // Walks the player the way the game does: falling in the air, pressed to the ground on it.
    void Walk(const Vector3& direction, const float speed, const float seconds) {
        CharacterController& player = Player();
        // The quotient is rounded because float division can land just under a whole number, and
        // truncation would then drop one step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            // Grounded, the speed is held at 1 m/s downwards, so each Move still touches the floor
            // and grounding is found again. In the air it builds up by 9.81 m/s per second,
            // starting from that -1 when the player walks off an edge.
            fall_ = player.isGrounded() ? -1.0f : fall_ - 9.81f * kStep;
            // Move takes a distance, not a speed, hence the final factor kStep. Only the direction
            // is normalized, so a diagonal such as (1, 0, 1) is no faster than a straight walk.
            player.Move((Math::Normalized(direction) * speed + Vector3(0.0f, fall_, 0.0f)) * kStep);
            Step();
        }
    }

    World world{7};
    PhysicsWorld* physics = nullptr;
    bool loaded = false;

private:
    ComponentRegistry registry_;
    float fall_ = 0.0f;
};

// Keeps the player's hits.
class HitLog final : public Behaviour {
public:
    // Names are kept for all hits, repeats included, while full records are kept only for hits on
    // something with a Rigidbody. The floor therefore shows up in names without filling bodyHits.
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        names.push_back(hit.gameObject->name());
        if (hit.rigidbody != nullptr) bodyHits.push_back(hit);
    }
    std::vector<std::string> names;
    std::vector<ControllerColliderHit> bodyHits;
};

class PlaygroundTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can look up scene
    // objects without checking the load themselves.
    void SetUp() override { ASSERT_TRUE(playground.loaded); }

    Playground playground;
};

TEST_F(PlaygroundTest, ADroppedBottleReportsOneContactBeginPerBounce) {
    Rigidbody& bottle = playground.Component<Rigidbody>("Bottle");
    ContactLog& log = bottle.gameObject().AddComponent<ContactLog>();
    int bounces = 0;
    float before = 0.0f;
    for (int i = 0; i < 200; ++i) {
        playground.Step();
        const float now = bottle.velocity().y;
        // A bounce is a change from falling to rising between two consecutive steps: -3.0 followed
        // by 1.2 adds one. The two thresholds keep the tiny jitter of a resting bottle from being
        // counted.
        bounces += before < -0.2f && now > 0.05f;
        before = now;
    }
    EXPECT_GE(bounces, 3);
    EXPECT_EQ(log.Count("enter", "Floor"), bounces);
    EXPECT_EQ(log.Count("exit", "Floor"), bounces - 1);  // it comes to rest on the floor
    // Builds the strict alternation that a clean run must give. For 3 bounces it is enter, exit,
    // enter, exit, enter: the last contact has no exit, and a doubled or swapped event would break
    // the match.
    std::vector<std::string> expected;
    for (int i = 0; i < bounces; ++i) {
        expected.push_back("enter");
        if (i + 1 < bounces) expected.push_back("exit");
    }
    EXPECT_EQ(log.Kinds(), expected);
}

TEST_F(PlaygroundTest, TriggerEnterAndExitPairUpForThePlayer) {
    // Both logs are attached before the player is moved, so the first trigger event cannot be
    // missed. One sits on the trigger and one on the player, because each side has to be told.
    ContactLog& doorway = playground.Object("Doorway trigger").AddComponent<ContactLog>();
    ContactLog& player = playground.Player().gameObject().AddComponent<ContactLog>();
    playground.StartAt("Start wall");
    playground.Walk(Vector3(1.0f, 0.0f, 1.0f), 3.0f, 4.0f);
    EXPECT_THAT(doorway.Kinds(), ElementsAre("trigger enter", "trigger exit"));
    EXPECT_THAT(player.Kinds(), ElementsAre("trigger enter", "trigger exit"));
    EXPECT_EQ(doorway.events.front().other, "Player");
    EXPECT_EQ(player.events.front().other, "Doorway trigger");
    // Stay events repeat while the player is inside. Kinds must leave them out for the two-element
    // matches above to hold, so they are counted separately here.
    EXPECT_GT(doorway.Count("trigger stay"), 3);
}

TEST_F(PlaygroundTest, TheCapsuleClimbsTheStepAndTheGentleRampAndStopsAtTheSteepOne) {
    const Transform& player = playground.Player().transform();
    struct Lane {
        const char* start;
        float seconds;     // of walking at 2 m/s along +Z, from 2 m before the lane's foot
        float minForward;  // how far past the foot it must get
        float maxForward;
        float base;  // how high the ground under its feet is there
        float slope;
        float
            clearance;  // how far above the ground its feet may be: the skin, and on a slope the round bottom
    };
    const float tan30 = std::tan(30.0f * Math::kDegToRad);
    // Vertical gap under a round bottom of radius 0.4 on a 30 degree plane. The 0.08 skin is
    // measured along the normal, which is 0.08 / cos 30 = 0.092 straight up, and the curve adds
    // 0.4 * (1 / cos 30 - 1) = 0.062, about 0.154 together.
    const float onSlope =
        0.08f / std::cos(30.0f * Math::kDegToRad) + 0.4f * (1.0f / std::cos(30.0f * Math::kDegToRad) - 1.0f);
    // At 2 m/s the step lane covers 4 m, 2 m of it past the foot, hence the limit of 2.05. The
    // ramps get 5 m: 3 m along a 30 degree slope is 3 * cos 30 = 2.598 m forward, just under 2.6.
    // On the 60 degree ramp the player may not pass the foot at all.
    for (const Lane& lane : {Lane{"Start step", 2.0f, 1.5f, 2.05f, 0.3f, 0.0f, 0.081f},
                             Lane{"Start ramp 30", 2.5f, 1.8f, 2.6f, 0.0f, tan30, onSlope + 0.01f},
                             Lane{"Start ramp 60", 2.5f, -0.5f, 0.0f, 0.0f, 0.0f, 0.081f}}) {
        playground.StartAt(lane.start);
        // Taken after StartAt has settled the player, and copied by value, since the transform
        // reference follows the player as it walks.
        const Vector3 start = player.position();
        playground.Walk(Vectors::forward, 2.0f, lane.seconds);
        const float forward = player.position().z - start.z - 2.0f;
        EXPECT_GE(forward, lane.minForward) << lane.start;
        EXPECT_LE(forward, lane.maxForward) << lane.start;
        // The clamp keeps the ground flat before the foot of the ramp. Two metres past the foot of
        // the 30 degree ramp, the ground is expected at 2 * 0.577 = 1.155 m.
        const float expectedFeet = lane.base + std::max(0.0f, forward) * lane.slope;
        EXPECT_GE(player.position().y, expectedFeet - 0.01f) << lane.start;
        EXPECT_LE(player.position().y, expectedFeet + lane.clearance) << lane.start;
        EXPECT_TRUE(playground.Player().isGrounded()) << lane.start;
        EXPECT_NEAR(player.position().x, start.x, 1e-3f) << lane.start;
    }
}

TEST_F(PlaygroundTest, TheCapsuleSlidesAlongTheWallAndKnowsWhenItIsGrounded) {
    CharacterController& capsule = playground.Player();
    playground.StartAt("Start wall");
    playground.Walk(Vector3(1.0f, 0.0f, 1.0f), 3.0f, 2.0f);
    const Vector3 at = capsule.transform().position();
    // The wall's near face is at 1.9, so a capsule of radius 0.4 touches it with its centre at
    // 1.5, and a full skin of 0.08 would hold it at 1.42. The expected 1.46 is the middle of that
    // range and the tolerance covers both ends.
    EXPECT_NEAR(at.x, 2.0f - 0.1f - 0.4f - 0.04f, 0.045f);  // against the wall, within its skin
    EXPECT_GT(at.z, 1.5f);
    // Read before the vertical moves below, so that the flags still describe the last sideways
    // move of the walk.
    EXPECT_TRUE(HasFlag(capsule.collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(capsule.isGrounded());
    // Up and down again: not grounded on the way.
    capsule.Move(Vector3(0.0f, 0.5f, 0.0f));
    // No world step runs between these moves, so the grounded state has to come from Move itself.
    // The heights go up 0.5, then down to 0.3, still in the air, and the last move asks for 0.5,
    // which is 0.2 more than is left, so the floor stops it.
    EXPECT_FALSE(capsule.isGrounded());
    capsule.Move(Vector3(0.0f, -0.2f, 0.0f));
    EXPECT_FALSE(capsule.isGrounded());
    capsule.Move(Vector3(0.0f, -0.5f, 0.0f));
    EXPECT_TRUE(capsule.isGrounded());
    EXPECT_NEAR(capsule.transform().position().y, 0.0f, 0.081f);
}

TEST_F(PlaygroundTest, TheCapsuleReportsTheCrateItPushes) {
    HitLog& hits = playground.Player().gameObject().AddComponent<HitLog>();
    Rigidbody& crate = playground.Component<Rigidbody>("Crate");
    playground.StartAt("Start crate");
    playground.Walk(Vectors::forward, 2.0f, 1.5f);
    ASSERT_FALSE(hits.bodyHits.empty());
    // The first hit is used because the crate may already have been shifted when later ones are
    // recorded, which would move the contact point away from z = 0.7.
    const ControllerColliderHit& hit = hits.bodyHits.front();
    EXPECT_EQ(hit.rigidbody, &crate);
    EXPECT_EQ(hit.collider, crate.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.05f);
    EXPECT_NEAR(hit.point.z, 0.7f, 0.05f);
    // On the ground each move combines 2 m/s forward with 1 m/s down, so a unit vector along it
    // has z = 2 / sqrt(5) = 0.894. The bound therefore stays below 1.
    EXPECT_GT(hit.moveDirection.z, 0.8f);
    EXPECT_THAT(hits.names, ::testing::Contains("Floor"));
}

TEST_F(PlaygroundTest, LayerMasksFilterRays) {
    const Vector3 origin = playground.Object("Ray origin").transform().position();
    const int interactable = Layers::NameToLayer("Interactable");
    ASSERT_GE(interactable, 0);
    struct Case {
        LayerMask mask;
        const char* hit;  // null for nothing
    };
    // The same ray is cast with four masks. With Default alone it passes through the pane and
    // reaches the wall behind, and the last mask finds nothing because the player is not yet
    // standing in the way.
    for (const Case& c :
         {Case{LayerMask::All(), "Glass pane"}, Case{LayerMask{Layers::Mask({"Default"})}, "Target wall"},
          Case{LayerMask{Layers::Mask({"Interactable"})}, "Glass pane"},
          Case{LayerMask{Layers::Mask({"Player", "Nun"})}, nullptr}}) {
        RaycastHit hit;
        const bool found = playground.physics->Raycast(origin, Vectors::forward, hit, 10.0f, c.mask);
        EXPECT_EQ(found, c.hit != nullptr);
        if (found && c.hit != nullptr) {
            EXPECT_EQ(hit.collider->name(), c.hit);
        }
    }
    // The player's own layer filters it in and out.
    playground.Player().transform().SetPosition(origin + Vector3(0.0f, -1.0f, 1.0f));
    RaycastHit hit;
    // The player was put 1 m ahead with its feet 1 m below the ray, so the ray meets the capsule
    // part way up. No step runs in between: the query has to see the new position at once.
    ASSERT_TRUE(playground.physics->Raycast(origin, Vectors::forward, hit, 10.0f,
                                            LayerMask{Layers::Mask({"Player"})}));
    EXPECT_TRUE(hit.collider->CompareTag("Player"));
}

TEST_F(PlaygroundTest, AnExplosionPushesBoxesAwayWithTheRightFalloffAndNothingBeyondItsRadius) {
    const Vector3 centre = playground.Object("Blast centre").transform().position();
    struct Case {
        const char* box;
        float speed;  // an impulse of 10 on 1 kg with a radius of 4: 10 * (1 - d / 4)
    };
    // By the formula above, the first three speeds belong to boxes 1, 2 and 3 m from the centre,
    // for example 10 * (1 - 3 / 4) = 2.5. The last box has to be at least 4 m away.
    const Case cases[] = {{"Blast box near", 7.5f},
                          {"Blast box middle", 5.0f},
                          {"Blast box far", 2.5f},
                          {"Blast box outside", 0.0f}};
    for (const Case& c : cases) {
        playground.Component<Rigidbody>(c.box).AddExplosionForce(10.0f, centre, 4.0f, 0.0f,
                                                                 ForceMode::Impulse);
    }
    for (const Case& c : cases) {
        const Rigidbody& box = playground.Component<Rigidbody>(c.box);
        // Checked before any step, because an impulse has to change the velocity immediately and
        // gravity or friction would blur the numbers.
        EXPECT_NEAR(Math::Magnitude(box.velocity()), c.speed, 1e-3f) << c.box;
    }
    // The positions are copied here, before stepping, to serve both as the reference for the
    // distance moved and as the source of the outward direction.
    const std::vector<Vector3> before = [&] {
        std::vector<Vector3> at;
        for (const Case& c : cases)
            at.push_back(playground.Object(c.box).transform().position());
        return at;
    }();
    playground.Step(20);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Vector3 moved = playground.Object(cases[i].box).transform().position() - before[i];
        const Vector3 away = Math::Normalized(before[i] - centre);
        if (cases[i].speed > 0.0f) {
            EXPECT_GT(Math::Dot(moved, away), 0.1f) << cases[i].box;
        } else {
            EXPECT_NEAR(Math::Magnitude(moved), 0.0f, 1e-4f) << cases[i].box;
        }
    }
}

TEST_F(PlaygroundTest, TheChainHangsStraightAndSwings) {
    playground.Step(100);
    Rigidbody& bottom = playground.Component<Rigidbody>("Chain link 5");
    for (int i = 1; i <= 5; ++i) {
        const Vector3 at = playground.Object("Chain link " + std::to_string(i)).transform().position();
        EXPECT_NEAR(at.x, 12.0f, 1e-3f) << i;
        EXPECT_NEAR(at.z, -8.0f, 1e-3f) << i;
        // The links are spaced 0.4 m apart, so link 1 hangs at 3.8 and link 5 at 3.8 - 1.6 = 2.2.
        // A stretched joint would show up as a growing error towards the bottom.
        EXPECT_NEAR(at.y, 3.8f - 0.4f * static_cast<float>(i - 1), 0.02f) << i;
    }
    // A velocity change ignores the mass, so the bottom link starts at 2 m/s whatever it weighs.
    bottom.AddForce(Vector3(0.0f, 0.0f, 2.0f), ForceMode::VelocityChange);
    float forward = -8.0f;
    float back = -8.0f;
    for (int i = 0; i < 150; ++i) {
        playground.Step();
        // Only the extremes of the swing are kept, so the test does not depend on when they occur.
        // Getting below -8.1 requires the link to swing back past its rest position.
        forward = std::max(forward, bottom.transform().position().z);
        back = std::min(back, bottom.transform().position().z);
    }
    EXPECT_GT(forward, -8.0f + 0.3f);
    EXPECT_LT(back, -8.0f - 0.1f);
}

TEST_F(PlaygroundTest, ACrateSwitchedKinematicInFlightStopsAndSwitchedBackFalls) {
    Rigidbody& crate = playground.Component<Rigidbody>("Falling crate");
    playground.Step(30);
    // Makes sure the crate is still in fast flight. If it had already landed, stopping it would
    // prove nothing.
    ASSERT_LT(crate.velocity().y, -5.0f);
    crate.SetKinematic(true);
    const Vector3 held = crate.transform().position();
    playground.Step(25);
    // Exact equality is intended: a kinematic body that nobody moves may not drift at all.
    EXPECT_EQ(crate.transform().position(), held);
    crate.SetKinematic(false);
    playground.Step(5);
    EXPECT_LT(crate.transform().position().y, held.y - 0.01f);
    EXPECT_LT(crate.velocity().y, -0.9f);
    playground.Step(100);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.01f);
}

// The same inputs give the same results, to the bit; and the report counts them.
TEST(PlaygroundRuns, AreDeterministicAndReported) {
    // Runs one fixed script on a fresh scene and returns seven floats per object, position then
    // rotation, with the physics part of the report. The objects are taken in scene order, so a
    // difference in order would show as well.
    const auto run = [](Playground& playground) {
        playground.StartAt("Start crate");
        const Vector3 centre = playground.Object("Blast centre").transform().position();
        for (const char* box : {"Blast box near", "Blast box middle", "Blast box far"}) {
            playground.Component<Rigidbody>(box).AddExplosionForce(8.0f, centre, 4.0f, 1.0f,
                                                                   ForceMode::Impulse);
        }
        playground.Component<Rigidbody>("Chain link 5")
            .AddForce(Vector3(1.0f, 0.0f, 1.0f), ForceMode::VelocityChange);
        playground.Walk(Vectors::forward, 2.0f, 3.0f);
        std::vector<float> state;
        for (const auto& object : playground.world.activeScene().objects()) {
            const Vector3 p = object->transform().position();
            const Quaternion q = object->transform().rotation();
            state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        nlohmann::json report;
        playground.world.WriteReport(report);
        return std::make_pair(state, report["physics"]);
    };
    Playground first;
    Playground second;
    ASSERT_TRUE(first.loaded && second.loaded);
    const auto [stateA, reportA] = run(first);
    const auto [stateB, reportB] = run(second);
    // Compared without a tolerance, since one differing bit can grow into a different outcome
    // after enough contacts.
    EXPECT_EQ(stateA, stateB);
    EXPECT_EQ(reportA, reportB);
    EXPECT_EQ(reportA["bodies"], 12);
    // Guards against a trivial match: two runs in which nothing touched would also be equal.
    EXPECT_GT(reportA["contacts_begun"].get<int>(), 10);
}

}  // namespace
}  // namespace compline::testing
