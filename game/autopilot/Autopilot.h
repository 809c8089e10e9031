#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/System.h"

namespace compline {

class AutopilotMind;
class HiddenElement;
class World;

// The built-in player (--autopilot): once the school has loaded, a mind that plays it through the
// input system alone, thinking at the end of each frame about what the frame showed.
class Autopilot final : public System {
public:
    Autopilot(World& world, std::uint32_t seed);
    ~Autopilot() override;

    static Autopilot& Install(World& world, std::uint32_t seed);
    static Autopilot* Of(const World& world);

    const AutopilotMind* mind() const { return mind_.get(); }

    // System
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void EndOfFrame() override;
    void WriteReport(nlohmann::json& report) const override;

    // Each time the child hid, as an onlooker saw it (never told to the mind): where, how long, how
    // near the Nun came, and whether she found it there.
    struct Hide {
        std::string place;
        double from = 0.0, seconds = 0.0;
        float nearest = 1e9f;  // her metric distance at her closest
        bool found = false;    // caught while hidden there
    };
    const std::vector<Hide>& hides() const { return hides_; }

private:
    static constexpr double kSecondsAfterTheEnd = 3.0;
    static constexpr double kMenuPressEvery = 1.0;  // a press that came too early is made again

    void GoThroughTheMenus();
    void QuitOnceOver();
    void WatchHiding();

    World& world_;
    std::uint32_t seed_;
    std::unique_ptr<AutopilotMind> mind_;
    double thinkingSeconds_ = 0.0;  // of the wall clock, for the report
    std::int64_t thoughts_ = 0;
    std::vector<Hide> hides_;
    const HiddenElement* hiddenIn_ = nullptr;  // the open episode's place
    double overSince_ = -1.0;                  // when the game's end showed
    double menuPressedAt_ = -1e9;
};

}  // namespace compline
