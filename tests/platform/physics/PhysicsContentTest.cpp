// What the physics reads from content files: collider and body fields of a scene, and physics.json.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/physics/PhysicsComponents.h"
#include "tests/platform/content/ContentTestSupport.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace compline::testing {
namespace {

using ::testing::HasSubstr;

// Builds a scene with one object, 'thing', that carries one component. Both arguments are pasted
// into the text as they are, so `fields` must already be a JSON object.
std::string OneComponent(const std::string& type, const std::string& fields) {
    return R"({"objects": [{"id": "thing", "components": [{"type": ")" + type + R"(", "fields": )" + fields +
           "}]}]}";
}

// A size of 1e30 once reached Bullet's broadphase and corrupted it; zero and negative sizes loaded
// without a word. Each is a load error naming the file, the object and the field.
TEST(PhysicsContentTest, CollidersAndBodiesOutOfRangeAreRefusedByName) {
    struct Case {
        std::string type;
        std::string fields;
        // Matched as a part of the message, so some rows pin the range as well and others only the
        // field and the number.
        std::string fragment;
    };
    const Case cases[] = {
        {"BoxCollider", R"({"size": [1e30, 1, 1]})", "field 'size': number 1e+30 is out of range"},
        {"BoxCollider", R"({"size": [2000, 1, 1]})",
         "field 'size': number 2000 is out of range (above 0 up to 1000)"},
        {"BoxCollider", R"({"size": [1, 0, 1]})", "field 'size': number 0 is out of range (above 0"},
        {"BoxCollider", R"({"size": [1, 1, -2]})", "field 'size': number -2 is out of range"},
        {"BoxCollider", R"({"center": [0, 600, 0]})",
         "field 'center': number 600 is out of range (-500 to 500)"},
        {"SphereCollider", R"({"radius": 0})", "field 'radius': number 0 is out of range"},
        {"CapsuleCollider", R"({"height": -1})", "field 'height': number -1 is out of range"},
        {"Rigidbody", R"({"mass": 0})", "field 'mass': number 0 is out of range"},
        {"Rigidbody", R"({"drag": -1})", "field 'drag': number -1 is out of range"},
        {"CharacterController", R"({"radius": 1e7})", "field 'radius': number 10000000 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.fields);
        // Folder, registry and world are new for each row. Locals go in reverse order, so the
        // folder and the registry are still there while the world and its loader are destroyed.
        testing_content::TemporaryContent content;
        content.Write("scenes/bad.json", OneComponent(c.type, c.fields));
        ComponentRegistry registry;
        RegisterPhysicsComponents(registry);
        World world;
        ContentLoader& loader = world.AddSystem<ContentLoader>(content.dir(), registry);
        world.SetSceneLoader(loader.AsSceneLoader());
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow(SceneEntry{-1, "bad", "scenes/bad.json"}, error));
        // The message must lead to the place as well as the reason: file, object and component
        // here, field and number in the fragment. The path is expected from content/ on, though
        // Write took it relative to that folder.
        EXPECT_THAT(error, HasSubstr("content/scenes/bad.json: object 'thing', component '" + c.type + "'"));
        EXPECT_THAT(error, HasSubstr(c.fragment));
    }
}

// Five bad files must each fail with a message that starts from the same path, then a good one
// must load and take effect.
TEST(PhysicsContentTest, ThePhysicsFileIsRequiredAndReadLikeEveryContentFile) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        const char* fragment;
    };
    const Case cases[] = {
        {"missing", nullptr, "content/physics.json: no such file"},
        {"malformed", R"({"ignore": [)", "content/physics.json: malformed JSON"},
        {"not an object", "[]", "content/physics.json: expected an object"},
        {"unknown key", R"({"ignroe": []})", "content/physics.json: unknown key 'ignroe'"},
        {"unknown layer", R"({"ignore": [["Default", "Ghosts"]]})", "content/physics.json: the layer pairs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_content::TemporaryContent content;
        // The null row writes nothing, so loading meets a content folder without the file.
        if (c.text != nullptr) content.Write("physics.json", c.text);
        World world;
        std::string error;
        EXPECT_FALSE(LoadPhysicsSettings(InstallPhysics(world), content.dir(), error));
        EXPECT_THAT(error, HasSubstr(c.fragment));
    }
    testing_content::TemporaryContent content;
    // A layer may be paired with itself. "Default" is layer 0, so this pair must turn up as (0, 0)
    // below.
    content.Write("physics.json", R"({"ignore": [["Default", "Default"]]})");
    World world;
    PhysicsWorld& physics = InstallPhysics(world);
    std::string error;
    // The message is printed only if the load fails, to show why.
    EXPECT_TRUE(LoadPhysicsSettings(physics, content.dir(), error)) << error;
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(0, 0));
}

}  // namespace
}  // namespace compline::testing
