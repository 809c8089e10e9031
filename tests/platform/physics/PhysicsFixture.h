/*
 * Shared groundwork for the physics tests: a recorder of contact callbacks, a catcher of logged
 * errors, and a fixture that owns a world and fills it with simple shapes. A test builds its scene
 * with the helpers, attaches recorders through Listen, then advances time with Step. Step puts its
 * running number on those recorders before the world moves, so the events of that step carry it. A
 * recorder added in another way, or a world stepped directly, would log stale numbers.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace compline::testing {

// Records the physics callbacks its object receives, by kind and by the other object's name.
class ContactLog final : public Behaviour {
public:
    struct Event {
        std::string kind;
        std::string other;
        // A copy, so it can be read after the callback has returned. Trigger events carry no
        // contact data and leave it default-constructed.
        Collision collision;
        int step;
    };

    void OnTriggerEnter(Collider& other) override { Add("trigger enter", other.name()); }
    void OnTriggerStay(Collider& other) override { Add("trigger stay", other.name()); }
    void OnTriggerExit(Collider& other) override { Add("trigger exit", other.name()); }
    void OnCollisionEnter(const Collision& collision) override {
        Add("enter", collision.gameObject->name(), collision);
    }
    void OnCollisionStay(const Collision& collision) override {
        Add("stay", collision.gameObject->name(), collision);
    }
    void OnCollisionExit(const Collision& collision) override {
        Add("exit", collision.gameObject->name(), collision);
    }

    // The kind must match in full, so "stay" does not count "trigger stay". An empty name matches
    // events with whatever other object.
    int Count(const std::string_view kind, const std::string_view other = {}) const {
        int count = 0;
        for (const Event& event : events)
            count += event.kind == kind && (other.empty() || event.other == other);
        return count;
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Event& event : events) {
            // Drops both "stay" and "trigger stay", whose number depends on how long a contact
            // lasts. What is left is the order of enters and exits, which tests can compare
            // exactly.
            if (event.kind.find("stay") == std::string::npos) kinds.push_back(event.kind);
        }
        return kinds;
    }

    std::vector<Event> events;
    int step = 0;  // set by the fixture before each step

private:
    void Add(std::string kind, std::string other, const Collision& collision = {}) {
        events.push_back(Event{std::move(kind), std::move(other), collision, step});
    }
};

// Collects the error lines logged while it lives.
class ErrorLog {
public:
    ErrorLog() {
        // The sink holds this object's address, which is why copying is ruled out below. Messages
        // come as views and are copied into strings, since the text may not outlive the call.
        Log::SetSink([this](const Log::Level level, const std::string_view message) {
            if (level == Log::Level::Error) lines.emplace_back(message);
        });
    }
    // Installs an empty sink instead of the former one, so these must not be nested: the inner
    // one's end would also stop the outer one from collecting.
    ~ErrorLog() { Log::SetSink({}); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;
};

// A world with physics and helpers that build small scenes of boxes, balls and capsules.
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kStep = Time::kFixedDeltaTime;

    GameObject& Make(const std::string& name, const Vector3& position = Vector3(0.0f),
                     const Vector3& eulerDegrees = Vector3(0.0f), Transform* parent = nullptr) {
        GameObject& object = world.activeScene().CreateGameObject(name, parent);
        // Local, so with a parent the position is an offset: a child at y = -0.2 under an object
        // at 1 ends up at 0.8.
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalEulerAngles(eulerDegrees);
        return object;
    }
    GameObject& StaticBox(const std::string& name, const Vector3& position, const Vector3& size,
                          const Vector3& eulerDegrees = Vector3(0.0f)) {
        GameObject& object = Make(name, position, eulerDegrees);
        // Gets a collider but no Rigidbody. Contacts therefore report a null body for it, and
        // nothing but its transform moves it.
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }
    GameObject& Floor() {
        // Half the height of 1 above a centre at -0.5 puts the top surface at y = 0, which the
        // expected heights in the tests build on.
        return StaticBox("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
    }
    Rigidbody& DynamicBox(const std::string& name, const Vector3& position, const Vector3& size,
                          const float mass = 1.0f) {
        GameObject& object = Make(name, position);
        object.AddComponent<BoxCollider>().SetSize(size);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }
    Rigidbody& Ball(const std::string& name, const Vector3& position, const float radius,
                    const float mass = 1.0f) {
        GameObject& object = Make(name, position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }

    void Step(const int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // Counted up before the world runs, so the first step is number 1, and the count goes
            // on across calls.
            ++stepCount;
            for (ContactLog* log : logs)
                log->step = stepCount;
            world.Step(kStep);
        }
    }
    ContactLog& Listen(GameObject& object) {
        ContactLog& log = object.AddComponent<ContactLog>();
        // Step writes through this plain pointer each time, so the object listened to has to live
        // until the last step of the test. Deactivating it is fine, destroying it is not.
        logs.push_back(&log);
        return log;
    }

    World world{7};
    // Declared after the world because members are initialized in order of declaration and this
    // needs a finished world.
    PhysicsWorld& physics = InstallPhysics(world);
    std::vector<ContactLog*> logs;
    int stepCount = 0;
};

}  // namespace compline::testing
