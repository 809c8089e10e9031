#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace compline {
namespace {
// A loop this short would wrap thousands of times a frame; it plays as a clamped clip instead.
constexpr float kShortestLoop = 1e-4f;
// Bounds the work of one frame when a speed or a delta is absurd; the passes beyond are skipped.
constexpr double kMostPassesPerStep = 64.0;
}  // namespace

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : wrapMode(clip->wrapMode()), name_(std::move(name)), clip_(std::move(clip)) {}

float AnimationState::normalizedTime() const {
    const float clipLength = length();
    return clipLength > 0.0f ? time / clipLength : 0.0f;
}

void AnimationState::SetNormalizedTime(const float normalized) {
    time = normalized * length();
}

// playing

void AnimationState::SetClip(std::shared_ptr<const AnimationClip> clip) {
    clip_ = std::move(clip);
    wrapMode = clip_->wrapMode();
    targets_.clear();
    resolved_ = false;
}

void AnimationState::Start(const float startWeight) {
    if (!enabled) eventsAtStart_ = true;
    enabled = true;
    weight = startWeight;
    fading_ = false;
}

void AnimationState::Stop() {
    enabled = false;
    time = 0.0f;
    weight = 0.0f;
    fading_ = false;
    eventsAtStart_ = false;
}

void AnimationState::FadeTo(const float target, const float seconds, const bool stopWhenOut) {
    fadeTarget_ = target;
    fadeRate_ = seconds > 0.0f ? std::abs(target - weight) / seconds : 0.0f;
    stopWhenFadedOut_ = stopWhenOut;
    fading_ = true;
    if (seconds <= 0.0f) AdvanceFade(0.0f);
}

void AnimationState::AdvanceFade(const float deltaTime) {
    if (!fading_) return;
    weight = fadeRate_ > 0.0f ? Math::MoveTowards(weight, fadeTarget_, fadeRate_ * deltaTime) : fadeTarget_;
    if (weight != fadeTarget_) return;
    fading_ = false;
    if (stopWhenFadedOut_ && weight <= 0.0f) Stop();
}

AnimationState::Step AnimationState::Advance(const float deltaTime, std::vector<ClipEvent>& fired) {
    const float delta = speed * deltaTime;
    if (delta == 0.0f) return {};
    const bool withStart = std::exchange(eventsAtStart_, false);
    if (wrapMode == WrapMode::Loop && length() >= kShortestLoop) {
        return AdvanceLooping(time, time + delta, withStart, fired);
    }
    return AdvanceClamped(time, time + delta, withStart, fired);
}

float AnimationState::SampleTime() const {
    const float clipLength = length();
    if (wrapMode == WrapMode::Loop && clipLength >= kShortestLoop) return Math::Repeat(time, clipLength);
    return Math::Clamp(time, 0.0f, clipLength);
}

// moving the time

AnimationState::Step AnimationState::AdvanceClamped(const float from, const float to, const bool withStart,
                                                    std::vector<ClipEvent>& fired) {
    const float clipLength = length();
    const bool forward = to > from;
    const float end = forward ? clipLength : 0.0f;
    CollectEvents(Math::Clamp(from, 0.0f, clipLength), Math::Clamp(to, 0.0f, clipLength), 0.0f, withStart,
                  fired);
    time = Math::Clamp(to, 0.0f, clipLength);
    Step step;
    if (forward ? to >= end : to <= end) {
        step.passEnded = true;
        step.finished = wrapMode == WrapMode::Once;
        step.leftover = std::abs(to - end) / std::abs(speed);
    }
    return step;
}

// Time runs on unwrapped across the passes; pass k covers [k * length, (k + 1) * length]. Going
// forward a time on a boundary belongs to the later pass, going backwards to the earlier one, so
// that each event fires once per pass: at a wrap the end of one pass fires, then the start of the
// next.
AnimationState::Step AnimationState::AdvanceLooping(const float from, const float to, const bool withStart,
                                                    std::vector<ClipEvent>& fired) {
    const double clipLength = length();
    const bool forward = to > from;
    const double firstPass = forward ? std::floor(from / clipLength) : std::ceil(from / clipLength) - 1.0;
    double lastPass = forward ? std::floor(to / clipLength) : std::ceil(to / clipLength) - 1.0;
    const double passes = std::min(std::abs(lastPass - firstPass), kMostPassesPerStep);
    const double direction = forward ? 1.0 : -1.0;
    lastPass = firstPass + direction * passes;
    for (double pass = firstPass; forward ? pass <= lastPass : pass >= lastPass; pass += direction) {
        CollectEvents(from, to, static_cast<float>(pass * clipLength), withStart && pass == firstPass, fired);
    }
    const double wrapped = to - std::floor(to / clipLength) * clipLength;
    time = wrapped < clipLength ? static_cast<float>(wrapped) : 0.0f;
    Step step;
    if (passes > 0.0) {
        step.passEnded = true;
        const double boundary = (forward ? lastPass : lastPass + 1.0) * clipLength;
        step.leftover = static_cast<float>(std::abs(to - boundary) / std::abs(speed));
    }
    return step;
}

// The events whose time, moved by `offset`, lies between from (excluded unless withStart) and to
// (included), in the order playback meets them.
void AnimationState::CollectEvents(const float from, const float to, const float offset, const bool withStart,
                                   std::vector<ClipEvent>& fired) const {
    const std::vector<ClipEvent>& events = clip_->events();
    if (to >= from) {
        for (const ClipEvent& event : events) {
            const float at = event.time + offset;
            if ((at > from || (withStart && at == from)) && at <= to) fired.push_back(event);
        }
    } else {
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            const float at = event->time + offset;
            if ((at < from || (withStart && at == from)) && at >= to) fired.push_back(*event);
        }
    }
}

}  // namespace compline
