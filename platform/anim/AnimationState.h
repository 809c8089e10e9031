#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace compline {

// One clip of an Animation as it plays. Game code reaches it by name (animation["walk"]) and may
// set its playback fields at any time; the player reads them every frame, so a change of speed or
// time takes effect from where playback is.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

    // playback
    bool enabled = false;  // playing
    float time = 0.0f;     // seconds into the clip; a loop keeps it within one pass
    float speed = 1.0f;    // 1 plays as authored; negative plays backwards
    float weight = 0.0f;   // share of the pose among the playing states; 1 when played alone
    WrapMode wrapMode;     // the clip's unless changed

    // the clip
    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length(); }
    float normalizedTime() const;  // 0 at the start, 1 at the end
    void SetNormalizedTime(float normalized);

private:
    friend class Animation;

    // What one step of playback did.
    struct Step {
        bool passEnded = false;  // reached the end of a pass: a loop wrapped, a clamped clip hit its end
        bool finished = false;   // a Once clip reached its end; it stops after this frame's pose
        float leftover = 0.0f;   // seconds of the step after the latest end of a pass
    };

    // playing
    void SetClip(std::shared_ptr<const AnimationClip> clip);
    void Start(float startWeight);  // from where time is
    void Stop();                    // and rewind
    void FadeTo(float target, float seconds, bool stopWhenOut);
    void AdvanceFade(float deltaTime);
    Step Advance(float deltaTime, std::vector<ClipEvent>& fired);
    float SampleTime() const;  // time within the clip

    // moving the time and collecting the events passed on the way
    Step AdvanceClamped(float from, float to, bool withStart, std::vector<ClipEvent>& fired);
    Step AdvanceLooping(float from, float to, bool withStart, std::vector<ClipEvent>& fired);
    void CollectEvents(float from, float to, float offset, bool withStart,
                       std::vector<ClipEvent>& fired) const;

    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;

    // fading
    bool fading_ = false;
    float fadeTarget_ = 0.0f;
    float fadeRate_ = 0.0f;  // weight per second
    bool stopWhenFadedOut_ = false;

    // events
    bool eventsAtStart_ = false;  // the first step after a start also fires the events at its start time

    // queueing
    bool passEnded_ = false;  // reached the end of a pass since the queue last started a clip

    // the clip's bindings as targets of the animation's blend, one per binding (-1 for a path the
    // hierarchy lacks); resolved when first sampled
    std::vector<int> targets_;
    bool resolved_ = false;
};

}  // namespace compline
