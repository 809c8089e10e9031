#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace compline {

class Animation;
class World;

// Advances every active Animation of one world by the scaled frame time and poses their
// hierarchies, after the routines and timed calls and before LateUpdate; at a time scale of 0 the
// poses stand still. Animations join when they wake and leave when they are destroyed.
class AnimationSystem final : public System {
public:
    explicit AnimationSystem(World& world) : world_(&world) {}

    // The world's animation system, added on first use.
    static AnimationSystem& Of(World& world);

    // animations
    void Add(Animation& animation);
    std::size_t animationCount() const;  // not yet destroyed

    // the frame
    void Animate() override;

private:
    World* world_;
    std::vector<Ref<Animation>> animations_;  // in the order they woke
};

// Adds the world's animation system up front (it also comes with the first Animation).
void InstallAnimation(World& world);

}  // namespace compline
