#include "platform/render/Viewpoint.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace compline {

const std::string& Viewpoint::displayName() const {
    return viewpointName.empty() ? name() : viewpointName;
}

Viewpoint* Viewpoint::Find(const World& world, const std::string_view name) {
    for (Viewpoint* viewpoint : world.FindObjectsOfType<Viewpoint>(true)) {
        if (viewpoint->displayName() == name) return viewpoint;
    }
    return nullptr;
}

bool Viewpoint::PlaceMainCamera(World& world, const std::string_view name, std::string& error) {
    const Viewpoint* viewpoint = Find(world, name);
    if (viewpoint == nullptr) {
        error = "the scene has no viewpoint named '" + std::string(name) + "'";
        return false;
    }
    Camera* camera = Camera::main(world);
    if (camera == nullptr) {
        error = "the scene has no enabled camera to place at viewpoint '" + std::string(name) + "'";
        return false;
    }
    camera->transform().SetPositionAndRotation(viewpoint->transform().position(),
                                               viewpoint->transform().rotation());
    return true;
}

}  // namespace compline
