/*
 * Keeps delayed calls in one list and runs the due ones from RunDue. Cancelling only flags an
 * entry; RunDue removes flagged entries after its loop, so positions hold while callbacks schedule
 * or cancel, and the queries skip them. Due times use game time, so nothing falls due while the
 * time scale is 0.
 */
#include "platform/core/TimedCalls.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace compline {
namespace {
constexpr double kDueTolerance = 1e-6;
}

void TimedCalls::Schedule(const Behaviour& owner, std::string name, const float delay, const float repeatRate,
                          std::function<void()> call) {
    // A negative delay counts as 0. The stored frame number still keeps the call out of the frame
    // that scheduled it.
    calls_.push_back(Call{&owner, std::move(name), time_.timeAsDouble() + std::max(0.0f, delay),
                          std::max(0.0f, repeatRate), time_.frameCount(), std::move(call)});
}

void TimedCalls::Cancel(const Behaviour& owner, const std::string_view name) {
    for (Call& call : calls_) {
        if (call.owner == &owner && call.name == name) call.cancelled = true;
    }
}

void TimedCalls::CancelAll(const Behaviour& owner) {
    for (Call& call : calls_) {
        if (call.owner == &owner) call.cancelled = true;
    }
}

bool TimedCalls::IsPending(const Behaviour& owner, const std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return call.owner == &owner && !call.cancelled && call.name == name;
    });
}

bool TimedCalls::IsPending(const Behaviour& owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& call) { return call.owner == &owner && !call.cancelled; });
}

std::size_t TimedCalls::count() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& call) { return !call.cancelled; }));
}

void TimedCalls::RunDue() {
    if (running_) return;
    running_ = true;
    const double now = time_.timeAsDouble();
    const std::int64_t frame = time_.frameCount();
    // Calls scheduled while these run are appended and wait for a later frame.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].cancelled || calls_[i].scheduledFrame >= frame) continue;
        if (now < calls_[i].dueTime - kDueTolerance) continue;
        if (calls_[i].repeatRate > 0.0f) {
            calls_[i].dueTime += calls_[i].repeatRate;
            // A repeat that fell behind drops its missed turns: due at 2.0 with rate 1 and now at
            // 5.5, the next time 3.0 has passed, so it becomes 6.5.
            if (calls_[i].dueTime < now - kDueTolerance) calls_[i].dueTime = now + calls_[i].repeatRate;
        } else {
            // Flagged before the call runs, so the callback can schedule the same name again
            // without this entry counting as pending.
            calls_[i].cancelled = true;
        }
        const std::function<void()> call = calls_[i].call;  // the list may grow while it runs
        call();
    }
    std::erase_if(calls_, [](const Call& call) { return call.cancelled; });
    running_ = false;
}

void TimedCalls::Clear() {
    // Inside a callback the list must keep its size, because RunDue is still indexing it.
    if (running_) {
        for (Call& call : calls_)
            call.cancelled = true;
        return;
    }
    calls_.clear();
}

}  // namespace compline
