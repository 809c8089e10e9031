/*
 * Loads interface prefabs from JSON and checks that widgets call game code through an object id
 * and a message name. The fixture writes the prefab to a temporary folder and fills the registry
 * that the loader is given; a test then instantiates the prefab, taps the screen and reads what
 * the menu component recorded. A second prefab leaves out a message name, and loading it must fail
 * with a log line that points at the field.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace compline {
namespace {
using namespace testing_ui;

// Game code that a scene wires its widgets to by name.
class Menu final : public Behaviour {
public:
    // One handler takes no argument and the other takes the message's argument, so both forms of
    // registration are exercised. Every argument is kept, in order of arrival.
    void Awake() override {
        RegisterMessage("OnPlay", [this] { ++plays; });
        RegisterMessage("OnVolume", [this](const MessageArgument& argument) { volumes.push_back(argument); });
    }
    int plays = 0;
    std::vector<MessageArgument> volumes;
};

// With anchors and pivot at zero the rectangles are plain screen positions: the button covers x
// 100 to 400 and y 100 to 200, the slider x 100 to 1100 and y 400 to 440. The slider lists the
// same message twice, once without an argument.
constexpr const char* kPrefab = R"({"objects": [
    {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}]},
    {"id": "menu", "name": "Menu", "parent": "canvas", "components": [{"type": "Menu"}]},
    {"id": "play", "name": "Play", "parent": "canvas",
     "components": [{"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                  "anchoredPosition": [100, 100], "sizeDelta": [300, 100]}},
                    {"type": "Image", "fields": {"color": "#802010"}},
                    {"type": "Button", "fields": {"onClick": {"object": "menu", "message": "OnPlay"}}}]},
    {"id": "label", "name": "Label", "parent": "play",
     "components": [{"type": "Text", "fields": {"text": "Play", "alignment": "MiddleLeft", "fontSize": 40}}]},
    {"id": "volume", "name": "Volume", "parent": "canvas",
     "components": [{"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                  "anchoredPosition": [100, 400], "sizeDelta": [1000, 40]}},
                    {"type": "Image"},
                    {"type": "Slider", "fields": {"maxValue": 10, "wholeNumbers": true,
                        "onValueChanged": [{"object": "menu", "message": "OnVolume"},
                                           {"object": "menu", "message": "OnVolume", "argument": "moved"}]}}]}
]})";

class UiComponentsTest : public UiFixture {
protected:
    UiComponentsTest()
        : content_(std::filesystem::temp_directory_path() /
                   ("compline-ui-content-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                    std::to_string(getpid()))) {
        std::filesystem::create_directories(content_ / "prefabs");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a loader opens it.
        std::ofstream(content_ / "prefabs" / "wired.json") << kPrefab;
        RegisterUiComponents(registry_);
        // The game's own component has to be registered beside the widgets, because the prefab
        // names it by type.
        registry_.Register<Menu>("Menu");
    }
    ~UiComponentsTest() override {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which matters inside
        // a destructor.
        std::filesystem::remove_all(content_, ignored);
    }

    const std::filesystem::path content_;
    ComponentRegistry registry_;
};

TEST_F(UiComponentsTest, SceneFilesWireWidgetsToOperationsByName) {
    ContentLoader& loader = world_.AddSystem<ContentLoader>(content_, registry_);
    GameObject* const root = loader.Instantiate(world_, "wired", Vectors::zero, Math::Identity());
    ASSERT_NE(root, nullptr);
    Menu* const menu = world_.FindObjectOfType<Menu>();
    ASSERT_NE(menu, nullptr);
    const Text* const label = world_.FindObjectOfType<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(label->alignment, TextAlignment::MiddleLeft);

    Tap({250, 150});
    Step(2);
    EXPECT_EQ(menu->plays, 1);

    Tap({600, 420});  // the middle of the slider: 5 of 10
    Step(2);
    // One change of value sends both messages in the order listed. The finger is 500 of 1000
    // pixels along the track, so the value is 0.5 * 10 = 5.
    ASSERT_EQ(menu->volumes.size(), 2u);
    EXPECT_EQ(menu->volumes[0], MessageArgument(5.0f)) << "the new value, when the message has none";
    EXPECT_EQ(menu->volumes[1], MessageArgument(std::string("moved")));
}

TEST_F(UiComponentsTest, AMessageWithoutItsOperationNameIsALoadError) {
    std::ofstream(content_ / "prefabs" / "broken.json") << R"({"objects": [
        {"id": "menu", "name": "Menu", "components": [{"type": "Menu"}]},
        {"id": "b", "name": "B", "parent": "menu",
         "components": [{"type": "Button", "fields": {"onClick": {"object": "menu"}}}]}]})";
    ContentLoader& loader = world_.AddSystem<ContentLoader>(content_, registry_);
    std::vector<std::string> lines;
    // The sink refers to a local vector, so it is removed again before the test ends.
    Log::SetSink([&](const Log::Level, const std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(loader.Instantiate(world_, "broken", Vectors::zero, Math::Identity()), nullptr);
    Log::SetSink({});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("onClick"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace compline
