#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/input/Touch.h"
#include "platform/render/Overlay.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/ScreenRect.h"

namespace compline {

class Canvas;
class Component;
class GameObject;
class Graphic;
class InputField;
class InputSystem;
class World;
class Widget;

// The interface of one world: lays out every enabled canvas, hands the fingers to the widgets under
// them and draws the pictures into the renderer's overlay.
//   - At the start of each frame (after the input is gathered) a finger that lands goes to the
//     topmost touch target under it: the highest sort order, then the last drawn (later siblings
//     over earlier ones, children over parents). It stays with that widget until it lifts, and never
//     reaches anything behind. Fingers that land on no target are the game's: unclaimedTouches.
//   - In the render step it lays out again and draws, before the renderer draws the frame.
class UiSystem final : public System {
public:
    UiSystem(World& world, std::filesystem::path contentDir);
    ~UiSystem() override;
    // The world's interface, added when it has none, with an input system when that is missing.
    static UiSystem& Install(World& world, std::filesystem::path contentDir = COMPLINE_CONTENT_DIR);
    static UiSystem* Of(const World& world);

    // the screen
    Vector2 screenSize() const;  // framebuffer pixels: the renderer's, or SetScreenSize's without one
    void SetScreenSize(Vector2 pixels) { screenPixels_ = pixels; }

    // canvases register themselves while they are enabled
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // Lays every canvas out now, as the frame does before it hands out fingers (the layout rules'
    // tests read the rectangles it leaves).
    void UpdateLayout() { LayOut(false); }

    // touches
    Graphic* Raycast(Vector2 point) const;         // the topmost touch target there in the latest layout
    bool IsFingerOnInterface(int fingerId) const;  // it landed on a touch target and is still down
    const std::vector<Touch>& unclaimedTouches() const { return unclaimed_; }  // this frame's, for the game

    // named controls, which the input timeline's `press` taps at their centre: those registered
    // under a name of their own, then any widget on the screen by its object's name
    void RegisterControl(std::string name, Component& control);
    void UnregisterControl(std::string_view name);
    std::optional<Vector2> ControlCentre(std::string_view name);  // none when absent, inactive or invisible

    // the text field being edited; null ends editing
    void Focus(InputField* field);
    InputField* focusedField() const { return focused_.get(); }

    // pictures
    FontLibrary& fonts() { return fonts_; }
    std::shared_ptr<const Texture> Sprite(const std::string& path);  // relative to the content folder
    std::shared_ptr<const Texture> CircleTexture();
    const std::vector<OverlayQuad>& drawnQuads() const { return quads_; }  // of the latest render step

    // the frame
    void BeginFrame() override;
    void Render() override;

private:
    struct Branch {  // what a layout hands down to an object's children
        ScreenRect rect;
        Vector2 pixelScale;
        float rotation;
        float alpha;
        bool blocksRaycasts;
        bool interactable;
    };
    struct Target {  // a touch target of the latest layout, in drawing order
        Graphic* graphic;
        ScreenRect rect;
        bool interactable;
    };
    struct Capture {  // a finger that landed on the interface
        int fingerId;
        Ref<Widget> widget;  // null when the target has no widget: the finger is only caught
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging;
    };

    // layout
    void LayOutIfStale();
    void LayOut(bool draw);
    void LayOutObject(GameObject& object, const Branch& parent, bool isCanvas, bool draw);
    void SortCanvases();                                      // by sort order
    Component* FindNamedWidget(std::string_view name) const;  // on an enabled canvas, topmost first
    float pixelDensity() const;

    // touches
    void HandOutTouches(InputSystem& input);
    void Press(const Touch& touch);
    void Move(const Touch& touch, Capture& capture);
    void Release(const Touch& touch, bool lifted);
    const Target* HitTest(Vector2 point,
                          const Widget* below = nullptr) const;  // the topmost, or the one under `below`
    void PassDragBeneath(const Touch& touch, Capture& capture);
    Widget* WidgetFor(const Graphic& graphic) const;
    Capture* FindCapture(int fingerId);

    // text fields
    void FeedFocusedField(InputSystem& input);

    World* world_;
    std::filesystem::path contentDir_;
    Vector2 screenPixels_{1280.0f, 720.0f};

    // layout
    std::vector<Canvas*> canvases_;  // in registration order
    std::vector<Target> targets_;
    std::int64_t laidOutFrame_ = -1;

    // touches and controls
    std::vector<Capture> captures_;
    std::vector<Touch> unclaimed_;
    std::map<std::string, Ref<Component>, std::less<>> controls_;
    Ref<InputField> focused_;
    bool editing_ = false;  // text input is on for a field

    // pictures
    FontLibrary fonts_;
    TextureLibrary sprites_;  // without a renderer; with one, its library
    std::shared_ptr<const Texture> circle_;
    std::vector<OverlayQuad> quads_;
};

}  // namespace compline
