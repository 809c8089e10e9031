#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class Camera;
class FogEffect;

// Applies the scene-wide part of the difficulty when the school starts: how far the camera sees
// and its fog, how far the Nun sees, and the child's reach. The rest of the difficulty is read
// where it acts (the Nun's hearing, gaits and speeds, the doors' noises, the trap door).
class DifficultyManager final : public Behaviour {
public:
    // scene fields
    Ref<Camera> mainCamera;  // the game camera; the main camera when the scene leaves it empty
    Ref<FogEffect> fog;      // the game camera's thick fog, on only on hard; the scene's own fog stays

    void EnableFog();

    // lifecycle
    void Start() override;

private:
    void SetFog(bool on);
};

}  // namespace compline
