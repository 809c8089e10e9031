/*
 * Picks the folder for the settings store from the override, the environment or the user's
 * account, in that order. It only computes a path: nothing is created or checked for access here.
 */
#include "platform/store/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace compline {
namespace {

constexpr const char* kApplicationFolder = "compline";

// $HOME, else the home directory of the user's account.
std::filesystem::path HomeDirectory() {
    if (const char* const home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no suggestion, and 16384 bytes are used then.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the account has no entry, so `found` needs its own test.
    // pw_dir points into `buffer`; the returned path copies it first.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    Log::Warning("settings store: HOME is not set and the account has no home directory; using '",
                 error ? std::string(".") : here.string(), "'");
    return error ? std::filesystem::path(".") : here;
}

}  // namespace

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& override) {
    // Taken as given, even when relative.
    if (override) return *override;
    if (const char* const dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0') {
        const std::filesystem::path base(dataHome);
        if (base.is_absolute()) return base / kApplicationFolder;
        Log::Warning("settings store: ignoring XDG_DATA_HOME '", dataHome,
                     "' because it is not an absolute path");
    }
    return HomeDirectory() / ".local" / "share" / kApplicationFolder;
}

}  // namespace compline
