/*
 * Feeds physics components values they cannot use, such as zero sizes, negative radii, NaN and
 * infinity, and checks that each is refused, logged once and without effect on the rest of the
 * world. The first test runs a table of cases in one shared world, giving each its own box named
 * after the case, so that the log line can be matched to it. The second covers moving a character
 * controller directly.
 */
#include <gmock/gmock.h>

#include <functional>
#include <limits>

#include "tests/platform/physics/PhysicsFixture.h"

namespace compline::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class BadInputTest : public PhysicsFixture {};

// Each bad input is refused with one error line naming the object, however often it comes, and
// the world steps on with everything valid untouched.
TEST_F(BadInputTest, IsRefusedWithOneLineNamingTheObject) {
    // feed does the damage and runs several times; check runs once afterwards and looks at what
    // the object kept.
    struct Case {
        const char* object;
        std::function<void(GameObject&)> feed;
        std::function<void(GameObject&)> check;
    };
    // Every subject is made as a dynamic box, so both components are there to be dereferenced.
    const auto box = [](GameObject& o) -> BoxCollider& { return *o.GetComponent<BoxCollider>(); };
    const auto body = [](GameObject& o) -> Rigidbody& { return *o.GetComponent<Rigidbody>(); };
    const Case cases[] = {
        {"Flat box", [&](GameObject& o) { box(o).SetSize(Vector3(1.0f, 0.0f, 1.0f)); },
         [&](GameObject& o) { EXPECT_EQ(box(o).size(), Vector3(0.4f)); }},
        {"Inside-out ball", [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(-1.0f); },
         [](GameObject& o) { EXPECT_EQ(o.GetComponent<SphereCollider>()->radius(), 0.5f); }},
        {"Short capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>().SetHeight(0.0f); },
         [](GameObject& o) { EXPECT_EQ(o.GetComponent<CapsuleCollider>()->height(), 2.0f); }},
        {"Massless", [&](GameObject& o) { body(o).SetMass(0.0f); },
         [&](GameObject& o) { EXPECT_EQ(body(o).mass(), 1.0f); }},
        {"Heavy nothing", [&](GameObject& o) { body(o).SetMass(kNaN); },
         [&](GameObject& o) { EXPECT_EQ(body(o).mass(), 1.0f); }},
        {"Lost", [](GameObject& o) { o.transform().SetPosition(Vector3(kNaN, 0.0f, 0.0f)); },
         [](GameObject& o) { EXPECT_TRUE(std::isfinite(o.transform().position().x)); }},
        {"Runaway", [&](GameObject& o) { body(o).SetVelocity(Vector3(0.0f, kInf, 0.0f)); },
         [&](GameObject& o) { EXPECT_TRUE(std::isfinite(body(o).velocity().y)); }},
        {"Kicked", [&](GameObject& o) { body(o).AddForce(Vector3(kNaN), ForceMode::Impulse); },
         [&](GameObject& o) { EXPECT_TRUE(std::isfinite(body(o).velocity().x)); }},
        {"Twisted", [&](GameObject& o) { body(o).AddTorque(Vector3(0.0f, kInf, 0.0f)); },
         [&](GameObject& o) { EXPECT_TRUE(std::isfinite(body(o).angularVelocity().y)); }},
        {"Blasted", [&](GameObject& o) { body(o).AddExplosionForce(kNaN, Vector3(0.0f), 5.0f); },
         [&](GameObject& o) { EXPECT_TRUE(std::isfinite(body(o).velocity().x)); }},
        {"Crushed", [](GameObject& o) { o.transform().SetLocalScale(Vector3(1.0f, 0.0f, 1.0f)); },
         [&](GameObject& o) { EXPECT_FALSE(box(o).isInWorld()); }},
        {"Broken mesh",
         [](GameObject& o) {
             o.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
         },
         [](GameObject& o) { EXPECT_EQ(o.GetComponent<MeshCollider>()->triangleCount(), 0u); }},
    };
    Floor();
    // Stands 5 m to the side of the row of subjects and is never fed anything.
    Rigidbody& bystander = DynamicBox("Bystander", Vector3(0.0f, 1.0f, -5.0f), Vector3(0.5f));
    float x = -18.0f;
    for (const Case& c : cases) {
        // Subjects stand 2.5 apart, from x = -15.5 for the first to x = 12 for the twelfth. At 0.4
        // across they do not start out touching each other.
        Rigidbody& subject = DynamicBox(c.object, Vector3(x += 2.5f, 1.0f, 0.0f), Vector3(0.4f));
        // A step with valid values first, so that the bad input meets a body already being
        // simulated.
        Step();
        ErrorLog errors;
        // Fed three times with a step after each, and still only one line is allowed. Some cases
        // call AddComponent on every pass, so the limit has to hold for them too.
        for (int i = 0; i < 3; ++i) {
            c.feed(subject.gameObject());
            Step();
        }
        // Asserted, because the next line reads the first entry.
        ASSERT_THAT(errors.lines, SizeIs(1)) << c.object;
        EXPECT_THAT(errors.lines[0], HasSubstr(std::string("'") + c.object + "'"));
        c.check(subject.gameObject());
    }
    Step(40);
    // Dropped from y = 1, the 0.5 box has come to rest with its centre half its height above the
    // floor. Had bad values spread through the world, it would not have settled there.
    EXPECT_NEAR(bystander.transform().position().y, 0.25f, 0.01f);
}

TEST_F(BadInputTest, AMoveThatIsNotFiniteIsNotMade) {
    Floor();
    GameObject& player = Make("Player");
    CharacterController& capsule = player.AddComponent<CharacterController>();
    capsule.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    ErrorLog errors;
    // A refused move reports no contact, as if nothing had been hit.
    EXPECT_EQ(capsule.Move(Vector3(kNaN, 0.0f, 0.0f)), CollisionFlags::None);
    EXPECT_EQ(player.transform().position(), Vector3(0.0f));
    capsule.SetRadius(0.0f);
    // Two lines for one object: the limit of one applies to each kind of bad input, so a bad
    // motion does not silence a bad radius.
    ASSERT_THAT(errors.lines, SizeIs(2));
    EXPECT_THAT(errors.lines[0], HasSubstr("'Player' motion"));
    EXPECT_THAT(errors.lines[1], HasSubstr("'Player' radius"));
}

}  // namespace
}  // namespace compline::testing
