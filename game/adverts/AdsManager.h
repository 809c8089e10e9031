#pragma once

#include "game/adverts/AdvertMoment.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class AdvertProvider;

// Asks for an interstitial advert at the five moments of the flow, through the provider found on
// this object or below it. Lives in the boot scene and survives every load; every request goes in
// the trace ("advert", with the moment and whether one was shown).
class AdsManager final : public Behaviour {
public:
    static AdsManager* instance;  // the live one; the last created wins

    // The moment has come: one request, which returns at once. Nothing without a manager.
    static void RequestInterstitial(AdvertMoment moment);
    void ShowInterstitial(AdvertMoment moment);

    void SetProvider(AdvertProvider* provider);  // another provider than the one found (tests)

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AdvertProvider* provider() const;

    Ref<Component> provider_;  // a component that is an AdvertProvider
    AdvertProvider* externalProvider_ = nullptr;
};

}  // namespace compline
