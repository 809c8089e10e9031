#pragma once

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace compline {

class Camera;
class World;

// A named place to look from: `--viewpoint NAME` puts the main camera at the viewpoint of that
// name before the first frame, for pictures of a scene. Its object's name is its name unless
// `viewpointName` gives another.
class Viewpoint : public Behaviour {
public:
    std::string viewpointName;

    const std::string& displayName() const;

    static Viewpoint* Find(const World& world, std::string_view name);
    // Moves the main camera to the viewpoint; false with a message when either is missing.
    static bool PlaceMainCamera(World& world, std::string_view name, std::string& error);
    // A camera of its own at the viewpoint, with the main camera's optics, which the renderer then
    // draws alone: the game goes on with its cameras, but only this one is drawn. Null with a message
    // when the viewpoint is missing.
    static Camera* ShowFrom(World& world, std::string_view name, std::string& error);
};

}  // namespace compline
