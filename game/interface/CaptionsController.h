#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class AudioClip;
class AudioSource;
class GameObject;

// Short captions, when the player has switched them on, of what the child hears and cannot see:
// the Nun's steps and voice, doors, things that fall, the stings and the day's bell, with the side
// a sound comes from. One line a sound; a sound that goes on (her steps) keeps its line and its
// side up to date.
class CaptionsController final : public Behaviour {
public:
    static constexpr float kLineSeconds = 3.0f;     // a line stays this long after its sound
    static constexpr float kViewHalfAngle = 38.0f;  // degrees either side of the look that count as seen
    static constexpr float kNearSource =
        0.6f;  // what a sight line meets this near the sound is the thing itself

    static CaptionsController* instance;  // the live one; the last created wins

    // scene fields
    std::vector<Ref<GameObject>> lines;  // each with a label below it

    // What a sound says, by the name of its clip: a term, and whether the side it comes from counts.
    struct Caption {
        std::string term;
        bool hasSide = false;
    };
    static std::optional<Caption> CaptionFor(std::string_view clip);
    // "side_left", "side_right", "side_behind" or "side_ahead", seen from `eye` looking along `forward`
    static std::string_view SideOf(const Vector3& eye, const Vector3& forward, const Vector3& point);

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Line {
        std::string term;
        std::string side;
        float left = 0;  // seconds
    };

    void OnSoundStarted(const AudioSource& source, const AudioClip& clip);
    bool Sees(const Vector3& eye, const Vector3& forward, const Vector3& point);
    void Show(const std::string& term, std::string_view side);
    void Draw(std::size_t index);

    std::vector<Line> shown_;  // one per line object
    int listener_ = 0;
};

}  // namespace compline
