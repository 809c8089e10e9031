#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class Camera;
class Occluders;
class World;

// The Nun as the screen shows her: only while a part of her is in the picture, near enough to make
// out in the dark, with nothing solid in between.
struct Sighting {
    bool seen = false;       // in this look
    Vector3 position{0.0f};  // where she stood when last seen
    Vector3 facing{0.0f};    // where she faced then, flat
    double at = -1e9;        // game time of that look
};

// A sound in the school as the player hears it: whose it is, how loud, and from which side.
struct HeardSound {
    enum class From { Her, Door, Thing };
    From from = From::Thing;
    float loudness = 0.0f;  // 1 at arm's length, falling with the distance
    float side = 0.0f;      // -1 on the left, 1 on the right
};

// What the autopilot perceives of the world, through the camera the player sees through and the
// sounds the listener there hears; nothing else of the Nun reaches its mind.
class AutopilotSenses {
public:
    AutopilotSenses(World& world, const Occluders& occluders);

    void Perceive();

    const Sighting& nun() const { return nun_; }
    const std::vector<HeardSound>& sounds() const { return sounds_; }
    const HeardSound* Loudest(HeardSound::From from) const;  // null when none is heard

    // A point of the school in the picture, no farther than `within`, with nothing solid before it.
    bool Sees(const Vector3& point, float within) const;

    // the view, for aiming
    bool hasView() const { return camera_ != nullptr; }
    Vector3 eyes() const;
    Vector3 viewForward() const;

private:
    static constexpr float kMakeOutWithin = 20.0f;  // the fog and the dark hide her beyond
    static constexpr float kThroughFloor = 0.35f, kThroughWall = 0.6f;  // of a sound's loudness

    void Look();
    void Listen();
    bool OnScreen(const Vector3& point) const;

    World& world_;
    const Occluders& occluders_;
    Camera* camera_ = nullptr;
    Sighting nun_;
    std::vector<HeardSound> sounds_;
};

}  // namespace compline
