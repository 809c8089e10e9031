#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDriver.h"

namespace compline {

// One tween as the manager keeps it: settings, progress and what it animates. Handles share it,
// so they can still answer after the tween has ended and the manager has let go of it.
class TweenRecord {
public:
    TweenRecord(const Object& target, std::unique_ptr<TweenDriver> driver, float duration);

    // settings, changed through the handle
    float delay = 0.0f;
    int loops = 1;  // -1 loops forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;  // replaces the ease when set
    bool unscaled = false;
    bool paused = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // state
    const Object* target() const { return target_.get(); }  // null once destroyed
    bool IsActive() const;
    bool IsComplete() const { return phase_ == Phase::Completed; }
    bool HasEnded() const { return phase_ == Phase::Completed || phase_ == Phase::Killed; }
    float elapsed() const { return static_cast<float>(elapsed_); }
    float duration() const { return duration_; }
    std::shared_ptr<const Completion> completion();

    // driven by the manager and the handles
    void Advance(float scaledDelta, float unscaledDelta);
    void Kill(bool complete);
    void Release();  // drops the driver and the callbacks once the manager has dropped the tween

private:
    enum class Phase { Delayed, Running, Completed, Killed };

    void Begin();
    void ApplyElapsed();
    void ApplyLoop(int loop, float normalized);
    void IncrementTo(int loop);
    void Finish(bool runUpdate);
    void End(Phase phase);
    int CurrentLoop() const;
    float Progress(float normalized) const;
    void RunUpdate();
    void RunComplete();

    Ref<const Object> target_;  // its destruction ends the tween without touching anything
    std::unique_ptr<TweenDriver> driver_;
    float duration_;
    Phase phase_ = Phase::Delayed;
    double waited_ = 0.0;                     // of the delay
    double elapsed_ = 0.0;                    // since the delay, over all loops
    int increments_ = 0;                      // incremental loops applied to the driver
    std::shared_ptr<Completion> completion_;  // made when first asked for
};

}  // namespace compline
