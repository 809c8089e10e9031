/*
 * Turns the components registered with it into a frame plan and passes that to the GL side.
 * Render() plans the lights, places the mesh renderers once for all cameras, then builds a view
 * per camera from those shared results, so the order inside PlanFrame matters. The drawing code
 * and the statistics read the same plan and the same overlay, which is why the overlay is emptied
 * last. With no GL context the planning still runs, for the statistics alone, and requested
 * screenshots are reported as failed.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FogEffect.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OcclusionPortal.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/Window.h"
#include "platform/render/detail/GlRenderer.h"

namespace compline {
namespace {

constexpr float kFaintestParticle = 0.004f;  // dimmer billboards add nothing visible
constexpr float kFaintestLight = 0.002f;     // linear luminance a lamp must reach an object with
constexpr float kOccluderRadius = 1.0f;      // metres: walls, floors, doors, big furniture
constexpr float kSmallestRenderScale = 0.25f;
// A lamp folded into an object's ambient light lights it as it would a surface turned half away.
constexpr float kFoldedLightShare = 0.5f;

// Decodes a display colour with a plain 2.2 power, the inverse of the encoding at the end of the
// lit shader; alpha is dropped. Negative channels are raised to 0 first, because pow of a negative
// base with a fractional exponent is NaN. A channel of 0.5 becomes about 0.22.
Vector3 Linear(const Color& color) {
    return {std::pow(std::max(color.r, 0.0f), 2.2f), std::pow(std::max(color.g, 0.0f), 2.2f),
            std::pow(std::max(color.b, 0.0f), 2.2f)};
}

// The Rec. 709 weights, which hold for linear values only; they add up to 1, so white of strength
// 1 gives 1.
float Luminance(const Vector3& linear) {
    return 0.2126f * linear.x + 0.7152f * linear.y + 0.0722f * linear.z;
}

template <typename T>
void Remove(std::vector<T*>& list, T& item) {
    // Compares addresses, keeps the order of what remains, and does nothing when the item is not
    // in the list.
    std::erase(list, &item);
}

// The six planes of a view volume, pointing inwards, from its view-projection matrix.
struct Frustum {
    // xyz is the inward unit normal and w the offset, so dot(xyz, p) + w is the signed distance of
    // p in world units.
    std::array<Vector4, 6> planes;

    explicit Frustum(const Matrix4& viewProjection) {
        // GLM stores columns, so after the transpose m[i] is row i. A point is inside when -w <= x
        // <= w, and likewise for y and z; each sum or difference of rows is one of those six
        // conditions.
        const glm::mat4 m = glm::transpose(viewProjection);
        planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        // Dividing the whole plane by its normal's length is what makes its result a distance;
        // SeesSphere could not compare it with a radius otherwise.
        for (Vector4& plane : planes)
            plane /= glm::length(Vector3(plane));
    }

    // Rejects a sphere only when it lies wholly behind one of the planes: with radius 1, a
    // distance of -0.8 passes and -1.2 fails. It errs towards visible, since a sphere just outside
    // a corner of the volume may pass all six tests.
    bool SeesSphere(const Vector3& centre, const float radius) const {
        return std::all_of(planes.begin(), planes.end(), [&](const Vector4& plane) {
            return glm::dot(Vector3(plane), centre) + plane.w >= -radius;
        });
    }
};

bool BoxContains(const Vector3& low, const Vector3& high, const Vector3& point) {
    return glm::all(glm::greaterThanEqual(point, low)) && glm::all(glm::lessThanEqual(point, high));
}

}  // namespace

// One mesh renderer as this frame sees it, shared by every camera.
struct Renderer::Placed {
    MeshRenderer* renderer;
    // Shared by all renderers with the same shape and size request; the plan's draw items point to
    // it too.
    const MeshData* mesh;
    Matrix4 model;
    // The model's translation, so the world box is taken as symmetric around the mesh's own
    // origin.
    Vector3 centre;
    Vector3 halfExtents;  // of the world box around it
    // Of the sphere around the world box, so it is never smaller than the box needs.
    float radius;
    OcclusionPortal* portal;  // its room's, when that portal is enabled
    bool occluder;            // a big flat-faced thing that hides what is behind it
};

// Which faces of a flat-faced mesh turn towards the eye, in the mesh's own space: a lamp behind
// every one of them lights nothing of it that this camera sees (the lamps of the rooms below
// hang just under the floors above).
class Renderer::FacesInSight {
public:
    // Shapes other than these three return early with known_ still false, and LitFrom then accepts
    // every lamp.
    FacesInSight(const Placed& placed, const Vector3& eye) : shape_(placed.renderer->mesh) {
        if (shape_ != MeshShape::Box && shape_ != MeshShape::Plane && shape_ != MeshShape::Quad) return;
        // In the mesh's own space the faces are aligned to the axes, so a rotated or scaled object
        // needs no more than comparisons with its extents.
        toLocal_ = glm::inverse(placed.model);
        extents_ = placed.mesh->extents;
        const Vector3 local = ToLocal(eye);
        for (int axis = 0; axis < 3; ++axis) {
            // With an extent of 2, a local eye coordinate of 3 sees the positive face, -3 the
            // negative one, and 1 neither. At most one face per axis can be in sight.
            positive_[axis] = local[axis] > extents_[axis];
            negative_[axis] = local[axis] < -extents_[axis];
        }
        // A plane has one face, towards +y, and a quad one face, towards -z; the flags of faces
        // they lack are cleared so that no lamp is accepted for them.
        if (shape_ == MeshShape::Plane) positive_ = {false, positive_[1], false}, negative_ = {};
        if (shape_ == MeshShape::Quad) positive_ = {}, negative_ = {false, false, negative_[2]};
        known_ = true;
    }

    // One visible face with the lamp on its outer side is enough. Range and spot cone are not
    // looked at here; ChooseLights tests those itself.
    bool LitFrom(const Vector3& lamp) const {
        if (!known_) return true;
        const Vector3 local = ToLocal(lamp);
        for (int axis = 0; axis < 3; ++axis) {
            if (positive_[axis] && local[axis] > extents_[axis]) return true;
            if (negative_[axis] && local[axis] < -extents_[axis]) return true;
        }
        return false;
    }

private:
    // The w of 1 makes the translation apply, as it must for a position.
    Vector3 ToLocal(const Vector3& point) const { return Vector3(toLocal_ * Vector4(point, 1.0f)); }

    MeshShape shape_;
    bool known_ = false;  // round shapes: every lamp may light them
    Matrix4 toLocal_{1.0f};
    Vector3 extents_{0.0f};
    std::array<bool, 3> positive_{};  // the face on the +axis side is in sight
    std::array<bool, 3> negative_{};
};

// A closed portal's room this frame: the box around its renderers.
struct Renderer::Room {
    // Identifies the room: rooms_ holds at most one entry per portal.
    OcclusionPortal* portal;
    Vector3 low;
    Vector3 high;
};

// The size is kept at 1 or more so that later divisions by it stay finite. The window comes before
// the GL side, which needs its context. If either fails, the window is released and the mode
// becomes Null, so a non-null gl_ always comes with a non-null window_, and Render() relies on
// that.
Renderer::Renderer(World& world, const RenderSettings& settings)
    : world_(&world),
      mode_(settings.mode),
      nullPlanInterval_(settings.nullPlanInterval),
      width_(std::max(settings.width, 1)),
      height_(std::max(settings.height, 1)),
      meshes_(std::make_unique<MeshLibrary>()),
      textures_(std::make_unique<TextureLibrary>(settings.contentDir)),
      sprites_(std::make_unique<TextureLibrary>(settings.contentDir, TextureLibrary::Wrap::Clamp)),
      plan_(std::make_unique<FramePlan>()) {
    if (mode_ != RenderMode::Null) {
        std::string error;
        window_ = std::make_unique<Window>(settings, world.application());
        if (window_->isOpen()) {
            gl_ = GlRenderer::Create(mode_ == RenderMode::Offscreen, error);
        } else {
            error = window_->error();
        }
        if (!gl_) {
            Log::Error("renderer: ", error, "; nothing will be drawn");
            window_.reset();
            mode_ = RenderMode::Null;
        }
    }
    // Picks up components that were already active in the world when the renderer was added.
    RegisterExistingComponents();
}

Renderer::~Renderer() {
    // GL objects can only be deleted while their context is current, so the context is made
    // current and gl_ is released here, before the members, the window among them, are destroyed.
    if (window_) window_->MakeCurrent();
    gl_.reset();
}

Renderer* Renderer::Of(const World& world) {
    return world.GetSystem<Renderer>();
}

Renderer& InstallRenderer(World& world, const RenderSettings& settings) {
    return world.AddSystem<Renderer>(world, settings);
}

// Takes only components that are active and enabled, the same condition under which they register
// themselves. The order of the types does not matter, because a renderer looks up its portal when
// a frame is planned.
void Renderer::RegisterExistingComponents() {
    const auto enabled = [](const Behaviour* behaviour) { return behaviour->isActiveAndEnabled(); };
    for (Camera* camera : world_->FindObjectsOfType<Camera>()) {
        if (enabled(camera)) Register(*camera);
    }
    for (Light* light : world_->FindObjectsOfType<Light>()) {
        if (enabled(light)) Register(*light);
    }
    for (MeshRenderer* renderer : world_->FindObjectsOfType<MeshRenderer>()) {
        if (enabled(renderer)) Register(*renderer);
    }
    for (ParticleBurst* burst : world_->FindObjectsOfType<ParticleBurst>()) {
        if (enabled(burst)) Register(*burst);
    }
    for (OcclusionPortal* portal : world_->FindObjectsOfType<OcclusionPortal>()) {
        if (enabled(portal)) Register(*portal);
    }
}

// the target

Vector2 Renderer::screenSize() const {
    // A real window decides its own size, so the stored width and height count only in offscreen
    // and null modes.
    if (window_ && !window_->offscreen()) return window_->drawableSize();
    return {static_cast<float>(width_), static_cast<float>(height_)};
}

void Renderer::SetScreenSize(const int width, const int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// screenshots

void Renderer::CaptureNextFrame(std::filesystem::path png) {
    // Waits in the queue until the next Render(), which either delivers it or fails it. An empty
    // receiver marks it as a file capture.
    captures_.push_back(Capture{std::move(png), {}});
}

void Renderer::CaptureNextFrame(std::function<void(const Image&)> receiver) {
    captures_.push_back(Capture{{}, std::move(receiver)});
}

// One readback serves all queued requests. It needs gl_, so Render() calls it only in the branch
// that has drawn.
void Renderer::DeliverCaptures() {
    if (captures_.empty()) return;
    const Image image = gl_->ReadFrame();
    for (const Capture& capture : captures_) {
        if (capture.receiver) {
            capture.receiver(image);
            continue;
        }
        std::string error;
        if (image.WritePng(capture.png, error)) {
            Log::Info("screenshot ", capture.png.string(), " (", image.width, "x", image.height, ")");
        } else {
            Log::Error(error);
            // Kept as well as logged, so that the program can ask for failures later through
            // captureErrors().
            captureErrors_.push_back(error);
        }
    }
    captures_.clear();
}

// Runs in each frame without a GL context and does nothing when no capture is queued. Emptying the
// queue makes a request fail once rather than again in every frame.
void Renderer::FailCaptures(const std::string& reason) {
    for (const Capture& capture : captures_) {
        const std::string error = "screenshot " +
                                  (capture.png.empty() ? std::string("to memory") : capture.png.string()) +
                                  ": " + reason;
        Log::Error(error);
        captureErrors_.push_back(error);
    }
    captures_.clear();
}

// quality

RenderQuality Renderer::quality() const {
    // Built afresh on each call, so a changed level takes effect in the next planned frame. Only
    // the render scale can be overridden here; the other values stay those of the level.
    RenderQuality quality = RenderQuality::ForLevel(world_->application().qualityLevel());
    if (renderScale_ > 0.0f) quality.renderScale = renderScale_;
    return quality;
}

void Renderer::SetRenderScale(const float scale) {
    // 0.1 is raised to 0.25 and 2 lowered to 1, while 0 or a negative value stores 0, which
    // quality() reads as no override.
    renderScale_ = scale > 0.0f ? Math::Clamp(scale, kSmallestRenderScale, 1.0f) : 0.0f;
}

// the frame

void Renderer::Render() {
    // Keeps the window's events flowing when nothing else has polled them this frame.
    if (window_ && !window_->polledThisFrame()) window_->PollEvents({});
    // Without a picture the plan only feeds the statistics: a game run plans one frame in
    // nullPlanInterval, so that its headless frames cost almost nothing here.
    if (gl_ || nullPlanInterval_ <= 1 || world_->time().frameCount() % nullPlanInterval_ == 1) {
        // With an interval of 30 this runs on frames 1, 31, 61 and so on; an interval of 1 has its
        // own test because no number modulo 1 is 1. Skipped frames leave the previous statistics
        // in place. Counting comes second because it reads the new plan.
        PlanFrame(*plan_);
        CountStatistics();
    }
    if (gl_) {
        window_->MakeCurrent();
        gl_->DrawFrame(*plan_, overlay_);
        // Read after drawing and before presenting, since the back buffer's content is undefined
        // once the buffers have been swapped.
        DeliverCaptures();
        window_->Present();
    } else {
        FailCaptures("the renderer draws nothing without a window or an offscreen context");
    }
    // Happens in every frame, planned or not, so that quads do not pile up from one frame to the
    // next.
    overlay_.Clear();
}

void Renderer::OnSceneUnloading(Scene& /*scene*/) {
    // Back to the defaults, so that the next scene does not inherit this one's fog and ambient
    // light.
    environment_ = RenderEnvironment{};
}

void Renderer::WriteReport(nlohmann::json& report) const {
    report["render"] = {{"draw_calls", statistics_.drawCalls},
                        {"triangles", statistics_.triangles},
                        {"width", statistics_.width},
                        {"height", statistics_.height}};
}

void Renderer::CountStatistics() {
    statistics_ = RenderStatistics{};
    const Vector2 size = screenSize();
    statistics_.width = static_cast<int>(size.x);
    statistics_.height = static_cast<int>(size.y);
    statistics_.cameras = plan_->viewCount;
    // Goes by viewCount, not by the size of views, which may still hold views of an earlier frame
    // with more cameras.
    for (int i = 0; i < plan_->viewCount; ++i) {
        const ViewPlan& view = plan_->views[static_cast<std::size_t>(i)];
        statistics_.drawCalls += static_cast<int>(view.items.size());
        for (const DrawItem& item : view.items)
            statistics_.triangles += item.mesh->triangleCount();
        // A view's billboards count as one draw call together, at two triangles each.
        if (!view.billboards.empty()) {
            statistics_.drawCalls += 1;
            statistics_.triangles += static_cast<int>(view.billboards.size()) * 2;
        }
    }
    const std::vector<OverlayQuad>& quads = overlay_.quads();
    // Only neighbouring quads with the same texture share a call: textures A, A, B, A make three.
    for (std::size_t i = 0; i < quads.size(); ++i) {
        if (i == 0 || quads[i].texture != quads[i - 1].texture)
            statistics_.drawCalls += 1;  // as the GL side batches
    }
    statistics_.triangles += static_cast<int>(quads.size()) * 2;
}

// planning

void Renderer::PlanFrame(FramePlan& plan) {
    // Lights and placed renderers are done before any view, because PlanView and ChooseLights read
    // both.
    const Vector2 size = screenSize();
    plan.width = static_cast<int>(size.x);
    plan.height = static_cast<int>(size.y);
    const RenderQuality level = quality();
    plan.renderScale = level.renderScale;
    plan.samples = level.multisamples;
    // ChooseLights writes up to this many indices into an item's lights, so a quality level must
    // not exceed the fixed maximum.
    plan.lightsPerObject = std::clamp(level.lightsPerObject, 0, kMaxLightsPerObject);
    plan.blendedMipmaps = level.blendedMipmaps;
    plan.environment = environment_;
    plan.ambient = Linear(environment_.ambientLight);
    PlanLights(plan);
    PlaceRenderers();

    // sorted in place by depth (stable, so equal depths keep their order): nothing is copied per frame
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Resetting the count instead of clearing views lets each view's vectors keep their memory.
    plan.viewCount = 0;
    if (const Camera* sole = soleCamera_.get(); sole != nullptr && sole->isActiveAndEnabled()) {
        PlanView(*sole, plan);
        return;
    }
    for (const Camera* camera : cameras_)
        PlanView(*camera, plan);
}

void Renderer::PlanLights(FramePlan& plan) const {
    plan.lights.clear();
    for (const Light* light : lights_) {
        const Vector3 color = Linear(light->color) * std::max(light->intensity, 0.0f);
        // Black lamps and those with zero or negative intensity are dropped here, so they never
        // take up one of an object's places.
        if (Luminance(color) <= 0.0f) continue;
        // Besides lighting nothing, a range of 0 would have no finite inverse square, which the
        // lit shader works with.
        if (light->type != LightType::Directional && light->range <= 0.0f) continue;
        PlannedLight planned;
        planned.type = light->type;
        planned.position = light->transform().position();
        planned.direction = light->transform().forward();
        planned.color = color;
        planned.range = light->range;
        // spotAngle is the full cone in degrees. An angle of 60 gives a half angle of 30, so
        // cosOuter is about 0.866; the inner edge lies at 22.5 degrees, about 0.924. The inner
        // cosine is the larger, as the shader's smoothstep between them requires.
        const float halfAngle = Math::Clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * Math::kDegToRad;
        planned.cosOuter = std::cos(halfAngle);
        planned.cosInner = std::cos(halfAngle * 0.75f);
        plan.lights.push_back(planned);
    }
}

// Works out once what does not depend on a camera. Afterwards placed_ must stay unchanged until
// all views are planned, because inView_ points into it.
void Renderer::PlaceRenderers() {
    placed_.clear();
    rooms_.clear();
    for (MeshRenderer* renderer : renderers_) {
        const MeshData& mesh = meshes_->Get(renderer->mesh, renderer->size);
        const Matrix4& model = renderer->transform().localToWorldMatrix();
        const glm::mat3 axes(model);
        // Adding the absolute axes, each times its extent, gives the axis-aligned box around the
        // rotated one. A cube with extents of 1 turned 45 degrees about y reaches 0.707 + 0.707 =
        // 1.414 along x.
        const Vector3 halfExtents = glm::abs(axes[0]) * mesh.extents.x + glm::abs(axes[1]) * mesh.extents.y +
                                    glm::abs(axes[2]) * mesh.extents.z;
        OcclusionPortal* portal = PortalOf(*renderer);
        const float radius = glm::length(halfExtents);
        const bool flat = renderer->mesh == MeshShape::Box || renderer->mesh == MeshShape::Plane ||
                          renderer->mesh == MeshShape::Quad;
        placed_.push_back(Placed{renderer, &mesh, model, Vector3(model[3]), halfExtents, radius, portal,
                                 flat && radius >= kOccluderRadius});
        // Only a closed portal needs a room box; behind an open one, renderers are treated like
        // any others.
        if (portal == nullptr || portal->open) continue;
        const Vector3 centre(model[3]);
        auto room =
            std::find_if(rooms_.begin(), rooms_.end(), [&](const Room& r) { return r.portal == portal; });
        if (room == rooms_.end()) {
            // The first renderer found starts the box, and later ones of the same portal widen it.
            rooms_.push_back(Room{portal, centre - halfExtents, centre + halfExtents});
        } else {
            room->low = glm::min(room->low, centre - halfExtents);
            room->high = glm::max(room->high, centre + halfExtents);
        }
    }
}

// The search through the parents is cached in the renderer and repeated only when the portal
// generation has moved on. Whether the portal is enabled is checked on every call; null means the
// renderer belongs to no active room.
OcclusionPortal* Renderer::PortalOf(MeshRenderer& renderer) const {
    if (renderer.portalGeneration_ != portalGeneration_) {
        renderer.portal_ = renderer.GetComponentInParent<OcclusionPortal>();
        renderer.portalGeneration_ = portalGeneration_;
    }
    OcclusionPortal* portal = renderer.portal_.get();
    return portal != nullptr && portal->isActiveAndEnabled() ? portal : nullptr;
}

void Renderer::PlanView(const Camera& camera, FramePlan& plan) {
    // Adds a view only when this frame has more cameras than there are views to reuse, so the
    // contents of a reused one must be cleared first.
    if (plan.viewCount == static_cast<int>(plan.views.size())) plan.views.emplace_back();
    ViewPlan& view = plan.views[static_cast<std::size_t>(plan.viewCount++)];
    view.items.clear();
    view.billboards.clear();
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix();
    const Vector3 eye = camera.transform().position();
    view.cameraPosition = eye;
    view.cameraRight = camera.transform().right();
    view.cameraUp = camera.transform().up();
    // SolidColor clears colour and depth, Nothing clears neither, and any other setting clears
    // depth alone, which keeps the picture of the cameras before it.
    view.clearColor = camera.clearFlags == CameraClearFlags::SolidColor;
    view.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
    view.background = camera.clearColor;
    view.fog = camera.fog && environment_.fog;
    view.fogSettings = environment_;
    // A fog effect on the camera turns fog on even when the camera's flag or the environment's is
    // off, and its values replace the environment's for this view alone.
    if (const FogEffect* own = camera.GetComponent<FogEffect>();
        own != nullptr && own->isActiveAndEnabled()) {
        view.fog = true;
        view.fogSettings.fogMode = own->fogMode;
        view.fogSettings.fogColor = own->fogColor;
        view.fogSettings.fogDensity = own->fogDensity;
        view.fogSettings.fogStart = own->fogStart;
        view.fogSettings.fogEnd = own->fogEnd;
    }
    if (view.fog && view.clearColor)
        view.background = view.fogSettings.fogColor;  // the distance melts into the fog

    const Frustum frustum(view.projection * view.view);
    hiddenRooms_.clear();
    for (const Room& room : rooms_) {
        // A closed room is hidden only from outside; an eye within its box, borders included,
        // still sees what is in it.
        if (!BoxContains(room.low, room.high, eye)) hiddenRooms_.push_back(room.portal);
    }
    inView_.clear();
    for (const Placed& placed : placed_) {
        // Layer and room are checked before the frustum, so objects ruled out by them never reach
        // the occlusion buffer either.
        if (!camera.cullingMask.Contains(placed.renderer->gameObject().layer())) continue;
        if (placed.portal != nullptr &&
            std::find(hiddenRooms_.begin(), hiddenRooms_.end(), placed.portal) != hiddenRooms_.end()) {
            continue;
        }
        if (frustum.SeesSphere(placed.centre, placed.radius)) inView_.push_back(&placed);
    }
    occlusion_.Begin(view.projection * view.view, camera.aspect());
    // All occluders go in before the first test; testing in the same loop would make the result
    // depend on the order of registration.
    for (const Placed* placed : inView_) {
        if (placed->occluder) occlusion_.AddOccluder(*placed->mesh, placed->model);
    }
    for (const Placed* placed : inView_) {
        if (occlusion_.Hides(placed->centre - placed->halfExtents, placed->centre + placed->halfExtents))
            continue;
        const MeshRenderer& renderer = *placed->renderer;
        DrawItem& item = view.items.emplace_back();
        item.mesh = placed->mesh;
        item.model = placed->model;
        item.color = Vector4(Linear(renderer.color), renderer.color.a);
        item.emission = Linear(renderer.emission);
        // A picture set on the renderer wins over its texture path; with neither, the item has no
        // texture.
        item.texture = renderer.picture()         ? renderer.picture()
                       : renderer.texture.empty() ? nullptr
                                                  : textures_->Get(renderer.texture);
        // A texture size of 2 gives a scale of 0.5, so the picture spans two UV units. The lower
        // bound of 0.001 prevents a division by zero, and the sign of the size is ignored.
        item.uvScale = Vector2(1.0f) / glm::max(glm::abs(renderer.textureSize), Vector2(1e-3f));
        item.fog = renderer.receiveFog;
        // Measured to the near side of the sphere: a centre 10 away with radius 3 gives 7, and an
        // eye inside it gives 0.
        item.distance = std::max(0.0f, Math::Distance(placed->centre, eye) - placed->radius);
        item.occluder = placed->occluder;
        ChooseLights(plan, *placed, eye, plan.lightsPerObject, item);
    }
    // Nearest first, so that the depth test can reject what lies behind before it is shaded.
    std::sort(view.items.begin(), view.items.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });

    // Particles are filtered by layer and brightness, not by frustum, rooms or occlusion.
    for (const ParticleBurst* burst : bursts_) {
        if (!camera.cullingMask.Contains(burst->gameObject().layer())) continue;
        for (const ParticleBurst::Particle& particle : burst->particles()) {
            const Color color = burst->ColorOf(particle);
            if (color.a < kFaintestParticle) continue;
            // Alpha is multiplied in here because the particle shader writes an alpha of 1. The
            // colour is not made linear, since that shader does no encoding for the display.
            view.billboards.push_back(Billboard{particle.position, burst->SizeOf(particle),
                                                Vector3(color.r, color.g, color.b) * color.a});
        }
    }
}

// The brightest lamps on the object, as bright as they are at its nearest point, up to the limit;
// the lamps past the limit still light it, evenly and no more than its farthest part gets, through
// its ambient light.
void Renderer::ChooseLights(const FramePlan& plan, const Placed& placed, const Vector3& eye, const int limit,
                            DrawItem& item) {
    lightScores_.clear();
    const Vector3 low = placed.centre - placed.halfExtents;
    const Vector3 high = placed.centre + placed.halfExtents;
    const FacesInSight faces(placed, eye);
    for (std::size_t i = 0; i < plan.lights.size(); ++i) {
        const PlannedLight& light = plan.lights[i];
        const float brightness = Luminance(light.color);
        if (light.type == LightType::Directional) {
            lightScores_.emplace_back(1e9f + brightness, i);  // lights everything: always first
            continue;
        }
        // Distance to the nearest point of the world box, 0 when the lamp is inside it: a lamp at
        // x = 5 level with a box that ends at x = 2 has a gap of 3.
        const float gap = Math::Distance(light.position, glm::clamp(light.position, low, high));
        if (gap >= light.range || !faces.LitFrom(light.position)) continue;
        if (light.type == LightType::Spot) {
            // Outside the cone when even the nearest edge of the object is beyond it.
            const Vector3 offset = placed.centre - light.position;
            const float distance = Math::Magnitude(offset);
            // With the lamp inside the sphere the object may lie in any direction, so the cone
            // cannot rule it out; the check also keeps the division away from 0.
            if (distance > placed.radius) {
                // The angle the sphere covers to either side of its centre. Radius 1 at distance 2
                // covers 30 degrees, so a centre 70 degrees off the axis has its nearest edge at
                // 40, outside a cone with a half angle of 30.
                const float spread = std::asin(Math::Clamp01(placed.radius / distance));
                const float angle =
                    std::acos(Math::Clamp(Math::Dot(offset / distance, light.direction), -1.0f, 1.0f));
                if (angle - spread > std::acos(light.cosOuter)) continue;
            }
        }
        const float score = brightness * Light::Attenuation(gap, light.range);
        if (score < kFaintestLight) continue;
        lightScores_.emplace_back(score, i);
    }
    // With a limit of 0 nothing is kept, and all the lamps found go into the ambient light.
    const std::size_t kept = std::min(lightScores_.size(), static_cast<std::size_t>(limit));
    // Only the kept part needs sorting; the rest are summed, so their order is irrelevant.
    std::partial_sort(lightScores_.begin(), lightScores_.begin() + static_cast<std::ptrdiff_t>(kept),
                      lightScores_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    item.lightCount = static_cast<int>(kept);
    for (std::size_t i = 0; i < kept; ++i)
        item.lights[i] = static_cast<std::uint16_t>(lightScores_[i].second);
    // As much as the lamp gives the object's farthest corner, so that no part of it is lit more
    // than it would be: a lamp at one end of a long wall adds nothing to the whole of it.
    item.ambient = plan.ambient;
    for (std::size_t i = kept; i < lightScores_.size(); ++i) {
        const PlannedLight& light = plan.lights[lightScores_[i].second];
        float share = kFoldedLightShare;
        if (light.type != LightType::Directional) {
            // The vector from the lamp to the box's farthest corner: 3 from the centre along a
            // wall of half length 4 is measured as 7. Directional lamps have no distance and add
            // their plain half share.
            const Vector3 farthest = glm::abs(light.position - placed.centre) + placed.halfExtents;
            share *= Light::Attenuation(Math::Magnitude(farthest), light.range);
        }
        item.ambient += light.color * share;
    }
}

// registration

void Renderer::SetSoleCamera(Camera* camera) {
    soleCamera_ = camera;
}

void Renderer::Register(Camera& camera) {
    // Keeps a bare pointer and does not look for duplicates, so a component registers once and
    // unregisters before it is destroyed. The other lists work the same way.
    cameras_.push_back(&camera);
}
void Renderer::Unregister(Camera& camera) {
    Remove(cameras_, camera);
}
void Renderer::Register(Light& light) {
    lights_.push_back(&light);
}
void Renderer::Unregister(Light& light) {
    Remove(lights_, light);
}
void Renderer::Register(MeshRenderer& renderer) {
    renderers_.push_back(&renderer);
}
void Renderer::Unregister(MeshRenderer& renderer) {
    Remove(renderers_, renderer);
}
void Renderer::Register(ParticleBurst& burst) {
    bursts_.push_back(&burst);
}
void Renderer::Unregister(ParticleBurst& burst) {
    Remove(bursts_, burst);
}

void Renderer::Register(OcclusionPortal& portal) {
    portals_.push_back(&portal);
    // Makes the portal cached in each renderer stale, so that PortalOf searches again and finds
    // the newcomer where it applies.
    ++portalGeneration_;
}

void Renderer::Unregister(OcclusionPortal& portal) {
    Remove(portals_, portal);
    // Renderers that belonged to this portal must look again too, as another one may stand further
    // up their parents.
    ++portalGeneration_;
}

std::shared_ptr<const Texture> Renderer::ContentTexture(const std::string& path) {
    // Comes from the clamped library, so that filtering at a picture's edge does not pick up its
    // opposite side; mesh textures use the repeating one.
    return sprites_->Get(path);
}

}  // namespace compline
