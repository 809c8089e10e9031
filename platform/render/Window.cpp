/*
 * Opens a window, or a hidden offscreen surface, with an OpenGL context, and runs its events and
 * buffer swaps. Open builds the video system, the window and the context in that order, each
 * needing the one before, and stops at the first failure with error_ set. PollEvents sets
 * polledThisFrame_ and Present clears it, so the flag tells whether events were polled since the
 * last Present.
 */
#include "platform/render/Window.h"

#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#ifdef __linux__
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace compline {
namespace {
constexpr int kOffscreenSurfaceSize = 16;  // the picture goes to a framebuffer object instead

// Mesa unloads its driver when the last context goes, and memory the driver still holds then
// looks lost to the leak checker, which can no longer even name the library. Holding one more
// reference to the driver keeps it mapped, and that memory reachable, until the process ends.
void KeepGlDriversLoaded() {
#ifdef __linux__
    // Names are gathered first and opened after the walk, so the loader is not called again from
    // inside the callback.
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t /*size*/, void* found) {
            const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.ends_with("_dri.so") || name.find("libgallium") != std::string_view::npos) {
                static_cast<std::vector<std::string>*>(found)->emplace_back(name);
            }
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD loads nothing new: it adds a reference to a library already mapped, and since
    // the handle is not kept, nothing here gives it back.
    for (const std::string& driver : drivers)
        dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD);
#endif
}
}  // namespace

struct Window::VideoSubsystem {
    bool ready = false;
    explicit VideoSubsystem(const bool offscreen) {
        if (offscreen) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        } else {
            // Undoes the override an earlier offscreen window may have left, which would otherwise
            // keep this one off the display.
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        }
        ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~VideoSubsystem() {
        // SDL counts the starts of a subsystem, so only a start that succeeded is matched with a
        // quit.
        if (ready) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

void Window::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void Window::ContextDeleter::operator()(void* context) const {
    SDL_GL_DeleteContext(context);
}

Window::Window(const RenderSettings& settings, Application& application)
    : application_(&application), offscreen_(settings.mode == RenderMode::Offscreen) {
    if (!Open(settings)) {
        // Released in the reverse order of opening. The null context_ is what makes isOpen()
        // false, and error_ survives for the caller.
        context_.reset();
        window_.reset();
        video_.reset();
    }
}

Window::~Window() {
    // Open sets the opener only for a window on screen, so it is taken back under the same
    // condition. After this body context_, window_ and video_ are destroyed in that order, the
    // reverse of their declaration.
    if (window_ && !offscreen_) application_->SetUrlOpener({});
}

bool Window::Open(const RenderSettings& settings) {
    video_ = std::make_unique<VideoSubsystem>(offscreen_);
    if (!video_->ready) {
        error_ = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }

    // Attributes are global to SDL and count when the window and context are made, so leftovers
    // are cleared and the new ones set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the 3D picture is drawn into a target of its own

    Uint32 flags = SDL_WINDOW_OPENGL;
    int width = settings.width;
    int height = settings.height;
    if (offscreen_) {
        flags |= SDL_WINDOW_HIDDEN;
        width = height = kOffscreenSurfaceSize;
    } else {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags));
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) {
        error_ = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    MakeCurrent();
    KeepGlDriversLoaded();
    // The swap interval belongs to the current context, so this follows MakeCurrent. A refusal is
    // logged just when vsync was asked for, and the window opens all the same.
    if (!offscreen_ && SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
        Log::Info("the display gives no vertical sync: ", SDL_GetError());
    }
    if (!offscreen_) {
        application_->SetUrlOpener([](const std::string& address) {
            if (SDL_OpenURL(address.c_str()) == 0) return true;
            Log::Warning("cannot open ", address, ": ", SDL_GetError());
            return false;
        });
    }
    return true;
}

// events

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
    polledThisFrame_ = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) application_->Quit();
        // Holding F11 sends repeated key-downs; acting on the first alone keeps the window from
        // flipping back and forth.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0 &&
            !offscreen_) {
            SetFullscreen(!fullscreen());
        }
        if (handler) handler(event);
    }
}

// size

Vector2 Window::windowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 Window::drawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

float Window::pixelDensity() const {
    const Vector2 points = windowSize();
    // 1600 pixels across 800 points give 2. A width of zero gives 1 instead of a division by zero.
    return points.x > 0.0f ? drawableSize().x / points.x : 1.0f;
}

// display

bool Window::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
    // covers the desktop mode that SetFullscreen uses.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(const bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("cannot switch full screen ", fullscreen ? "on" : "off", ": ", SDL_GetError());
    }
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_.get(), context_.get());
}

void Window::Present() {
    polledThisFrame_ = false;
    if (offscreen_) return;
    const bool keepAwake = application_->sleepTimeout() == Application::kNeverSleep;
    // The setting is read every frame, but SDL is called just when it differs from the remembered
    // state.
    if (keepAwake != screenSaverDisabled_) {
        if (keepAwake) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
        screenSaverDisabled_ = keepAwake;
    }
    SDL_GL_SwapWindow(window_.get());
}

}  // namespace compline
