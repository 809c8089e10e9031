#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FramePlan.h"
#include "platform/render/Image.h"
#include "platform/render/Overlay.h"
#include "platform/render/detail/GlObject.h"

namespace compline {

// The GL side of the renderer: draws a frame plan and the overlay with the context that is current.
// Offscreen it draws into its own framebuffer object; in a window into the window's framebuffer.
class GlRenderer {
public:
    // Null and a message in `error` when the shaders do not build.
    static std::unique_ptr<GlRenderer> Create(bool ownFramebuffer, std::string& error);
    explicit GlRenderer(bool ownFramebuffer);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    void DrawFrame(const FramePlan& plan, const Overlay& overlay);
    Image ReadFrame() const;  // the frame just drawn, before the window shows it

private:
    struct LitProgram {
        GlObject program;
        GLint model, normalMatrix, viewProjection, lightCount, lightPosition, lightDirection, lightColor,
            lightCone;
        GLint color, emission, ambient, texture, textured, uvScale, cameraPosition, fogColor, fogParams;
    };
    struct ParticleProgram {
        GlObject program;
        GLint viewProjection, cameraPosition, fogParams, fog;
    };
    struct OverlayProgram {
        GlObject program;
        GLint screenSize, texture;
    };
    struct GpuMesh {
        GlObject vertexArray, vertices, indices;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> source;
        GlObject texture;
    };
    struct Target {  // a framebuffer object with colour and depth
        GlObject framebuffer, color, depth;
        int width = 0, height = 0, samples = 0;
    };
    struct StreamBuffer {  // vertices rewritten every draw
        GlObject vertexArray, vertices;
    };

    bool BuildPrograms(std::string& error);
    void BuildStreams();

    // targets
    static void EnsureTarget(Target& target, int width, int height, int samples);
    GLuint outputFramebuffer() const { return ownFramebuffer_ ? output_.framebuffer.get() : 0; }

    // drawing
    void DrawView(const FramePlan& plan, const ViewPlan& view);
    void DrawMesh(const FramePlan& plan, const ViewPlan& view, const DrawItem& item);
    void DrawBillboards(const ViewPlan& view);
    void DrawOverlay(const Overlay& overlay, int width, int height);

    // resources
    const GpuMesh& MeshFor(const MeshData& mesh);
    GLuint TextureFor(const std::shared_ptr<const Texture>& texture);
    void ForgetReleasedTextures();

    bool ownFramebuffer_;
    LitProgram lit_{};
    ParticleProgram particles_{};
    OverlayProgram overlayProgram_{};
    StreamBuffer particleStream_;
    StreamBuffer overlayStream_;
    std::vector<float> streamData_;
    Target output_;  // when drawing offscreen
    Target scene_;   // the 3D picture when it is scaled or multisampled
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    std::unordered_map<const MeshData*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    GlObject white_;  // the texture of solid overlay quads
};

}  // namespace compline
