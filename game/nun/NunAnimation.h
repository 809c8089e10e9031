#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

class ZombieBehaviour;

// On the Nun's model: the events of her clips that sound and strike: footsteps, the smash that
// breaks a hiding place, the blow to the camera and the blow to a crawling player.
class NunAnimation final : public Behaviour {
public:
    void Step();
    void Smash();
    void CameraSmash();
    void HitPlayerCrawling();

    // lifecycle
    void Awake() override;

private:
    ZombieBehaviour* Nun() const;
};

}  // namespace compline
