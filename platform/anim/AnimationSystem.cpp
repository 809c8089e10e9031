/*
 * Poses the world's animations once per frame. Each one is held by a Ref that turns empty when its
 * Animation is destroyed, so the class needs no removal call: Animate skips empty entries and then
 * drops them, and animationCount leaves them out in between.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/core/World.h"

namespace compline {

AnimationSystem& AnimationSystem::Of(World& world) {
    if (AnimationSystem* const existing = world.GetSystem<AnimationSystem>()) return *existing;
    return world.AddSystem<AnimationSystem>(world);
}

// animations

void AnimationSystem::Add(Animation& animation) {
    animations_.emplace_back(animation);
}

std::size_t AnimationSystem::animationCount() const {
    return static_cast<std::size_t>(
        std::count_if(animations_.begin(), animations_.end(),
                      [](const Ref<Animation>& animation) { return bool(animation); }));
}

// the frame

void AnimationSystem::Animate() {
    const float deltaTime = world_->time().deltaTime();
    // Event handlers may wake more animations; those start with the next frame.
    const std::size_t count = animations_.size();
    // Goes by index because an Add from a handler may reallocate the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Animation* const animation = animations_[i].get();
        if (animation != nullptr && animation->isActiveAndEnabled()) animation->Animate(deltaTime);
    }
    // Waits until the loop is over, so that no index shifts under it.
    std::erase_if(animations_, [](const Ref<Animation>& animation) { return !animation; });
}

void InstallAnimation(World& world) {
    AnimationSystem::Of(world);
}

}  // namespace compline
