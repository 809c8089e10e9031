/*
 * Saves and restores a loose item, including whether it is in the child's hand. Load reads all the
 * values first, and only the function it returns changes the item, so data that fails to read
 * leaves the item as it was.
 */
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/flow/SavedPlace.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace compline {

bool TakeableObject::IsHeldByTheChild() const {
    // Without a players manager or a child, the item counts as not held.
    const MyController* const kid =
        PlayersManager::instance != nullptr ? PlayersManager::instance->GetChild() : nullptr;
    return kid != nullptr && kid->hasObjectOnHand && kid->objectOnHand.get() == this;
}

void TakeableObject::Save(SaveWriter& out) const {
    out.Bool("active", gameObject().activeSelf());
    out.Bool("held", IsHeldByTheChild());
    SavedPlace::Write(out, transform(), rb.get());
    out.Bool("interactuable", interactuable);
    out.Bool("firstTaken", firstTaken);
    // An item with no collider saves true; on restoring, the value is then ignored.
    out.Bool("collider", !col || col->enabled());
    out.Bool("shine", shineEffect && shineEffect->activeSelf());
}

SaveRestore TakeableObject::Load(const SaveReader& in) {
    const bool active = in.Bool("active");
    const bool held = in.Bool("held");
    const SavedPlace place = SavedPlace::Read(in);
    const bool usable = in.Bool("interactuable");
    const bool taken = in.Bool("firstTaken");
    const bool solid = in.Bool("collider");
    const bool shining = in.Bool("shine");
    if (!in.ok()) return {};
    return [=, this] {
        gameObject().SetActive(active);
        // The hand state goes back through Touched, skipped if the child already holds this item.
        // The place, switches and flags follow, so the saved values win over whatever the take
        // sets.
        if (held && !IsHeldByTheChild()) Touched(true, false);  // into the hand, as a take does
        place.PutBack(transform(), rb.get());
        if (col) col->SetEnabled(solid);
        if (shineEffect) shineEffect->SetActive(shining);
        interactuable = usable;
        firstTaken = taken;
    };
}

}  // namespace compline
