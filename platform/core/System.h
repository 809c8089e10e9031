#pragma once

#include <cstdint>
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

    // The phases of the base mark themselves as not overridden, so that the world stops calling them.
    virtual void BeginFrame() { quietPhases_ |= kQuietBeginFrame; }
    virtual void FixedStep(float /*deltaTime*/) { quietPhases_ |= kQuietFixedStep; }
    virtual void AfterUpdate() { quietPhases_ |= kQuietAfterUpdate; }
    virtual void Animate() { quietPhases_ |= kQuietAnimate; }
    virtual void Render() { quietPhases_ |= kQuietRender; }
    virtual void EndOfFrame() { quietPhases_ |= kQuietEndOfFrame; }
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}

    // Adds this system's section to the run report, when it has one.
    virtual void WriteReport(nlohmann::json& /*report*/) const {}

private:
    friend class World;
    static constexpr std::uint8_t kQuietBeginFrame = 1, kQuietFixedStep = 2, kQuietAfterUpdate = 4,
                                  kQuietAnimate = 8, kQuietRender = 16, kQuietEndOfFrame = 32;
    std::uint8_t quietPhases_ = 0;
};

}  // namespace compline
