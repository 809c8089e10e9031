/*
 * Checks how the data directory is chosen from an explicit override, XDG_DATA_HOME and HOME, in
 * that order. Each case sets the environment through a scoped guard that restores it, so neither
 * later cases nor other tests in the process see the change.
 */
#include "platform/store/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace compline {
namespace {

// Sets (or, with nullopt, unsets) an environment variable and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        // The old value is copied before Apply runs, because setenv may invalidate the pointer
        // from getenv. If the variable was unset, old_ stays empty and the destructor unsets it
        // again.
        if (const char* const old = std::getenv(name_.c_str())) old_ = old;
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(old_); }
    // A copy would restore the old value a second time, at the wrong moment.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value) const {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

    const std::string name_;
    std::optional<std::string> old_;
};

struct DataDirectoryCase {
    const char* name;
    std::optional<std::filesystem::path> override;
    std::optional<std::string> dataHome;  // XDG_DATA_HOME
    std::string expected;
};

TEST(DataDirectoryTest, OverrideThenAbsoluteDataHomeThenHome) {
    // A fixed HOME makes the expected fallback paths independent of the machine.
    const ScopedEnvironment home("HOME", "/home/ana");
    const std::vector<DataDirectoryCase> cases = {
        {"override wins", "/games/saves", "/xdg", "/games/saves"},
        {"relative override kept", "saves", std::nullopt, "saves"},
        {"absolute data home", std::nullopt, "/xdg/data", "/xdg/data/compline"},
        {"relative data home ignored", std::nullopt, "xdg/data", "/home/ana/.local/share/compline"},
        {"empty data home ignored", std::nullopt, "", "/home/ana/.local/share/compline"},
        {"no data home", std::nullopt, std::nullopt, "/home/ana/.local/share/compline"},
    };
    for (const DataDirectoryCase& test : cases) {
        // Built inside the loop, so each case ends with the original value back in place before
        // the next begins.
        const ScopedEnvironment dataHome("XDG_DATA_HOME", test.dataHome);
        EXPECT_EQ(ResolveDataDirectory(test.override), std::filesystem::path(test.expected)) << test.name;
    }
}

}  // namespace
}  // namespace compline
