/*
 * Plays named clips on a transform hierarchy, keeping one AnimationState per name. Calls such as
 * Play and CrossFade only change which states are enabled, their weights and the queue; the
 * movement happens in Animate, once per frame. There the states advance and report passed events
 * and ended passes, a queued clip may take over, the enabled states are blended into one pose,
 * finished clips stop and the events fire. The lists finished_ and events_ and the value
 * queueLeftover_ carry results between these steps and are reset at the start of each frame.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <limits>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace compline {
namespace {
// Infinity is the neutral start for the std::min in AdvanceState, and it still tells "no pass
// ended" apart from a leftover of 0.
constexpr float kNoPassEnded = std::numeric_limits<float>::infinity();

std::string OnceKey(const GameObject& object, const std::string_view what, const std::string_view name) {
    return Log::Concat("animation/", object.instanceId(), "/", what, "/", name);
}
}  // namespace

Animation::Animation()
    : standIn_(std::make_unique<AnimationState>("", std::make_shared<const AnimationClip>())) {}

Animation::~Animation() = default;

// clips

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (clip == nullptr) {
        Log::Error("Animation on '", gameObject().name(), "': no clip given for '", name, "'");
        return;
    }
    // The state object survives the change of clip, so references held by game code stay valid.
    // SetClip takes over the new wrap mode and drops the resolved targets, while time, weight and
    // enabled carry on.
    if (AnimationState* const existing = FindState(name)) {
        existing->SetClip(std::move(clip));
        return;
    }
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

void Animation::AddClip(AnimationClip clip, std::string name) {
    AddClip(std::make_shared<const AnimationClip>(std::move(clip)), std::move(name));
}

const AnimationClip* Animation::GetClip(const std::string_view name) const {
    for (const auto& state : states_) {
        if (state->name() == name) return &state->clip();
    }
    return nullptr;
}

// states

AnimationState& Animation::operator[](const std::string_view name) {
    AnimationState* const state = Known(name, "state");
    return state != nullptr ? *state : *standIn_;
}

AnimationState* Animation::FindState(const std::string_view name) {
    for (const auto& state : states_) {
        if (state->name() == name) return state.get();
    }
    return nullptr;
}

// playing

bool Animation::Play() {
    return Play(clip);
}

// An unknown name returns before the queue or the other states are touched. The chosen state keeps
// its time, so one set beforehand counts: time at the end with speed -1 plays the clip backwards
// from there. Start also cancels a fade in progress.
bool Animation::Play(const std::string_view name) {
    AnimationState* const state = Known(name, "Play");
    if (state == nullptr) return false;
    queue_.clear();
    StopAllBut(state);
    state->Start(1.0f);
    return true;
}

bool Animation::CrossFade(const std::string_view name, const float fadeLength) {
    AnimationState* const state = Known(name, "CrossFade");
    if (state == nullptr) return false;
    if (fadeLength <= 0.0f) return Play(name);
    queue_.clear();
    for (const auto& other : states_) {
        // The last argument makes a state stop, and so rewind, once its weight reaches 0.
        if (other.get() != state && other->enabled) other->FadeTo(0.0f, fadeLength, true);
    }
    // A stopped state has weight 0 and so fades in from nothing. One that is still playing,
    // perhaps while fading out, continues from its present weight: from 0.4 with a fade of 0.3
    // seconds it rises by 2 per second.
    if (!state->enabled) state->Start(state->weight);
    state->FadeTo(1.0f, fadeLength, false);
    return true;
}

bool Animation::PlayQueued(const std::string_view name) {
    AnimationState* const state = Known(name, "PlayQueued");
    if (state == nullptr) return false;
    if (queue_.empty() && !isPlaying()) {
        StartQueued(*state, 0.0f);
        return true;
    }
    // The first waiting name clears old marks, so the queue waits for passes that end after this
    // call. Later names leave the marks alone, as they would otherwise undo ends the first name
    // has already waited for.
    if (queue_.empty()) {
        for (const auto& playing : states_)
            playing->passEnded_ = false;
    }
    queue_.emplace_back(name);
    return true;
}

void Animation::Stop() {
    queue_.clear();
    for (const auto& state : states_)
        state->Stop();
}

// The queue is kept here, unlike in Stop(): if this was the last playing clip, the next queued one
// starts in the coming frame.
void Animation::Stop(const std::string_view name) {
    if (AnimationState* const state = Known(name, "Stop")) state->Stop();
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->enabled; });
}

bool Animation::IsPlaying(const std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [name](const auto& state) { return state->name() == name && state->enabled; });
}

// The log key holds the name but not the call, so Play and Stop with the same unknown name give
// one warning per object between them.
AnimationState* Animation::Known(const std::string_view name, const std::string_view call) {
    if (AnimationState* const state = FindState(name)) return state;
    Log::WriteOnce(
        OnceKey(gameObject(), "clip", name), Log::Level::Warning,
        Log::Concat("Animation on '", gameObject().name(), "': ", call, ": no clip named '", name, "'"));
    return nullptr;
}

void Animation::StopAllBut(const AnimationState* const keep) {
    for (const auto& state : states_) {
        if (state.get() != keep) state->Stop();
    }
}

// A queued clip plays from its start (its end when it plays backwards), for the part of the frame
// after the clip before it ended.
void Animation::StartQueued(AnimationState& state, const float leftover) {
    StopAllBut(&state);
    // Stopping first lets a clip that was queued after itself begin anew: Start then finds it
    // disabled and arms the events at its starting time again.
    state.Stop();
    state.time = state.speed >= 0.0f ? 0.0f : state.length();
    state.Start(1.0f);
    // Cleared for the new clip too, so the next queued name waits for this clip's own end.
    for (const auto& other : states_)
        other->passEnded_ = false;
    // The state may be listed here from the pass it has just ended; StopFinished would then stop
    // it right after its restart. AdvanceState below may list it again if the leftover already
    // reaches its end.
    finished_.clear();
    if (leftover > 0.0f) AdvanceState(state, leftover);
}

// Called from both OnEnable and Start; the isPlaying check keeps the second call from disturbing a
// clip that already runs.
void Animation::PlayAutomaticallyIfDue() {
    if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

// lifecycle

void Animation::Awake() {
    AnimationSystem::Of(world()).Add(*this);
}

void Animation::OnEnable() {
    PlayAutomaticallyIfDue();
}

// An Animation built in code gets its clips after it was enabled.
void Animation::Start() {
    PlayAutomaticallyIfDue();
}

// frame

void Animation::Animate(const float deltaTime) {
    events_.clear();
    finished_.clear();
    queueLeftover_ = kNoPassEnded;
    // The order matters from here on. The queued clip starts before sampling, so no frame lacks a
    // pose between two clips. Finished clips stop after sampling, because Stop sets the weight to
    // 0 and the end pose would be lost. Events come last, when handlers can change states without
    // disturbing this frame's work.
    AdvanceStates(deltaTime);
    StartQueuedIfDue();
    Sample();
    StopFinished();
    FireEvents();
}

void Animation::AdvanceStates(const float deltaTime) {
    for (const auto& state : states_) {
        if (!state->enabled) continue;
        state->AdvanceFade(deltaTime);
        // Checked again because AdvanceFade stops a state that has just faded out.
        if (state->enabled) AdvanceState(*state, deltaTime);
    }
}

void Animation::AdvanceState(AnimationState& state, const float deltaTime) {
    const AnimationState::Step step = state.Advance(deltaTime, events_);
    if (step.passEnded) {
        state.passEnded_ = true;
        // The smallest leftover belongs to the latest end: if one clip ends with 0.010 seconds of
        // the frame left and another with 0.004, the queued clip starts with 0.004.
        queueLeftover_ = std::min(queueLeftover_, step.leftover);
    }
    if (step.finished) finished_.push_back(&state);
}

void Animation::StartQueuedIfDue() {
    if (queue_.empty()) return;
    for (const auto& state : states_) {
        // The marks persist across frames, so clips may end their passes at different times; one
        // enabled clip without a mark holds the queue back.
        if (state->enabled && !state->passEnded_) return;
    }
    AnimationState* const next = FindState(queue_.front());
    queue_.pop_front();
    // No pass ended this frame when, for example, the last playing clip was stopped by name; the
    // queued clip then starts at its beginning.
    if (next != nullptr) StartQueued(*next, queueLeftover_ == kNoPassEnded ? 0.0f : queueLeftover_);
}

// A Once clip stops after the frame that posed its end, so the pose stays at the end.
void Animation::StopFinished() {
    for (AnimationState* const state : finished_) {
        if (state->enabled) state->Stop();
    }
    finished_.clear();
}

void Animation::FireEvents() {
    if (events_.empty()) return;
    // The swap leaves events_ empty and lets both vectors keep their storage for later frames.
    firing_.swap(events_);
    for (const ClipEvent& event : firing_) {
        // A handler may disable this component or its object; the remaining events of the frame
        // are then dropped.
        if (!isActiveAndEnabled()) break;
        if (gameObject().SendMessage(event.functionName, event.argument)) continue;
        Log::WriteOnce(OnceKey(gameObject(), "event", event.functionName), Log::Level::Warning,
                       Log::Concat("animation event '", event.functionName, "' on '", gameObject().name(),
                                   "': no behaviour of the object registers it"));
    }
    firing_.clear();
}

// posing

void Animation::Sample() {
    blender_.Begin();
    for (const auto& state : states_) {
        // A state of weight 0 is left out of the pose, yet AdvanceStates still moves its time and
        // collects its events.
        if (state->enabled && state->weight > 0.0f) SampleState(*state);
    }
    blender_.Write();
}

void Animation::SampleState(AnimationState& state) {
    if (!state.resolved_) ResolveTargets(state);
    const float time = state.SampleTime();
    const float weight = state.weight;
    const std::vector<ClipBinding>& bindings = state.clip().bindings();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        // targets_ runs parallel to the clip's bindings, index for index.
        const int target = state.targets_[i];
        if (target < 0) continue;
        const ClipBinding& binding = bindings[i];
        if (binding.position) blender_.AddPosition(target, binding.position->Evaluate(time), weight);
        if (binding.rotation)
            blender_.AddRotation(target, Math::Euler(binding.rotation->Evaluate(time)), weight);
        if (binding.scale) blender_.AddScale(target, binding.scale->Evaluate(time), weight);
    }
}

// Paths are looked up once, when the clip first poses the hierarchy.
void Animation::ResolveTargets(AnimationState& state) {
    state.targets_.clear();
    for (const ClipBinding& binding : state.clip().bindings()) {
        Transform* const target = binding.path.empty() ? &transform() : transform().Find(binding.path);
        if (target == nullptr) {
            Log::WriteOnce(OnceKey(gameObject(), "path", binding.path), Log::Level::Warning,
                           Log::Concat("Animation on '", gameObject().name(), "': clip '", state.name(),
                                       "' animates '", binding.path, "', which is not below the object"));
        }
        // A missing transform still takes a slot, as -1, to keep the indices in step with the
        // bindings.
        state.targets_.push_back(target != nullptr ? blender_.AddTarget(*target) : -1);
    }
    // Set even when paths were missing, so a child added later is not found until SetClip clears
    // the flag.
    state.resolved_ = true;
}

}  // namespace compline
