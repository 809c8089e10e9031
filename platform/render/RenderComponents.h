#pragma once

namespace compline {

class ComponentRegistry;
class ContentLoader;

// Camera, Light, MeshRenderer, ParticleBurst and OcclusionPortal, with the fields scene files set.
void RegisterRenderComponents(ComponentRegistry& registry);

// The "render" section of a scene's settings: the ambient light and the fog (RenderEnvironment).
// A scene without it gets the defaults.
void RegisterRenderSettings(ContentLoader& loader);

}  // namespace compline
