/*
 * Runs coroutines across frames. Start puts a routine in a runner and resumes it at once; a
 * co_await then records its wait in that runner, and ResumeDue resumes the runner's leaf once the
 * wait is over. Awaiting another routine moves the leaf down to the child, and the child's final
 * suspend moves it back. Stopping only marks a runner: Compact destroys it later, normally once no
 * resume is in progress, so the list and the running frames stay in place while in use.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace compline {
namespace {
constexpr double kWaitTolerance = 1e-6;

// Start sets the runner on the root and await_suspend passes it to each child, so both must happen
// before the first wait.
RoutineRunner& RunnerOf(const Routine::Handle handle) {
    RoutineRunner* runner = handle.promise().runner;
    assert(runner != nullptr && "a routine waits only when started with StartRoutine");
    return *runner;
}

void BeginWait(RoutineRunner& runner, const Routine::Handle waiting, const WaitKind kind) {
    runner.wait = kind;
    runner.leaf = waiting;
    runner.waitFrame = runner.scheduler->frame();
}
}  // namespace

// the coroutine type

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(const Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        // Returning the parent's handle resumes it directly, without nesting another resume call.
        // A root has no continuation, so the no-op handle returns control to Resume.
        promise.runner->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept {
    Log::Error("a routine threw an exception; game code must not throw");
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // Destroying the frame also destroys its locals, including a child routine held there, so
    // dropping the root tears down the chain of steps.
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(const Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // Sharing the runner lets a wait at any depth suspend the whole chain. The child has not run
    // yet, since it suspends initially; returning its handle starts it now.
    child.runner = parent.promise().runner;
    child.continuation = parent;
    child.runner->leaf = handle_;
    return handle_;
}

// waits

void WaitSeconds::await_suspend(const Routine::Handle waiting) const noexcept {
    RoutineRunner& runner = RunnerOf(waiting);
    BeginWait(runner, waiting, WaitKind::Seconds);
    // A negative time counts as zero, which still waits for a later frame.
    runner.wakeTime = runner.scheduler->now() + std::max(0.0f, seconds);
}

void WaitNextFrame::await_suspend(const Routine::Handle waiting) const noexcept {
    BeginWait(RunnerOf(waiting), waiting, WaitKind::NextFrame);
}

void WaitUntilCondition::await_suspend(const Routine::Handle waiting) {
    RoutineRunner& runner = RunnerOf(waiting);
    BeginWait(runner, waiting, WaitKind::Until);
    // await_ready has already called the condition once and got false; from here the runner owns
    // it for the repeated checks.
    runner.condition = std::move(condition);
}

void WaitForCompletion::await_suspend(const Routine::Handle waiting) const noexcept {
    RoutineRunner& runner = RunnerOf(waiting);
    BeginWait(runner, waiting, WaitKind::Completion);
    runner.completion = completion;
}

// the scheduler

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

double RoutineScheduler::now() const {
    return time_.timeAsDouble();
}
std::int64_t RoutineScheduler::frame() const {
    return time_.frameCount();
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Start(Behaviour& owner, std::string name, Routine routine) {
    if (!routine.valid() || routine.done()) return;
    auto runner = std::make_unique<RoutineRunner>();
    runner->scheduler = this;
    runner->owner = &owner;
    runner->name = std::move(name);
    runner->root = std::move(routine);
    // Must precede Resume, because a wait in the first step reads the runner.
    runner->root.handle_.promise().runner = runner.get();
    runner->leaf = runner->root.handle_;
    // The reference stays valid when the vector grows, as the runner lives on the heap. It may be
    // gone after Resume if the routine finished.
    RoutineRunner& started = *runner;
    runners_.push_back(std::move(runner));
    Resume(started);  // the first step runs inside the caller
}

void RoutineScheduler::Stop(const Behaviour& owner, const std::string_view name) {
    for (const auto& runner : runners_) {
        if (runner->owner != &owner || runner->stopped || runner->name != name) continue;
        // The loop goes on, so all of the owner's routines with this name stop. One that stops
        // itself runs on to its next suspension.
        runner->stopped = true;
        needsCompaction_ = true;
    }
    if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (const auto& runner : runners_) {
        if (runner->owner != &owner || runner->stopped) continue;
        runner->stopped = true;
        needsCompaction_ = true;
    }
    if (resumeDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(const Behaviour& owner, const std::string_view name) const {
    return std::any_of(runners_.begin(), runners_.end(), [&](const auto& runner) {
        return runner->owner == &owner && !runner->stopped && runner->name == name;
    });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(runners_.begin(), runners_.end(), [](const auto& runner) { return !runner->stopped; }));
}

bool RoutineScheduler::IsDue(const RoutineRunner& runner) const {
    // A wait begun in frame 10 can end in frame 11 at the earliest, even if its condition already
    // holds.
    if (runner.waitFrame >= frame()) return false;
    switch (runner.wait) {
        case WaitKind::None:
            return false;
        case WaitKind::Seconds:
            // Lets a time that falls short by rounding alone end the wait without costing another
            // frame.
            return now() >= runner.wakeTime - kWaitTolerance;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return runner.condition && runner.condition();
        case WaitKind::Completion:
            return !runner.completion || runner.completion->done();
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    const std::size_t count = runners_.size();  // routines started during this pass wait for the next
    ++resumeDepth_;                             // keeps the list in place while it is walked
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing survives a reallocation when a resumed routine starts another; the runner
        // itself does not move.
        RoutineRunner& runner = *runners_[i];
        if (runner.stopped || runner.running || !IsDue(runner)) continue;
        Resume(runner);
    }
    --resumeDepth_;
    if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::Resume(RoutineRunner& runner) {
    // Clear the old wait before resuming, since the next co_await writes a new one into the same
    // fields.
    runner.wait = WaitKind::None;
    runner.condition = nullptr;
    runner.completion.reset();
    runner.running = true;
    ++resumeDepth_;
    runner.leaf.resume();
    --resumeDepth_;
    runner.running = false;
    // Test the root, not the leaf: a finished child only returns to its parent.
    if (runner.root.done()) {
        runner.stopped = true;
        needsCompaction_ = true;
    }
    if (resumeDepth_ == 0 && needsCompaction_) Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::vector<std::unique_ptr<RoutineRunner>> finished;
    // The stable order keeps routines resuming in the order they were started. A running coroutine
    // must not be destroyed, so its runner is kept even when stopped.
    auto firstDead = std::stable_partition(runners_.begin(), runners_.end(), [](const auto& runner) {
        return !runner->stopped || runner->running;
    });
    std::move(firstDead, runners_.end(), std::back_inserter(finished));
    runners_.erase(firstDead, runners_.end());
    // Frames are destroyed only after the list is consistent: their locals' destructors may start
    // or stop other routines.
    ++resumeDepth_;
    finished.clear();
    --resumeDepth_;
    // Stops made by those destructors were only marked, so another pass collects them.
    if (needsCompaction_) Compact();
}

void RoutineScheduler::Clear() {
    for (const auto& runner : runners_)
        runner->stopped = true;
    needsCompaction_ = true;
    Compact();
}

}  // namespace compline
