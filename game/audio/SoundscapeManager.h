#pragma once

#include <optional>
#include <vector>

#include "game/audio/CustomSoundClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

namespace compline {

// The school's own sound when nothing happens in it: the loops that never stop (the room tone of
// the empty building, the wind at the windows, the hum of the tubes, a dripping tap) and, now and
// then, a creak, a tick or a knock somewhere in the building around the listener, far enough away
// that it is never taken for her. Every loop goes to the paused mix while the game stands still.
class SoundscapeManager final : public Behaviour {
public:
    static SoundscapeManager* instance;  // the one created last

    // the loops (scene fields)
    Ref<AudioSource> roomTone;            // the 2D bed; this object's own source when the scene gives none
    std::vector<Ref<AudioSource>> loops;  // the positional loops of the building; the tubes' join at start

    // the distant sounds (scene fields)
    std::vector<CustomSoundClip> distantSounds;  // each with the volume it is played at
    float minInterval = 5.0f;                    // seconds of game time between two of them
    float maxInterval = 14.0f;
    float minDistance = 7.0f;  // metres from the listener, along the ground
    float maxDistance = 15.0f;
    float heightSpread = 2.5f;  // metres above or below the listener (the other floor)
    Vector3 buildingMin{0.0f};  // the box they come from, when it is not empty: the building
    Vector3 buildingMax{0.0f};

    // state
    float secondsToNextDistant() const { return untilNext_; }

    // Behaviour
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FollowPause();
    bool PlayDistantSound();  // false when no point in the building was found
    int PickDistantSound();
    std::optional<Vector3> DistantPoint();  // none when every try fell outside the building
    Vector3 ListenerPosition() const;

    Random random_;  // its own draws, so that the run's random sequence stays as it was
    float untilNext_ = 0.0f;
    int lastPlayed_ = -1;
    bool paused_ = false;
};

}  // namespace compline
