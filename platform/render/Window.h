#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RenderSettings.h"

union SDL_Event;
struct SDL_Window;

namespace compline {

class Application;

// The SDL window and its OpenGL 3.3 core context, or, offscreen, SDL's offscreen video driver with
// an EGL context and no display at all (the renderer then draws into a framebuffer object).
class Window {
public:
    // Opens it with its context current; when that fails, isOpen() is false and error() says why.
    Window(const RenderSettings& settings, Application& application);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool isOpen() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

    // events: the input layer hands each one on; quitting, resizing and F11 are handled here first
    void PollEvents(const std::function<void(const SDL_Event&)>& handler);
    bool polledThisFrame() const { return polledThisFrame_; }

    // size
    Vector2 windowSize() const;    // screen points
    Vector2 drawableSize() const;  // framebuffer pixels: more than the points on high-density screens
    float pixelDensity() const;    // pixels per point

    // display
    bool offscreen() const { return offscreen_; }
    bool fullscreen() const;
    void SetFullscreen(bool fullscreen);
    void MakeCurrent();  // its GL context, before drawing or releasing GL objects
    void Present();      // shows the frame drawn; follows the application's screen-sleep setting
    SDL_Window* handle() const { return window_.get(); }

private:
    struct VideoSubsystem;
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct ContextDeleter {
        void operator()(void* context) const;
    };

    bool Open(const RenderSettings& settings);

    Application* application_;
    bool offscreen_;
    std::unique_ptr<VideoSubsystem> video_;  // first in, last out
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<void, ContextDeleter> context_;
    bool polledThisFrame_ = false;
    bool screenSaverDisabled_ = false;
    std::string error_;
};

}  // namespace compline
