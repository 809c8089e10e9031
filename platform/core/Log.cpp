/*
 * Sends messages to a replaceable sink, or to stderr when none is set. The level, the sink and the
 * keys already used share one state object, guarded by one mutex, so threads can log and change
 * settings at the same time.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace compline::Log {
namespace {

struct LogState {
    std::mutex mutex;
    Level minimum = Level::Info;
    Sink sink;
    std::set<std::string, std::less<>> onceKeys;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(const Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Write(const Level level, const std::string_view message) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (level < state.minimum) return;
    if (state.sink) {
        // Called with the mutex held, so a sink must not call back into these functions: the mutex
        // is not recursive.
        state.sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void WriteOnce(const std::string_view key, const Level level, const std::string_view message) {
    {
        LogState& state = State();
        const std::lock_guard lock(state.mutex);
        // The key is used up even if Write then drops the message for its level. The lock ends
        // with this block because Write takes the same mutex.
        if (!state.onceKeys.emplace(key).second) return;
    }
    Write(level, message);
}

void SetMinimumLevel(const Level level) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.minimum = level;
}

Level MinimumLevel() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.minimum;
}

void SetSink(Sink sink) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

}  // namespace compline::Log
