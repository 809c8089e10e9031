#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class MyController;
class OpenCloseBehaviour;

// The base of hiding places: with a door it is a locker (HiddenTrigger), without one a quick hiding
// spot (FastHide). Code tells the two apart by the door.
class HiddenElement : public Behaviour {
public:
    // scene fields
    Ref<OpenCloseBehaviour> door;
    bool isHiddenHere = false;

protected:
    HiddenElement() = default;

    // the head-up display around hiding
    static void ShowReleaseButton(bool shown);
    // With the doll item in hand the use-doll button shows, marked unusable unless the child hides.
    static void ShowDollButtonIfCarried(const MyController& controller, bool hidden);
    static void ShowCarriedObjectButtons(const MyController& controller);  // after coming out

    void TraceHiding(bool hidden) const;  // "hide" / "unhide" with this place's name
};

}  // namespace compline
