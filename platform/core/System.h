#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace compline {

class Scene;

// An engine subsystem (physics, navigation, tweens, animation, rendering, audio, input) that the
// world drives at fixed points of the frame:
//   1 BeginFrame (input)  2 FixedStep per fixed step, after FixedUpdate  3 Update
//   4 AfterUpdate, after routines and timed calls  5 Animate  6 LateUpdate  7 Render, EndOfFrame
class System {
public:
    virtual ~System() = default;

    // Which line of the report's frame times this system's work counts under ("physics", "nav",
    // "render"); empty counts it under "update".
    virtual std::string_view timingCategory() const { return {}; }

    virtual void BeginFrame() {}
    virtual void FixedStep(float /*deltaTime*/) {}
    virtual void AfterUpdate() {}
    virtual void Animate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}

    // Adds this system's section to the run report, when it has one.
    virtual void WriteReport(nlohmann::json& /*report*/) const {}
};

}  // namespace compline
