#include "platform/core/Time.h"

#include <algorithm>

namespace compline {
namespace {
// Frame times are sums of float-sized steps; a wait that ends at t counts as ended within this.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void Time::SetTimeScale(const float scale) {
    timeScale_ = std::max(0.0f, scale);
}

void Time::SetMaximumDeltaTime(const float seconds) {
    maximumDeltaTime_ = std::max(fixedDeltaTime_, seconds);
}

void Time::BeginFrame(const double realDeltaSeconds) {
    const double real = std::max(0.0, realDeltaSeconds);
    const double clamped = std::min(real, static_cast<double>(maximumDeltaTime_));
    unscaledDeltaTime_ = static_cast<float>(clamped);
    unscaledTime_ += clamped;
    deltaTime_ = static_cast<float>(clamped * timeScale_);
    time_ += clamped * timeScale_;
    ++frameCount_;
}

bool Time::NextFixedStep() {
    if (fixedTime_ + fixedDeltaTime_ > time_ + kTimeTolerance) {
        inFixedStep_ = false;
        return false;
    }
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    return true;
}

void Time::EndFixedSteps() {
    inFixedStep_ = false;
}

}  // namespace compline
