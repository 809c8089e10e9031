/*
 * Implements the chainable handle through which callers configure, query and control a
 * TweenRecord. Setters and controls go through active(), so they do nothing on an empty handle or
 * an ended tween. Elapsed, Duration and completion need only a record, so they still answer after
 * the end.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/tween/TweenRecord.h"

namespace compline {

TweenRecord* Tween::active() const {
    return record_ && !record_->HasEnded() ? record_.get() : nullptr;
}

// settings

Tween& Tween::SetEase(const Ease ease) {
    if (TweenRecord* record = active()) {
        record->ease = ease;
        // Drops a curve set through the other overload, which itself leaves the ease value
        // untouched.
        record->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (TweenRecord* record = active()) record->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(const float seconds) {
    // Negative delays become 0, and so does NaN, because the comparison inside max fails.
    if (TweenRecord* record = active()) record->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(const int count, const LoopType type) {
    if (TweenRecord* record = active()) {
        // Zero is stored as one loop; negative counts pass through unchanged.
        record->loops = count == 0 ? 1 : count;
        record->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(const bool unscaled) {
    if (TweenRecord* record = active()) record->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    // Holds a single callback, so a second call replaces the first.
    if (TweenRecord* record = active()) record->onComplete = std::move(call);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> call) {
    if (TweenRecord* record = active()) record->onUpdate = std::move(call);
    return *this;
}

// state

bool Tween::IsActive() const {
    return record_ && record_->IsActive();
}

bool Tween::IsPlaying() const {
    // IsActive goes first because it also rules out a null record.
    return IsActive() && !record_->paused;
}

bool Tween::IsComplete() const {
    return record_ && record_->IsComplete();
}

float Tween::Elapsed() const {
    return record_ ? record_->elapsed() : 0.0f;
}

float Tween::Duration() const {
    return record_ ? record_->duration() : 0.0f;
}

std::shared_ptr<const Completion> Tween::completion() const {
    return record_ ? record_->completion() : nullptr;
}

// control

void Tween::Kill(const bool complete) {
    if (TweenRecord* record = active()) record->Kill(complete);
}

Tween& Tween::Pause() {
    if (TweenRecord* record = active()) record->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (TweenRecord* record = active()) record->paused = false;
    return *this;
}

WaitForCompletion WaitFor(const Tween& tween) {
    // The wait carries the completion rather than the handle; for an empty tween that is null.
    return WaitForCompletion{tween.completion()};
}

}  // namespace compline
