/*
 * Places the active objects under the registered canvases, keeps the named controls and turns the
 * graphics into overlay quads. BeginFrame gathers input, lays out if fingers need it and hands
 * them to the widgets; Render lays out again with drawing on and passes the quads to the renderer.
 * Both rely on one tree walk, LayOutObject, which fills targets_ and, when drawing, quads_.
 * laidOutFrame_ tells whether the layout belongs to the current frame, and -1 marks it stale.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/detail/InputDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widget.h"

namespace compline {
namespace {

constexpr int kCircleSize = 128;  // pixels across; drawn smaller or larger, smoothly

}  // namespace

// The libraries are given contentDir_ because the parameter has been moved from by then. This
// depends on contentDir_ being declared before them in the class.
UiSystem::UiSystem(World& world, std::filesystem::path contentDir)
    : world_(&world),
      contentDir_(std::move(contentDir)),
      fonts_(contentDir_),
      sprites_(contentDir_, TextureLibrary::Wrap::Clamp) {
    // The hooks are set only when the input system already exists. The locator keeps a pointer to
    // this object, so it must not be called once the interface is gone.
    if (InputSystem* input = InputSystem::Of(world)) {
        input->SetControlLocator([this](const std::string_view name) { return ControlCentre(name); });
        // The renderer polls its window when nobody did before the frame, and those events would be lost.
        input->SetEventSource([&world](InputSystem& events) {
            // Looked up on each call, so a renderer added after the interface is found too.
            const Renderer* const renderer = Renderer::Of(world);
            Window* const window = renderer != nullptr ? renderer->window() : nullptr;
            if (window != nullptr && !window->polledThisFrame())
                window->PollEvents(
                    [&events](const SDL_Event& event) { SdlInput::HandleEvent(events, event); });
        });
    }
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Install(World& world, std::filesystem::path contentDir) {
    // An interface that is already there wins, and the given content folder is then ignored.
    if (UiSystem* existing = Of(world)) return *existing;
    // Has to come before the interface is built, whose constructor looks for the input system to
    // set its hooks.
    InputSystem::Install(world);
    UiSystem& ui = world.AddSystem<UiSystem>(world, std::move(contentDir));
    // Picks up the canvases that were enabled before there was an interface to register with.
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled()) ui.Register(*canvas);
    }
    return ui;
}

UiSystem* UiSystem::Of(const World& world) {
    return world.GetSystem<UiSystem>();
}

// the screen

Vector2 UiSystem::screenSize() const {
    if (const Renderer* renderer = Renderer::Of(*world_)) return renderer->screenSize();
    return screenPixels_;
}

float UiSystem::pixelDensity() const {
    const Renderer* const renderer = Renderer::Of(*world_);
    if (renderer == nullptr || renderer->window() == nullptr) return 1.0f;
    return renderer->window()->pixelDensity();
}

// canvases

void UiSystem::Register(Canvas& canvas) {
    // A canvas listed twice would be laid out and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    laidOutFrame_ = -1;  // the targets may point into it
}

// Low sort orders come first and are drawn first, so they lie beneath; searches for the topmost
// thing walk the list from its end.
void UiSystem::SortCanvases() {
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

// named controls

void UiSystem::RegisterControl(std::string name, Component& control) {
    // A name already in use passes to the new control.
    controls_[std::move(name)] = &control;
}

void UiSystem::UnregisterControl(const std::string_view name) {
    if (const auto found = controls_.find(name); found != controls_.end()) controls_.erase(found);
}

// Walks each tree with a stack of its own, from the highest canvas down. Children are pushed in
// order and taken from the end, so with siblings A and B, B and everything under it is looked at
// before A. The canvas order is that of the latest sort, which ControlCentre brings up to date
// first.
Component* UiSystem::FindNamedWidget(const std::string_view name) const {
    for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
        std::vector<const Transform*> open = {&(*canvas)->transform()};
        while (!open.empty()) {
            const Transform* const at = open.back();
            open.pop_back();
            GameObject& object = at->gameObject();
            // Skipping the object here leaves out its whole subtree, as its children are not
            // pushed.
            if (object.isDestroyed() || !object.activeInHierarchy()) continue;
            if (object.name() == name) {
                // A matching name without a widget does not end the search; it goes on into the
                // children.
                if (Widget* widget = object.GetComponent<Widget>()) return widget;
            }
            for (const Transform* child : at->children())
                open.push_back(child);
        }
    }
    return nullptr;
}

std::optional<Vector2> UiSystem::ControlCentre(const std::string_view name) {
    LayOutIfStale();
    const auto centreOf = [](const Component* control) -> std::optional<Vector2> {
        if (control == nullptr || !control->gameObject().activeInHierarchy()) return std::nullopt;
        // A control may be a plain Component, which has no enabled state; only a Behaviour can be
        // turned down here.
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(control);
            behaviour && !behaviour->enabled())
            return std::nullopt;
        const UiRect* const rect = control->GetComponent<UiRect>();
        if (rect == nullptr || !rect->laidOut() || rect->visibleAlpha() <= 0.0f) return std::nullopt;
        return rect->screenRect().center();
    };
    // a registered control that is not on the screen leaves the name to one that is
    if (const auto found = controls_.find(name); found != controls_.end()) {
        if (const std::optional<Vector2> centre = centreOf(found->second.get())) return centre;
    }
    return centreOf(FindNamedWidget(name));
}

// pictures

std::shared_ptr<const Texture> UiSystem::Sprite(const std::string& path) {
    if (Renderer* renderer = Renderer::Of(*world_)) return renderer->ContentTexture(path);
    return sprites_.Get(path);
}

std::shared_ptr<const Texture> UiSystem::CircleTexture() {
    if (circle_) return circle_;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kCircleSize * kCircleSize * 4), 255);
    const float radius = kCircleSize * 0.5f;
    for (int y = 0; y < kCircleSize; ++y) {
        for (int x = 0; x < kCircleSize; ++x) {
            // Measured from the pixel's centre, hence the 0.5. With a radius of 64, the pixel at
            // (64, 64) is 0.71 away and gets alpha 255, the one at (0, 64) is 63.5 away and gets
            // 127, and the corner at (0, 0) clamps to 0. The colour bytes stay at 255, so a tint
            // shows unchanged.
            const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            const float coverage = Math::Clamp01(radius - distance);  // one pixel of soft edge
            pixels[static_cast<std::size_t>((y * kCircleSize + x) * 4 + 3)] =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    circle_ = Texture::FromPixels(kCircleSize, kCircleSize, std::move(pixels), true);
    return circle_;
}

// the frame

void UiSystem::BeginFrame() {
    InputSystem* const input = InputSystem::Of(*world_);
    if (input == nullptr) return;
    input->SetScreen(screenSize(), pixelDensity());
    input->GatherFrame();
    // The layout is only read where fingers are (and by a scripted press, which lays out itself):
    // a frame without touches leaves it for the picture.
    if (!input->touches().empty()) LayOutIfStale();
    // Called without touches too, because it clears the previous frame's unclaimed ones.
    HandOutTouches(*input);
    // Comes after the touches, so a press that ends editing also keeps this frame's text from the
    // field.
    FeedFocusedField(*input);
}

void UiSystem::Render() {
    Renderer* const renderer = Renderer::Of(*world_);
    if (renderer != nullptr && renderer->mode() == RenderMode::Null) return;  // nothing would show it
    // Lays out even if this frame already has a layout: that pass made no quads, and objects may
    // have moved since. Without a renderer the quads are still collected for drawnQuads.
    LayOut(true);
    if (renderer != nullptr) {
        for (const OverlayQuad& quad : quads_)
            renderer->overlay().Add(quad);
    }
}

// layout

void UiSystem::LayOutIfStale() {
    if (laidOutFrame_ != world_->time().frameCount()) LayOut(false);
}

void UiSystem::LayOut(const bool draw) {
    // Set before the walk, which copies it into each UiRect as proof that the rectangle is
    // current.
    laidOutFrame_ = world_->time().frameCount();
    targets_.clear();
    // A pass for touches alone keeps the quads of the latest render step.
    if (draw) quads_.clear();
    const Vector2 screen = screenSize();
    SortCanvases();  // in place: the order of registration breaks ties, as it did before
    for (Canvas* canvas : canvases_) {
        const float scale = canvas->ScaleFor(screen);
        canvas->scaleFactor_ = scale;
        const Branch root{ScreenRect{0.0f, 0.0f, screen.x, screen.y}, Vector2(scale), 0.0f, 1.0f, true, true};
        LayOutObject(canvas->gameObject(), root, true, draw);
    }
}

// Works on a copy of what the parent hands down, so changes reach the children but not the
// siblings. Graphics are handled before the children, which puts parents ahead of them in targets_
// and quads_, that is, beneath them.
void UiSystem::LayOutObject(GameObject& object, const Branch& parent, const bool isCanvas, const bool draw) {
    Branch here = parent;
    UiRect* const rect = object.GetComponent<UiRect>();
    // The canvas's own object keeps the whole screen: its UiRect, scale and rotation do not move
    // it.
    if (!isCanvas) {
        const Vector2 pivot = rect != nullptr ? rect->pivot : Vector2(0.5f);
        if (rect != nullptr) here.rect = rect->Place(parent.rect, parent.pixelScale);
        const Vector3& localScale = object.transform().localScale();
        if (localScale.x != 1.0f || localScale.y != 1.0f) {
            const Vector2 scale(localScale.x, localScale.y);
            // The pivot point stays fixed while the size changes. A rectangle from x 100 to 300
            // with pivot 0.5 and scale 0.5 has its pivot at 200 and a new width of 100, so it runs
            // from 150 to 250.
            const Vector2 pivotPoint = here.rect.min() + pivot * here.rect.size();
            const Vector2 size = here.rect.size() * scale;
            const Vector2 corner = pivotPoint - pivot * size;
            here.rect = ScreenRect{corner.x, corner.y, size.x, size.y};
            here.pixelScale *= scale;
        }
        here.rotation += object.transform().localEulerAngles().z;
    }
    // Groups can only restrict. Alphas multiply, so 0.5 inside 0.5 shows at 0.25, and a flag
    // switched off further up cannot be switched on again below.
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->isActiveAndEnabled()) continue;
        here.alpha *= Math::Clamp01(group->groupAlpha);
        here.blocksRaycasts = here.blocksRaycasts && group->blocksRaycasts;
        here.interactable = here.interactable && group->interactable;
    }
    if (rect != nullptr) {
        rect->screenRect_ = here.rect;
        rect->pixelScale_ = here.pixelScale;
        rect->rotation_ = here.rotation;
        rect->visibleAlpha_ = here.alpha;
        rect->laidOutFrame_ = laidOutFrame_;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->isActiveAndEnabled()) continue;
        // Alpha plays no part here: a fully transparent graphic still catches fingers unless its
        // group lets them pass.
        if (graphic->raycastTarget && here.blocksRaycasts)
            targets_.push_back(Target{graphic, here.rect, here.interactable});
        if (draw && here.alpha > 0.0f && graphic->DrawColor(here.alpha).a > 0.0f) {
            graphic->Draw(
                UiDrawContext{*this, here.rect, here.pixelScale, here.rotation, here.alpha, quads_});
        }
    }
    for (Transform* child : object.transform().children()) {
        GameObject& childObject = child->gameObject();
        // Rectangles in a skipped branch keep their old values; only their older frame number
        // shows that they are out of date.
        if (childObject.isDestroyed() || !childObject.activeInHierarchy()) continue;
        if (childObject.GetComponent<Canvas>() != nullptr) continue;  // a root of its own
        LayOutObject(childObject, here, false, draw);
    }
}

}  // namespace compline
