#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/PoseBlender.h"
#include "platform/core/Behaviour.h"

namespace compline {

// Plays clips by name on its object's transform hierarchy:
//   animation.Play("walk");  animation.CrossFade("run", 0.3f);  animation.PlayQueued("idle1");
//   animation["open"].SetNormalizedTime(1);  animation["open"].speed = -1;  animation.Play("open");
// The AnimationSystem advances it by the scaled frame time and poses the hierarchy after the
// routines and before LateUpdate. Clip events call the behaviours of this object by name
// (Behaviour::RegisterMessage), after the pose of their frame is written.
class Animation final : public Behaviour {
public:
    static constexpr float kDefaultFadeLength = 0.3f;

    Animation();
    ~Animation() override;

    // scene fields
    std::string clip;               // the default clip's name, for Play() and playAutomatically
    bool playAutomatically = true;  // play the default clip when enabled

    // clips; a clip added under a name already in use takes that state's place
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    void AddClip(AnimationClip clip, std::string name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    const AnimationClip* GetClip(std::string_view name) const;  // null when none has that name

    // states; an unknown name is logged once and gets a stand-in that plays nothing
    AnimationState& operator[](std::string_view name);
    AnimationState* FindState(std::string_view name);

    // playing; the calls with an unknown name log it once and return false
    bool Play();                       // the default clip
    bool Play(std::string_view name);  // stops the others; a clip already playing goes on from where it is
    // Fades the clip in over the fade length while the others fade out; they stop once faded out.
    bool CrossFade(std::string_view name, float fadeLength = kDefaultFadeLength);
    // Plays the clip once every clip playing now has ended, or reached the end of its pass when it
    // loops or clamps; at once when none plays.
    bool PlayQueued(std::string_view name);
    void Stop();  // every clip, rewound, and the queue; the pose stays
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    void Sample();  // poses the hierarchy at the states' times now, without moving them or firing events

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    friend class AnimationSystem;

    // frame
    void Animate(float deltaTime);
    void AdvanceStates(float deltaTime);
    void AdvanceState(AnimationState& state, float deltaTime);
    void StartQueuedIfDue();
    void StopFinished();
    void FireEvents();

    // playing
    AnimationState* Known(std::string_view name, std::string_view call);
    void StopAllBut(const AnimationState* keep);
    void StartQueued(AnimationState& state, float leftover);
    void PlayAutomaticallyIfDue();

    // posing
    void ResolveTargets(AnimationState& state);
    void SampleState(AnimationState& state);

    std::vector<std::unique_ptr<AnimationState>> states_;  // stable, as game code keeps references
    std::unique_ptr<AnimationState> standIn_;              // what unknown names get
    std::deque<std::string> queue_;                        // names waiting for PlayQueued

    // this frame
    std::vector<AnimationState*> finished_;  // Once clips that reached their end
    float queueLeftover_ = 0.0f;             // seconds of the frame after the latest end of a pass
    std::vector<ClipEvent> events_;          // passed this frame, in order
    std::vector<ClipEvent> firing_;          // the copy being fired: handlers may play other clips

    PoseBlender blender_;
};

}  // namespace compline
