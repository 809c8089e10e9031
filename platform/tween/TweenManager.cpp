#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/tween/TweenRecord.h"

namespace compline {

TweenManager::TweenManager(World& world) : world_(&world) {}

TweenManager::~TweenManager() {
    // Callbacks may hold handles to their own tween; letting go of them breaks the cycle.
    for (const auto& tween : tweens_)
        tween->Release();
}

TweenManager& TweenManager::Of(World& world) {
    if (TweenManager* existing = world.GetSystem<TweenManager>()) return *existing;
    return world.AddSystem<TweenManager>(world);
}

// creating

Tween TweenManager::Add(const Object& target, std::unique_ptr<TweenDriver> driver, const float duration) {
    auto record = std::make_shared<TweenRecord>(target, std::move(driver), duration);
    tweens_.push_back(record);
    return Tween(std::move(record));
}

// killing and asking

int TweenManager::Kill(const Object& target, const bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();  // completion callbacks may add tweens
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& tween = *tweens_[i];
        if (!tween.IsActive() || tween.target() != &target) continue;
        tween.Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(const bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& tween = *tweens_[i];
        if (!tween.IsActive()) continue;
        tween.Kill(complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& tween) { return tween->IsActive() && tween->target() == &target; });
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->IsActive(); }));
}

// the frame

void TweenManager::AfterUpdate() {
    const float scaled = world_->time().deltaTime();
    const float unscaled = world_->time().unscaledDeltaTime();
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The record lives on the heap: it stays put when a callback grows the list.
        tweens_[i]->Advance(scaled, unscaled);
    }
    RemoveEnded();
}

void TweenManager::RemoveEnded() {
    std::vector<std::shared_ptr<TweenRecord>> ended;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->HasEnded()) {
            ended.push_back(std::move(tweens_[i]));
        } else {
            if (kept != i) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
        }
    }
    tweens_.resize(kept);
    // Released once the list is consistent: a callback's captures may start or kill tweens as
    // they are destroyed.
    for (const auto& tween : ended)
        tween->Release();
}

}  // namespace compline
