/*
 * Drives capsule character controllers through a fixed-step physics world and checks where they
 * end up, whether they are grounded and what they report. A move takes a displacement, so the
 * walking helper keeps the fall speed itself, moves the capsule and then steps the world. Contacts
 * met during a move reach a listening behaviour as hits, which the tests collect. Expected
 * positions are worked out from the sizes of the boxes, often with a skin's width of tolerance.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsFixture.h"

namespace compline::testing {
namespace {

using ::testing::ElementsAre;

// Pushes the bodies its capsule walks into, the way game code does, and keeps every hit.
class Pusher final : public Behaviour {
public:
    // A normal with |y| below 0.5 belongs to a surface steeper than 60 degrees, so floors are
    // recorded but not pushed. Only the horizontal part of the unit direction counts: walking at 2
    // m/s while pressed down at 1 gives 0.894, so a crate gets about 1.79 m/s.
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(hit);
        if (hit.rigidbody != nullptr && std::abs(hit.normal.y) < 0.5f) {
            hit.rigidbody->SetVelocity(Vector3(hit.moveDirection.x, 0.0f, hit.moveDirection.z) * 2.0f);
        }
    }
    std::vector<ControllerColliderHit> hits;
};

class CharacterControllerTest : public PhysicsFixture {
protected:
    // The gap a capsule may keep to what it touches. Capsule() sets no skin, so this has to agree
    // with the controller's own default.
    static constexpr float kSkin = 0.08f;

    // With the centre at 1 and a height of 2, the bottom is at 1 - 2/2 = 0: the object's position
    // marks the feet, and the head is 2 above it.
    CharacterController& Capsule(const Vector3& feet) {
        GameObject& player = Make("Player", feet);
        CharacterController& capsule = player.AddComponent<CharacterController>();
        capsule.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
        capsule.SetHeight(2.0f);
        capsule.SetRadius(0.4f);
        return capsule;
    }
    // A slab rising along +Z at `degrees`, its top surface leaving the floor at z0.
    void Ramp(const std::string& name, const float x, const float z0, const float degrees) {
        const float angle = degrees * Math::kDegToRad;
        const float half = 3.0f;
        const float thickness = 0.1f;
        // Goes from the foot to the middle of the top surface, then back along the slab's normal
        // by half its thickness. At 30 degrees that gives y = 1.5 - 0.087 = 1.413 and z = z0 +
        // 2.598 + 0.05.
        const Vector3 centre(x, half * std::sin(angle) - thickness * std::cos(angle),
                             z0 + half * std::cos(angle) + thickness * std::sin(angle));
        // half and thickness are half extents, hence the doubling to 0.2 thick and 6 long. A
        // negative turn about X lifts the +Z end.
        StaticBox(name, centre, Vector3(2.0f, 2.0f * thickness, 2.0f * half), Vector3(-degrees, 0.0f, 0.0f));
    }
    // Walks for a while the way the game does: falling when in the air, pressed to the ground on it.
    void Walk(CharacterController& capsule, const Vector3& direction, const float speed,
              const float seconds) {
        // Rounded, since a quotient such as 0.1 / 0.02 may come out just below 5 and truncation
        // would then lose a step.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) {
            // On the ground the speed is reset to a small downward push, which keeps the next move
            // touching the floor; in the air gravity adds up from step to step.
            fall = capsule.isGrounded() ? -1.0f : fall - 9.81f * kStep;
            // Some callers pass a zero direction with zero speed, so Normalized has to give a
            // finite vector for it: a NaN would survive the multiplication.
            capsule.Move((Math::Normalized(direction) * speed + Vector3(0.0f, fall, 0.0f)) * kStep);
            Step();
        }
    }
    float Feet(const CharacterController& capsule) const { return capsule.transform().position().y; }

    // Lasts between calls to Walk, so a fall can be walked one step at a time. There is one value
    // per test, so Walk suits one capsule at a time.
    float fall = 0.0f;
};

TEST_F(CharacterControllerTest, ClimbsTheStepAndTheGentleRampAndStopsAtTheSteepOne) {
    Floor();
    StaticBox("Step", Vector3(-4.0f, 0.15f, 3.0f), Vector3(2.0f, 0.3f, 3.0f));
    Ramp("Ramp 30", 0.0f, 1.5f, 30.0f);
    Ramp("Ramp 60", 4.0f, 1.5f, 60.0f);
    CharacterController& onStep = Capsule(Vector3(-4.0f, 0.0f, 0.0f));
    CharacterController& onGentle = Capsule(Vector3(0.0f, 0.0f, 0.0f));
    CharacterController& onSteep = Capsule(Vector3(4.0f, 0.0f, 0.0f));
    // 100 moves of 0.04 m make 4 m, enough to get past z = 3.5 and still short of the step's far
    // edge at 3 + 1.5 = 4.5.
    for (int i = 0; i < 100; ++i) {
        for (CharacterController* capsule : {&onStep, &onGentle, &onSteep}) {
            // Moves directly instead of through Walk, whose single fall speed can't serve three
            // capsules at once.
            capsule->Move(Vector3(0.0f, capsule->isGrounded() ? -0.02f : -0.1f, 2.0f * kStep));
        }
        Step();
    }
    // Two metres on: on top of the step, and high up the gentle ramp.
    EXPECT_GT(onStep.transform().position().z, 3.5f);
    EXPECT_NEAR(Feet(onStep), 0.3f, kSkin + 0.01f);
    EXPECT_TRUE(onStep.isGrounded());
    const float up30 = (onGentle.transform().position().z - 1.5f) * std::tan(30.0f * Math::kDegToRad);
    EXPECT_GT(onGentle.transform().position().z, 3.0f);
    // The round bottom touches the slope beside its axis, so the feet hang about 0.4 * (1 / cos 30
    // - 1) = 0.06 above the surface, which the tolerance allows for.
    EXPECT_NEAR(Feet(onGentle), up30, 0.15f);
    EXPECT_TRUE(onGentle.isGrounded());
    // The steep one stopped it at its foot.
    EXPECT_LT(onSteep.transform().position().z, 1.5f);
    EXPECT_LT(Feet(onSteep), 0.15f);
    EXPECT_TRUE(onSteep.isGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksInto) {
    Floor();
    StaticBox("Wall", Vector3(2.0f, 1.5f, 5.0f), Vector3(0.2f, 3.0f, 12.0f));
    CharacterController& capsule = Capsule(Vector3(0.0f));
    Walk(capsule, Vector3(1.0f, 0.0f, 1.0f), 2.0f, 2.0f);
    // Pressed to the wall, within its skin, still going along it.
    EXPECT_LT(capsule.transform().position().x, 2.0f - 0.1f - 0.4f);
    // The wall's near face is at 2 - 0.1 = 1.9, so the axis has to lie between 1.42 and 1.5: the
    // radius off the face, plus at most the skin.
    EXPECT_GT(capsule.transform().position().x, 2.0f - 0.1f - 0.4f - kSkin);
    EXPECT_GT(capsule.transform().position().z, 2.0f);
    EXPECT_TRUE(HasFlag(capsule.collisionFlags(), CollisionFlags::Sides));
    EXPECT_NEAR(capsule.velocity().z, 2.0f * std::sqrt(0.5f), 0.1f);
    // velocity() tells the motion achieved, not the one asked for: the blocked x part is gone
    // while z keeps its 1.41 m/s.
    EXPECT_NEAR(capsule.velocity().x, 0.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, KnowsWhenItIsGrounded) {
    StaticBox("Ledge", Vector3(0.0f, 1.5f, 0.0f), Vector3(4.0f, 1.0f, 4.0f));
    Floor();
    StaticBox("Ceiling", Vector3(7.0f, 3.5f, 0.0f), Vector3(6.0f, 1.0f, 4.0f));
    CharacterController& capsule = Capsule(Vector3(0.0f, 2.0f, 0.0f));
    Walk(capsule, Vector3(0.0f), 0.0f, 0.1f);
    EXPECT_TRUE(capsule.isGrounded());
    // Off the ledge: in the air a while, then on the floor a metre below.
    bool wasInTheAir = false;
    for (int i = 0; i < 100; ++i) {
        // One step per call, so each moment of the fall can be looked at. All 100 cover 6 m, which
        // ends under the ceiling.
        Walk(capsule, Vectors::right, 3.0f, kStep);
        wasInTheAir |= !capsule.isGrounded() && Feet(capsule) > 0.2f && Feet(capsule) < 1.8f;
    }
    EXPECT_TRUE(wasInTheAir);
    EXPECT_TRUE(capsule.isGrounded());
    EXPECT_GE(Feet(capsule), 0.0f);
    EXPECT_LE(Feet(capsule), kSkin + 1e-4f);
    // A jump under the ceiling: off the ground and bumping its head.
    const CollisionFlags up = capsule.Move(Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_FALSE(capsule.isGrounded());
    EXPECT_TRUE(HasFlag(up, CollisionFlags::Above));
    EXPECT_LE(Feet(capsule) + 2.0f, 3.0f);
    EXPECT_GE(Feet(capsule) + 2.0f, 3.0f - kSkin - 1e-4f);
}

TEST_F(CharacterControllerTest, ReportsTheBoxItPushes) {
    Floor();
    Rigidbody& crate = DynamicBox("Crate", Vector3(0.0f, 0.3f, 2.0f), Vector3(0.6f));
    CharacterController& capsule = Capsule(Vector3(0.0f));
    Pusher& pusher = capsule.gameObject().AddComponent<Pusher>();
    Step(20);
    Walk(capsule, Vectors::forward, 2.0f, 1.5f);
    // The first hit is the one to check: from then on the crate is being pushed, and its face is
    // no longer at 1.7.
    const auto hit = std::find_if(pusher.hits.begin(), pusher.hits.end(),
                                  [&](const ControllerColliderHit& h) { return h.rigidbody == &crate; });
    ASSERT_NE(hit, pusher.hits.end());
    EXPECT_EQ(hit->controller, &capsule);
    EXPECT_EQ(hit->collider, crate.GetComponent<BoxCollider>());
    EXPECT_EQ(hit->gameObject, &crate.gameObject());
    EXPECT_NEAR(hit->normal.z, -1.0f, 0.05f);
    EXPECT_NEAR(hit->point.z, 1.7f, 0.05f);
    EXPECT_NEAR(Math::Distance(hit->moveDirection, Math::Normalized(Vector3(0.0f, -1.0f, 2.0f))), 0.0f,
                1e-4f);
    EXPECT_GE(hit->moveLength, 0.0f);
    EXPECT_LE(hit->moveLength, 2.0f * kStep + 1e-4f);
    // The floor is among the hits too, and the crate went ahead of the capsule.
    EXPECT_TRUE(std::any_of(pusher.hits.begin(), pusher.hits.end(),
                            [](const ControllerColliderHit& h) { return h.gameObject->name() == "Floor"; }));
    EXPECT_GT(crate.transform().position().z, 2.5f);
    // When they touch, the two centres are 0.3 + 0.4 = 0.7 apart; 0.6 leaves some room for error.
    EXPECT_LT(capsule.transform().position().z, crate.transform().position().z - 0.6f);
}

TEST_F(CharacterControllerTest, ChangesOfSizeKeepTheFeetOnTheFloor) {
    StaticBox("Thin floor", Vector3(0.0f, -0.05f, 0.0f), Vector3(10.0f, 0.1f, 10.0f));
    CharacterController& capsule = Capsule(Vector3(0.0f));
    // Works from the current centre and height, because after a resize the object's position no
    // longer marks the feet.
    const auto bottom = [&] {
        return capsule.transform().TransformPoint(capsule.center()).y - capsule.height() / 2.0f;
    };
    const auto onTheFloor = [&] { return bottom() > -1e-4f && bottom() < kSkin + 1e-4f; };
    Walk(capsule, Vector3(0.0f), 0.0f, 0.2f);
    EXPECT_TRUE(onTheFloor());
    // Crouch about the same centre: the feet rise, then it falls back down.
    capsule.SetHeight(1.0f);
    EXPECT_NEAR(bottom(), 0.5f, kSkin + 1e-4f);
    Walk(capsule, Vector3(0.0f), 0.0f, 1.0f);
    EXPECT_TRUE(onTheFloor()) << bottom();
    // Stand up again, and grow taller and wider still about the same centre: lifted, never sunk.
    for (const float height : {2.0f, 3.0f}) {
        // Each metre of growth about the centre would put the bottom 0.5 m into the floor, so the
        // size change itself has to lift the capsule: no move is made before the check.
        capsule.SetHeight(height);
        EXPECT_TRUE(onTheFloor()) << height << " " << bottom();
    }
    capsule.SetRadius(0.6f);
    capsule.SetCenter(Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_TRUE(onTheFloor()) << bottom();
    Walk(capsule, Vector3(1.0f, 0.0f, 0.0f), 1.0f, 0.5f);
    EXPECT_TRUE(onTheFloor()) << bottom();
    EXPECT_TRUE(capsule.isGrounded());
}

// A capsule standing still makes the same move on every step; whatever changes around it must still
// move it as a fresh move would. Each case stands on a ground of its own, far from the others.
TEST_F(CharacterControllerTest, StandingStillItStillFeelsWhatChangesAroundIt) {
    struct Case {
        const char* change;
        std::function<void(GameObject& ground, CharacterController& capsule)> make;
        std::function<bool(const CharacterController& capsule, float x)> reacted;  // x: where it stood
    };
    const auto feet = [this](const CharacterController& capsule) { return Feet(capsule); };
    const std::vector<Case> cases = {
        {"the ground sinks",
         [](GameObject& ground, CharacterController&) {
             ground.transform().SetPosition(ground.transform().position() - Vector3(0.0f, 0.5f, 0.0f));
         },
         [&](const CharacterController& capsule, float) {
             return feet(capsule) < -0.4f && capsule.isGrounded();
         }},
        {"the ground rises",
         [](GameObject& ground, CharacterController&) {
             ground.transform().SetPosition(ground.transform().position() + Vector3(0.0f, 0.3f, 0.0f));
         },
         [&](const CharacterController& capsule, float) { return feet(capsule) > 0.25f; }},
        {"the ground goes",
         [](GameObject& ground, CharacterController&) {
             ground.GetComponent<BoxCollider>()->SetEnabled(false);
         },
         [&](const CharacterController& capsule, float) {
             // The moves go down at a steady 1 m/s, so a second without ground drops the capsule
             // by about 1 m.
             return feet(capsule) < -0.5f && !capsule.isGrounded();
         }},
        {"its layer stops meeting the ground's",
         [this](GameObject& ground, CharacterController& capsule) {
             ground.SetLayer(8);
             physics.IgnoreLayerCollision(8, capsule.gameObject().layer());
         },
         [&](const CharacterController& capsule, float) { return feet(capsule) < -0.5f; }},
        {"a box is pushed into it",
         [this](GameObject&, CharacterController& capsule) {
             const Vector3 at = capsule.transform().position();
             // The box reaches from 0.1 to 1.1 beside the capsule's axis, inside its 0.4 radius.
             // Pushed clear, the axis ends near 0.1 - 0.4 = -0.3, past the -0.25 asked for.
             StaticBox("Box", at + Vector3(0.6f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 1.0f));
         },
         [](const CharacterController& capsule, const float x) {
             return capsule.transform().position().x < x - 0.25f;
         }},
        {"it is put elsewhere",
         [](GameObject&, CharacterController& capsule) {
             // Still above its own ground, which reaches to z = 2. The moves that follow are
             // straight down, so z has to stay at exactly 1.
             capsule.transform().SetPosition(capsule.transform().position() + Vector3(0.0f, 1.0f, 1.0f));
         },
         [&](const CharacterController& capsule, float) {
             return capsule.isGrounded() && feet(capsule) < kSkin + 1e-4f &&
                    capsule.transform().position().z == 1.0f;
         }},
    };
    std::vector<GameObject*> grounds;
    std::vector<CharacterController*> capsules;
    std::vector<Pusher*> hits;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const float x = 20.0f * static_cast<float>(i);
        grounds.push_back(
            &StaticBox("Ground " + std::to_string(i), Vector3(x, -0.5f, 0.0f), Vector3(4.0f, 1.0f, 4.0f)));
        capsules.push_back(&Capsule(Vector3(x, 0.0f, 0.0f)));
        hits.push_back(&capsules.back()->gameObject().AddComponent<Pusher>());
    }
    // Moves all the capsules, not just the one being checked, so the cases still to come keep
    // standing in their places.
    const auto stand = [&](const float seconds) {
        for (int step = 0; step < static_cast<int>(std::lround(seconds / kStep)); ++step) {
            for (CharacterController* capsule : capsules)
                capsule->Move(Vector3(0.0f, -1.0f, 0.0f) * kStep);
            Step();
        }
    };
    stand(0.5f);
    // one change at a time, so that what one case adds or takes away does not stir the others
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].change);
        ASSERT_TRUE(capsules[i]->isGrounded());
        const std::size_t before = hits[i]->hits.size();
        const Vector3 standing = capsules[i]->transform().position();
        stand(0.2f);
        // the same place, the same ground touched on every move
        EXPECT_EQ(capsules[i]->transform().position(), standing);
        // 0.2 s is ten moves, and each has to report the ground once, even though nothing changed
        // since the move before.
        ASSERT_EQ(hits[i]->hits.size(), before + 10);
        EXPECT_EQ(hits[i]->hits.back().collider, grounds[i]->GetComponent<BoxCollider>());
        cases[i].make(*grounds[i], *capsules[i]);
        stand(1.0f);
        EXPECT_TRUE(cases[i].reacted(*capsules[i], 20.0f * static_cast<float>(i)))
            << capsules[i]->transform().position().x << " " << Feet(*capsules[i]);
    }
}

// A capsule's move brings only solid things up to date; a trigger moved since is where it now is for
// the next query that sees triggers.
TEST_F(CharacterControllerTest, TriggersMovedBeforeAMoveAreWhereTheyAreForTriggerQueries) {
    Floor();
    GameObject& zone = StaticBox("Zone", Vector3(5.0f, 1.0f, 0.0f), Vector3(1.0f));
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    zone.AddComponent<Rigidbody>().SetKinematic(true);
    CharacterController& capsule = Capsule(Vector3(0.0f));
    Walk(capsule, Vector3(0.0f), 0.0f, 0.1f);
    zone.transform().SetPosition(Vector3(10.0f, 1.0f, 0.0f));
    capsule.Move(Vector3(0.0f, -0.02f, 0.0f));
    const auto hitAbove = [&](const float x, const QueryTriggerInteraction triggers) {
        RaycastHit hit;
        return physics.Raycast(Vector3(x, 5.0f, 0.0f), Vectors::down, hit, 10.0f, LayerMask::All(), triggers)
                   ? hit.collider->name()
                   : std::string("nothing");
    };
    // Asked before any query that sees triggers: the zone is passed over here and must still be
    // found in its new place next.
    EXPECT_EQ(hitAbove(10.0f, QueryTriggerInteraction::Ignore), "Floor");
    EXPECT_EQ(hitAbove(10.0f, QueryTriggerInteraction::Collide), "Zone");
    EXPECT_EQ(hitAbove(5.0f, QueryTriggerInteraction::Collide), "Floor");
}

TEST_F(CharacterControllerTest, DisabledItNeitherMovesNorBlocks) {
    Floor();
    CharacterController& capsule = Capsule(Vector3(0.0f));
    Walk(capsule, Vector3(0.0f), 0.0f, 0.1f);
    // The ray ends at 5 - 3.5 = 1.5, below the head at 2 but well above the floor, so a hit can
    // only be the capsule.
    EXPECT_TRUE(physics.Raycast(Vector3(0.0f, 5.0f, 0.0f), Vectors::down, 3.5f));
    capsule.SetEnabled(false);
    EXPECT_FALSE(physics.Raycast(Vector3(0.0f, 5.0f, 0.0f), Vectors::down, 3.5f));
    const Vector3 before = capsule.transform().position();
    EXPECT_EQ(capsule.Move(Vector3(1.0f, 0.0f, 0.0f)), CollisionFlags::None);
    EXPECT_EQ(capsule.transform().position(), before);
    Rigidbody& ball = Ball("Ball", Vector3(0.0f, 3.0f, 0.0f), 0.2f);
    Step(60);
    EXPECT_NEAR(ball.transform().position().y, 0.2f, 0.02f);  // it fell through the capsule's place
    capsule.SetEnabled(true);
    EXPECT_TRUE(physics.Raycast(Vector3(0.0f, 5.0f, 0.0f), Vectors::down, 3.5f));
}

TEST_F(CharacterControllerTest, TriggersAndBodiesMeetTheCapsule) {
    Floor();
    // The zone spans z = 2.5 to 3.5, and 3.5 s at 2 m/s covers 7 m, so the capsule walks in and
    // out again.
    GameObject& zone = StaticBox("Zone", Vector3(0.0f, 1.2f, 3.0f), Vector3(4.0f, 2.0f, 1.0f));
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    ContactLog& zoneLog = Listen(zone);
    CharacterController& capsule = Capsule(Vector3(0.0f));
    ContactLog& playerLog = Listen(capsule.gameObject());
    Walk(capsule, Vectors::forward, 2.0f, 3.5f);
    EXPECT_THAT(zoneLog.Kinds(), ElementsAre("trigger enter", "trigger exit"));
    EXPECT_THAT(playerLog.Kinds(), ElementsAre("trigger enter", "trigger exit"));
    EXPECT_EQ(zoneLog.events.front().other, "Player");
    // A box dropped on its head lands on it.
    Rigidbody& crate =
        DynamicBox("Crate", capsule.transform().position() + Vector3(0.0f, 3.0f, 0.0f), Vector3(0.3f));
    Step(60);
    EXPECT_NEAR(crate.transform().position().y, Feet(capsule) + 2.0f + 0.15f, 0.05f);
    // The capsule's object hears of the landing although it was given no Rigidbody of its own.
    EXPECT_EQ(playerLog.Count("enter", "Crate"), 1);
}

}  // namespace
}  // namespace compline::testing
