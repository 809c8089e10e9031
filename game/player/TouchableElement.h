#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace compline {

// The base of everything the player can use: doors, lockers, puzzle pieces, keys, plaques, loose
// objects. The action button calls Touched with byPlayer true; the Nun calls it with byPlayer false
// on the doors in her way, and trapPlayer true on the door the child hides behind.
class TouchableElement : public Behaviour {
public:
    // scene fields
    std::int32_t id = 0;
    std::string labelName;   // term of the name label shown while it is in front of the child
    std::string actionName;  // term of the action button's caption
    bool interactuable = false;
    bool startInteractuable = true;    // what interactuable becomes on the first frame
    bool specialLocalization = false;  // the label shows actionName's text with "{0}" the player's name

    virtual void Initialize() {}
    virtual void Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {}

    // lifecycle: interactuable from startInteractuable, then Initialize
    void Start() override;
};

}  // namespace compline
