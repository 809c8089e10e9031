#include "game/world/BookBlockingBehaviour.h"

#include "game/world/MagicLibraryBehaviour.h"

namespace compline {

void BookBlockingBehaviour::Touched(const bool byPlayer, const bool trapPlayer) {
    if (blocking) {
        blocking = false;
        if (pedestal) pedestal->interactuable = true;
    }
    TakeableObject::Touched(byPlayer, trapPlayer);
}

}  // namespace compline
