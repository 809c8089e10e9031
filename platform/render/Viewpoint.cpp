/*
 * Finds named viewpoints in a world and puts a camera where one stands. PlaceMainCamera moves the
 * existing main camera, while ShowFrom makes an extra one and hands it to the renderer; both look
 * the name up through Find, and on failure they write a message to error and move or create
 * nothing. The pose is copied once, so a viewpoint that moves later does not take the camera
 * along.
 */
#include "platform/render/Viewpoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace compline {

const std::string& Viewpoint::displayName() const {
    return viewpointName.empty() ? name() : viewpointName;
}

Viewpoint* Viewpoint::Find(const World& world, const std::string_view name) {
    // Compares the display name, so an object 'Hall' with the viewpointName 'Door' answers to
    // 'Door' alone. The first match wins when names repeat.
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

Camera* Viewpoint::ShowFrom(World& world, const std::string_view name, std::string& error) {
    const Viewpoint* viewpoint = Find(world, name);
    if (viewpoint == nullptr) {
        error = "the scene has no viewpoint named '" + std::string(name) + "'";
        return nullptr;
    }
    // Looked up before the new camera exists, so the optics cannot come from the new camera
    // itself. With no main camera the new one keeps its defaults.
    const Camera* game = Camera::main(world);
    GameObject& object = world.activeScene().CreateGameObject("Viewpoint camera");
    Camera& camera = object.AddComponent<Camera>();
    if (game != nullptr) {
        camera.fieldOfView = game->fieldOfView;
        camera.nearClipPlane = game->nearClipPlane;
        camera.farClipPlane = game->farClipPlane;
        camera.clearFlags = game->clearFlags;
        camera.clearColor = game->clearColor;
        camera.cullingMask = game->cullingMask;
        camera.fog = game->fog;
    }
    object.transform().SetPositionAndRotation(viewpoint->transform().position(),
                                              viewpoint->transform().rotation());
    if (Renderer* renderer = Renderer::Of(world)) renderer->SetSoleCamera(&camera);
    return &camera;
}

}  // namespace compline
