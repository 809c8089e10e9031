/*
 * Checks how JSON values become component fields, through the types registered for the tests. The
 * fixture makes two objects, one with a Spinner and one with a Lamp, and its Set helper sends a
 * value through the type's SetField together with a context that resolves object ids. Two tables
 * cover the values that are accepted and those that are refused with a reason. The remaining tests
 * deal with inherited fields, properties with setters, finding components on an object and looking
 * up types by name or class.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace compline {
namespace {
using namespace testing_content;

// Resolves the ids of the objects it was given.
class ObjectsById final : public FieldContext {
public:
    // Keeps the registry by reference and the objects as plain pointers, owning neither, so both
    // must outlive the context.
    ObjectsById(const ComponentRegistry& registry, std::map<std::string, GameObject*> objects)
        : registry_(registry), objects_(std::move(objects)) {}

    // An unknown id gives null and a message. The message is left untouched when the object is
    // found.
    GameObject* FindObject(const std::string_view id, std::string& error) override {
        const auto found = objects_.find(std::string(id));
        if (found != objects_.end()) return found->second;
        error = "no object with id '" + std::string(id) + "'";
        return nullptr;
    }
    const ComponentRegistry& registry() const override { return registry_; }

private:
    const ComponentRegistry& registry_;
    std::map<std::string, GameObject*> objects_;
};

class ComponentRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set looks types up by name, so they must be registered before the first call. Layer 8
        // gets its name here for the mask cases, while "Water" is already a default name.
        RegisterTestComponents(registry);
        Layers::ResetToDefaults();
        Layers::SetName(8, "Player");
        spinner = &box.AddComponent<Spinner>();
        lamp = &light.AddComponent<Lamp>();
    }
    void TearDown() override { Layers::ResetToDefaults(); }

    // Sets one field of `component` from JSON text; the message on failure.
    bool Set(Component& component, const std::string& type, const std::string& field,
             const nlohmann::json& value, std::string& error) {
        // Only the ids "box" and "light" resolve; any other id leads to the error for a missing
        // object. The context is made anew for each call and lives only as long as it.
        ObjectsById context(registry, {{"box", &box}, {"light", &light}});
        // The result of Find is used unchecked, so the type name has to be a registered one.
        return registry.Find(type)->SetField(component, field, value, context, error);
    }

    ComponentRegistry registry;
    World world;
    // These references are made from the world, so the world has to be declared, and thereby
    // built, before them.
    GameObject& box = world.activeScene().CreateGameObject("box");
    GameObject& light = world.activeScene().CreateGameObject("light");
    Spinner* spinner = nullptr;
    Lamp* lamp = nullptr;
};

// A field, the JSON text given to it, and a test of the spinner afterwards.
struct AcceptedCase {
    const char* field;
    const char* json;
    std::function<bool(const Spinner&)> check;
};

TEST_F(ComponentRegistryTest, FieldsReadEveryKindOfValue) {
    // All cases run in order on the same spinner, and some depend on that. The empty list follows
    // [3, 1, 2] and so shows that a list is replaced, not appended to, and null comes after
    // references that were set and must clear them.
    const AcceptedCase cases[] = {
        {"speed", "2.5", [](const Spinner& s) { return s.speed == 2.5f; }},
        {"speed", "-3", [](const Spinner& s) { return s.speed == -3.0f; }},
        {"turns", "7", [](const Spinner& s) { return s.turns == 7; }},
        {"turns", "4.0", [](const Spinner& s) { return s.turns == 4; }},
        {"clockwise", "true", [](const Spinner& s) { return s.clockwise; }},
        {"sound", R"("door_open")", [](const Spinner& s) { return s.sound == "door_open"; }},
        {"steps", "[3, 1, 2]",
         [](const Spinner& s) {
             // The order of the list is compared as well, so a reader that sorted its elements
             // would fail.
             return s.steps == std::vector<int>{3, 1, 2};
         }},
        {"steps", "[]", [](const Spinner& s) { return s.steps.empty(); }},
        {"mood", R"("Sleepy")", [](const Spinner& s) { return s.mood == Mood::Sleepy; }},
        {"mood", "1", [](const Spinner& s) { return s.mood == Mood::Angry; }},
        {"mask", R"(["Player", "Water"])",
         [](const Spinner& s) { return s.mask.value == ((1u << 8) | (1u << 4)); }},
        {"mask", "-1", [](const Spinner& s) { return s.mask == LayerMask::All(); }},
        {"mask", "6", [](const Spinner& s) { return s.mask.value == 6u; }},
        {"tint", "[0, 0.5, 1]",
         [](const Spinner& s) {
             // Three numbers leave the alpha out, and it becomes 1.
             return s.tint == Color{0.0f, 0.5f, 1.0f, 1.0f};
         }},
        {"tint", R"("#FF000080")",
         [](const Spinner& s) {
             // The last two digits are the alpha: 80 in hexadecimal is 128, and 128 / 255 is about
             // 0.5.
             return s.tint == Color{1.0f, 0.0f, 0.0f, 128 / 255.0f};
         }},
        {"tint", R"("#00ff00")",
         [](const Spinner& s) {
             // Six digits mean full alpha, and small letters are read like capitals.
             return s.tint == Color{0.0f, 1.0f, 0.0f, 1.0f};
         }},
        {"axis", "[1, 2, 3]", [](const Spinner& s) { return s.axis == Vector3(1, 2, 3); }},
        {"tilt", "[0, 90, 0]",
         [](const Spinner& s) { return Math::Angle(s.tilt, Math::Euler(0, 90, 0)) < 1e-3f; }},
        {"tilt", "[30, 0, 45]",
         [](const Spinner& s) { return Math::Angle(s.tilt, Math::Euler(30, 0, 45)) < 1e-3f; }},
        {"target", R"({"object": "light"})",
         [](const Spinner& s) { return s.target && s.target->name() == "light"; }},
        {"pivot", R"({"object": "box"})", [](const Spinner& s) { return s.pivot.get() == &s.transform(); }},
        {"other", R"({"object": "box"})", [](const Spinner& s) { return s.other.get() == &s; }},
        {"other", R"({"object": "box", "component": "Spinner"})",
         [](const Spinner& s) { return s.other.get() == &s; }},
        {"other", "null", [](const Spinner& s) { return !s.other; }},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " = " << c.json);
        std::string error;
        // Stops at the first refused value, because the check below would otherwise judge what an
        // earlier case left in the field.
        ASSERT_TRUE(Set(*spinner, "Spinner", c.field, nlohmann::json::parse(c.json), error)) << error;
        EXPECT_TRUE(c.check(*spinner));
    }
}

// The value is held as JSON and not as text, because JSON text has no way to write the infinity
// that one case needs. A plain string in the table, such as "abc", therefore becomes a JSON string
// and is not parsed.
struct RefusedCase {
    const char* field;
    nlohmann::json value;
    const char* message;
};

TEST_F(ComponentRegistryTest, ValuesThatDoNotFitAreRefusedWithTheReason) {
    // Range follows the type of the field: 1e300 is a finite double but too large for a float, and
    // 3000000000 is above the largest 32-bit integer, 2147483647. List elements are counted from
    // 0, so the second is element 1. The cases for "other" keep apart an object without the wanted
    // type, a named type that does not fit, a fitting type the object lacks, and a type nobody
    // registered.
    const RefusedCase cases[] = {
        {"speed", "abc", R"(expected a number, got "abc")"},
        {"speed", std::numeric_limits<double>::infinity(), "expected a finite number"},
        {"speed", 1e300, "out of range"},
        {"turns", 2.5, "expected an integer, got 2.5"},
        {"turns", 3000000000LL, "out of range"},
        {"turns", "3", R"(expected an integer, got "3")"},
        {"clockwise", 1, "expected true or false, got 1"},
        {"sound", 5, "expected a text, got 5"},
        {"steps", nlohmann::json::parse(R"([1, "two"])"), R"(element 1: expected an integer, got "two")"},
        {"steps", 4, "expected a list, got 4"},
        {"mood", "Furious", R"(expected one of Calm, Angry, Sleepy, got "Furious")"},
        {"mood", 9, "expected one of Calm, Angry, Sleepy, got 9"},
        {"mask", nlohmann::json::parse(R"(["Player", "Nowhere"])"), R"(unknown layer "Nowhere")"},
        {"mask", 1.5, "expected an integer"},
        {"tint", nlohmann::json::parse("[1, 2, 0]"), "outside 0 to 1"},
        {"tint", "#ff00", "expected a colour"},
        {"tint", "#gg0000", "expected a colour"},
        {"tint", nlohmann::json::parse("[1, 0]"), "expected a colour"},
        {"axis", nlohmann::json::parse("[1, 2]"), "expected a list of 3 numbers, got [1,2]"},
        {"tilt", nlohmann::json::parse(R"([0, "x", 0])"), "expected Euler degrees [x, y, z]"},
        {"target", nlohmann::json::parse(R"({"object": "ghost"})"), "no object with id 'ghost'"},
        {"target", "box", R"(expected {"object": "<id>"} or null, got "box")"},
        {"target", nlohmann::json::parse(R"({"object": "box", "component": "Spinner"})"),
         "names no component"},
        {"pivot", nlohmann::json::parse(R"({"object": "box", "objekt": 1})"), "unknown key 'objekt'"},
        {"other", nlohmann::json::parse(R"({"object": "light"})"), "object 'light' has no 'Spinner'"},
        {"other", nlohmann::json::parse(R"({"object": "light", "component": "Lamp"})"), "is not a 'Spinner'"},
        {"other", nlohmann::json::parse(R"({"object": "light", "component": "Spinner"})"),
         "object 'light' has no component 'Spinner'"},
        {"other", nlohmann::json::parse(R"({"object": "box", "component": "Whirl"})"),
         "unknown component type 'Whirl'"},
        {"spin", 1, "unknown field 'spin' of 'Spinner'"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " = " << c.value.dump());
        // Taken anew in each case, so the comparison shows whether this very call changed the
        // speed, whatever value it had.
        const float speedBefore = spinner->speed;
        std::string error;
        EXPECT_FALSE(Set(*spinner, "Spinner", c.field, c.value, error));
        // Only a part of the message is looked for, so the text around the reason may change.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(spinner->speed, speedBefore) << "a refused value leaves the field alone";
    }
}

TEST_F(ComponentRegistryTest, DerivedTypesInheritBaseFieldsAndPropertiesRunTheirSetter) {
    const ComponentTypeInfo& flicker = *registry.Find("Flicker");
    EXPECT_TRUE(flicker.HasField("rate"));
    EXPECT_TRUE(flicker.HasField("speed"));
    // Inheritance goes one way: the base type must not learn the fields of a type derived from it.
    EXPECT_FALSE(registry.Find("Spinner")->HasField("rate"));
    const std::vector<std::string> names = flicker.FieldNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "other"), names.end());

    // The box now carries a plain Spinner and, added after it, a Flicker, which is a Spinner too.
    // The lookups below depend on that order.
    Flicker& made = box.AddComponent<Flicker>();
    std::string error;
    ASSERT_TRUE(Set(made, "Flicker", "speed", 12, error)) << error;
    ASSERT_TRUE(Set(made, "Flicker", "rate", 0.25, error)) << error;
    EXPECT_EQ(made.speed, 12.0f);
    EXPECT_EQ(made.rate, 0.25);
    // A spinner named as "the first Spinner" may be the derived one.
    EXPECT_EQ(registry.Find("Spinner")->FindOn(box), spinner);
    // A lookup for the derived type passes over the plain Spinner, though it comes first on the
    // object.
    EXPECT_EQ(registry.Find("Flicker")->FindOn(box), &made);
    EXPECT_EQ(registry.Find("Flicker")->FindOn(light), nullptr);

    // The range is set through a function and not written directly, and the lamp counts those
    // calls for the check below.
    ASSERT_TRUE(Set(*lamp, "Lamp", "range", 6, error)) << error;
    EXPECT_EQ(lamp->range(), 6.0f);
    EXPECT_FALSE(Set(*lamp, "Lamp", "range", "far", error));
    // Two values were sent but one call was counted. "far" was refused while it was being
    // converted, before the setter was reached.
    EXPECT_EQ(lamp->rangeSets(), 1) << "the setter runs only for a value that fits";

    // Ref<Probe> takes any probe, the derived classes included.
    ASSERT_TRUE(Set(*lamp, "Lamp", "anyProbe", nlohmann::json::parse(R"({"object": "box"})"), error))
        << error;
    // Both components of the box would fit. The one added first is taken, as in the lookup by type
    // above.
    EXPECT_EQ(lamp->anyProbe.get(), spinner);
}

TEST_F(ComponentRegistryTest, KnowsItsTypesByNameAndByClass) {
    // The names come back in alphabetical order, with the base type Probe among them.
    EXPECT_EQ(registry.TypeNames(),
              (std::vector<std::string>{"Flicker", "Lamp", "Marker", "Probe", "Spinner"}));
    EXPECT_EQ(registry.Find("Nothing"), nullptr);
    // Comparing the pointers shows that both keys lead to one and the same entry, not to two equal
    // ones.
    EXPECT_EQ(registry.Find(typeid(Lamp)), registry.Find("Lamp"));
    // A component made this way is attached to no object, and the caller owns it. The cast
    // confirms the class actually built, since the pointer itself only says Component.
    const std::unique_ptr<Component> made = registry.Find("Marker")->Create();
    EXPECT_NE(dynamic_cast<Marker*>(made.get()), nullptr);
}

}  // namespace
}  // namespace compline
