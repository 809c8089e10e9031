/*
 * Loads JSON scenes and prefabs through a ContentLoader installed in a World, and checks the
 * objects, references and callback order that result, or the error text when the content is
 * faulty. Good scenes come from the fixture folder, while each faulty one is written to a
 * temporary folder and loaded into a world of its own. The test components write their callbacks
 * into one shared Journal, which has to be cleared before a load for its contents to mean
 * anything. A loader must be set as the world's scene loader before a scene is loaded.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentLoader.h"
#include "platform/content/LayerTable.h"
#include "platform/core/World.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace compline {
namespace {
using namespace testing_content;

// Compares each axis separately, so a failure shows which one is off; the tolerance absorbs float
// rounding from composed transforms.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// "fog" refuses a negative density; "strict" reads a key that may be missing and throws then.
void AddSettingsHandlers(ContentLoader& loader, std::size_t* journalWhenSettingsRan) {
    // A handler accepts its section by returning true. To refuse it, it returns false and puts the
    // reason in error, which the loader then quotes after the section's name.
    loader.AddSettingsHandler(
        "fog", [journalWhenSettingsRan](const nlohmann::json& section, Scene&, std::string& error) {
            // The journal's length at this moment tells how many callbacks ran before the settings
            // did. Callers that don't care about the order pass null.
            if (journalWhenSettingsRan != nullptr) *journalWhenSettingsRan = Journal().size();
            // A section without a density counts as 0 and is accepted; -1 is refused.
            if (section.value("density", 0.0) >= 0.0) return true;
            error = "density is negative";
            return false;
        });
    // at() throws when the key is missing, and this handler does not catch it. The loader has to
    // turn the exception into an ordinary load error, as the case of the throwing handler below
    // expects.
    loader.AddSettingsHandler("strict", [](const nlohmann::json& section, Scene&, std::string&) {
        return section.at("level").get<int>() > 0;
    });
}

// The loader is not made in SetUp, because the test of bad content needs only the registry from
// here and builds a world and a loader for each case.
class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene files name components by type, and the loader looks those names up in this
        // registry, so it must be filled before any load.
        RegisterTestComponents(registry);
        std::string error;
        // Scenes may give layers by name, so the table has to be loaded before the scene that uses
        // it. ASSERT stops the test here, since every layer check would otherwise fail for a
        // misleading reason.
        ASSERT_TRUE(LoadLayerTable(DataContentDir(), error)) << error;
        Journal().clear();
    }
    void TearDown() override {
        // The layer table and the journal are shared by the whole process, so both are put back
        // for whichever test runs next.
        Layers::ResetToDefaults();
        Journal().clear();
    }

    // Call this before Load, which reaches the loader only through the world. The world owns the
    // loader, so the returned reference is good for as long as the world lives.
    ContentLoader& AddLoader(const std::filesystem::path& contentDir) {
        ContentLoader& loader = world.AddSystem<ContentLoader>(contentDir, registry);
        AddSettingsHandlers(loader, &journalWhenSettingsRan);
        world.SetSceneLoader(loader.AsSceneLoader());
        return loader;
    }

    // Goes through the world rather than straight to the loader, so the world's own part in
    // loading is tested too. On failure it returns false and error holds the reason.
    bool Load(const std::string& path, std::string& error) {
        return world.LoadSceneNow(SceneEntry{-1, "test", path}, error);
    }

    // Members are destroyed in reverse order of declaration, so this has to stay above world.
    ComponentRegistry registry;  // outlives the world and its loader
    World world;
    // Starts at something other than 0, so that a check for 0 also fails when the handler never
    // ran.
    std::size_t journalWhenSettingsRan = 999;
};

// One scene covers plain objects, two instances of the same prefab and a prefab nested in another.
// Pointers are asserted before they are used, so a missing object fails the test instead of
// crashing it.
TEST_F(SceneLoadTest, ObjectsFieldsReferencesAndParentsLandWhereTheFileSays) {
    const ContentLoader& loader = AddLoader(DataContentDir());
    std::string error;
    ASSERT_TRUE(Load("scenes/house.json", error)) << error;
    const Scene& scene = world.activeScene();
    // Room, lamp, two crates with a lid each, and the shelf with its crate and lid make nine:
    // objects that come from prefabs count like the scene's own.
    EXPECT_EQ(scene.objects().size(), 9u);

    GameObject* const room = FindNamed(scene, "Room");
    GameObject* const lamp = FindNamed(scene, "lamp");  // named after its id
    ASSERT_TRUE(room && lamp);
    GameObject* const crate1 = ChildNamed(*room, "Crate");        // an instance keeps the prefab's name...
    GameObject* const crate2 = FindNamed(scene, "Second crate");  // ...unless it gives its own
    ASSERT_TRUE(crate1 && crate2);
    GameObject* const crate1Lid = ChildNamed(*crate1, "lid");
    GameObject* const crate2Lid = ChildNamed(*crate2, "lid");
    ASSERT_TRUE(crate1Lid && crate2Lid);

    // the room and its spinner
    EXPECT_EQ(room->tag(), "Respawn");
    EXPECT_EQ(room->layer(), 8);
    ExpectNear(room->transform().localPosition(), {1, 0, 0});
    // Compared by the angle between them, because a quaternion and its negative describe the same
    // rotation.
    EXPECT_LT(Math::Angle(room->transform().localRotation(), Math::Euler(0, 90, 0)), 1e-3f);
    ExpectNear(room->transform().localScale(), {2, 2, 2});
    const Spinner* const spinner = room->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->speed, 90.0f);
    EXPECT_EQ(spinner->turns, 3);
    EXPECT_TRUE(spinner->clockwise);
    EXPECT_EQ(spinner->sound, "door_open");
    EXPECT_EQ(spinner->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(spinner->mood, Mood::Angry);
    // A mask holds one bit per layer, so layers 8 and 4 give 256 + 16 = 272.
    EXPECT_EQ(spinner->mask.value, (1u << 8) | (1u << 4));
    // An alpha of 128 out of 255 is about 0.502, not exactly one half.
    EXPECT_EQ(spinner->tint, (Color{1.0f, 0.0f, 0.0f, 128 / 255.0f}));
    // References are compared by address: the field must point at the very object in this scene,
    // not at an equal copy. The same lamp is reached here as an object and on the next line as its
    // transform.
    EXPECT_EQ(spinner->target.get(), lamp);
    EXPECT_EQ(spinner->pivot.get(), &lamp->transform());
    EXPECT_EQ(spinner->other.get(), crate1Lid->GetComponent<Spinner>())
        << "a reference into a prefab instance";

    // a child: local values under a rotated, scaled parent; a disabled behaviour; a property
    EXPECT_EQ(lamp->transform().parent(), &room->transform());
    EXPECT_EQ(lamp->layer(), 9);
    ExpectNear(lamp->transform().localPosition(), {0, 2.5f, 0});
    // The room doubles the local height of 2.5 to 5, its turn about y leaves a point on that axis
    // alone, and its own position adds 1 on x.
    ExpectNear(lamp->transform().position(), {1, 5, 0});
    const Lamp* const light = lamp->GetComponent<Lamp>();
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(light->range(), 4.0f);
    EXPECT_EQ(light->spinner.get(), spinner) << "a reference to the first component of the field's type";

    // a prefab instance with overrides: the instance's transform on the prefab's root
    EXPECT_EQ(crate1->transform().parent(), &room->transform());
    ExpectNear(crate1->transform().localPosition(), {1, 0, 2});
    EXPECT_EQ(crate1->GetComponent<Marker>()->label, "crate");
    // These overrides apply to this instance only; the second crate is checked for the opposite
    // below.
    EXPECT_FALSE(crate1Lid->activeSelf());
    EXPECT_EQ(crate1Lid->GetComponent<Spinner>()->speed, 5.0f);
    EXPECT_EQ(crate1Lid->GetComponent<Spinner>()->target.get(), lamp) << "an override names the scene's ids";

    // the same prefab again: its own references name its own objects
    EXPECT_EQ(crate2->transform().parent(), nullptr);
    ExpectNear(crate2->transform().localPosition(), {9, 9, 9});
    // The first crate's overrides, an inactive lid with speed 5, must not leak into this instance,
    // whose lid is active with speed 1.
    EXPECT_TRUE(crate2Lid->activeSelf());
    EXPECT_EQ(crate2Lid->GetComponent<Spinner>()->speed, 1.0f);
    EXPECT_EQ(crate2Lid->GetComponent<Spinner>()->target.get(), crate2);

    // a prefab holding a prefab: overrides from both levels, references across them
    GameObject* const shelf = FindNamed(scene, "Shelf");
    ASSERT_NE(shelf, nullptr);
    GameObject* const box = ChildNamed(*shelf, "Crate");
    ASSERT_NE(box, nullptr);
    GameObject* const shelfLid = ChildNamed(*box, "Shelf lid");
    ASSERT_NE(shelfLid, nullptr);
    ExpectNear(shelfLid->transform().position(), {0, 1.5f, 5});
    EXPECT_EQ(shelfLid->GetComponent<Spinner>()->speed, 7.0f);
    // The two references cross the nesting in both directions: the lid points up to the crate that
    // holds it, and the shelf's lamp points down to the spinner on that lid.
    EXPECT_EQ(shelfLid->GetComponent<Spinner>()->target.get(), box);
    EXPECT_EQ(shelf->GetComponent<Lamp>()->spinner.get(), shelfLid->GetComponent<Spinner>());

    const nlohmann::json* const fog = loader.SceneSettings(scene, "fog");
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->at("density"), 0.5);
    // A section the scene does not have gives null rather than an empty object, so callers have to
    // check before reading.
    EXPECT_EQ(loader.SceneSettings(scene, "sky"), nullptr);
}

// All callbacks go into one list, so comparing it whole checks the order across objects as well as
// which callbacks ran.
TEST_F(SceneLoadTest, EveryAwakeRunsBeforeAnyOnEnableAndNothingRunsDuringTheLoad) {
    AddLoader(DataContentDir());
    std::string error;
    ASSERT_TRUE(Load("scenes/house.json", error)) << error;
    // Zero entries means the settings were handled before the first Awake, so behaviours can count
    // on them from the start.
    EXPECT_EQ(journalWhenSettingsRan, 0u);
    // The inactive lid gets nothing; the disabled lamp wakes but is not enabled.
    const std::vector<std::string> woken = {
        "Awake Room",    "Awake lamp",   "Awake lid",      "Awake Shelf",        "Awake Shelf lid",
        "OnEnable Room", "OnEnable lid", "OnEnable Shelf", "OnEnable Shelf lid",
    };
    // The one "lid" in the list belongs to the second crate, since the first crate's lid is
    // inactive. An extra entry would fail this as surely as a missing one.
    EXPECT_EQ(Journal(), woken);

    // Start waits for the first step after the load. The lamp is absent from these entries too,
    // because it is disabled.
    world.Step(1.0 / 60.0);
    // Begins with the earlier entries, so the final comparison also shows that the step woke or
    // enabled nothing a second time.
    std::vector<std::string> started = woken;
    for (const char* name : {"Start Room", "Start lid", "Start Shelf", "Start Shelf lid"}) {
        started.push_back(name);
    }
    EXPECT_EQ(Journal(), started);
}

// One faulty piece of content and what the error must say about it. The files are keyed by their
// path inside the content folder.
struct BadContentCase {
    const char* what;
    std::map<std::string, std::string> files;  // the scene is scenes/bad.json unless `scene` says otherwise
    // Each of these must occur somewhere in the error; wording outside them is free to change.
    std::vector<std::string> fragments;
    // Last and with a default, so a case that uses the usual path can leave it out.
    std::string scene = "scenes/bad.json";
};

// Wraps a comma-separated list of objects, which may be empty, into a whole file. Prefab files
// have the same shape, so the cases use it for them as well.
std::string SceneText(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

// The comma goes before each entry but the first, since JSON allows none at the end. The cases ask
// for 65, one more than an object may have.
std::string ManyMarkers(const int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i == 0 ? "" : ", ") + R"({"type": "Marker"})";
    return list;
}

// Each case holds one fault, and the expected text says where it sits. A fault inside a prefab is
// reported against the prefab's file, followed by the instance that brought it in. For prefabs
// that include each other, the error names the file that closes the loop and spells out the chain,
// such as ping -> pong -> ping.
TEST_F(SceneLoadTest, BadContentStopsTheLoadWithAMessageNamingFileObjectAndField) {
    // Shared by two reference cases that add a third object. Object b has a Lamp but no Spinner,
    // so asking it for a Spinner fails as missing, while asking for its Lamp fails because the
    // type does not fit the field.
    const std::string twoObjects = R"({"id": "a", "components": [{"type": "Spinner"}]},
                                      {"id": "b", "components": [{"type": "Lamp"}]})";
    const BadContentCase cases[] = {
        {"malformed JSON",
         {{"scenes/bad.json", "{\n  \"objects\": [\n    {\"id\": \"a\",, }\n  ]\n}"}},
         {"content/scenes/bad.json: malformed JSON", "line 3, column 16"}},
        {"wrong value type",
         {{"scenes/bad.json",
           SceneText(R"({"id": "lamp", "components": [{"type": "Lamp", "fields": {"range": "far"}}]})")}},
         {R"(content/scenes/bad.json: object 'lamp', component 'Lamp', field 'range': )"
          R"(expected a number, got "far")"}},
        {"unknown component type",
         {{"scenes/bad.json", SceneText(R"({"id": "lamp", "components": [{"type": "Lantern"}]})")}},
         {"content/scenes/bad.json: object 'lamp', component 'Lantern': unknown component type"}},
        {"unknown field",
         {{"scenes/bad.json",
           SceneText(R"({"id": "lamp", "components": [{"type": "Lamp", "fields": {"rnage": 1}}]})")}},
         {"object 'lamp', component 'Lamp', field 'rnage': unknown field", "range"}},
        {"unknown key of an object",
         {{"scenes/bad.json", SceneText(R"({"id": "lamp", "positon": [0, 0, 0]})")}},
         {"content/scenes/bad.json: object 'lamp': unknown key 'positon'"}},
        {"unknown key of a transform",
         {{"scenes/bad.json", SceneText(R"({"id": "lamp", "transform": {"positon": [0, 0, 0]}})")}},
         {"object 'lamp', transform: unknown key 'positon'"}},
        {"unknown key at the top",
         {{"scenes/bad.json", R"({"objets": []})"}},
         {"content/scenes/bad.json: unknown key 'objets'"}},
        {"unknown layer",
         {{"scenes/bad.json", SceneText(R"({"id": "lamp", "layer": "Nowhere"})")}},
         {"object 'lamp', layer: unknown layer \"Nowhere\""}},
        {"layer number out of range",
         {{"scenes/bad.json", SceneText(R"({"id": "lamp", "layer": 32})")}},
         {"object 'lamp', layer: number 32 is out of range"}},
        {"reference to a missing id",
         {{"scenes/bad.json", SceneText(R"({"id": "a", "components": [{"type": "Spinner", "fields": )"
                                        R"({"target": {"object": "ghost"}}}]})")}},
         {"object 'a', component 'Spinner', field 'target': no object with id 'ghost'"}},
        {"referenced component not on the object",
         {{"scenes/bad.json",
           SceneText(twoObjects + R"(, {"id": "c", "components": [{"type": "Spinner", "fields":
                                       {"other": {"object": "b", "component": "Spinner"}}}]})")}},
         {"object 'c', component 'Spinner', field 'other': object 'b' has no component 'Spinner'"}},
        {"referenced component of another type",
         {{"scenes/bad.json",
           SceneText(twoObjects + R"(, {"id": "c", "components": [{"type": "Spinner", "fields":
                                       {"other": {"object": "b", "component": "Lamp"}}}]})")}},
         {"field 'other': component 'Lamp' of object 'b' is not a 'Spinner'"}},
        {"missing parent",
         {{"scenes/bad.json", SceneText(R"({"id": "a", "parent": "nobody"})")}},
         {"object 'a', parent: no object with id 'nobody'"}},
        {"parent cycle",
         {{"scenes/bad.json",
           SceneText(
               R"({"id": "a", "parent": "c"}, {"id": "b", "parent": "a"}, {"id": "c", "parent": "b"})")}},
         {"content/scenes/bad.json: object 'c', parent: 'b' would make a parent cycle"}},
        {"own parent",
         {{"scenes/bad.json", SceneText(R"({"id": "a", "parent": "a"})")}},
         {"object 'a', parent: 'a' would make a parent cycle"}},
        {"duplicate id",
         {{"scenes/bad.json", SceneText(R"({"id": "a"}, {"id": "b"}, {"id": "a"})")}},
         {"content/scenes/bad.json: object 'a': duplicate id"}},
        {"object without an id",
         {{"scenes/bad.json", SceneText(R"({"id": "a"}, {"name": "b"})")}},
         {"content/scenes/bad.json, objects[1]: every object needs an \"id\""}},
        {"id with a slash",
         {{"scenes/bad.json", SceneText(R"({"id": "a/b"})")}},
         {"object 'a/b': an id may not contain '/'"}},
        {"prefab that includes itself",
         {{"scenes/bad.json", SceneText(R"({"id": "x", "prefab": "loop"})")},
          {"prefabs/loop.json",
           SceneText(R"({"id": "root"}, {"id": "again", "prefab": "loop", "parent": "root"})")}},
         {"content/prefabs/loop.json: object 'again': prefab 'loop' includes itself (loop -> loop)"}},
        {"prefabs that include each other",
         {{"scenes/bad.json", SceneText(R"({"id": "x", "prefab": "ping"})")},
          {"prefabs/ping.json", SceneText(R"({"id": "p", "prefab": "pong"})")},
          {"prefabs/pong.json", SceneText(R"({"id": "q", "prefab": "ping"})")}},
         {"content/prefabs/pong.json: object 'q': prefab 'ping' includes itself (ping -> pong -> ping)"}},
        {"missing prefab",
         {{"scenes/bad.json", SceneText(R"({"id": "x", "prefab": "nothing"})")}},
         {"object 'x', prefab 'nothing': content/prefabs/nothing.json: no such file"}},
        {"prefab path leaving the content folder",
         {{"scenes/bad.json", SceneText(R"({"id": "x", "prefab": "../../outside"})")}},
         {"object 'x', prefab '../../outside': content/prefabs/../../outside.json: the path leaves the "
          "content folder"}},
        {"scene path leaving the content folder",
         {},
         {"content/../scenes/bad.json: the path leaves the content folder"},
         "../scenes/bad.json"},
        {"absolute scene path", {}, {"/etc/hostname: the path leaves the content folder"}, "/etc/hostname"},
        {"missing scene file", {}, {"content/scenes/none.json: no such file"}, "scenes/none.json"},
        {"fault inside a prefab names the prefab file and the instance",
         {{"scenes/bad.json", SceneText(R"({"id": "crate7", "prefab": "lamp"})")},
          {"prefabs/lamp.json",
           SceneText(R"({"id": "bulb", "components": [{"type": "Lamp", "fields": {"range": true}}]})")}},
         {"content/prefabs/lamp.json: object 'bulb', component 'Lamp', field 'range': expected a number, got "
          "true "
          "(prefab instance 'crate7' of content/scenes/bad.json)"}},
        {"override of a component the prefab object lacks",
         {{"scenes/bad.json",
           SceneText(R"({"id": "x", "prefab": "lamp", )"
                     R"("overrides": {"bulb": {"components": {"Spinner": {"speed": 1}}}}})")},
          {"prefabs/lamp.json", SceneText(R"({"id": "bulb", "components": [{"type": "Lamp"}]})")}},
         {"object 'x', override 'bulb', component 'Spinner': the prefab object has no component of this "
          "type"}},
        {"override of an object the prefab lacks",
         {{"scenes/bad.json",
           SceneText(R"({"id": "x", "prefab": "lamp", "overrides": {"wick": {"active": false}}})")},
          {"prefabs/lamp.json", SceneText(R"({"id": "bulb"})")}},
         {"object 'x', override 'wick': the prefab has no object with that id"}},
        {"wrong value in an override",
         {{"scenes/bad.json",
           SceneText(R"({"id": "x", "prefab": "lamp", )"
                     R"("overrides": {"bulb": {"components": {"Lamp": {"range": "far"}}}}})")},
          {"prefabs/lamp.json", SceneText(R"({"id": "bulb", "components": [{"type": "Lamp"}]})")}},
         {"content/scenes/bad.json: object 'x', override 'bulb', component 'Lamp', field 'range': "
          "expected a number"}},
        {"prefab with two roots",
         {{"scenes/bad.json", SceneText(R"({"id": "x", "prefab": "pair"})")},
          {"prefabs/pair.json", SceneText(R"({"id": "one"}, {"id": "two"})")}},
         {"content/prefabs/pair.json: a prefab needs exactly one object without a parent, it has 2"}},
        {"components on a prefab instance",
         {{"scenes/bad.json", SceneText(R"({"id": "x", "prefab": "lamp", "components": []})")},
          {"prefabs/lamp.json", SceneText(R"({"id": "bulb"})")}},
         {"object 'x': a prefab instance takes its components from the prefab"}},
        {"enabled switch on a plain component",
         {{"scenes/bad.json",
           SceneText(R"({"id": "a", "components": [{"type": "Marker", "enabled": false}]})")}},
         {"object 'a', component 'Marker', enabled: this component has no enabled switch"}},
        {"unknown settings section",
         {{"scenes/bad.json", R"({"settings": {"weather": {}}, "objects": []})"}},
         {"content/scenes/bad.json: settings: unknown section 'weather'"}},
        {"settings the handler refuses",
         {{"scenes/bad.json", R"({"settings": {"fog": {"density": -1}}, "objects": [{"id": "a"}]})"}},
         {"content/scenes/bad.json: settings 'fog': density is negative"}},
        {"a handler that throws",
         {{"scenes/bad.json", R"({"settings": {"strict": {}}})"}},
         {"content/scenes/bad.json: key 'level' not found"}},
        {"position outside the world",
         {{"scenes/bad.json", SceneText(R"({"id": "far", "transform": {"position": [0, 0, 2147483648]}})")}},
         {"object 'far', transform, position: number 2147483648 is out of range"}},
        {"position just outside the world's bounds",
         {{"scenes/bad.json", SceneText(R"({"id": "far", "transform": {"position": [0, 501, 0]}})")}},
         {"object 'far', transform, position: number 501 is out of range (-500 to 500)"}},
        {"flat scale",
         {{"scenes/bad.json", SceneText(R"({"id": "flat", "transform": {"scale": [1, 0, 1]}})")}},
         {"object 'flat', transform, scale: scale 0 is out of range"}},
        {"huge number in a field",
         {{"scenes/bad.json",
           SceneText(R"({"id": "lamp", "components": [{"type": "Lamp", "fields": {"range": 1e30}}]})")}},
         {"object 'lamp', component 'Lamp', field 'range': number 1e+30 is out of range"}},
        {"deep nesting where a field is expected",
         {{"scenes/bad.json",
           SceneText(R"({"id": "lamp", "components": [{"type": "Lamp", "fields": {"range": )" +
                     std::string(100000, '[') + std::string(100000, ']') + "}}]}")}},
         {"content/scenes/bad.json: lists and objects are nested deeper than 64 levels"}},
        {"deep but allowed nesting, described without writing it all out",
         {{"scenes/bad.json",
           SceneText(R"({"id": "lamp", "components": [{"type": "Lamp", "fields": {"range": )" +
                     std::string(50, '[') + std::string(50, ']') + "}}]}")}},
         {"field 'range': expected a number, got [[[[[[[[[["}},
        {"too many components on one object",
         {{"scenes/bad.json", SceneText(R"({"id": "busy", "components": [)" + ManyMarkers(65) + "]}")}},
         {"object 'busy', components: 65 components, more than the 64"}},
        {"scene file that is a directory",
         {{"scenes/folder.json/inside.json", "{}"}},
         {"content/scenes/folder.json: is a directory"},
         "scenes/folder.json"},
    };
    for (const BadContentCase& c : cases) {
        // All cases fail on the same lines below, so this puts the case's name into each failure.
        SCOPED_TRACE(c.what);
        // A new world, folder and loader for each case, so no file, object or setting can reach
        // the next one. Only the registry is shared.
        World caseWorld;
        TemporaryContent content;
        // The map is empty for the cases where the scene's path itself is the fault or the file is
        // meant to be absent.
        content.WriteAll(c.files);
        ContentLoader& loader = caseWorld.AddSystem<ContentLoader>(content.dir(), registry);
        // Null because no callback may run in these cases at all, so there is no order to record.
        AddSettingsHandlers(loader, nullptr);
        caseWorld.SetSceneLoader(loader.AsSceneLoader());
        // Without this, entries from an earlier case could make the check for an empty journal
        // fail here.
        Journal().clear();

        std::string error;
        EXPECT_FALSE(caseWorld.LoadSceneNow(SceneEntry{-1, "bad", c.scene}, error));
        // Searches for each fragment by itself, so a case can check two parts of a message without
        // fixing the text between them.
        for (const std::string& fragment : c.fragments) {
            EXPECT_NE(error.find(fragment), std::string::npos) << error;
        }
        // The world keeps the same text that the caller receives, so the reason can still be read
        // after the call.
        EXPECT_EQ(caseWorld.contentError(), error);
        // A load is all or nothing. In the case of the negative density the object "a" is valid,
        // yet it must not remain in the scene either.
        EXPECT_TRUE(caseWorld.activeScene().objects().empty());
        EXPECT_EQ(caseWorld.behaviourCount(), 0u);
        // The same holds for settings: the fog section that was refused must not be readable
        // afterwards.
        EXPECT_EQ(loader.SceneSettings(caseWorld.activeScene(), "fog"), nullptr);
        // Start would run only in a step, so the journal is checked after one; a behaviour left
        // over from the failed load would show up here.
        caseWorld.Step(1.0 / 60.0);
        EXPECT_TRUE(Journal().empty()) << "no behaviour of a failed load ran";
    }
}

// Both loads go through the same world and the same loader, so anything the loader kept from the
// first scene could still turn up after the second.
TEST_F(SceneLoadTest, SettingsAreForgottenWhenTheirSceneUnloads) {
    const ContentLoader& loader = AddLoader(DataContentDir());
    std::string error;
    ASSERT_TRUE(Load("scenes/house.json", error)) << error;
    // Makes sure the fog was there to begin with; otherwise the null at the end would prove
    // nothing.
    ASSERT_NE(loader.SceneSettings(world.activeScene(), "fog"), nullptr);
    ASSERT_TRUE(Load("scenes/plain.json", error)) << error;
    // The active scene is asked for again, because the second load has replaced the one used
    // above.
    EXPECT_EQ(loader.SceneSettings(world.activeScene(), "fog"), nullptr);
}

}  // namespace
}  // namespace compline
