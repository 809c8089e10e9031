/*
 * Clamps the quality level to the declared range, so 7 becomes 2, and logs and stores a requested
 * address, each new one replacing the last.
 */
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
    Log::Info("open address ", address);
    lastOpenedURL_ = address;
}

}  // namespace compline
