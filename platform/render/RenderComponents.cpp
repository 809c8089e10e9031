/*
 * Connects the render components and the scene-wide look to scene loading.
 * RegisterRenderComponents ties the names used in content to component types and their member
 * pointers, and RegisterRenderSettings installs a handler that parses the "render" section and
 * hands the result to the world's renderer. A field that is not listed here is not registered
 * under its component.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Viewpoint.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/FogEffect.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OcclusionPortal.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"

namespace compline {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("clearColor", &Camera::clearColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("fog", &Camera::fog);
    // When this component is found on a camera and is active, PlanView takes these five values
    // instead of the scene's fog.
    registry.Register<FogEffect>("FogEffect")
        .Field("fogMode", &FogEffect::fogMode)
        .Field("fogColor", &FogEffect::fogColor)
        .Field("fogDensity", &FogEffect::fogDensity)
        .Field("fogStart", &FogEffect::fogStart)
        .Field("fogEnd", &FogEffect::fogEnd);
    // spotAngle is the full cone in degrees; PlanLights clamps it to 1 to 179 and halves it.
    registry.Register<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
    // mesh and size together select the geometry in PlaceRenderers, while textureSize only scales
    // the texture coordinates.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("size", &MeshRenderer::size)
        .Field("color", &MeshRenderer::color)
        .Field("texture", &MeshRenderer::texture)
        .Field("textureSize", &MeshRenderer::textureSize)
        .Field("emission", &MeshRenderer::emission)
        .Field("receiveFog", &MeshRenderer::receiveFog);
    // count, speed, lifetime, size and radius matter when particles are emitted, so later changes
    // leave live ones alone; style, color and gravity are read for live particles too.
    registry.Register<ParticleBurst>("ParticleBurst")
        .Field("style", &ParticleBurst::style)
        .Field("color", &ParticleBurst::color)
        .Field("count", &ParticleBurst::count)
        .Field("speed", &ParticleBurst::speed)
        .Field("lifetime", &ParticleBurst::lifetime)
        .Field("size", &ParticleBurst::size)
        .Field("gravity", &ParticleBurst::gravity)
        .Field("radius", &ParticleBurst::radius)
        .Field("playOnEnable", &ParticleBurst::playOnEnable);
    registry.Register<OcclusionPortal>("OcclusionPortal").Field("open", &OcclusionPortal::open);
    registry.Register<Viewpoint>("Viewpoint").Field("viewpointName", &Viewpoint::viewpointName);
}

void RegisterRenderSettings(ContentLoader& loader) {
    loader.AddSettingsHandler("render", [](const nlohmann::json& section, Scene& scene, std::string& error) {
        // Parsing into a fresh object means omitted keys get their defaults, and a section that
        // fails halfway leaves the renderer's environment as it was.
        RenderEnvironment environment;
        if (!environment.ReadJson(section, error)) return false;
        // A world without a renderer still has its section checked, and the values are then
        // dropped.
        if (Renderer* renderer = Renderer::Of(scene.world())) renderer->environment() = environment;
        return true;
    });
}

}  // namespace compline
