/*
 * Adds one condition to an ordinary takeable: while hasNun is set a touch only shows a message,
 * and after KeyReleased touches go on to TakeableObject. Both flags are saved after the base
 * item's own data.
 */
#include "game/world/NunKeyBehaviour.h"

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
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

// saving

void NunKeyBehaviour::Save(SaveWriter& out) const {
    TakeableObject::Save(out);
    out.Bool("hasNun", hasNun);
    out.Bool("taken", taken);
}

SaveRestore NunKeyBehaviour::Load(const SaveReader& in) {
    SaveRestore item = TakeableObject::Load(in);
    const bool onHer = in.Bool("hasNun");
    const bool takenOnce = in.Bool("taken");
    if (!in.ok()) return {};
    return [this, item = std::move(item), onHer, takenOnce] {
        hasNun = onHer;  // first: a key saved in the child's hand goes back into it only once off her
        item();
        // Written last, so the saved value stands whatever restoring the item did to it.
        taken = takenOnce;
    };
}

}  // namespace compline
