#pragma once

#include <string>

#include "game/flow/RunOptions.h"
#include "game/flow/VariablesGlobales.h"
#include "platform/store/KeyValueStore.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {

// A menu as the program runs it: the runtime starts in it after the boot scene, from a fresh
// process's global record, and the test clicks its controls by their objects' names.
class MenuScenario : public GameScenario {
protected:
    MenuScenario() : GameScenario(3) {}

    void StartMenu(const std::string& scene) {
        VariablesGlobales::ResetToDefaults();
        RunOptions::Clear();
        Start(scene);
        Run(0.1);
    }
    void TearDown() override {
        GameScenario::TearDown();
        VariablesGlobales::ResetToDefaults();
    }

    GameObject& Control(const std::string& name) {
        GameObject* const object = world().Find(name);
        if (object == nullptr) throw std::runtime_error("no active control named " + name);
        return *object;
    }
    // a finger's tap on the control, found by its object's name, then a few frames
    void Click(const std::string& name) {
        Control(name);  // it is on the screen
        Press(name);
    }
    KeyValueStore& store() { return world().store(); }
};

}  // namespace compline
