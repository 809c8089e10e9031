/*
 * Passes the flow's advert requests to one provider and traces the answer. Awake looks for a
 * component that is also an AdvertProvider, Start initializes it, and one set from outside takes
 * precedence over it.
 */
#include "game/adverts/AdsManager.h"

#include "game/adverts/AdvertProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace compline {

AdsManager* AdsManager::instance = nullptr;

void AdsManager::Awake() {
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    for (Component* component : gameObject().GetComponentsInChildren<Component>(true)) {
        if (dynamic_cast<AdvertProvider*>(component) != nullptr) {
            provider_ = component;
            break;
        }
    }
}

void AdsManager::Start() {
    if (AdvertProvider* const shown = provider()) shown->Initialize();
}

void AdsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsManager::SetProvider(AdvertProvider* provider) {
    // Not owned here, so the caller keeps it alive while it is set. Passing null goes back to the
    // provider found in Awake.
    externalProvider_ = provider;
    if (provider != nullptr) provider->Initialize();
}

AdvertProvider* AdsManager::provider() const {
    if (externalProvider_ != nullptr) return externalProvider_;
    return dynamic_cast<AdvertProvider*>(provider_.get());
}

void AdsManager::RequestInterstitial(const AdvertMoment moment) {
    if (instance != nullptr) instance->ShowInterstitial(moment);
}

void AdsManager::ShowInterstitial(const AdvertMoment moment) {
    AdvertProvider* const shown = provider();
    // Without a provider the request is still traced, with shown as false.
    const bool wasShown = shown != nullptr && shown->ShowInterstitial();
    world().trace().Emit("advert", {{"moment", EnumName(moment)}, {"shown", wasShown}});
}

}  // namespace compline
