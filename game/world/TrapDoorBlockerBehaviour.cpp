/*
 * Adds to NailedBoard the spin of its fall and the opening of a passage: Free activates the Nun's
 * entrance and disables the collider that closes the way. Save and Load wrap the board's own data
 * with the entrance's state.
 */
#include "game/world/TrapDoorBlockerBehaviour.h"

#include "game/flow/EasyModeColliderBehaviour.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "platform/core/GameObject.h"

namespace compline {

Vector3 TrapDoorBlockerBehaviour::FallSpin() const {
    return torque * kLastNailSpin;
}

void TrapDoorBlockerBehaviour::Free() {
    if (nunEntranceTrigger) nunEntranceTrigger->SetActive(true);
    if (seeCollider) seeCollider->DoDisable();
}

// saving

void TrapDoorBlockerBehaviour::Save(SaveWriter& out) const {
    NailedBoard::Save(out);
    out.Bool("nunEntrance", nunEntranceTrigger && nunEntranceTrigger->activeSelf());
}

SaveRestore TrapDoorBlockerBehaviour::Load(const SaveReader& in) {
    // Read in the order Save wrote it, the board first; the closure restores in that order too.
    SaveRestore board = NailedBoard::Load(in);
    const bool entranceOn = in.Bool("nunEntrance");
    if (!in.ok()) return {};
    return [this, board = std::move(board), entranceOn] {
        board();
        if (nunEntranceTrigger) nunEntranceTrigger->SetActive(entranceOn);
    };
}

}  // namespace compline
