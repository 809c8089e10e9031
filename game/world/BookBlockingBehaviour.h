#pragma once

#include "game/player/TakeableObject.h"

namespace compline {

class MagicLibraryBehaviour;

// The book lying on the pedestal at the start: the pedestal can be used once it has been taken.
class BookBlockingBehaviour final : public TakeableObject {
public:
    // scene fields
    bool blocking = true;
    Ref<MagicLibraryBehaviour> pedestal;

    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;

    // SavedPart: the book as an item, and whether it still lies on the pedestal
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;
};

}  // namespace compline
