/*
 * Handles a touch on the rope: without the cutter in hand it only shows a message, and with it the
 * rope model is hidden, the mannequin is told to fall and the rope stops being interactuable. The
 * mannequin saves its own state, so only the rope's two flags are kept here.
 */
#include "game/world/ManequinActionBehaviour.h"

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/world/ManequinBehaviour.h"
#include "game/world/Puzzle.h"
#include "platform/core/GameObject.h"

namespace compline {

ManequinActionBehaviour* ManequinActionBehaviour::instance = nullptr;

void ManequinActionBehaviour::Initialize() {
    instance = this;
}

void ManequinActionBehaviour::OnDestroy() {
    // Another rope may have initialized since, and its pointer must not be cleared by this one
    // going away.
    if (instance == this) instance = nullptr;
}

void ManequinActionBehaviour::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    if (used) return;
    if (!puzzle::Holds(kCutterId)) {
        puzzle::Say("mannequin");
        return;
    }
    puzzle::Trace(*this, "cut");
    if (rope) rope->SetActive(false);
    if (manequin) manequin->OnAction();
    interactuable = false;
}

// saving

void ManequinActionBehaviour::Save(SaveWriter& out) const {
    out.Bool("interactuable", interactuable);
    out.Bool("rope", rope && rope->activeSelf());
}

SaveRestore ManequinActionBehaviour::Load(const SaveReader& in) {
    const bool usable = in.Bool("interactuable");
    const bool hanging = in.Bool("rope");
    if (!in.ok()) return {};
    // Sets the flags without calling OnAction, so loading a cut rope does not start the fall
    // again.
    return [this, usable, hanging] {
        interactuable = usable;
        if (rope) rope->SetActive(hanging);
    };
}

}  // namespace compline
