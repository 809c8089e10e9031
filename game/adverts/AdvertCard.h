#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/adverts/AdvertProvider.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;
class LocalizedText;

// The adverts the game ships with: a full-screen card of our own with a tip about the game. It
// shows at most once in `minimumInterval` seconds, closes with a tap or by itself, and never stops
// the game: the clock runs on behind it. Its timing is real time, so a pause does not hold it up.
class AdvertCard final : public Behaviour, public AdvertProvider {
public:
    // scene fields
    Ref<GameObject> card;           // off while no card shows
    Ref<LocalizedText> tipLabel;    // one of the tips, in turn
    std::vector<std::string> tips;  // terms
    float minimumInterval = 90.0f;  // seconds between two cards
    float showSeconds = 6.0f;       // it closes by itself after this

    // AdvertProvider
    void Initialize() override;
    bool ShowInterstitial() override;

    void Close();  // the player's tap, or the time is up
    bool showing() const;

    // lifecycle
    void Awake() override;
    void Update() override;

private:
    bool initialized_ = false;
    std::optional<double> lastShown_;  // real seconds since the run began
    double closeAt_ = 0.0;
    std::size_t nextTip_ = 0;
};

}  // namespace compline
