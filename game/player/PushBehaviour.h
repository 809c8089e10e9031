#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class AudioClip;
class AudioSource;
class Rigidbody;

// A heavy loose thing (a chair) that the child or the Nun shoves across the floor. Its drag is
// heard by the Nun for a second after each shove of the child.
class PushBehaviour final : public Behaviour {
public:
    // scene fields
    float force = 5;  // the impulse the Nun gives it
    Ref<Rigidbody> rb;
    std::shared_ptr<const AudioClip> high, low;  // fast and slow drag
    Ref<AudioSource> source;
    bool doNoise = false;  // shoved by the child lately: the Nun hears the drag

    void ContactWithPlayer();
    void ContactWithNun();
    void CantDoNoise();

    // lifecycle
    void Awake() override;

    // physics
    void OnCollisionStay(const Collision& collision) override;

private:
    static constexpr float kHeardAfterShove = 1.0f;  // seconds
    static constexpr float kFastDrag = 1.0f;         // speeds
    static constexpr float kSlowDrag = 0.5f;
    static constexpr float kFastDragNoise = 3.0f;  // distances
    static constexpr float kSlowDragNoise = 1.0f;
};

}  // namespace compline
