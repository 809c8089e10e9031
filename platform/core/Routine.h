#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace compline {

class Behaviour;
class RoutineScheduler;
class Time;
struct RoutineRunner;

// Set once by whatever a routine waits for (a tween, a sound); the routine resumes in the frame
// after it is set.
class Completion {
public:
    void Complete() { done_ = true; }
    bool done() const { return done_; }

private:
    bool done_ = false;
};

// A routine is a C++20 coroutine that runs across frames on a behaviour:
//   Routine OpeningDoor() { door.Unlock(); co_await Wait(0.5f); door.Open(); }
// Start it with Behaviour::StartRoutine(name, OpeningDoor()). A routine may co_await another
// routine, which then runs as one of its steps.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineRunner* runner = nullptr;       // the running routine this frame belongs to
        std::coroutine_handle<> continuation;  // the routine waiting for this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // co_await of a routine runs it as a sub-step of the awaiting routine
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

// waits, each one co_await inside a routine
enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, Until, Completion };

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntilCondition {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};

struct WaitForCompletion {
    std::shared_ptr<const Completion> completion;
    bool await_ready() const noexcept { return !completion || completion->done(); }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(const float seconds) {
    return {seconds};
}
inline WaitNextFrame NextFrame() {
    return {};
}
inline WaitUntilCondition WaitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}
inline WaitForCompletion WaitFor(std::shared_ptr<const Completion> completion) {
    return {std::move(completion)};
}

// One started routine: the root coroutine, the innermost step it is suspended in and its wait.
struct RoutineRunner {
    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    std::string name;
    Routine root;
    std::coroutine_handle<> leaf;  // resumed when the wait ends
    WaitKind wait = WaitKind::None;
    double wakeTime = 0.0;
    std::int64_t waitFrame = 0;  // frame in which the wait began; never resumed in that frame
    std::function<bool()> condition;
    std::shared_ptr<const Completion> completion;
    bool running = false;
    bool stopped = false;
};

// Runs the routines of one world; the world resumes them once per frame after Update.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();

    void Start(Behaviour& owner, std::string name, Routine routine);
    void Stop(const Behaviour& owner, std::string_view name);
    void StopAll(const Behaviour& owner);
    bool IsRunning(const Behaviour& owner, std::string_view name) const;
    void ResumeDue();
    void Clear();

    std::size_t count() const;
    double now() const;
    std::int64_t frame() const;

private:
    bool IsDue(const RoutineRunner& runner) const;
    void Resume(RoutineRunner& runner);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineRunner>> runners_;
    int resumeDepth_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace compline
