#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace compline {

class Behaviour;
class Time;

// Calls of a behaviour's operation by name after a delay of game time, optionally repeating;
// cancelled by name. The world runs the due ones once per frame, after the routines.
class TimedCalls {
public:
    explicit TimedCalls(const Time& time) : time_(time) {}

    void Schedule(const Behaviour& owner, std::string name, float delay, float repeatRate,
                  std::function<void()> call);
    void Cancel(const Behaviour& owner, std::string_view name);
    void CancelAll(const Behaviour& owner);
    bool IsPending(const Behaviour& owner, std::string_view name) const;
    bool IsPending(const Behaviour& owner) const;
    void RunDue();
    void Clear();

    std::size_t count() const;

private:
    struct Call {
        const Behaviour* owner;
        std::string name;
        double dueTime;
        float repeatRate;  // 0 for a single call
        std::int64_t scheduledFrame;
        std::function<void()> call;
        bool cancelled = false;
    };

    const Time& time_;
    std::vector<Call> calls_;
    bool running_ = false;
};

}  // namespace compline
