#pragma once

#include <filesystem>
#include <string>

namespace compline {

// Where the renderer's pictures go.
enum class RenderMode {
    Windowed,   // an SDL window with a GL 3.3 core context
    Offscreen,  // SDL's offscreen video driver with EGL: no display needed; screenshots work
    Null,       // no GL at all: nothing is drawn, but the API and the statistics work
};

// How the program installs the renderer.
struct RenderSettings {
    RenderMode mode = RenderMode::Null;
    int width = 1280;  // window size in screen points, or the offscreen framebuffer in pixels
    int height = 720;
    std::string title = "Compline";
    bool fullscreen = false;                                  // windowed only; F11 toggles it
    bool vsync = true;                                        // windowed only
    std::filesystem::path contentDir = COMPLINE_CONTENT_DIR;  // where mesh textures are found
    // Null mode only: the plan of a frame (what each camera would draw) feeds the statistics and
    // nothing else; a game run without pictures plans one frame in this many.
    int nullPlanInterval = 1;
};

}  // namespace compline
