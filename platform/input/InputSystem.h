#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/InputTimeline.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/Touch.h"

namespace compline {

class InputDevice;
class World;

// Everything the player does with the device, gathered once at the start of each frame (step 1):
// fingers (the mouse's left button is finger 0), keys by name, the virtual axes "Horizontal" and
// "Vertical", the look, typed text, and the app going to the background and back. The scripted
// input timeline enters through the same path: a scripted finger is a finger like any other.
//
// The device's own events enter through the backend's side of it (platform/input/detail), which
// the window polls; game code sees only what this class gives.
class InputSystem final : public System {
public:
    static constexpr int kMouseFinger = 0;
    // Fingers down at once, as a touch screen tracks them; a finger beyond them is not seen.
    static constexpr std::size_t kMostFingers = 20;

    explicit InputSystem(World& world);
    ~InputSystem() override;
    static InputSystem& Install(World& world);  // the world's input, added when it has none
    static InputSystem* Of(const World& world);

    // the device
    // Pulls the device's events that nobody handed over before the frame, at the start of
    // gathering. The interface sets it to poll the renderer's window.
    using EventSource = std::function<void(InputSystem& input)>;
    void SetEventSource(EventSource source) { eventSource_ = std::move(source); }
    void OpenGamepads();  // windowed runs: starts SDL's controller support
    void SetScreen(Vector2 pixels, float pixelsPerPoint = 1.0f);  // kept up to date by the interface
    Vector2 screenSize() const { return screenPixels_; }

    // fingers, in the order they landed
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;

    // keys by name ("escape", "w", "left", "space"); the phone's back key and a pad's B are "escape"
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;  // went down in this frame
    bool GetKeyUp(std::string_view name) const;    // came up in this frame

    // virtual axes in [-1, 1]: of the keys (WASD, arrows), a pad's left stick, the script's joystick
    // hold and every feed (the on-screen joysticks), the value of largest magnitude wins
    float GetAxis(std::string_view axis) const;
    int AddAxisFeed();
    void SetAxisFeed(int feed, std::string_view axis, float value);
    void RemoveAxisFeed(int feed);

    // the look in screen pixels this frame (+x right, +y down): mouse motion with the right button
    // held, and a pad's right stick
    Vector2 lookDelta() const { return lookDelta_; }

    // typed text, for the focused text field; starting opens the on-screen keyboard of a phone
    void StartTextInput();
    void StopTextInput();
    bool textInputActive() const { return textInputActive_; }
    const std::string& typedText() const { return typedText_; }  // UTF-8, typed in this frame

    // the app
    bool paused() const { return paused_; }  // in the background, or without focus on a desktop

    // scripted input
    void SetTimeline(InputTimeline* timeline) { timeline_ = timeline; }  // plays its due events each frame
    // One event at the start of the next frame, exactly as the timeline plays it (its `t` is ignored).
    void Play(const TimelineEvent& event);
    // Where a scripted `press` finds a named control: the centre of it on the screen, none when it
    // is not there or not visible. Set by the interface.
    using ControlLocator = std::function<std::optional<Vector2>(std::string_view name)>;
    void SetControlLocator(ControlLocator locator) { controlLocator_ = std::move(locator); }

    // recording real input as a timeline
    void SetRecorder(InputTimeline* timeline) { recorder_.SetTarget(timeline); }
    void FinishRecording();  // before the timeline is saved: fingers still down are written too

    // the frame: gathers once per frame, whichever comes first of BeginFrame and the interface
    void GatherFrame();
    void BeginFrame() override { GatherFrame(); }

private:
    struct Finger {
        Touch touch;
        bool liftNextFrame = false;  // landed and lifted in one frame, or a scripted finger's end
        bool over = false;           // its end has been seen; it goes at the next frame
    };
    struct ScriptedDrag {
        int fingerId;
        Vector2 from;
        Vector2 by;
        double start;
        float seconds;
    };

    // the frame
    void AdvanceFingers();
    void AdvanceScript();
    void FinishGathering();
    double recordTime() const;  // the run time that replays in this frame
    float frameSeconds() const;

    // fingers
    Finger* FindFinger(int fingerId);
    int LandFinger(int fingerId, Vector2 position, bool scripted);  // -1 when no finger is free
    void MoveFinger(int fingerId, Vector2 position);
    void LiftFinger(int fingerId, Vector2 position);
    void CancelFingers();
    int FreeFingerId(int from) const;
    Vector2 FromPoints(float x, float y) const { return Vector2(x, y) * pixelsPerPoint_; }

    // keys
    void PressKey(const std::string& name, bool scripted);
    void ReleaseKey(const std::string& name);
    void ReleaseAllKeys();
    // keys and sticks; the recorder writes those of the device alone (not the script's keys) as
    // axis changes
    Vector2 KeyAxes(bool deviceOnly = false) const;
    Vector2 DeviceAxes(bool deviceOnly = false) const;
    static bool IsAxisKey(std::string_view name);

    // scripted events
    void PlayNow(const TimelineEvent& event);
    void PlayTap(Vector2 point);
    void PlayDrag(const TimelineEvent& event);
    void PlayPress(const std::string& control);
    void SetPaused(bool paused, bool scripted);

    World* world_;
    std::int64_t gatheredFrame_ = -1;
    EventSource eventSource_;
    friend class InputDevice;
    std::unique_ptr<InputDevice> device_;  // the backend's events, fingers and pads

    // the screen
    Vector2 screenPixels_{1280.0f, 720.0f};
    float pixelsPerPoint_ = 1.0f;

    // fingers
    std::vector<Finger> fingers_;  // in landing order
    std::vector<Touch> touches_;   // this frame's view of them
    bool rightButtonHeld_ = false;

    // keys and text
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> down_;
    std::set<std::string, std::less<>> up_;
    std::set<std::string, std::less<>> scriptedHeld_;  // held keys that the script pressed
    std::vector<std::string> scriptedReleases_;        // scripted keys come up in the next frame
    std::string typedText_;
    bool textInputActive_ = false;

    // axes and look
    std::map<int, std::map<std::string, float, std::less<>>> feeds_;
    int nextFeed_ = 1;
    Vector2 scriptedAxes_{0.0f};  // the last `axis` event, held until the next
    Vector2 mouseLook_{0.0f};     // gathered from this frame's events
    Vector2 lookDelta_{0.0f};

    // the app
    bool paused_ = false;

    // the script and the recording
    InputTimeline* timeline_ = nullptr;
    ControlLocator controlLocator_;
    std::vector<TimelineEvent> played_;  // asked for by Play, for the next frame
    std::vector<ScriptedDrag> drags_;
    InputRecorder recorder_;
};

}  // namespace compline
