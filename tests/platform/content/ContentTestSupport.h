/*
 * Gives the content tests small component types, their registration under the names content uses,
 * and helpers that find objects and write throwaway files. The behaviours append their lifecycle
 * calls to one process-wide journal, so a test clears it before it compares an order.
 * RegisterTestComponents fills the registry that a loader then uses to turn type and field names
 * into components. Content comes either from the data folder beside this header or from a
 * temporary folder that lives as long as its object.
 */
#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace compline::testing_content {

// The fixture content folder of these tests.
inline std::filesystem::path DataContentDir() {
    // __FILE__ is the path the compiler was given, so the source tree must still be there at run
    // time, and a relative path resolves against the working directory.
    return std::filesystem::path(__FILE__).parent_path() / "data" / "content";
}

// Every lifecycle call of the test behaviours, in order: "Awake lamp", "OnEnable lamp", "Start lamp".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

enum class Mood { Calm, Angry, Sleepy };

}  // namespace compline::testing_content

// A specialisation must stand in a namespace enclosing the template, so testing_content is closed
// before it and reopened after.
template <>
struct compline::EnumNames<compline::testing_content::Mood> {
    using Mood = compline::testing_content::Mood;
    static constexpr std::pair<Mood, std::string_view> entries[] = {
        {Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}, {Mood::Sleepy, "Sleepy"}};
};

namespace compline::testing_content {

// Entries carry name() and not the type, so two of these behaviours on one object write identical
// lines.
class Probe : public Behaviour {
public:
    void Awake() override { Journal().push_back("Awake " + name()); }
    void OnEnable() override { Journal().push_back("OnEnable " + name()); }
    void Start() override { Journal().push_back("Start " + name()); }
};

class Spinner : public Probe {
public:
    float speed = 0.0f;
    int turns = 0;
    bool clockwise = false;
    std::string sound;
    std::vector<int> steps;
    Mood mood = Mood::Calm;
    LayerMask mask;
    Color tint;
    Vector3 axis{0.0f};
    Quaternion tilt{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<GameObject> target;
    Ref<Transform> pivot;
    Ref<Spinner> other;
};

// Its own field on top of the spinner's, registered with Base("Spinner").
class Flicker final : public Spinner {
public:
    double rate = 0.0;
};

class Lamp final : public Probe {
public:
    void SetRange(const float range) {
        range_ = range;
        // Counts each call, even one that sets the value already held, so a property applied twice
        // differs from one applied once.
        ++rangeSets_;
    }
    float range() const { return range_; }
    int rangeSets() const { return rangeSets_; }

    Ref<Spinner> spinner;
    Ref<Probe> anyProbe;

private:
    float range_ = 1.0f;
    int rangeSets_ = 0;
};

// Not a behaviour: no enabled switch, no lifecycle.
class Marker final : public Component {
public:
    std::string label;
};

inline void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<Spinner>("Spinner")
        .Field("speed", &Spinner::speed)
        .Field("turns", &Spinner::turns)
        .Field("clockwise", &Spinner::clockwise)
        .Field("sound", &Spinner::sound)
        .Field("steps", &Spinner::steps)
        .Field("mood", &Spinner::mood)
        .Field("mask", &Spinner::mask)
        .Field("tint", &Spinner::tint)
        .Field("axis", &Spinner::axis)
        .Field("tilt", &Spinner::tilt)
        .Field("target", &Spinner::target)
        .Field("pivot", &Spinner::pivot)
        .Field("other", &Spinner::other);
    registry.Register<Flicker>("Flicker").Base("Spinner").Field("rate", &Flicker::rate);
    registry.Register<Lamp>("Lamp")
        .Property<float>("range", [](Lamp& lamp, const float& range) { lamp.SetRange(range); })
        .Field("spinner", &Lamp::spinner)
        .Field("anyProbe", &Lamp::anyProbe);
    registry.Register<Probe>("Probe");
    registry.Register<Marker>("Marker").Field("label", &Marker::label);
}

// The first object of the scene with this name.
inline GameObject* FindNamed(const Scene& scene, const std::string_view name) {
    for (const auto& object : scene.objects()) {
        // A destroyed object may still be listed; it is passed over in favour of a later live one
        // with the same name.
        if (object->name() == name && !object->isDestroyed()) return object.get();
    }
    return nullptr;
}

// Looks at direct children only, so a deeper object takes one call per level. Inactive children
// are found too.
inline GameObject* ChildNamed(const GameObject& parent, const std::string_view name) {
    for (const Transform* child : parent.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
    }
    return nullptr;
}

// A content folder of its own for one test, removed afterwards.
class TemporaryContent {
public:
    TemporaryContent() {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test runs apart and the counter keeps folders within one
        // process apart: process 4711 gets compline-content-4711-0, then compline-content-4711-1.
        root_ = std::filesystem::temp_directory_path() /
                ("compline-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir());
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    TemporaryContent(const TemporaryContent&) = delete;
    TemporaryContent& operator=(const TemporaryContent&) = delete;
    ~TemporaryContent() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // The fixed last part lets tests match messages such as "content/scenes/bad.json" whatever the
    // temporary root is called.
    std::filesystem::path dir() const { return root_ / "content"; }
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = dir() / relative;
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // a loader reads it.
        std::ofstream(path) << text;
    }
    void WriteAll(const std::map<std::string, std::string>& files) const {
        for (const auto& [relative, text] : files) {
            Write(relative, text);
        }
    }

private:
    std::filesystem::path root_;
};

}  // namespace compline::testing_content
