#include "platform/render/detail/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Shaders.h"

namespace compline {
namespace {

constexpr int kParticleFloats = 8;  // position, corner, colour
constexpr int kOverlayFloats = 8;   // position, uv, colour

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

void Push(std::vector<float>& out, const std::initializer_list<float> values) {
    out.insert(out.end(), values.begin(), values.end());
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(const bool ownFramebuffer, std::string& error) {
    auto renderer = std::make_unique<GlRenderer>(ownFramebuffer);
    if (!renderer->BuildPrograms(error)) return nullptr;
    renderer->BuildStreams();
    return renderer;
}

GlRenderer::GlRenderer(const bool ownFramebuffer) : ownFramebuffer_(ownFramebuffer) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::BuildPrograms(std::string& error) {
    lit_.program = BuildProgram(Shaders::kLitVertex, Shaders::kLitFragment, error);
    if (!lit_.program) return false;
    const GLuint lit = lit_.program.get();
    const auto litUniform = [lit](const char* name) { return glGetUniformLocation(lit, name); };
    lit_.model = litUniform("uModel");
    lit_.normalMatrix = litUniform("uNormalMatrix");
    lit_.viewProjection = litUniform("uViewProjection");
    lit_.lightCount = litUniform("uLightCount");
    lit_.lightPosition = litUniform("uLightPosition");
    lit_.lightDirection = litUniform("uLightDirection");
    lit_.lightColor = litUniform("uLightColor");
    lit_.lightCone = litUniform("uLightCone");
    lit_.color = litUniform("uColor");
    lit_.emission = litUniform("uEmission");
    lit_.ambient = litUniform("uAmbient");
    lit_.texture = litUniform("uTexture");
    lit_.textured = litUniform("uTextured");
    lit_.uvScale = litUniform("uUvScale");
    lit_.cameraPosition = litUniform("uCameraPosition");
    lit_.fogColor = litUniform("uFogColor");
    lit_.fogParams = litUniform("uFogParams");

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

void GlRenderer::BuildStreams() {
    const auto build = [](StreamBuffer& stream, const std::initializer_list<int> layout) {
        stream.vertexArray = GlObject::VertexArray();
        stream.vertices = GlObject::Buffer();
        glBindVertexArray(stream.vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, stream.vertices.get());
        SetVertexLayout(layout);
    };
    build(particleStream_, {3, 2, 3});
    build(overlayStream_, {2, 2, 4});
    glBindVertexArray(0);

    white_ = GlObject::Texture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// targets

void GlRenderer::EnsureTarget(Target& target, const int width, const int height, const int samples) {
    if (target.framebuffer && target.width == width && target.height == height && target.samples == samples)
        return;
    target.framebuffer = GlObject::Framebuffer();
    target.color = GlObject::Renderbuffer();
    target.depth = GlObject::Renderbuffer();
    target.width = width;
    target.height = height;
    target.samples = samples;
    const GLsizei storedSamples = samples > 1 ? samples : 0;
    glBindRenderbuffer(GL_RENDERBUFFER, target.color.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth.get());
}

// drawing

void GlRenderer::DrawFrame(const FramePlan& plan, const Overlay& overlay) {
    outputWidth_ = std::max(plan.width, 1);
    outputHeight_ = std::max(plan.height, 1);
    if (ownFramebuffer_) EnsureTarget(output_, outputWidth_, outputHeight_, 1);

    const int sceneWidth = std::max(1, static_cast<int>(std::lround(outputWidth_ * plan.renderScale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(outputHeight_ * plan.renderScale)));
    const bool separateScene = sceneWidth != outputWidth_ || sceneHeight != outputHeight_ || plan.samples > 1;
    if (separateScene) {
        EnsureTarget(scene_, sceneWidth, sceneHeight, plan.samples);
    } else {
        scene_ = Target{};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, separateScene ? scene_.framebuffer.get() : outputFramebuffer());
    glViewport(0, 0, sceneWidth, sceneHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < plan.viewCount; ++i)
        DrawView(plan, plan.views[static_cast<std::size_t>(i)]);

    if (separateScene) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, outputFramebuffer());
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, outputWidth_, outputHeight_,
                          GL_COLOR_BUFFER_BIT, plan.samples > 1 ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer());
    glViewport(0, 0, outputWidth_, outputHeight_);
    DrawOverlay(overlay, outputWidth_, outputHeight_);
    ForgetReleasedTextures();
}

void GlRenderer::DrawView(const FramePlan& plan, const ViewPlan& view) {
    GLbitfield clear = 0;
    if (view.clearColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (clear != 0) glClear(clear);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    glUseProgram(lit_.program.get());
    const Matrix4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(lit_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lit_.ambient, 1, glm::value_ptr(plan.ambient));
    glUniform3fv(lit_.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
    const RenderEnvironment& environment = view.fogSettings;
    const Vector4 fogParams{environment.fogMode == FogMode::Linear ? 0.0f : 1.0f, environment.fogDensity,
                            environment.fogStart, environment.fogEnd};
    glUniform4fv(lit_.fogParams, 1, glm::value_ptr(fogParams));
    glUniform1i(lit_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawItem& item : view.items)
        DrawMesh(plan, view, item);
    glBindVertexArray(0);

    if (!view.billboards.empty()) DrawBillboards(view);
}

void GlRenderer::DrawMesh(const FramePlan& plan, const ViewPlan& view, const DrawItem& item) {
    const Matrix4& model = item.model;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(lit_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(lit_.color, 1, glm::value_ptr(item.color));
    glUniform3fv(lit_.emission, 1, glm::value_ptr(item.emission));
    glUniform2fv(lit_.uvScale, 1, glm::value_ptr(item.uvScale));
    glUniform1f(lit_.textured, item.texture ? 1.0f : 0.0f);
    if (item.texture) glBindTexture(GL_TEXTURE_2D, TextureFor(item.texture));

    const Color& fog = view.fogSettings.fogColor;
    const bool fogged = view.fog && item.fog;
    glUniform4f(lit_.fogColor, fog.r, fog.g, fog.b, fogged ? 1.0f : 0.0f);

    std::array<Vector4, kMaxLightsPerObject> positions{};
    std::array<Vector4, kMaxLightsPerObject> directions{};
    std::array<Vector4, kMaxLightsPerObject> colors{};
    std::array<Vector4, kMaxLightsPerObject> cones{};
    for (int i = 0; i < item.lightCount; ++i) {
        const PlannedLight& light = plan.lights[item.lights[static_cast<std::size_t>(i)]];
        const float kind = light.type == LightType::Directional ? 0.0f
                           : light.type == LightType::Point     ? 1.0f
                                                                : 2.0f;
        positions[i] = Vector4(light.position, kind);
        directions[i] = Vector4(light.direction, light.range);
        colors[i] = Vector4(light.color, 1.0f);
        cones[i] = Vector4(light.cosOuter, light.cosInner, 0.0f, 0.0f);
    }
    glUniform1i(lit_.lightCount, item.lightCount);
    if (item.lightCount > 0) {
        glUniform4fv(lit_.lightPosition, item.lightCount, glm::value_ptr(positions[0]));
        glUniform4fv(lit_.lightDirection, item.lightCount, glm::value_ptr(directions[0]));
        glUniform4fv(lit_.lightColor, item.lightCount, glm::value_ptr(colors[0]));
        glUniform4fv(lit_.lightCone, item.lightCount, glm::value_ptr(cones[0]));
    }

    const GpuMesh& mesh = MeshFor(*item.mesh);
    glBindVertexArray(mesh.vertexArray.get());
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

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
    const Matrix4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(particles_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(particles_.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
    const RenderEnvironment& environment = view.fogSettings;
    glUniform4f(particles_.fogParams, environment.fogMode == FogMode::Linear ? 0.0f : 1.0f,
                environment.fogDensity, environment.fogStart, environment.fogEnd);
    glUniform1f(particles_.fog, view.fog ? 1.0f : 0.0f);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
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

void GlRenderer::DrawOverlay(const Overlay& overlay, const int width, const int height) {
    const std::vector<OverlayQuad>& quads = overlay.quads();
    if (quads.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlayProgram_.program.get());
    glUniform2f(overlayProgram_.screenSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(overlayProgram_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayStream_.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, overlayStream_.vertices.get());

    // Quads in a row that share a texture go out in one draw.
    std::size_t first = 0;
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
                const float dx = s * quad.width * 0.5f;
                const float dy = t * quad.height * 0.5f;
                // y grows downwards, so this turns clockwise on screen
                const Vector2 p = centre + Vector2(dx * cosine - dy * sine, dx * sine + dy * cosine);
                Push(streamData_, {p.x, p.y, u, v, c.r, c.g, c.b, c.a});
            };
            const Vector4& uv = quad.uv;
            corner(-1, -1, uv.x, uv.y), corner(1, -1, uv.z, uv.y), corner(1, 1, uv.z, uv.w);
            corner(-1, -1, uv.x, uv.y), corner(1, 1, uv.z, uv.w), corner(-1, 1, uv.x, uv.w);
        }
        glBindTexture(GL_TEXTURE_2D, quads[first].texture ? TextureFor(quads[first].texture) : white_.get());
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    static_assert(sizeof(MeshVertex) == 8 * sizeof(float));
    SetVertexLayout({3, 3, 2});
    return gpu;
}

GLuint GlRenderer::TextureFor(const std::shared_ptr<const Texture>& texture) {
    GpuTexture& gpu = textures_[texture.get()];
    if (gpu.texture && gpu.source.lock() == texture) return gpu.texture.get();
    gpu.source = texture;
    gpu.texture = GlObject::Texture();
    glBindTexture(GL_TEXTURE_2D, gpu.texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    const GLint wrap = texture->repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (!texture->smooth()) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else if (texture->repeat()) {
        // Tiled surface textures are seen at a slant and far away: mipmaps keep them calm.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    return gpu.texture.get();
}

void GlRenderer::ForgetReleasedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.source.expired(); });
}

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
    for (int y = 0; y < outputHeight_ / 2; ++y) {
        std::uint8_t* top = image.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = image.rgba.data() + static_cast<std::size_t>(outputHeight_ - 1 - y) * row;
        std::swap_ranges(top, top + row, bottom);
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;  // screenshots are opaque
    return image;
}

}  // namespace compline
