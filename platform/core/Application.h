#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace compline {

// What the game asks of the application around it: the screen's sleep time-out, the graphics
// quality level, the target frame rate, opening an address and quitting. The window layer reads
// these each frame; headless runs only record them.
class Application {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleep = -2;
    static constexpr int kQualityLevelCount = 3;  // 0 low, 1 medium, 2 high

    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

    int qualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int level);
    // The level is the platform's own: with a file it is read from there now and kept there at each
    // change, so that the level chosen in one run is in force in the next.
    void RememberQualityLevelIn(std::filesystem::path file);

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    bool isHeadless() const { return headless_; }
    void SetHeadless(bool headless) { headless_ = headless; }

    const std::string& version() const;

    // Hands the address to the system's browser when a window set an opener (never through a
    // shell); headless runs only remember it.
    void OpenURL(const std::string& address);
    const std::string& lastOpenedURL() const { return lastOpenedURL_; }
    using UrlOpener =
        std::function<bool(const std::string& address)>;  // false when it failed, said in the log
    void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    int sleepTimeout_ = kSystemSleep;
    int qualityLevel_ = 1;
    int targetFrameRate_ = 60;
    bool headless_ = true;
    bool quitRequested_ = false;
    std::string lastOpenedURL_;
    UrlOpener urlOpener_;
    std::filesystem::path qualityFile_;
};

}  // namespace compline
