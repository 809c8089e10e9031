#pragma once

#include "game/player/HiddenElement.h"

namespace compline {

// The hiding volume of a locker: with the child inside, a closing or closed door hides it and an
// opening or open door shows it again.
class HiddenTrigger final : public HiddenElement {
public:
    // physics
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Hide(MyController& controller);
    void ComeOut(MyController& controller);
};

}  // namespace compline
