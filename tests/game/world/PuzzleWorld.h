/*
 * Base fixture for the puzzle tests: it sets up physics, a null audio output, the managers and the
 * child's hand, and stores the trace events as JSON. A test makes objects, touches them, advances
 * time with Step or Seconds, then reads the outcome through the filters over events. Those filters
 * search the whole record, so a test that cares only about a later part clears events first. A
 * derived fixture calls PuzzleWorld::SetUp before making its own objects.
 */
#pragma once

// A world for one puzzle at a time: physics and sound, the player's hand and the message line, with
// the trace kept for the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/MessagesManager.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace compline {

// A character that only holds things.
class PuzzleHand final : public MyController {};

class PuzzleWorld : public ::testing::Test {
protected:
    // The game settings are static and outlive a test, so they are reset here and in TearDown; a
    // difficulty set by one test does not reach the next.
    void SetUp() override {
        VariablesGlobales::ResetToDefaults();
        InstallPhysics(world);
        InstallAudio(world, AudioOutput::Null());
        world.trace().SetSink([this](const nlohmann::json& event) { events.push_back(event); });
        GameObject& players = Make("Players");
        manager = &players.AddComponent<PlayersManager>();
        hand = &Make("Child").AddComponent<PuzzleHand>();
        manager->child = hand;
        Make("Messages").AddComponent<MessagesManager>();
        progress = &Make("School").AddComponent<ProgressManager>();
        GameObject& sounds = Make("Sounds");
        AudioManager& audio = sounds.AddComponent<AudioManager>();
        audio.source = &sounds.AddComponent<AudioSource>();
        // The clips are silent: tests recognise a sound by the name in its trace event.
        for (const char* name :
             {"grab", "generator_on", "codeButton", "manivela", "flickDoor", "remove_nail", "pedestal"})
            audio.clips.push_back({name, 1.0f, AudioClip::Silent(name)});
    }
    void TearDown() override { VariablesGlobales::ResetToDefaults(); }

    GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        return world.activeScene().CreateGameObject(name, parent);
    }
    // A loose thing with this id, a small box with a body.
    TakeableObject& Item(const int id, const std::string& name = "") {
        GameObject& object = Make(name.empty() ? "item " + std::to_string(id) : name);
        object.AddComponent<BoxCollider>().SetSize(Vector3(0.1f));
        // Kinematic, so the item stays where it was made instead of falling while the test steps.
        object.AddComponent<Rigidbody>().SetKinematic(true);
        TakeableObject& item = object.AddComponent<TakeableObject>();
        item.id = id;
        return item;
    }
    // Puts the thing in the child's hand, as taking it would.
    TakeableObject& Hold(TakeableObject& item) {
        // The flag and the reference describe one state and must change together, as in EmptyHand.
        // Setting them directly bypasses Touched, so no grab sound enters the trace.
        hand->hasObjectOnHand = true;
        hand->objectOnHand = &item;
        return item;
    }
    // Makes a new item at each call, so using one id twice gives two separate objects.
    TakeableObject& Hold(const int id) { return Hold(Item(id)); }
    void EmptyHand() {
        hand->hasObjectOnHand = false;
        hand->objectOnHand.Reset();
    }

    void Step(const int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0 / 60.0);
    }
    // The cast truncates and one frame is added, so Seconds(1.0f) steps 61 frames and
    // Seconds(0.5f) steps 31. Tests with narrow time limits have to count that frame.
    void Seconds(const float s) { Step(static_cast<int>(s * 60.0f) + 1); }

    // the trace
    std::vector<std::string> Messages() const { return Values("message", "term"); }
    std::vector<std::string> Sounds() const { return Values("sound", "name"); }
    std::vector<std::string> PuzzleSteps() const { return Values("puzzle", "step"); }
    // Keeps order and repeats, so tests can compare whole sequences. The field is read only from
    // events of the matching kind, and each of those must hold it as a string.
    std::vector<std::string> Values(const std::string& event, const std::string& field) const {
        std::vector<std::string> values;
        for (const nlohmann::json& e : events)
            if (e["ev"] == event) values.push_back(e[field].get<std::string>());
        return values;
    }
    // Compares exactly, which suits values such as 25.0 that a double holds without rounding. The
    // && keeps loudness from being read on other events.
    int Noises(const double loudness) const {  // reported with this loudness
        int n = 0;
        for (const nlohmann::json& e : events)
            n += e["ev"] == "noise" && e["loudness"] == loudness ? 1 : 0;
        return n;
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const nlohmann::json& e : events)
            n += e["ev"] == event ? 1 : 0;
        return n;
    }

    World world{11};
    PlayersManager* manager = nullptr;
    PuzzleHand* hand = nullptr;
    ProgressManager* progress = nullptr;
    std::vector<nlohmann::json> events;
};

}  // namespace compline
