#include "platform/core/Application.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace compline {

void Application::SetQualityLevel(const int level) {
    qualityLevel_ = std::clamp(level, 0, kQualityLevelCount - 1);
}

const std::string& Application::version() const {
    static const std::string text = "0.1.0";
    return text;
}

void Application::OpenURL(const std::string& address) {
    // Only web addresses leave the game; anything else could start a program.
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    if (!web) {
        Log::Warning("refusing to open '", address, "': not a web address");
        return;
    }
    lastOpenedURL_ = address;
}

}  // namespace compline
