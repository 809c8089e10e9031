#include "game/world/NunKeyBehaviour.h"

#include "game/world/Puzzle.h"

namespace compline {

void NunKeyBehaviour::KeyReleased() {
    hasNun = false;
    puzzle::Trace(*this, "dropped");
}

void NunKeyBehaviour::Touched(const bool byPlayer, const bool trapPlayer) {
    if (hasNun) {
        puzzle::Say("cant_take_nun_key");
        return;
    }
    TakeableObject::Touched(byPlayer, trapPlayer);
    taken = true;
}

}  // namespace compline
