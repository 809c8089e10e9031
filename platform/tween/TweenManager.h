#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/System.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDriver.h"

namespace compline {

class Object;
class TweenRecord;
class World;

// Advances every tween of one world after the routines and timed calls of each frame, by the
// scaled frame time (unscaled tweens by the real one). Tweens made while it advances start in the
// next frame; ended ones are dropped once the pass is over.
class TweenManager final : public System {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;

    // The world's manager, added on first use.
    static TweenManager& Of(World& world);
    World& world() const { return *world_; }

    // creating: the target's destruction removes the tween without touching anything
    Tween Add(const Object& target, std::unique_ptr<TweenDriver> driver, float duration);

    // killing and asking, by target; kills return how many tweens they ended
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object& target) const;
    std::size_t activeCount() const;

    // the frame
    void AfterUpdate() override;

private:
    void RemoveEnded();

    World* world_;
    std::vector<std::shared_ptr<TweenRecord>> tweens_;  // in creation order; only grows while advancing
};

}  // namespace compline
