#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace compline {

// The debug log: plain developer messages on standard error. Game code writes
// `Log::Debug("door ", name, " is locked")`; the arguments are streamed in order.
namespace Log {

enum class Level { Debug, Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view message);
void WriteOnce(std::string_view key, Level level, std::string_view message);  // once per run per key

void SetMinimumLevel(Level level);
Level MinimumLevel();
void SetSink(Sink sink);  // replaces standard error (tests capture the log); empty restores it

template <typename... Args>
std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <typename... Args>
void Debug(const Args&... args) {
    if (MinimumLevel() <= Level::Debug) Write(Level::Debug, Concat(args...));
}
template <typename... Args>
void Info(const Args&... args) {
    if (MinimumLevel() <= Level::Info) Write(Level::Info, Concat(args...));
}
template <typename... Args>
void Warning(const Args&... args) {
    Write(Level::Warning, Concat(args...));
}
template <typename... Args>
void Error(const Args&... args) {
    Write(Level::Error, Concat(args...));
}

}  // namespace Log
}  // namespace compline
