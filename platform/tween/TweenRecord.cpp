/*
 * Carries one tween from its delay through its loops to completion or a kill. Advance feeds the
 * frame's time first to the delay, then to elapsed_, from which the loop and the position in it
 * are worked out afresh. Finish applies the last value, then changes the phase, then runs the
 * callbacks, so these already see a completed tween.
 */
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>

namespace compline {
namespace {
// Frame deltas are floats; a tween whose time is up to within this has reached its end.
constexpr double kEndTolerance = 1e-5;
}  // namespace

TweenRecord::TweenRecord(const Object& target, std::unique_ptr<TweenDriver> driver, const float duration)
    : target_(&target), driver_(std::move(driver)), duration_(std::max(0.0f, duration)) {}

// state

bool TweenRecord::IsActive() const {
    // The target may die between two frames, before Advance has set the phase to Killed, so it is
    // tested as well.
    return !HasEnded() && target_;
}

std::shared_ptr<const Completion> TweenRecord::completion() {
    if (!completion_) {
        completion_ = std::make_shared<Completion>();
        // End has already run by now and found no completion to signal.
        if (HasEnded()) completion_->Complete();
    }
    return completion_;
}

// advancing

void TweenRecord::Advance(const float scaledDelta, const float unscaledDelta) {
    if (HasEnded()) return;
    if (!target_) {
        End(Phase::Killed);
        return;
    }
    if (paused) return;
    double delta = unscaled ? unscaledDelta : scaledDelta;
    if (phase_ == Phase::Delayed) {
        waited_ += delta;
        if (waited_ < delay - kEndTolerance) return;
        // Time beyond the delay counts for the first loop: 0.6 waited of a 0.5 delay starts it at
        // 0.1. The tolerance can make the difference slightly negative, hence the max.
        delta = std::max(0.0, waited_ - delay);
        Begin();
    } else if (delta <= 0.0) {
        return;
    }
    elapsed_ += delta;
    ApplyElapsed();
}

void TweenRecord::Begin() {
    phase_ = Phase::Running;
    driver_->Begin();
}

void TweenRecord::ApplyElapsed() {
    // A zero duration finishes at once even with endless loops, which also keeps the division
    // below valid.
    if (duration_ <= 0.0f ||
        (loops > 0 && elapsed_ >= static_cast<double>(duration_) * loops - kEndTolerance)) {
        Finish(true);
        return;
    }
    const int loop = CurrentLoop();
    IncrementTo(loop);
    // With a duration of 2 and 5 seconds elapsed, this is loop 2 at 0.5.
    ApplyLoop(loop, static_cast<float>(elapsed_ / duration_ - loop));
    RunUpdate();
}

void TweenRecord::ApplyLoop(const int loop, const float normalized) {
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    driver_->Apply(Progress(backwards ? 1.0f - normalized : normalized));
}

void TweenRecord::IncrementTo(const int loop) {
    if (loopType != LoopType::Incremental) return;
    // A long frame can skip loops, and each one must still move the driver's ends.
    for (; increments_ < loop; ++increments_)
        driver_->Increment();
}

int TweenRecord::CurrentLoop() const {
    if (duration_ <= 0.0f) return 0;
    return static_cast<int>(std::floor(elapsed_ / duration_));
}

float TweenRecord::Progress(const float normalized) const {
    return curve ? curve->Evaluate(normalized) : Evaluate(ease, normalized);
}

// ending

void TweenRecord::Kill(const bool complete) {
    if (HasEnded()) return;
    if (!complete || !target_) {
        End(Phase::Killed);
        return;
    }
    // Killed with completion during the delay, the driver has not yet read its start value.
    if (phase_ == Phase::Delayed) Begin();
    Finish(false);
}

void TweenRecord::Finish(const bool runUpdate) {
    // An endless tween finishes at the end of the loop it is in.
    const int lastLoop = loops > 0 ? loops - 1 : CurrentLoop();
    IncrementTo(lastLoop);
    ApplyLoop(lastLoop, 1.0f);
    elapsed_ = std::max(elapsed_, static_cast<double>(duration_) * (lastLoop + 1));
    End(Phase::Completed);
    if (runUpdate) RunUpdate();
    RunComplete();
}

void TweenRecord::End(const Phase phase) {
    phase_ = phase;
    if (completion_) completion_->Complete();
}

void TweenRecord::Release() {
    driver_.reset();
    onComplete = nullptr;
    onUpdate = nullptr;
}

// Callbacks are swapped out while they run: one may set a new callback on its own tween.
void TweenRecord::RunUpdate() {
    if (!onUpdate) return;
    std::function<void()> call;
    call.swap(onUpdate);
    call();
    // Put back unless the call has set a replacement.
    if (!onUpdate) onUpdate.swap(call);
}

void TweenRecord::RunComplete() {
    if (!onComplete) return;
    std::function<void()> call;
    call.swap(onComplete);
    call();
}

}  // namespace compline
