#pragma once

#include <functional>
#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/LayerTable.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/nav/NavComponents.h"
#include "platform/render/RenderComponents.h"

namespace compline {

// Loads the school into a world the test has put together itself (its physics, navigation and, if
// it wants pictures, a renderer): the content loader with the scene settings, the layer table by
// name as the game reads it before its first scene, then the scene and one frame. `before` makes
// what the boot scene would have made already (the sound player), once the loader is there.
inline bool LoadSchoolContent(World& world, const ComponentRegistry& components, std::string& error,
                              const std::function<void(World&, ContentLoader&)>& before = {}) {
    ContentLoader& loader = world.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, components);
    RegisterRenderSettings(loader);
    RegisterNavSettings(loader);
    world.SetSceneLoader(loader.AsSceneLoader());
    if (!LoadLayerTable(COMPLINE_CONTENT_DIR, error)) return false;
    if (before) before(world, loader);
    if (!world.LoadSceneNow(SceneEntry{3, "school", "scenes/school.json"}, error)) return false;
    world.Step(1.0 / 60.0);
    return true;
}

}  // namespace compline
