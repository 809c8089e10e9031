#pragma once

namespace compline {

// What the game asks of whatever shows its adverts. Both calls return at once: the game never
// waits for an advert and is not told when one closes.
class AdvertProvider {
public:
    virtual ~AdvertProvider() = default;

    virtual void Initialize() = 0;
    // Shows a full-screen advert when one is ready and the provider's own pacing allows it;
    // says whether one was shown.
    virtual bool ShowInterstitial() = 0;
};

}  // namespace compline
