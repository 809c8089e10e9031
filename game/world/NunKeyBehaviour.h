#pragma once

#include "game/player/TakeableObject.h"

namespace compline {

// The strong-box key that hangs on the Nun: it cannot be taken from her; it falls free when the
// explosion throws her down.
class NunKeyBehaviour final : public TakeableObject {
public:
    // scene fields
    bool taken = false;  // set when the child takes it; not read
    bool hasNun = true;  // it still hangs on her

    void KeyReleased();  // she has dropped it

    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;

    // SavedPart: the key as an item, and whether it still hangs on her
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;
};

}  // namespace compline
