#include "game/adverts/AdvertCard.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/i18n/LocalizedText.h"

namespace compline {

void AdvertCard::Awake() {
    RegisterMessage("Close", [this] { Close(); });
}

// The tips come in turn, from the first; the card takes nothing from the game's random numbers,
// so that a run with adverts plays as one without.
void AdvertCard::Initialize() {
    initialized_ = true;
    nextTip_ = 0;
}

bool AdvertCard::ShowInterstitial() {
    const double now = time().unscaledTime();
    if (!initialized_ || !card || showing()) return false;
    if (lastShown_ && now - *lastShown_ < minimumInterval) return false;
    lastShown_ = now;
    closeAt_ = now + showSeconds;
    if (tipLabel && !tips.empty()) {
        tipLabel->SetTerm(tips[nextTip_]);
        nextTip_ = (nextTip_ + 1) % tips.size();
    }
    card->SetActive(true);
    return true;
}

bool AdvertCard::showing() const {
    return card && card->activeSelf();
}

void AdvertCard::Close() {
    if (card) card->SetActive(false);
}

void AdvertCard::Update() {
    if (showing() && time().unscaledTime() >= closeAt_) Close();
}

}  // namespace compline
