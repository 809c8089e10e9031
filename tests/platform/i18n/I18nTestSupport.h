/*
 * Gives tests a scratch directory, whole-file reading and writing, captured log messages and a
 * text component that counts its writes. The directory and the log capture work by lifetime: a
 * test creates them as locals, and their destructors remove the files and release the log sink.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/i18n/TextTarget.h"

namespace compline {

// A directory of its own for the running test, removed afterwards.
class TemporaryDirectory {
public:
    // Needs a running test, since current_test_info() is null outside one. The process id keeps
    // parallel test processes apart, and leftovers under the same name are removed so the
    // directory starts empty.
    TemporaryDirectory()
        : path_(std::filesystem::temp_directory_path() /
                ("compline-i18n-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryDirectory() {
        // The overload with an error code reports failure without throwing, because an exception
        // leaving a destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // A copy would delete the directory while the other object still uses it.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Creates missing parent directories and replaces earlier content. Binary mode keeps line endings
// as given.
inline void WriteFile(const std::filesystem::path& file, const std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects the warnings and errors logged while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, so the destructor must replace it and copying
        // is ruled out. Messages of other levels are dropped.
        Log::SetSink([this](const Log::Level level, const std::string_view message) {
            if (level == Log::Level::Warning) warnings_.emplace_back(message);
            if (level == Log::Level::Error) errors_.emplace_back(message);
        });
    }
    ~LogCapture() { Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::vector<std::string> warnings_;
    std::vector<std::string> errors_;
};

// The smallest text component: keeps its text and counts the writes into a counter of the test's.
class TestText final : public Behaviour, public TextTarget {
public:
    // May stay null. Otherwise the counter must outlive the writes made through it.
    int* writes = nullptr;

    void SetText(std::string text) override {
        text_ = std::move(text);
        // Counts every call, even one that sets the same text again, so redundant writes show up.
        if (writes != nullptr) ++*writes;
    }
    const std::string& text() const override { return text_; }

private:
    std::string text_;
};

}  // namespace compline
