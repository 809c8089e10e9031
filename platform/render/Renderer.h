#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/render/Image.h"
#include "platform/render/OcclusionBuffer.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"

namespace compline {

class Camera;
class GlRenderer;
class Light;
class MeshLibrary;
class MeshRenderer;
class OcclusionPortal;
class ParticleBurst;
class TextureLibrary;
class Window;
class World;
struct DrawItem;
struct FramePlan;

// What the last frame drew (in null mode: what it would have drawn).
struct RenderStatistics {
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;  // cameras that drew
    int width = 0;    // framebuffer pixels
    int height = 0;
};

// The forward renderer: every enabled camera in depth order draws the mesh renderers, lights and
// particles it sees, then the interface overlay goes on top. Draws in step 7 of the frame.
//
// What it draws follows the graphics quality level (RenderQuality), read each frame.
class Renderer final : public System {
public:
    Renderer(World& world, const RenderSettings& settings);
    ~Renderer() override;
    static Renderer* Of(const World& world);  // null when no renderer is installed

    // the target
    RenderMode mode() const { return mode_; }         // Null when the window or GL context could not be made
    Window* window() const { return window_.get(); }  // windowed and offscreen modes
    Vector2 screenSize() const;                       // framebuffer pixels; 1280x720 in null mode unless set
    void SetScreenSize(int width, int height);        // offscreen and null modes; a window keeps its own

    // the scene's look
    RenderEnvironment& environment() { return environment_; }
    const RenderEnvironment& environment() const { return environment_; }

    // the interface, drawn over every camera
    Overlay& overlay() { return overlay_; }

    // screenshots of the frame drawn next
    void CaptureNextFrame(std::filesystem::path png);
    void CaptureNextFrame(std::function<void(const Image&)> receiver);
    const std::vector<std::string>& captureErrors() const { return captureErrors_; }  // one per failed shot

    // quality and statistics
    RenderQuality quality() const;  // the application's level, with the render scale set here
    // The 3D picture's size against the screen's, 0.25 to 1, whatever the level; 0 gives it back to
    // the level.
    void SetRenderScale(float scale);
    const RenderStatistics& lastFrame() const { return statistics_; }

    // the frame
    std::string_view timingCategory() const override { return "render"; }
    void Render() override;
    void OnSceneUnloading(Scene& scene) override;
    void WriteReport(nlohmann::json& report) const override;

    // components register themselves while they are active and enabled
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    void Register(ParticleBurst& burst);
    void Unregister(ParticleBurst& burst);
    void Register(OcclusionPortal& portal);
    void Unregister(OcclusionPortal& portal);
    const std::vector<Camera*>& cameras() const { return cameras_; }  // in registration order
    // While this camera is enabled it is the only one drawn (a picture from a viewpoint while the
    // game's own cameras go on); null gives the picture back to every enabled camera.
    void SetSoleCamera(Camera* camera);

    // textures of mesh renderers, by path relative to the content folder
    std::shared_ptr<const Texture> ContentTexture(const std::string& path);  // an interface picture

private:
    struct Placed;
    struct Room;
    class FacesInSight;
    struct Capture {
        std::filesystem::path png;  // empty when `receiver` takes the picture
        std::function<void(const Image&)> receiver;
    };

    void RegisterExistingComponents();

    // planning
    void PlanFrame(FramePlan& plan);
    void PlanLights(FramePlan& plan) const;
    void PlaceRenderers();
    OcclusionPortal* PortalOf(MeshRenderer& renderer) const;
    void PlanView(const Camera& camera, FramePlan& plan);
    void ChooseLights(const FramePlan& plan, const Placed& placed, const Vector3& eye, int limit,
                      DrawItem& item);
    void CountStatistics();

    // screenshots
    void DeliverCaptures();
    void FailCaptures(const std::string& reason);

    World* world_;
    RenderMode mode_;
    std::int64_t nullPlanInterval_ = 1;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> gl_;  // released before the window's context
    int width_;                       // framebuffer pixels in offscreen and null modes
    int height_;
    float renderScale_ = 0.0f;  // 0: the quality level's

    // the look and the interface
    RenderEnvironment environment_;
    Overlay overlay_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<TextureLibrary> textures_;  // of meshes: repeating
    std::unique_ptr<TextureLibrary> sprites_;   // of the interface: clamped

    // what draws
    std::vector<Camera*> cameras_;
    Ref<Camera> soleCamera_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleBurst*> bursts_;
    std::vector<OcclusionPortal*> portals_;
    std::uint64_t portalGeneration_ = 1;  // grows when portals come and go

    // this frame's plan; the vectors keep their memory from frame to frame
    std::unique_ptr<FramePlan> plan_;
    std::vector<Placed> placed_;
    std::vector<Room> rooms_;  // of closed portals
    std::vector<const OcclusionPortal*> hiddenRooms_;
    std::vector<const Placed*> inView_;  // of the camera being planned
    OcclusionBuffer occlusion_;
    std::vector<std::pair<float, std::size_t>> lightScores_;

    std::vector<Capture> captures_;
    std::vector<std::string> captureErrors_;
    RenderStatistics statistics_;
};

// Adds the renderer to the world; its Render() must come after the interface system's.
Renderer& InstallRenderer(World& world, const RenderSettings& settings);

}  // namespace compline
