#pragma once

#include <array>
#include <cstdint>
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
    // What a draw needs of the lit shader; each kind is a program of its own (Shaders::kLitFragment).
    struct LitVariant {
        int lights = 0;
        bool pointLightsOnly = true;  // no spot or directional light among them
        bool textured = false;
        bool fog = false;

        int index() const;
        std::string defines() const;
    };
    static constexpr int kLitVariantCount = (kMaxLightsPerObject + 1) * 8;
    struct LitProgram {
        GlObject program;
        GLint model, normalMatrix, viewProjection, lightPosition, lightDirection, lightColor, lightCone;
        GLint color, emission, ambient, texture, uvScale, cameraPosition, fogColor, fogParams;
        std::uint64_t view = 0;  // the view whose uniforms it holds
    };
    struct DepthProgram {
        GlObject program;
        GLint model, viewProjection;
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
        GLint mipFilter = 0;  // how it blends its mipmaps; 0 without mipmaps
    };
    struct Target {  // a framebuffer object with colour, and depth when it draws the 3D picture
        GlObject framebuffer, color, depth;
        int width = 0, height = 0, samples = 0;
    };
    struct StreamBuffer {  // vertices rewritten every draw
        GlObject vertexArray, vertices;
    };

    bool BuildPrograms(std::string& error);
    std::unique_ptr<LitProgram> BuildLit(const LitVariant& variant, std::string& error) const;
    void BuildStreams();

    // targets
    static void EnsureTarget(Target& target, int width, int height, int samples, bool withDepth);
    GLuint outputFramebuffer() const { return ownFramebuffer_ ? output_.framebuffer.get() : 0; }

    // frames in flight
    void WaitForLastFrame();
    void FenceFrame();
    void GiveBackFreedMemory();

    // drawing
    void DrawView(const FramePlan& plan, const ViewPlan& view);
    void DrawOccluderDepth(const ViewPlan& view);
    LitVariant VariantFor(const FramePlan& plan, const ViewPlan& view, const DrawItem& item) const;
    const LitProgram* UseLit(const LitVariant& variant, const ViewPlan& view);
    void DrawMesh(const FramePlan& plan, const ViewPlan& view, const DrawItem& item);
    void DrawBillboards(const ViewPlan& view);
    void DrawOverlay(const Overlay& overlay, int width, int height);

    // resources
    const GpuMesh& MeshFor(const MeshData& mesh);
    // Uploaded when first drawn; `blendMipmaps` blends the two nearest mipmaps instead of taking one.
    GLuint TextureFor(const std::shared_ptr<const Texture>& texture, bool blendMipmaps = true);
    void ForgetReleasedTextures();

    bool ownFramebuffer_;
    std::array<std::unique_ptr<LitProgram>, kLitVariantCount> lit_;  // built when first needed
    std::array<bool, kLitVariantCount> litFailed_{};                 // logged once, then skipped
    const LitProgram* currentLit_ = nullptr;
    std::uint64_t viewSerial_ = 0;  // grows with every view drawn
    DepthProgram depthProgram_{};
    ParticleProgram particles_{};
    OverlayProgram overlayProgram_{};
    StreamBuffer particleStream_;
    StreamBuffer overlayStream_;
    std::vector<float> streamData_;
    Target output_;    // when drawing offscreen
    Target scene_;     // the 3D picture
    Target resolved_;  // a multisampled picture resolved, when it is also scaled
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    std::unordered_map<const MeshData*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    GlObject white_;              // the texture of solid overlay quads
    GLsync lastFrame_ = nullptr;  // passed when the rasterizer has finished the frame before
    int framesSinceTrim_ = 0;
};

}  // namespace compline
