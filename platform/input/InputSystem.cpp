/*
 * Collects a frame of input from real devices and from the script, and keeps the answers to the
 * queries until the next one. GatherFrame is the path: it clears what lasts one frame, pulls
 * events, advances the fingers, plays the script, applies the device's queue and copies the
 * fingers into touches_. Both sides share PressKey, LandFinger, MoveFinger and SetPaused; a
 * scripted mark keeps played input from being recorded a second time. SetPaused can also act
 * between frames.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/detail/InputDevice.h"
#include "platform/input/detail/KeyNames.h"

namespace compline {
namespace {

// How fast a pad's right stick turns the view, in screen pixels per second at full tilt, so that
// it reads like a mouse drag.
constexpr float kStickLookPixelsPerSecond = 900.0f;

}  // namespace

InputSystem::InputSystem(World& world) : world_(&world), device_(std::make_unique<InputDevice>()) {}

InputSystem::~InputSystem() {
    if (textInputActive_) StopTextInput();
}

InputSystem& InputSystem::Install(World& world) {
    if (InputSystem* existing = Of(world)) return *existing;
    return world.AddSystem<InputSystem>(world);
}

InputSystem* InputSystem::Of(const World& world) {
    return world.GetSystem<InputSystem>();
}

// the device

void InputSystem::OpenGamepads() {
    device_->gamepads().Open();
}

void InputSystem::SetScreen(const Vector2 pixels, const float pixelsPerPoint) {
    screenPixels_ = pixels;
    pixelsPerPoint_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

const Touch* InputSystem::FindTouch(const int fingerId) const {
    // Searches the frame's copies, not the live fingers; the pointer holds only until the next
    // gathering rebuilds touches_.
    for (const Touch& touch : touches_) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

// keys

bool InputSystem::GetKey(const std::string_view name) const {
    // Keys are stored under the name PressKey was given, so the question is brought to the
    // canonical spelling first.
    return held_.contains(KeyNames::Canonical(name));
}

bool InputSystem::GetKeyDown(const std::string_view name) const {
    return down_.contains(KeyNames::Canonical(name));
}

bool InputSystem::GetKeyUp(const std::string_view name) const {
    return up_.contains(KeyNames::Canonical(name));
}

void InputSystem::PressKey(const std::string& name, const bool scripted) {
    // A key already held by the device or the script is not pressed again, so it gives no second
    // GetKeyDown.
    if (held_.contains(name)) return;
    held_.insert(name);
    down_.insert(name);
    if (scripted) scriptedHeld_.insert(name);
    // Movement keys reach the recording as axes, through FinishGathering, so writing them as keys
    // too would record them twice.
    if (!scripted && !IsAxisKey(name)) recorder_.Key(name, recordTime());
}

void InputSystem::ReleaseKey(const std::string& name) {
    // Only a key that was held reports a release. down_ is left alone, so a press and release
    // within one frame show both.
    if (held_.erase(name) > 0) up_.insert(name);
    scriptedHeld_.erase(name);
}

void InputSystem::ReleaseAllKeys() {
    for (const std::string& name : held_)
        up_.insert(name);
    held_.clear();
    scriptedHeld_.clear();
}

bool InputSystem::IsAxisKey(const std::string_view name) {
    static constexpr std::string_view kAxisKeys[] = {"w", "a", "s", "d", "up", "down", "left", "right"};
    return std::find(std::begin(kAxisKeys), std::end(kAxisKeys), name) != std::end(kAxisKeys);
}

// axes

Vector2 InputSystem::KeyAxes(const bool deviceOnly) const {
    const auto pressed = [&](const char* key) {
        return held_.contains(key) && !(deviceOnly && scriptedHeld_.contains(key));
    };
    const auto held = [&](const char* a, const char* b) { return pressed(a) || pressed(b); };
    const float right = held("d", "right") ? 1.0f : 0.0f;
    const float left = held("a", "left") ? 1.0f : 0.0f;
    const float up = held("w", "up") ? 1.0f : 0.0f;
    const float down = held("s", "down") ? 1.0f : 0.0f;
    // Opposite keys cancel: "a" with "d" gives 0, while "d" with "right" is still 1.
    return Vector2(right - left, up - down);
}

Vector2 InputSystem::DeviceAxes(const bool deviceOnly) const {
    const Vector2 keys = KeyAxes(deviceOnly);
    const Vector2 stick = device_->gamepads().leftStick();
    const auto stronger = [](const float a, const float b) { return std::abs(b) > std::abs(a) ? b : a; };
    // The stronger source wins, not the sum, and the keys win a tie. SDL counts a stick pulled
    // down as positive, so y changes sign to match the keys, where up is positive.
    return Vector2(stronger(keys.x, stick.x), stronger(keys.y, -stick.y));
}

float InputSystem::GetAxis(const std::string_view axis) const {
    float strongest = 0.0f;
    const auto consider = [&](const float value) {
        if (std::abs(value) > std::abs(strongest)) strongest = value;
    };
    if (axis == "Horizontal" || axis == "Vertical") {
        const bool horizontal = axis == "Horizontal";
        const Vector2 device = DeviceAxes();
        consider(horizontal ? device.x : device.y);
        consider(horizontal ? scriptedAxes_.x : scriptedAxes_.y);
    }
    for (const auto& [feed, values] : feeds_) {
        if (const auto value = values.find(axis); value != values.end()) consider(value->second);
    }
    // Feeds store values as given, so the limit is applied here: a feed of 3 answers 1. Size alone
    // decides above, so -0.8 beats 0.5.
    return Math::Clamp(strongest, -1.0f, 1.0f);
}

int InputSystem::AddAxisFeed() {
    const int feed = nextFeed_++;
    // Indexing creates the empty entry, without which SetAxisFeed would ignore the feed.
    feeds_[feed];
    return feed;
}

void InputSystem::SetAxisFeed(const int feed, const std::string_view axis, const float value) {
    const auto found = feeds_.find(feed);
    if (found == feeds_.end()) return;
    const auto existing = found->second.find(axis);
    if (existing != found->second.end()) {
        existing->second = value;
    } else {
        found->second.emplace(std::string(axis), value);
    }
}

void InputSystem::RemoveAxisFeed(const int feed) {
    feeds_.erase(feed);
}

// text

void InputSystem::StartTextInput() {
    // The flag is set even without SDL video, so that scripted typing still reaches a field.
    textInputActive_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
}

void InputSystem::StopTextInput() {
    textInputActive_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

// the app

void InputSystem::SetPaused(const bool paused, const bool scripted) {
    if (paused == paused_) return;
    // Changed before the world is told, so the same request made from there returns above.
    paused_ = paused;
    if (paused) {
        // Lifts and key releases may not arrive while the game is away, so everything is let go
        // now.
        CancelFingers();
        ReleaseAllKeys();
    }
    if (!scripted) recorder_.Background(paused, recordTime());
    world_->NotifyApplicationPause(paused);
}

// the frame

void InputSystem::GatherFrame() {
    const std::int64_t frame = world_->time().frameCount();
    // A second call in the same frame would wipe the presses the first one found.
    if (frame == gatheredFrame_) return;
    gatheredFrame_ = frame;

    down_.clear();
    up_.clear();
    typedText_.clear();
    mouseLook_ = Vector2(0.0f);
    // A scripted key is held for one frame. It is released after up_ is cleared, so that this
    // frame's GetKeyUp sees it.
    for (const std::string& name : scriptedReleases_)
        ReleaseKey(name);
    scriptedReleases_.clear();

    if (eventSource_) eventSource_(*this);
    // Runs before anything lands or moves in this frame, because it would turn a fresh Began or
    // Moved into Stationary.
    AdvanceFingers();
    AdvanceScript();
    device_->ApplyQueued(*this);
    FinishGathering();
}

void InputSystem::AdvanceFingers() {
    std::erase_if(fingers_, [](const Finger& finger) { return finger.over; });
    for (Finger& finger : fingers_) {
        finger.touch.delta = Vector2(0.0f);
        if (IsEnd(finger.touch.phase)) continue;  // cancelled between frames
        // A tap thus shows as Began in one frame and Ended in the next, and is gone in the one
        // after.
        if (finger.liftNextFrame) {
            finger.liftNextFrame = false;
            finger.touch.phase = TouchPhase::Ended;
            if (!finger.touch.scripted)
                recorder_.FingerUp(finger.touch.fingerId, finger.touch.position, recordTime(),
                                   frameSeconds());
        } else {
            finger.touch.phase = TouchPhase::Stationary;
        }
    }
}

void InputSystem::FinishGathering() {
    const float seconds = world_->time().unscaledDeltaTime();
    // The stick is a speed and needs the frame's length: half tilt at 60 frames per second adds
    // 900 * 0.5 / 60 = 7.5 pixels. The mouse is already a distance.
    lookDelta_ = mouseLook_ + device_->gamepads().rightStick() * kStickLookPixelsPerSecond * seconds;
    recorder_.Axes(DeviceAxes(true), recordTime());  // the script's keys are in the recording already
    touches_.clear();
    for (Finger& finger : fingers_) {
        touches_.push_back(finger.touch);
        // Marked only after the copy, so the end is seen for one frame before AdvanceFingers
        // removes the finger.
        if (IsEnd(finger.touch.phase)) finger.over = true;
    }
}

float InputSystem::frameSeconds() const {
    return world_->time().unscaledDeltaTime();
}

double InputSystem::recordTime() const {
    // Half a frame early, so that rounding the time to milliseconds still replays it in this frame.
    const Time& time = world_->time();
    // With frames at 1.983 s and 2.000 s, input of the second is written as about 1.992, which is
    // due in the second but not yet in the first.
    return std::max(0.0, static_cast<double>(time.unscaledTime()) - 0.5 * time.unscaledDeltaTime());
}

// fingers

InputSystem::Finger* InputSystem::FindFinger(const int fingerId) {
    for (Finger& finger : fingers_) {
        if (finger.touch.fingerId == fingerId) return &finger;
    }
    return nullptr;
}

// At most kMostFingers are down, so the search is short.
int InputSystem::FreeFingerId(const int from) const {
    // An ended finger keeps its id until AdvanceFingers removes it, so a new finger in that frame
    // gets another.
    int id = from;
    const auto taken = [&](const int candidate) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const Finger& finger) { return finger.touch.fingerId == candidate; });
    };
    while (taken(id))
        ++id;
    return id;
}

int InputSystem::LandFinger(const int fingerId, const Vector2 position, const bool scripted) {
    if (FindFinger(fingerId) != nullptr)
        return fingerId;  // its lift was lost, or it lifted in this very frame
    if (fingers_.size() >= kMostFingers) {
        Log::WriteOnce(
            "input: too many fingers", Log::Level::Warning,
            Log::Concat("input: more than ", kMostFingers, " fingers at once; the others are not seen"));
        return -1;
    }
    Finger& finger = fingers_.emplace_back();
    finger.touch.fingerId = fingerId;
    finger.touch.phase = TouchPhase::Began;
    finger.touch.position = position;
    finger.touch.startPosition = position;
    finger.touch.scripted = scripted;
    // PlayNow has already recorded the scripted tap or drag as a whole.
    if (!scripted) recorder_.FingerDown(fingerId, position, recordTime());
    return fingerId;
}

void InputSystem::MoveFinger(const int fingerId, const Vector2 position) {
    Finger* const finger = FindFinger(fingerId);
    if (finger == nullptr || IsEnd(finger->touch.phase) || finger->liftNextFrame) return;
    // Several moves in one frame add up: 100 to 104 to 110 gives a delta of 10.
    finger->touch.delta += position - finger->touch.position;
    finger->touch.position = position;
    // A finger in Began stays there, so that a move in the same frame does not hide its landing.
    if (finger->touch.phase == TouchPhase::Stationary) finger->touch.phase = TouchPhase::Moved;
}

void InputSystem::LiftFinger(const int fingerId, const Vector2 position) {
    // Moved first, because a finger waiting to lift takes no more moves.
    MoveFinger(fingerId, position);
    Finger* const finger = FindFinger(fingerId);
    if (finger == nullptr || IsEnd(finger->touch.phase)) return;
    if (finger->touch.phase == TouchPhase::Began) {
        finger->liftNextFrame = true;  // so that the landing is seen first
        // The recorder hears of this lift from AdvanceFingers, in the frame it happens.
        return;
    }
    finger->touch.phase = TouchPhase::Ended;
    if (!finger->touch.scripted)
        recorder_.FingerUp(fingerId, finger->touch.position, recordTime(), frameSeconds());
}

void InputSystem::CancelFingers() {
    for (Finger& finger : fingers_) {
        if (IsEnd(finger.touch.phase)) continue;
        // Written as an ordinary lift; a finger left open would hold back the recording's later
        // events.
        if (!finger.touch.scripted)
            recorder_.FingerUp(finger.touch.fingerId, finger.touch.position, recordTime(), frameSeconds());
        finger.touch.phase = TouchPhase::Canceled;
        finger.liftNextFrame = false;
    }
    device_->ForgetTouches();
    drags_.clear();
}

}  // namespace compline
