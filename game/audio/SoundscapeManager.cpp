/*
 * Keeps the building's background sound going: room tone and loops that follow the pause, and
 * distant sounds played now and then around the listener. Start collects the lamps' sources and
 * draws the first wait; Update counts it down, picks a point and a sound, and draws the next wait.
 */
#include "game/audio/SoundscapeManager.h"

#include <cmath>

#include "game/audio/TubeHumBehaviour.h"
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

// Draws of a point before the soundscape puts a distant sound off, and for how long.
constexpr int kPointTries = 12;
constexpr float kPutOffSeconds = 1.0f;

}  // namespace

SoundscapeManager* SoundscapeManager::instance = nullptr;

void SoundscapeManager::Awake() {
    instance = this;
    if (!roomTone) roomTone = GetComponent<AudioSource>();
    // Only the world's seed is read and nothing is drawn from its random numbers, so the distant
    // sounds do not shift the game's own draws. The same seed gives the same stream.
    random_.Seed(world().random().seed() ^ kOwnSeed);
}

void SoundscapeManager::Start() {
    // The lamps' sources join the loops given by the scene. They are gathered once, so a lamp
    // created later is not followed.
    for (TubeHumBehaviour* tube : world().FindObjectsOfType<TubeHumBehaviour>()) {
        if (tube->hum) loops.push_back(tube->hum);
        if (tube->starter) loops.push_back(tube->starter);
    }
    untilNext_ = random_.Range(minInterval, maxInterval);
}

void SoundscapeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SoundscapeManager::Update() {
    // Comes before the early return, so the loops follow the pause even when there are no distant
    // sounds.
    FollowPause();
    if (distantSounds.empty()) return;
    untilNext_ -= time().deltaTime();
    if (untilNext_ > 0.0f) return;
    // When no point was found the next try comes after the short delay, not after a whole new
    // interval.
    untilNext_ = PlayDistantSound() ? random_.Range(minInterval, maxInterval) : kPutOffSeconds;
}

void SoundscapeManager::FollowPause() {
    const bool paused = time().timeScale() == 0.0f;
    // The sources are touched only when the pause begins or ends. Slow motion counts as running,
    // since only a time scale of exactly zero is a pause.
    if (paused == paused_) return;
    paused_ = paused;
    const OutputGroup group = paused ? OutputGroup::Paused : OutputGroup::Normal;
    if (roomTone) roomTone->outputGroup = group;
    for (const Ref<AudioSource>& loop : loops) {
        if (loop) loop->outputGroup = group;
    }
}

bool SoundscapeManager::PlayDistantSound() {
    // The point is drawn before the sound, so a failed try does not change which sound counts as
    // the last one played.
    const std::optional<Vector3> point = DistantPoint();
    if (!point) return false;
    const CustomSoundClip& row = distantSounds[static_cast<std::size_t>(PickDistantSound())];
    // A row without a clip counts as played: it makes no sound and no trace line, and the full
    // interval follows.
    if (!row.clip) return true;
    PlayClipAtPoint(world(), row.clip, *point, row.volume * random_.Range(kMinLoudness, kMaxLoudness));
    world().trace().Emit("ambience", {{"name", row.clipName}, {"pos", {point->x, point->y, point->z}}});
    return true;
}

// Never the same one twice in a row.
int SoundscapeManager::PickDistantSound() {
    const int count = static_cast<int>(distantSounds.size());
    int picked = 0;
    if (lastPlayed_ < 0 || count == 1) {
        picked = random_.Range(0, count);
    } else {
        // Draws from one fewer and steps over the last one, which keeps the others equally likely.
        // With four sounds and number 1 played last, a draw of 0, 1 or 2 becomes 0, 2 or 3.
        picked = random_.Range(0, count - 1);
        if (picked >= lastPlayed_) ++picked;
    }
    lastPlayed_ = picked;
    return picked;
}

std::optional<Vector3> SoundscapeManager::DistantPoint() {
    const Vector3 listener = ListenerPosition();
    // Bounds without extent in x or z switch the check off, and the first point drawn is then
    // taken.
    const bool bounded = buildingMax.x > buildingMin.x && buildingMax.z > buildingMin.z;
    for (int attempt = 0; attempt < kPointTries; ++attempt) {
        // The angle turns around the vertical axis: 0 degrees lies along z and 90 along x. The
        // distance is measured on the level, and the height is added to it separately.
        const float angle = random_.Range(0.0f, 360.0f) * Math::kDegToRad;
        const float distance = random_.Range(minDistance, maxDistance);
        const float height = random_.Range(-heightSpread, heightSpread);
        const Vector3 point =
            listener + Vector3(std::sin(angle) * distance, height, std::cos(angle) * distance);
        const bool inside = point.x >= buildingMin.x && point.x <= buildingMax.x &&
                            point.y >= buildingMin.y && point.y <= buildingMax.y &&
                            point.z >= buildingMin.z && point.z <= buildingMax.z;
        if (!bounded || inside) return point;
    }
    // Every try fell outside the building, as can happen with the listener near a corner; the
    // caller then waits and tries again.
    return std::nullopt;
}

Vector3 SoundscapeManager::ListenerPosition() const {
    // Without a listener in the world, this object's own position serves as the centre.
    if (const AudioListener* const listener = world().FindObjectOfType<AudioListener>())
        return listener->transform().position();
    return transform().position();
}

}  // namespace compline
