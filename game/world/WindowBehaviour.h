#pragma once

#include "game/world/OpenCloseBehaviour.h"

namespace compline {

// A window the child looks out of: touching it moves the camera to the window and back; the pane
// itself never moves.
class WindowBehaviour final : public OpenCloseBehaviour {
public:
    static WindowBehaviour*
        instance;  // the window the child last looked out of (at first the last initialized)

    // scene fields
    Ref<Transform> camPosition;  // where the camera goes while the child looks out
    bool isInside = false;       // the child is at the window

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer) override;

    // lifecycle
    void OnDestroy() override;
};

}  // namespace compline
