#include "game/audio/SoundscapeManager.h"

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace compline {
namespace {

// The soundscape draws from a stream of its own, derived from the run's seed.
constexpr std::uint32_t kOwnSeed = 0x50a7d5u;

// The quietest and loudest share of a row's volume a distant sound is played at.
constexpr float kMinLoudness = 0.6f, kMaxLoudness = 1.0f;

}  // namespace

SoundscapeManager* SoundscapeManager::instance = nullptr;

void SoundscapeManager::Awake() {
    instance = this;
    if (!roomTone) roomTone = GetComponent<AudioSource>();
    random_.Seed(world().random().seed() ^ kOwnSeed);
}

void SoundscapeManager::Start() {
    untilNext_ = random_.Range(minInterval, maxInterval);
}

void SoundscapeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SoundscapeManager::Update() {
    FollowPause();
    if (distantSounds.empty()) return;
    untilNext_ -= time().deltaTime();
    if (untilNext_ > 0.0f) return;
    PlayDistantSound();
    untilNext_ = random_.Range(minInterval, maxInterval);
}

void SoundscapeManager::FollowPause() {
    const bool paused = time().timeScale() == 0.0f;
    if (paused == paused_) return;
    paused_ = paused;
    const OutputGroup group = paused ? OutputGroup::Paused : OutputGroup::Normal;
    if (roomTone) roomTone->outputGroup = group;
    for (const Ref<AudioSource>& loop : loops) {
        if (loop) loop->outputGroup = group;
    }
}

void SoundscapeManager::PlayDistantSound() {
    const CustomSoundClip& row = distantSounds[static_cast<std::size_t>(PickDistantSound())];
    if (!row.clip) return;
    const Vector3 point = DistantPoint();
    PlayClipAtPoint(world(), row.clip, point, row.volume * random_.Range(kMinLoudness, kMaxLoudness));
    world().trace().Emit("ambience", {{"name", row.clipName}, {"pos", {point.x, point.y, point.z}}});
}

// Never the same one twice in a row.
int SoundscapeManager::PickDistantSound() {
    const int count = static_cast<int>(distantSounds.size());
    int picked = 0;
    if (lastPlayed_ < 0 || count == 1) {
        picked = random_.Range(0, count);
    } else {
        picked = random_.Range(0, count - 1);
        if (picked >= lastPlayed_) ++picked;
    }
    lastPlayed_ = picked;
    return picked;
}

Vector3 SoundscapeManager::DistantPoint() {
    const float angle = random_.Range(0.0f, 360.0f) * Math::kDegToRad;
    const float distance = random_.Range(minDistance, maxDistance);
    const float height = random_.Range(-heightSpread, heightSpread);
    return ListenerPosition() + Vector3(std::sin(angle) * distance, height, std::cos(angle) * distance);
}

Vector3 SoundscapeManager::ListenerPosition() const {
    if (const AudioListener* const listener = world().FindObjectOfType<AudioListener>())
        return listener->transform().position();
    return transform().position();
}

}  // namespace compline
