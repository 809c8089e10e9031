/*
 * Checks rays, sphere casts and overlap queries against small scenes built in code, along with the
 * layer filtering that queries and collisions share. Most query tests build the same corridor
 * along +Z, and the expected distances follow from the near faces of its boxes. Queries are made
 * straight after building or changing objects, without a step, so they must see the current state.
 * The layer tests do step the world, because ignored pairs only show in what falls through the
 * floor. Layer names are global, so a test that renames one has to restore the defaults.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace compline::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Has to match the layer that the name "Water" stands for, because the settings test loads the
// name and then checks this number.
constexpr int kWater = 4;
constexpr int kGlassLayer = 13;

class QueryTest : public PhysicsFixture {
protected:
    // Along +Z from the origin: a glass pane on its own layer, a trigger, then a wall.
    void BuildCorridor() {
        // Sizes are full lengths, so the near face lies half a thickness before the centre: the
        // glass at 2 - 0.05 = 1.95, the doorway at 4 - 0.25 = 3.75 and the wall at 6 - 0.1 = 5.9.
        GameObject& glass = StaticBox("Glass", Vector3(0.0f, 1.0f, 2.0f), Vector3(2.0f, 2.0f, 0.1f));
        glass.SetLayer(kGlassLayer);
        StaticBox("Doorway", Vector3(0.0f, 1.0f, 4.0f), Vector3(2.0f, 2.0f, 0.5f))
            .GetComponent<BoxCollider>()
            ->SetTrigger(true);
        StaticBox("Wall", Vector3(0.0f, 1.0f, 6.0f), Vector3(2.0f, 2.0f, 0.2f));
    }
    // Keeps the order and any duplicates of the hits, so a match with ElementsAre also checks
    // sorting and that no collider is listed twice.
    std::vector<std::string> Names(const std::vector<RaycastHit>& hits) const {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits)
            names.push_back(hit.collider->name());
        return names;
    }
    std::vector<std::string> Names(const std::vector<Collider*>& colliders) const {
        std::vector<std::string> names;
        for (const Collider* collider : colliders)
            names.push_back(collider->name());
        return names;
    }
    const Vector3 eye{0.0f, 1.0f, 0.0f};
};

TEST_F(QueryTest, LayerMasksAndTheTriggerChoiceFilterRays) {
    BuildCorridor();
    struct Case {
        LayerMask mask;
        QueryTriggerInteraction triggers;
        const char* first;
        float distance;
    };
    // Sets every bit except the glass layer's own, so the ray goes through the pane as if it were
    // absent.
    const LayerMask allButGlass{~(1u << kGlassLayer)};
    // The second and third cases differ only in the trigger choice: the same ray stops at the
    // doorway at 3.75 or goes on to the wall at 5.9.
    for (const Case& c :
         {Case{LayerMask::All(), QueryTriggerInteraction::Collide, "Glass", 1.95f},
          Case{allButGlass, QueryTriggerInteraction::Collide, "Doorway", 3.75f},
          Case{allButGlass, QueryTriggerInteraction::Ignore, "Wall", 5.9f},
          Case{LayerMask{1u << kGlassLayer}, QueryTriggerInteraction::Ignore, "Glass", 1.95f}}) {
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(eye, Vectors::forward, hit, 100.0f, c.mask, c.triggers)) << c.first;
        EXPECT_EQ(hit.collider->name(), c.first);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.first;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f) << c.first;
    }
    EXPECT_FALSE(physics.Raycast(eye, Vectors::forward, 100.0f, LayerMask{1u << kWater}));
    EXPECT_FALSE(physics.Raycast(eye, Vectors::forward, 1.9f, LayerMask::All()));  // too short
    // Triggers follow the world's switch unless the query says otherwise.
    physics.queriesHitTriggers = false;
    // Two hits remain, the glass and the wall, because no trigger choice is passed and the switch
    // now leaves the doorway out.
    EXPECT_EQ(Physics::RaycastAll(world, eye, Vectors::forward, 100.0f, LayerMask::All()).size(), 2u);
}

TEST_F(QueryTest, RaycastAllGivesEveryColliderOnceNearestFirst) {
    BuildCorridor();
    Rigidbody& body = DynamicBox("Crate", Vector3(0.0f, 1.0f, 8.0f), Vector3(0.5f));
    // Without gravity the crate stays at the height of the ray however the test is later extended
    // with steps.
    body.SetUseGravity(false);
    const std::vector<RaycastHit> hits =
        physics.RaycastAll(eye, Vectors::forward, 100.0f, LayerMask::All(), QueryTriggerInteraction::Collide);
    EXPECT_THAT(Names(hits), ElementsAre("Glass", "Doorway", "Wall", "Crate"));
    EXPECT_EQ(hits.back().rigidbody, &body);
    EXPECT_EQ(hits.back().transform, &body.transform());
}

TEST_F(QueryTest, SphereCastsFindWhatARayWouldSlipPast) {
    StaticBox("Post", Vector3(0.3f, 1.0f, 3.0f), Vector3(0.2f, 2.0f, 0.2f));
    // The post covers x from 0.2 to 0.4, so a ray along x = 0 misses it by 0.2, while a ball of
    // radius 0.25 reaches it.
    EXPECT_FALSE(physics.Raycast(eye, Vectors::forward, 10.0f));
    RaycastHit hit;
    ASSERT_TRUE(physics.SphereCast(eye, 0.25f, Vectors::forward, hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Post");
    // The ball touches the post's near corner column at x = 0.2 when its centre is sqrt(0.25^2 - 0.2^2)
    // short of the face at z = 2.9.
    EXPECT_NEAR(hit.distance, 2.9f - 0.15f, 0.01f);
    // The contact point lies on the post's face, whereas the distance is how far the ball's centre
    // travelled, 2.75. The two differ by the 0.15 worked out above.
    EXPECT_NEAR(hit.point.z, 2.9f, 0.01f);
}

TEST_F(QueryTest, OverlapsListCollidersInOrderWithTriggersByChoice) {
    BuildCorridor();
    // The ball covers z from 1.9 to 4.1, which reaches the back of the glass at 2.05 and the front
    // of the doorway at 3.75 but not the wall at 5.9.
    EXPECT_THAT(Names(physics.OverlapSphere(Vector3(0.0f, 1.0f, 3.0f), 1.1f, LayerMask::All(),
                                            QueryTriggerInteraction::Collide)),
                ElementsAre("Glass", "Doorway"));
    EXPECT_THAT(Names(physics.OverlapSphere(Vector3(0.0f, 1.0f, 3.0f), 1.1f, LayerMask::All(),
                                            QueryTriggerInteraction::Ignore)),
                ElementsAre("Glass"));
    // The box is given by half its size, so it covers z from 3.95 to 6.05 and touches both the
    // doorway and the wall.
    EXPECT_THAT(Names(physics.OverlapBox(Vector3(0.0f, 1.0f, 5.0f), Vector3(0.5f, 0.5f, 1.05f),
                                         Math::Identity(), LayerMask{~(1u << kGlassLayer)})),
                ElementsAre("Doorway", "Wall"));
    EXPECT_FALSE(physics.CheckSphere(Vector3(0.0f, 1.0f, 3.0f), 0.5f));
    // A long box turned from across the corridor to along it reaches the glass.
    const Vector3 middle(0.0f, 1.0f, 2.6f);
    // Half sizes again: lying across, the box covers z from 2.5 to 2.7 and touches nothing. Turned
    // by 90 degrees it covers 1.8 to 3.4, which includes the glass but stops short of the doorway
    // at 3.75.
    const Vector3 across(0.8f, 0.1f, 0.1f);
    EXPECT_THAT(physics.OverlapBox(middle, across), IsEmpty());
    EXPECT_THAT(Names(physics.OverlapBox(middle, across, Math::Euler(0.0f, 90.0f, 0.0f))),
                ElementsAre("Glass"));
}

TEST_F(QueryTest, IgnoredLayerPairsPassThroughEachOther) {
    Floor();
    Rigidbody& ghost = DynamicBox("Ghost", Vector3(0.0f, 1.0f, 0.0f), Vector3(0.5f));
    ghost.gameObject().SetLayer(kWater);
    Rigidbody& crate = DynamicBox("Crate", Vector3(3.0f, 1.0f, 0.0f), Vector3(0.5f));
    physics.IgnoreLayerCollision(kWater, 0);
    // Asked with the layers swapped, since ignoring a pair has to hold in both directions.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(0, kWater));
    Step(40);
    EXPECT_LT(ghost.transform().position().y, -1.0f);
    // The crate on layer 0 is the control: it shows that the floor still holds what is not on the
    // ignored layer.
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.01f);
    // The crate moved onto the ignored layer falls through too, from where it rests.
    crate.gameObject().SetLayer(kWater);
    Step(40);
    EXPECT_LT(crate.transform().position().y, -1.0f);
    // And back: the pair collides again.
    physics.IgnoreLayerCollision(kWater, 0, false);
    Rigidbody& late = DynamicBox("Late", Vector3(6.0f, 1.0f, 0.0f), Vector3(0.5f));
    late.gameObject().SetLayer(kWater);
    Step(60);
    EXPECT_NEAR(late.transform().position().y, 0.25f, 0.01f);
}

TEST_F(QueryTest, TheMatrixLoadsFromSettingsAndNamesUnknownLayers) {
    // The name has to exist before the settings are loaded, because the pairs are written as
    // names.
    Layers::SetName(9, "Nun");
    ErrorLog errors;
    const nlohmann::json settings =
        nlohmann::json::parse(R"({"ignore": [["Nun", "Water"], ["Nun", "Ghosts"], ["Nun"]]})");
    // One good pair, one with an unknown name and one that is too short. The load reports failure,
    // yet the good pair still takes effect.
    EXPECT_FALSE(physics.LoadSettings(settings, "content/physics.json"));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, kWater));
    // An unknown name must not fall back to layer 0, which would silently switch off collisions
    // with that layer.
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(9, 0));
    ASSERT_THAT(errors.lines, SizeIs(2));
    EXPECT_THAT(errors.lines[0], HasSubstr("content/physics.json"));
    EXPECT_THAT(errors.lines[0], HasSubstr("'Ghosts'"));
    // Entries are numbered from zero, so the third pair is ignore[2].
    EXPECT_THAT(errors.lines[1], HasSubstr("ignore[2]"));
    Layers::ResetToDefaults();
}

TEST_F(QueryTest, BadQueriesFindNothing) {
    BuildCorridor();
    ErrorLog errors;  // one line per run for each kind of bad query
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(physics.Raycast(Vector3(nan), Vectors::forward));
    EXPECT_FALSE(physics.Raycast(eye, Vector3(0.0f)));
    EXPECT_FALSE(physics.Raycast(eye, Vectors::forward, -1.0f));
    RaycastHit hit;
    EXPECT_FALSE(physics.SphereCast(eye, 0.0f, Vectors::forward, hit));
    EXPECT_THAT(physics.OverlapSphere(eye, -1.0f), IsEmpty());
    // An endless ray is cut at the world's query distance, yet finds the wall.
    EXPECT_TRUE(physics.Raycast(eye, Vectors::forward, PhysicsWorld::kInfinity, LayerMask::All(),
                                QueryTriggerInteraction::Ignore));
}

}  // namespace
}  // namespace compline::testing
