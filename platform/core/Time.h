#pragma once

#include <cstdint>

namespace compline {

// The clock of one world. Game time advances by the frame delta times the time scale; at a scale
// of 0 nothing that runs on game time moves (fixed steps, routine waits, timed calls, tweens,
// animation). Unscaled values follow the real frame delta.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

    // read by game code
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedTimeStep() const { return inFixedStep_; }

    // settings
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds);

    // driven by the world's frame
    void BeginFrame(double realDeltaSeconds);  // advances the frame clock
    bool NextFixedStep();                      // true while a fixed step is due; enters it
    void EndFixedSteps();
    double frameTime() const { return time_; }  // game time of the current frame, outside fixed steps

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = kFixedDeltaTime;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = kDefaultMaximumDeltaTime;
    bool inFixedStep_ = false;
};

}  // namespace compline
