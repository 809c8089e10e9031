/*
 * Keeps the quality level within its range, carries it between runs in a one-line text file, and
 * passes addresses to an opener. Loading assigns the level directly while a change goes through
 * the setter, so reading the file does not write it back.
 */
#include "platform/core/Application.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace compline {

void Application::SetQualityLevel(const int level) {
    // With three levels the range is 0 to 2, so 7 becomes 2 and -4 becomes 0.
    const int clamped = std::clamp(level, 0, kQualityLevelCount - 1);
    if (clamped == qualityLevel_) return;
    qualityLevel_ = clamped;
    if (qualityFile_.empty()) return;
    const std::string failure = WriteFileAtomically(qualityFile_, std::to_string(qualityLevel_) + "\n");
    if (!failure.empty())
        Log::Warning("cannot remember the quality level in '", qualityFile_.string(), "': ", failure);
}

void Application::RememberQualityLevelIn(std::filesystem::path file) {
    qualityFile_.clear();
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        int level = 0;
        const auto [end, failed] = std::from_chars(line.data(), line.data() + line.size(), level);
        // The whole line has to be the number: "2" is taken, while "2 " or an empty line keeps the
        // current level.
        if (failed == std::errc() && end == line.data() + line.size() && level >= 0 &&
            level < kQualityLevelCount)
            qualityLevel_ = level;
        else
            Log::Warning("the quality level in '", file.string(), "' is not one of 0 to ",
                         kQualityLevelCount - 1, "; keeping ", qualityLevel_);
    }
    // Set even when the file does not exist yet; the next change of level is then written there.
    qualityFile_ = std::move(file);
}

const std::string& Application::version() const {
    static const std::string text = "0.1.0";
    return text;
}

void Application::OpenURL(const std::string& address) {
    Log::Info("open address ", address);
    lastOpenedURL_ = address;
    if (urlOpener_) urlOpener_(address);
}

}  // namespace compline
