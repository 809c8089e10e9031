/*
 * Draws a FramePlan and an Overlay with OpenGL. Create builds the first programs, the stream
 * buffers and a white texture; DrawFrame then waits for the previous frame, draws the views into
 * an offscreen scene target, blits that to the output, lays the overlay on top and sets a fence.
 * Further lit programs, meshes and textures are made when first drawn and cached, programs by
 * variant and the others by address. GL state carries over from one step to the next, so the order
 * of the steps in DrawFrame and DrawView matters.
 */
#include "platform/render/detail/GlRenderer.h"

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Shaders.h"

namespace compline {
namespace {

// Both counts must equal the sums of the layouts in BuildStreams and the floats pushed per corner,
// since the draws divide by them to get the vertex count.
constexpr int kParticleFloats = 8;  // position, corner, colour
constexpr int kOverlayFloats = 8;   // position, uv, colour

// Describes tightly packed float attributes at locations 0, 1, 2 and so on. {3, 2, 3} gives a
// stride of 32 bytes and offsets 0, 12 and 20. The vertex array and the GL_ARRAY_BUFFER must both
// be bound before the call, because each attribute pointer records the buffer bound at that
// moment.
void SetVertexLayout(const std::initializer_list<int> components) {
    int stride = 0;
    for (const int count : components)
        stride += count;
    int location = 0;
    int offset = 0;
    for (const int count : components) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, count, GL_FLOAT, GL_FALSE, stride * static_cast<int>(sizeof(float)),
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset) * sizeof(float)));
        ++location;
        offset += count;
    }
}

// What every program of a view is told of it: the camera and the fog it draws.
void SetViewUniforms(const ViewPlan& view, const GLint viewProjection, const GLint cameraPosition,
                     const GLint fogParams) {
    const Matrix4 viewToClip = view.projection * view.view;
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(viewToClip));
    glUniform3fv(cameraPosition, 1, glm::value_ptr(view.cameraPosition));
    const RenderEnvironment& environment = view.fogSettings;
    // The first component picks the fog formula, 0 for Linear and 1 for any other mode; whether
    // there is fog at all is told elsewhere, by the lit variant or the particles' uFog.
    glUniform4f(fogParams, environment.fogMode == FogMode::Linear ? 0.0f : 1.0f, environment.fogDensity,
                environment.fogStart, environment.fogEnd);
}

void Push(std::vector<float>& out, const std::initializer_list<float> values) {
    out.insert(out.end(), values.begin(), values.end());
}

}  // namespace

// Needs a current GL context, as building programs and buffers calls GL at once. When a program
// fails, the half-built renderer is dropped and error tells why.
std::unique_ptr<GlRenderer> GlRenderer::Create(const bool ownFramebuffer, std::string& error) {
    auto renderer = std::make_unique<GlRenderer>(ownFramebuffer);
    if (!renderer->BuildPrograms(error)) return nullptr;
    renderer->BuildStreams();
    return renderer;
}

GlRenderer::GlRenderer(const bool ownFramebuffer) : ownFramebuffer_(ownFramebuffer) {}

GlRenderer::~GlRenderer() {
    // The fence is a bare GL handle with no GlObject around it, so it has to be deleted by hand,
    // and the context must still be current here.
    if (lastFrame_ != nullptr) glDeleteSync(lastFrame_);
}

bool GlRenderer::BuildPrograms(std::string& error) {
    // The fullest variant stands for them all: if it builds, the others do.
    const LitVariant fullest{kMaxLightsPerObject, false, true, true};
    // The result stays in the cache under its own index, {8, false, true, true} at 67, so UseLit
    // does not build this variant again.
    lit_[static_cast<std::size_t>(fullest.index())] = BuildLit(fullest, error);
    if (!lit_[static_cast<std::size_t>(fullest.index())]) return false;

    // The depth pass shares the lit vertex shader because the lit pass draws the same occluders
    // again and must arrive at the same depths to pass GL_LEQUAL. A change to how one of them
    // computes positions has to reach the other.
    depthProgram_.program =
        BuildProgram(Shaders::kLitVertex, Shaders::kDepthFragment, error, LitVariant{}.defines());
    if (!depthProgram_.program) return false;
    depthProgram_.model = glGetUniformLocation(depthProgram_.program.get(), "uModel");
    depthProgram_.viewProjection = glGetUniformLocation(depthProgram_.program.get(), "uViewProjection");

    particles_.program = BuildProgram(Shaders::kParticleVertex, Shaders::kParticleFragment, error);
    if (!particles_.program) return false;
    const GLuint particle = particles_.program.get();
    particles_.viewProjection = glGetUniformLocation(particle, "uViewProjection");
    particles_.cameraPosition = glGetUniformLocation(particle, "uCameraPosition");
    particles_.fogParams = glGetUniformLocation(particle, "uFogParams");
    particles_.fog = glGetUniformLocation(particle, "uFog");

    overlayProgram_.program = BuildProgram(Shaders::kOverlayVertex, Shaders::kOverlayFragment, error);
    if (!overlayProgram_.program) return false;
    overlayProgram_.screenSize = glGetUniformLocation(overlayProgram_.program.get(), "uScreenSize");
    overlayProgram_.texture = glGetUniformLocation(overlayProgram_.program.get(), "uTexture");
    return true;
}

// Packs the variant into a number of its own: the lamp count above three bits for pointLightsOnly,
// textured and fog. Four lamps, point lights only, untextured, with fog gives ((4 * 2 + 1) * 2 +
// 0) * 2 + 1 = 37. With 0 to 8 lamps the range is 0 to 71, which lit_ and litFailed_ must cover; a
// new flag doubles it.
int GlRenderer::LitVariant::index() const {
    return ((lights * 2 + (pointLightsOnly ? 1 : 0)) * 2 + (textured ? 1 : 0)) * 2 + (fog ? 1 : 0);
}

// Whatever tells two variants apart must appear both here and in index(), or two different
// programs would share one cache slot.
std::string GlRenderer::LitVariant::defines() const {
    return "#define LIGHTS " + std::to_string(lights) + "\n#define POINT_LIGHTS_ONLY " +
           (pointLightsOnly ? "1" : "0") + "\n#define TEXTURED " + (textured ? "1" : "0") + "\n#define FOG " +
           (fog ? "1" : "0") + "\n";
}

std::unique_ptr<GlRenderer::LitProgram> GlRenderer::BuildLit(const LitVariant& variant,
                                                             std::string& error) const {
    auto lit = std::make_unique<LitProgram>();
    lit->program = BuildProgram(Shaders::kLitVertex, Shaders::kLitFragment, error, variant.defines());
    if (!lit->program) return nullptr;
    const GLuint program = lit->program.get();
    // A name the linked program does not use gives -1, which the glUniform calls silently ignore,
    // so one LitProgram layout serves all variants.
    const auto uniform = [program](const char* name) { return glGetUniformLocation(program, name); };
    lit->model = uniform("uModel");
    lit->normalMatrix = uniform("uNormalMatrix");
    lit->viewProjection = uniform("uViewProjection");
    lit->lightPosition = uniform("uLightPosition");
    lit->lightDirection = uniform("uLightDirection");
    lit->lightColor = uniform("uLightColor");
    lit->lightCone = uniform("uLightCone");
    lit->color = uniform("uColor");
    lit->emission = uniform("uEmission");
    lit->ambient = uniform("uAmbient");
    lit->texture = uniform("uTexture");
    lit->uvScale = uniform("uUvScale");
    lit->cameraPosition = uniform("uCameraPosition");
    lit->fogColor = uniform("uFogColor");
    lit->fogParams = uniform("uFogParams");
    return lit;
}

void GlRenderer::BuildStreams() {
    const auto build = [](StreamBuffer& stream, const std::initializer_list<int> layout) {
        stream.vertexArray = GlObject::VertexArray();
        stream.vertices = GlObject::Buffer();
        // The vertex array comes first and stays bound while SetVertexLayout runs, so that it is
        // the one to record the attributes.
        glBindVertexArray(stream.vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, stream.vertices.get());
        SetVertexLayout(layout);
    };
    build(particleStream_, {3, 2, 3});
    build(overlayStream_, {2, 2, 4});
    glBindVertexArray(0);

    // Overlay quads without a texture, and textures whose pixels are gone, are drawn with this
    // single white texel, so they need no program of their own.
    white_ = GlObject::Texture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps; with only one level the texture would count
    // as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// targets

void GlRenderer::EnsureTarget(Target& target, const int width, const int height, const int samples,
                              const bool withDepth) {
    // Called every frame, so a target that already fits is kept. Any difference in size, samples
    // or depth rebuilds it whole, since its attachments must agree with each other.
    if (target.framebuffer && target.width == width && target.height == height && target.samples == samples &&
        static_cast<bool>(target.depth) == withDepth) {
        return;
    }
    // The old storage is let go before the new is made, so the two need not be held together.
    target = Target{};
    target.framebuffer = GlObject::Framebuffer();
    target.color = GlObject::Renderbuffer();
    target.width = width;
    target.height = height;
    target.samples = samples;
    // A count of 0 asks GL for plain single-sampled storage, while target.samples keeps the 1 that
    // was asked for, so the comparison above matches next time.
    const GLsizei storedSamples = samples > 1 ? samples : 0;
    glBindRenderbuffer(GL_RENDERBUFFER, target.color.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color.get());
    if (withDepth) {
        target.depth = GlObject::Renderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth.get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth.get());
    }
}

// frames in flight

// The rasterizer works through a frame on its own threads after the calls that make it have
// returned. Nothing else holds the game back offscreen, so without this wait frames would pile up
// in its queue, every one of them with all its memory, while the game ran ahead.
void GlRenderer::WaitForLastFrame() {
    if (lastFrame_ == nullptr) return;
    constexpr GLuint64 kPatience = 1'000'000'000;  // nanoseconds a wait lasts before it is renewed
    GLenum result = GL_TIMEOUT_EXPIRED;
    // A timeout only renews the wait. Any other result ends it, a failed wait included, so an
    // error cannot hang the loop. The flush bit makes sure the fence has been sent; an unsent one
    // might never signal.
    while (result == GL_TIMEOUT_EXPIRED)
        result = glClientWaitSync(lastFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, kPatience);
    glDeleteSync(lastFrame_);
    lastFrame_ = nullptr;
}

// The rasterizer allocates and frees the memory of every draw as it goes; what it frees stays in
// the heap, scattered, and counts against the game. Every so often the free pages go back.
void GlRenderer::GiveBackFreedMemory() {
    constexpr int kFramesBetween = 120;
    // The counter is raised before the test, so the trim comes on every 120th call, about every
    // two seconds at 60 frames a second.
    if (++framesSinceTrim_ < kFramesBetween) return;
    framesSinceTrim_ = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Sends the frame to the rasterizer now, so that it is drawn while the game makes the next one.
void GlRenderer::FenceFrame() {
    // This overwrites lastFrame_ without deleting it, which relies on WaitForLastFrame having
    // cleared it at the start of the same DrawFrame.
    lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

// drawing

void GlRenderer::DrawFrame(const FramePlan& plan, const Overlay& overlay) {
    // Waiting before any new work keeps at most one earlier frame in flight.
    WaitForLastFrame();
    GiveBackFreedMemory();
    // A plan of zero size, as a minimised window may give, still gets a target of one pixel,
    // because GL cannot complete a framebuffer with an empty attachment.
    outputWidth_ = std::max(plan.width, 1);
    outputHeight_ = std::max(plan.height, 1);
    if (ownFramebuffer_) EnsureTarget(output_, outputWidth_, outputHeight_, 1, false);

    // The 3D picture has a target of its own, the only one with a depth buffer; it is scaled up
    // (and resolved, when multisampled) into the output, and the interface drawn over it there.
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(outputWidth_ * plan.renderScale)));
    // With an output of 1280x720 and a renderScale of 0.75 the scene is 960x540; a tiny scale
    // still leaves one pixel each way.
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(outputHeight_ * plan.renderScale)));
    EnsureTarget(scene_, sceneWidth, sceneHeight, plan.samples, true);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer.get());
    glViewport(0, 0, sceneWidth, sceneHeight);
    // glClear obeys the depth mask, so depth writes must be on before the depth buffer is cleared.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Views may leave the colour alone, and there may be no views at all; this clear makes the
    // picture start black instead of showing the last frame.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < plan.viewCount; ++i)
        DrawView(plan, plan.views[static_cast<std::size_t>(i)]);

    const bool scaled = sceneWidth != outputWidth_ || sceneHeight != outputHeight_;
    GLuint source = scene_.framebuffer.get();
    // GL does not let one blit resolve samples and change the size, so a multisampled scene that
    // is also scaled is first resolved at its own size. Without scaling, the final blit does the
    // resolving itself.
    if (plan.samples > 1 && scaled) {
        EnsureTarget(resolved_, sceneWidth, sceneHeight, 1, false);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer.get());
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolved_.framebuffer.get();
    } else {
        // The extra target is given up as soon as it is not needed, so its memory does not outlast
        // a change of settings.
        resolved_ = Target{};
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, outputFramebuffer());
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, outputWidth_, outputHeight_, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    // The overlay is drawn at output size after the scaling, so text and icons stay sharp at a low
    // renderScale.
    glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer());
    glViewport(0, 0, outputWidth_, outputHeight_);
    DrawOverlay(overlay, outputWidth_, outputHeight_);
    // Runs after the last draw that could look up a texture this frame.
    ForgetReleasedTextures();
    // Comes last so that the fence covers the overlay as well as the scene.
    FenceFrame();
}

void GlRenderer::DrawView(const FramePlan& plan, const ViewPlan& view) {
    GLbitfield clear = 0;
    if (view.clearColor) {
        // Only the colour comes from the view; alpha is fixed at 1.
        glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (clear != 0) glClear(clear);

    // Set anew for each view, because DrawBillboards leaves culling off and the overlay of the
    // last frame leaves both the depth test and culling off. GL_LESS serves the occluder pass,
    // which then changes it for the shading.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    // A new serial makes every lit program load its camera and fog again on its first use in this
    // view. Uniforms stay with their program, so once per view is enough.
    ++viewSerial_;
    // Billboards and the overlay bind programs behind UseLit's back, so what it remembers as
    // current can no longer be relied on.
    currentLit_ = nullptr;
    glActiveTexture(GL_TEXTURE0);
    DrawOccluderDepth(view);
    for (const DrawItem& item : view.items)
        DrawMesh(plan, view, item);
    glBindVertexArray(0);

    // Billboards come after the meshes, so the depth test hides those that lie behind something
    // solid.
    if (!view.billboards.empty()) DrawBillboards(view);
}

// The big surfaces first, into the depth buffer alone: then whatever order the rest comes in, each
// pixel is shaded once, by what is in front of it.
void GlRenderer::DrawOccluderDepth(const ViewPlan& view) {
    glUseProgram(depthProgram_.program.get());
    const Matrix4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(depthProgram_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // With colour writes off, only depth is laid down. The mask has to be opened again below, or
    // the meshes would stay invisible and later colour clears would do nothing.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const DrawItem& item : view.items) {
        if (!item.occluder) continue;
        glUniformMatrix4fv(depthProgram_.model, 1, GL_FALSE, glm::value_ptr(item.model));
        const GpuMesh& mesh = MeshFor(*item.mesh);
        glBindVertexArray(mesh.vertexArray.get());
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The occluders are drawn a second time with shading, at depths already in the buffer; GL_LESS
    // would reject them all.
    glDepthFunc(GL_LEQUAL);
    currentLit_ = nullptr;
}

// Picks the smallest program that can draw the item. Three lamps take the variant for four, and an
// item that opts out of fog gets none even in a foggy view.
GlRenderer::LitVariant GlRenderer::VariantFor(const FramePlan& plan, const ViewPlan& view,
                                              const DrawItem& item) const {
    // Lamp counts share programs in steps, the missing lamps black: every program the rasterizer
    // builds holds memory for the rest of the run, and a lamp more costs little.
    static constexpr std::array<int, kMaxLightsPerObject + 1> kLampsRoomFor = {0, 1, 2, 4, 4, 6, 6, 8, 8};
    LitVariant variant;
    variant.lights =
        kLampsRoomFor[static_cast<std::size_t>(std::clamp(item.lightCount, 0, kMaxLightsPerObject))];
    for (int i = 0; i < item.lightCount; ++i) {
        // One directional light or spot among the item's lamps is enough to need the general light
        // code.
        if (plan.lights[item.lights[static_cast<std::size_t>(i)]].type != LightType::Point)
            variant.pointLightsOnly = false;
    }
    variant.textured = item.texture != nullptr;
    variant.fog = view.fog && item.fog;
    return variant;
}

// The program of the variant, current and holding this view's uniforms; null when it does not build.
const GlRenderer::LitProgram* GlRenderer::UseLit(const LitVariant& variant, const ViewPlan& view) {
    const auto index = static_cast<std::size_t>(variant.index());
    if (!lit_[index]) {
        // A variant that failed once is not tried again, so its error is logged once instead of
        // for every item in every frame.
        if (litFailed_[index]) return nullptr;
        std::string error;
        lit_[index] = BuildLit(variant, error);
        if (!lit_[index]) {
            Log::Error("renderer: ", error, "; what needs it is not drawn");
            litFailed_[index] = true;
            return nullptr;
        }
    }
    LitProgram& lit = *lit_[index];
    // Items in a row with the same variant skip the program switch. glUseProgram must still come
    // before the uniforms below, which go to the current program.
    if (currentLit_ != &lit) {
        glUseProgram(lit.program.get());
        currentLit_ = &lit;
    }
    if (lit.view != viewSerial_) {
        lit.view = viewSerial_;
        SetViewUniforms(view, lit.viewProjection, lit.cameraPosition, lit.fogParams);
        const Color& fog = view.fogSettings.fogColor;
        glUniform3f(lit.fogColor, fog.r, fog.g, fog.b);
        // Sampler 0 means texture unit 0, the one DrawView made active and DrawMesh binds to.
        glUniform1i(lit.texture, 0);
    }
    return &lit;
}

void GlRenderer::DrawMesh(const FramePlan& plan, const ViewPlan& view, const DrawItem& item) {
    const LitVariant variant = VariantFor(plan, view, item);
    const LitProgram* lit = UseLit(variant, view);
    if (lit == nullptr) return;
    const Matrix4& model = item.model;
    // Normals need the inverse transpose to stay at right angles to the surface under uneven
    // scale: stretching x by 2 multiplies a normal's x by 0.5.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(lit->model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(lit->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(lit->color, 1, glm::value_ptr(item.color));
    glUniform3fv(lit->emission, 1, glm::value_ptr(item.emission));
    glUniform3fv(lit->ambient, 1, glm::value_ptr(item.ambient));
    // An untextured item has a variant built without texturing, so a texture left bound by an
    // earlier item does not matter.
    if (item.texture) {
        glUniform2fv(lit->uvScale, 1, glm::value_ptr(item.uvScale));
        glBindTexture(GL_TEXTURE_2D, TextureFor(item.texture, plan.blendedMipmaps));
    }

    if (variant.lights > 0) {  // the lamps past the item's own stay black
        // Zero-filled, so that unused slots have no colour and add no light. With three lamps in a
        // variant for four, the fourth slot is uploaded black; without it, the program would keep
        // the lamp of an earlier item.
        std::array<Vector4, kMaxLightsPerObject> positions{};
        std::array<Vector4, kMaxLightsPerObject> directions{};
        std::array<Vector4, kMaxLightsPerObject> colors{};
        std::array<Vector4, kMaxLightsPerObject> cones{};
        for (int i = 0; i < item.lightCount; ++i) {
            const PlannedLight& light = plan.lights[item.lights[static_cast<std::size_t>(i)]];
            // The kind travels in the w of the position: 0 directional, 1 point, 2 anything else,
            // which is a spot. The numbers must agree with the lit shader.
            const float kind = light.type == LightType::Directional ? 0.0f
                               : light.type == LightType::Point     ? 1.0f
                                                                    : 2.0f;
            positions[i] = Vector4(light.position, kind);
            // The inverse is worked out once here and not per pixel: a range of 4 gives 0.0625. A
            // range of zero or less gives 0 and avoids dividing by zero.
            const float inverseRangeSquared = light.range > 0.0f ? 1.0f / (light.range * light.range) : 0.0f;
            directions[i] = Vector4(light.direction, inverseRangeSquared);
            colors[i] = Vector4(light.color, 1.0f);
            cones[i] = Vector4(light.cosOuter, light.cosInner, 0.0f, 0.0f);
        }
        glUniform4fv(lit->lightPosition, variant.lights, glm::value_ptr(positions[0]));
        glUniform4fv(lit->lightDirection, variant.lights, glm::value_ptr(directions[0]));
        glUniform4fv(lit->lightColor, variant.lights, glm::value_ptr(colors[0]));
        // The location is -1 when the linked variant makes no use of the cones, and then the
        // upload is skipped.
        if (lit->lightCone >= 0) glUniform4fv(lit->lightCone, variant.lights, glm::value_ptr(cones[0]));
    }

    const GpuMesh& mesh = MeshFor(*item.mesh);
    glBindVertexArray(mesh.vertexArray.get());
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Builds camera-facing squares on the CPU from the view's right and up vectors, as two triangles
// of six vertices, or 48 floats, per billboard. The corners run from -1 to 1 and are also passed
// on as s and t, which tell the shader where in the square it is.
void GlRenderer::DrawBillboards(const ViewPlan& view) {
    streamData_.clear();
    for (const Billboard& billboard : view.billboards) {
        const Vector3 right = view.cameraRight * (billboard.size * 0.5f);
        const Vector3 up = view.cameraUp * (billboard.size * 0.5f);
        const Vector3 c = billboard.color;
        const auto corner = [&](const float s, const float t) {
            const Vector3 p = billboard.position + right * s + up * t;
            Push(streamData_, {p.x, p.y, p.z, s, t, c.r, c.g, c.b});
        };
        corner(-1, -1), corner(1, -1), corner(1, 1);
        corner(-1, -1), corner(1, 1), corner(-1, 1);
    }
    glUseProgram(particles_.program.get());
    SetViewUniforms(view, particles_.viewProjection, particles_.cameraPosition, particles_.fogParams);
    glUniform1f(particles_.fog, view.fog ? 1.0f : 0.0f);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Plain addition gives the same sum in any order, so the billboards need no sorting.
    glBlendFunc(GL_ONE, GL_ONE);
    // The depth test stays on but nothing is written, so billboards do not cut holes into each
    // other. The mask is put back at the end.
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleStream_.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, particleStream_.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamData_.size() * sizeof(float)),
                 streamData_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(streamData_.size() / kParticleFloats));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Expects the output framebuffer and viewport to be set, with width and height in its pixels, as
// quad positions are in pixels too.
void GlRenderer::DrawOverlay(const Overlay& overlay, const int width, const int height) {
    const std::vector<OverlayQuad>& quads = overlay.quads();
    if (quads.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by the quad's alpha in the usual way, while alpha uses GL_ONE so that coverage
    // builds up: a half-clear quad over an opaque pixel leaves alpha at 1, where the colour
    // factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlayProgram_.program.get());
    glUniform2f(overlayProgram_.screenSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(overlayProgram_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayStream_.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, overlayStream_.vertices.get());

    // Quads in a row that share a texture go out in one draw.
    std::size_t first = 0;
    // Only neighbours are joined, never quads further apart, because later quads must lie over
    // earlier ones. Textures A, A, B, A make three draws.
    while (first < quads.size()) {
        std::size_t end = first + 1;
        while (end < quads.size() && quads[end].texture == quads[first].texture)
            ++end;
        streamData_.clear();
        for (std::size_t i = first; i < end; ++i) {
            const OverlayQuad& quad = quads[i];
            const Vector2 centre{quad.x + quad.width * 0.5f, quad.y + quad.height * 0.5f};
            const float angle = quad.rotationDegrees * Math::kDegToRad;
            const float cosine = std::cos(angle);
            const float sine = std::sin(angle);
            const Color& c = quad.color;
            const auto corner = [&](const float s, const float t, const float u, const float v) {
                // The corner is turned about the quad's centre. At 90 degrees the middle of the
                // right edge, (width / 2, 0), moves to (0, width / 2), straight below the centre.
                const float dx = s * quad.width * 0.5f;
                const float dy = t * quad.height * 0.5f;
                // y grows downwards, so this turns clockwise on screen
                const Vector2 p = centre + Vector2(dx * cosine - dy * sine, dx * sine + dy * cosine);
                Push(streamData_, {p.x, p.y, u, v, c.r, c.g, c.b, c.a});
            };
            const Vector4& uv = quad.uv;
            // The uv holds two opposite corners: x, y belongs to the top left and z, w to the
            // bottom right.
            corner(-1, -1, uv.x, uv.y), corner(1, -1, uv.z, uv.y), corner(1, 1, uv.z, uv.w);
            corner(-1, -1, uv.x, uv.y), corner(1, 1, uv.z, uv.w), corner(-1, 1, uv.x, uv.w);
        }
        glBindTexture(GL_TEXTURE_2D, quads[first].texture ? TextureFor(quads[first].texture) : white_.get());
        // New storage for each batch lets GL keep the old contents for draws that have not run
        // yet.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamData_.size() * sizeof(float)),
                     streamData_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(streamData_.size() / kOverlayFloats));
        first = end;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// resources

const GlRenderer::GpuMesh& GlRenderer::MeshFor(const MeshData& mesh) {
    GpuMesh& gpu = meshes_[&mesh];
    if (gpu.vertexArray) return gpu;
    gpu.vertexArray = GlObject::VertexArray();
    gpu.vertices = GlObject::Buffer();
    gpu.indices = GlObject::Buffer();
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(gpu.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is part of the vertex array, which must be bound here; that is
    // why the draws bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // The layout below describes 3 + 3 + 2 floats, so a field added to MeshVertex has to be added
    // there as well.
    static_assert(sizeof(MeshVertex) == 8 * sizeof(float));
    SetVertexLayout({3, 3, 2});
    return gpu;
}

// Returns the GL name for a texture, uploading it on first use. The call may bind GL_TEXTURE_2D on
// the active unit while it works, but does not always do so, so callers bind the result
// themselves.
GLuint GlRenderer::TextureFor(const std::shared_ptr<const Texture>& texture, const bool blendMipmaps) {
    GpuTexture& gpu = textures_[texture.get()];
    const GLint mipFilter = blendMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    // The address alone is not enough: a new texture may sit where a released one was. The weak
    // pointer tells them apart, and a mismatch leads to a fresh upload.
    if (gpu.texture && gpu.source.lock() == texture) {
        // A mipFilter of 0 marks a texture without mipmaps, which must keep its own filter. The
        // others follow the setting when it changes, without another upload.
        if (gpu.mipFilter != 0 && gpu.mipFilter != mipFilter) {
            glBindTexture(GL_TEXTURE_2D, gpu.texture.get());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipFilter);
            gpu.mipFilter = mipFilter;
        }
        return gpu.texture.get();
    }
    if (texture->pixels().empty()) {  // given up to another GL side before: nothing to send here
        if (gpu.source.lock() != texture)
            Log::Error("renderer: a texture was drawn after its pixels were given up");
        // Remembering the source with no GL texture keeps the error to one line per texture, while
        // later calls come back here and get white again.
        gpu.source = texture;
        gpu.texture = GlObject{};
        return white_.get();
    }
    gpu.source = texture;
    gpu.texture = GlObject::Texture();
    gpu.mipFilter = 0;
    glBindTexture(GL_TEXTURE_2D, gpu.texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    // Has to follow glTexImage2D, which has copied the pixels by the time it returns. From then on
    // the cached GL texture is the only source for drawing.
    if (texture->drawnOnly()) texture->ReleasePixels();  // the GL copy is the one that is drawn
    const GLint wrap = texture->repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Every branch sets the minifying filter, since GL's default needs mipmaps and only the
    // repeating, smooth textures get them.
    if (!texture->smooth()) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else if (texture->repeat()) {
        // Tiled surface textures are seen at a slant and far away: mipmaps keep them calm.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gpu.mipFilter = mipFilter;
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    return gpu.texture.get();
}

void GlRenderer::ForgetReleasedTextures() {
    // The cache holds only weak pointers, so it keeps no texture alive; once the last owner lets
    // go, the entry and its GL texture are dropped here.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.source.expired(); });
}

// Reads back the output at the size of the last DrawFrame. On a window it reads the back buffer,
// so call it before the buffers are swapped, as its contents are undefined afterwards.
Image GlRenderer::ReadFrame() const {
    Image image;
    image.width = outputWidth_;
    image.height = outputHeight_;
    image.rgba.resize(static_cast<std::size_t>(outputWidth_) * static_cast<std::size_t>(outputHeight_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, outputFramebuffer());
    glReadBuffer(ownFramebuffer_ ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, outputWidth_, outputHeight_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL counts rows from the bottom; pictures start at the top.
    const std::size_t row = static_cast<std::size_t>(outputWidth_) * 4;
    // Swaps rows from the outside in: with five rows, 0 trades with 4 and 1 with 3, and the middle
    // row stays. Going past half would turn the picture back again.
    for (int y = 0; y < outputHeight_ / 2; ++y) {
        std::uint8_t* top = image.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = image.rgba.data() + static_cast<std::size_t>(outputHeight_ - 1 - y) * row;
        std::swap_ranges(top, top + row, bottom);
    }
    // Blending can leave other values in the alpha channel; starting at 3 and stepping by 4
    // touches only those bytes.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;  // screenshots are opaque
    return image;
}

}  // namespace compline
