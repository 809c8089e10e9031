/*
 * A takeable book that makes its pedestal usable when first touched, then is taken like other
 * items. Its save adds the blocking flag to the item's own values.
 */
#include "game/world/BookBlockingBehaviour.h"

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/world/MagicLibraryBehaviour.h"

namespace compline {

void BookBlockingBehaviour::Touched(const bool byPlayer, const bool trapPlayer) {
    if (blocking) {
        blocking = false;
        if (pedestal) pedestal->interactuable = true;
    }
    TakeableObject::Touched(byPlayer, trapPlayer);
}

// saving

void BookBlockingBehaviour::Save(SaveWriter& out) const {
    TakeableObject::Save(out);
    out.Bool("blocking", blocking);
}

SaveRestore BookBlockingBehaviour::Load(const SaveReader& in) {
    SaveRestore book = TakeableObject::Load(in);
    const bool onThePedestal = in.Bool("blocking");
    if (!in.ok()) return {};
    return [this, book = std::move(book), onThePedestal] {
        // Restoring a held book can call Touched, which clears blocking, so the saved flag is
        // written afterwards.
        book();
        blocking = onThePedestal;
    };
}

}  // namespace compline
