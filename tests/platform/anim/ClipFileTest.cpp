/*
 * Loads clip files and scenes through the real loaders and checks what arrives: curves per object
 * path, events, length, wrap mode and the exact text of each error. The clip cache's content
 * directory is shared static state, so the fixture points it at the test data before each test and
 * back at the game's content after. One test feeds JSON straight to ReadClip, while the scene
 * tests go from a scene file through ContentLoader to an Animation, which then moves real
 * transforms when the world steps.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClipCache.h"
#include "platform/anim/ClipReader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/World.h"
#include "tests/platform/anim/AnimTestSupport.h"

namespace compline {
namespace {
using namespace testing_anim;

class ClipFiles : public ::testing::Test {
protected:
    // The directory belongs to the cache and not to one test, so it has to be set before the first
    // Load of a test.
    void SetUp() override { AnimationClipCache::SetContentDirectory(DataContentDir()); }
    // Without this a later test in the same process would look for the game's clips in the test
    // data folder.
    void TearDown() override { AnimationClipCache::SetContentDirectory(COMPLINE_CONTENT_DIR); }
};

// Gives a pointer into the clip's own bindings, valid only while the clip lives. A path without a
// binding gives null, so the callers assert on the result before they use it.
const ClipBinding* Binding(const AnimationClip& clip, const std::string_view path) {
    for (const ClipBinding& binding : clip.bindings()) {
        if (binding.path == path) return &binding;
    }
    return nullptr;
}

TEST_F(ClipFiles, AClipFileGivesCurvesPerPathEventsALengthAndAWrapMode) {
    std::string error;
    const std::shared_ptr<const AnimationClip> clip =
        AnimationClipCache::Load("clips/door_swing.json", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(AnimationClipCache::Load("clips/door_swing.json", error), clip);  // read once
    EXPECT_EQ(clip->name(), "door_swing");
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->wrapMode(), WrapMode::Loop);

    // The empty path stands for the object that carries the animation itself. In the door scene
    // below, this position curve moves the door and not one of its children.
    const ClipBinding* root = Binding(*clip, "");
    const ClipBinding* leaf = Binding(*clip, "Hinge/Leaf");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(leaf, nullptr);
    // A binding holds its channels as optional values. A channel the file does not mention stays
    // unset, which differs from a curve that holds zero.
    EXPECT_TRUE(root->position && !root->rotation && !root->scale);
    EXPECT_NEAR(root->position->Evaluate(0.5f).y, 1.0f, 1e-5f);
    // Euler keys turn the long way as written, which a rotation-to-rotation blend would not.
    EXPECT_NEAR(leaf->rotation->Evaluate(0.25f).y, 135.0f, 1e-3f);
    // Flat tangents ease the scale in and out: h01(0.25) = 0.15625.
    EXPECT_NEAR(leaf->scale->Evaluate(0.25f).y, 1.0f + 2.0f * 0.15625f, 1e-5f);

    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].functionName, "Tick");
    // std::get throws when another alternative is held, so this also checks that a JSON number
    // arrived as a float and not as an integer or a text.
    EXPECT_FLOAT_EQ(std::get<float>(clip->events()[0].argument), 0.5f);
    EXPECT_EQ(std::get<std::string>(clip->events()[1].argument), "loud");
}

TEST(ClipReader, AMalformedClipIsAnErrorThatNamesTheFileAndTheKey) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"lenght": 1})", "unknown key 'lenght'"},
        {R"({"wrapMode": "Forever"})", R"(wrapMode: expected Once, Loop or ClampForever, got "Forever")"},
        {R"({"length": -2})", "length: expected a time of 0 or more, got -2"},
        {R"({"curves": {"": {"euler": []}}})",
         "curves '': unknown channel 'euler' (position, rotation, scale)"},
        {R"({"curves": {"Spine/Head": {"rotation": [{"time": 0, "value": [0, 0]}]}}})",
         "curves 'Spine/Head': rotation[0].value: expected a list of 3 numbers, got [0,0]"},
        {R"({"curves": {"Arm": {"position": [{"time":0.5,"value":[0,0,0]}, {"time":0.2,"value":[1,0,0]}]}}})",
         "curves 'Arm': position[1].time: keys must be in increasing time; this one is not after the one "
         "before"},
        {R"({"curves": {"Arm": {"scale": [{"time": 0, "value": [1, 1, 1], "outTangent": "flat"}]}}})",
         R"(curves 'Arm': scale[0].outTangent: expected a list of 3 numbers, got "flat")"},
        {R"({"curves": {"Arm": {"scale": []}}})", "curves 'Arm': scale: a channel needs at least one key"},
        {R"({"events": [{"time": 0.1}]})", R"(events[0]: an event needs a "function" name)"},
        {R"({"events": [{"time": 0.1, "function": "Step", "argument": [1]}]})",
         "events[0].argument: expected an integer, a number or a text, got [1]"},
        {R"({"length": 0.5, "events": [{"time": 0.8, "function": "Step"}]})",
         "events: event 'Step' at 0.8 s comes after the clip's length of 0.5 s"},
    };
    // Each case starts from a fresh clip and an empty message, so nothing left by an earlier case
    // can satisfy the checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        AnimationClip clip;
        std::string error;
        // The document carries its path beside the parsed JSON. ReadClip takes the file name for
        // its message from there, so no file has to exist on disk.
        EXPECT_FALSE(
            ReadClip(ContentDocument{"content/clips/bad.json", nlohmann::json::parse(c.json)}, clip, error));
        // The whole message is compared, not a part of it. Any change of wording in the reader has
        // to be repeated in the table above.
        EXPECT_EQ(error, std::string("content/clips/bad.json: ") + c.message);
    }
}

class AnimatedScene : public ClipFiles {
protected:
    // The base SetUp comes first so that clips named by a scene resolve in the test data. The
    // animation types must be registered before a scene is loaded, since the loader finds
    // component types through this registry.
    void SetUp() override {
        ClipFiles::SetUp();
        RegisterAnimComponents(registry);
        ContentLoader& loader = world.AddSystem<ContentLoader>(DataContentDir(), registry);
        world.SetSceneLoader(loader.AsSceneLoader());
    }

    // Loads by path at once, without a build list; -1 is the build index of a scene that has none.
    bool Load(const std::string& path, std::string& error) {
        return world.LoadSceneNow(SceneEntry{-1, "test", path}, error);
    }

    ComponentRegistry registry;  // outlives the world and its loader
    World world;
};

TEST_F(AnimatedScene, ASceneFileGivesAnAnimationItsClipsAndItsDefaultClip) {
    std::string error;
    ASSERT_TRUE(Load("scenes/door.json", error)) << error;
    GameObject* const door = world.Find("Door");
    ASSERT_NE(door, nullptr);
    Animation* const animation = door->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetClipCount(), 2);
    EXPECT_NE(animation->GetClip("shut"), nullptr);
    EXPECT_TRUE(animation->IsPlaying("door_swing"));

    // A quarter of a second into the one-second clip, the leaf stands at 135 degrees and the root
    // curve, which reaches 1 at 0.5 s, has lifted the door by 0.5.
    world.Step(0.25);
    const Transform* const leaf = door->transform().Find("Hinge/Leaf");
    ASSERT_NE(leaf, nullptr);
    // Rotations are compared by the angle between them, because different Euler angles or
    // quaternion signs can describe the same rotation.
    EXPECT_LT(Math::Angle(leaf->localRotation(), Math::Euler(0, 135, 0)), 1e-2f);
    EXPECT_NEAR(door->transform().localPosition().y, 0.5f, 1e-5f);
}

TEST_F(AnimatedScene, AMalformedClipStopsTheSceneLoadWithTheClipFileAndKeyInTheMessage) {
    std::string error;
    EXPECT_FALSE(Load("scenes/broken_door.json", error));
    // The message is built from the outside in: scene file, object id, field, then the clip's own
    // message. The parts are searched for one by one, so the words between them are free to
    // change.
    EXPECT_NE(error.find("scenes/broken_door.json"), std::string::npos) << error;
    EXPECT_NE(error.find("'door'"), std::string::npos) << error;
    EXPECT_NE(error.find("field 'clips'"), std::string::npos) << error;
    EXPECT_NE(error.find("content/clips/broken.json: curves 'Hinge/Leaf': unknown channel 'euler'"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace compline
