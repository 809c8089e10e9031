#pragma once

#include "game/player/HiddenElement.h"

namespace compline {

class Transform;

// A quick hiding spot (under a bed): standing beside it offers the fast-hide button; pressing it
// puts the child and the camera into the spot, pressing again brings the child back.
class FastHide final : public HiddenElement {
public:
    // scene fields
    Ref<Transform> camPosition;          // the camera while hidden
    Ref<Transform> nunPositionDiscover;  // the body while hidden; where the Nun looks for it

    void OnHide();
    void OnExitHide();

    // what the fast-hide button does, on the current character's spot
    static void OnFastHideButton();

    // physics
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace compline
