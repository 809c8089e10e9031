#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/core/AnimationCurve.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"

namespace compline {

class TweenRecord;

// How a looping tween starts its next loop: from the start again, backwards, or on from its end.
enum class LoopType { Restart, Yoyo, Incremental };

template <>
struct EnumNames<LoopType> {
    static constexpr std::pair<LoopType, std::string_view> entries[] = {
        {LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}};
};

// A cheap, copyable handle to a tween that the world's TweenManager advances. Once the tween has
// completed or been killed the handle still answers the queries, and its setters and controls do
// nothing; so does a default-constructed handle.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenRecord> record) : record_(std::move(record)) {}

    // settings, each returning the handle for chaining
    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);                           // maps normalized time 0..1 to progress
    Tween& SetDelay(float seconds);                                 // counted before the start value is read
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // -1 loops forever
    Tween& SetUnscaled(bool unscaled = true);       // real time: moves while the game is paused
    Tween& OnComplete(std::function<void()> call);  // after the final value is applied
    Tween& OnUpdate(std::function<void()> call);    // after each applied value

    // state
    bool IsActive() const;    // neither complete, nor killed, nor its target destroyed
    bool IsPlaying() const;   // active and not paused
    bool IsComplete() const;  // reached its end, or was killed with completion
    float Elapsed() const;    // seconds played since the delay, over all loops
    float Duration() const;   // of one loop
    // Done when the tween completes or stops in any other way; for `co_await WaitFor(tween)`.
    std::shared_ptr<const Completion> completion() const;

    // control
    void Kill(bool complete = false);  // complete: jump to the end value and run OnComplete first
    void Complete() { Kill(true); }
    Tween& Pause();
    Tween& Play();

private:
    TweenRecord* active() const;  // the record while the tween is active

    std::shared_ptr<TweenRecord> record_;
};

// A routine's wait for a tween: resumes in the frame after it completes or is killed.
WaitForCompletion WaitFor(const Tween& tween);

}  // namespace compline
