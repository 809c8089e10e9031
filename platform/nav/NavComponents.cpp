/*
 * Ties the navigation module to scene loading. One function binds the field names of scene files
 * to component members through member pointers, and the other installs a handler that parses the
 * "navigation" section and passes the result to the world's NavigationSystem. Neither keeps state
 * of its own.
 */
#include "platform/nav/NavComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/NavmeshCut.h"

namespace compline {

void RegisterNavComponents(ComponentRegistry& registry) {
    // The strings are what scene files spell, so a member can be renamed freely, while changing a
    // string breaks the scenes that use it.
    registry.Register<NavMeshSource>("NavMeshSource")
        .Field("shape", &NavMeshSource::shape)
        .Field("center", &NavMeshSource::center, Ranges::kPosition)
        .Field("size", &NavMeshSource::size, Ranges::kSize);
    registry.Register<NavAgent>("NavAgent")
        .Field("maxSpeed", &NavAgent::maxSpeed)
        .Field("canMove", &NavAgent::canMove)
        .Field("repathRate", &NavAgent::repathRate)
        .Field("endReachedDistance", &NavAgent::endReachedDistance)
        .Field("rotationSpeed", &NavAgent::rotationSpeed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("gravity", &NavAgent::gravity)
        .Field("pivotHeight", &NavAgent::pivotHeight);
    registry.Register<NavmeshCut>("NavmeshCut")
        .Field("rectangleSize", &NavmeshCut::rectangleSize, Ranges::kSize)
        .Field("center", &NavmeshCut::center, Ranges::kPosition)
        .Field("height", &NavmeshCut::height, Ranges::kSize);
}

void RegisterNavSettings(ContentLoader& loader) {
    loader.AddSettingsHandler("navigation",
                              [](const nlohmann::json& section, Scene& scene, std::string& error) {
                                  // A fresh object per call, so nothing carries over from a scene
                                  // read earlier.
                                  NavSettings settings;
                                  if (!settings.ReadJson(section, error)) return false;
                                  // A world without a navigation system still accepts the section:
                                  // it is checked for errors, then dropped.
                                  if (NavigationSystem* navigation = NavigationSystem::Of(scene.world())) {
                                      navigation->SetSceneSettings(scene, settings);
                                  }
                                  return true;
                              });
}

}  // namespace compline
