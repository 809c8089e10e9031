/*
 * Takes the held object when it matches an unset piece, shows that piece's model and counts it,
 * and answers other touches with a message. The pieces' isSet flags decide both which items are
 * still accepted and whether CanPray holds, while items feeds the message and the trace. Saving
 * writes the flags by position, and loading returns a closure that puts flags, models and count
 * back together.
 */
#include "game/world/SkeletonBehaviour.h"

#include <algorithm>
#include <string>

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/player/MyController.h"
#include "game/player/TakeableObject.h"
#include "game/world/Puzzle.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace compline {

SkeletonBehaviour* SkeletonBehaviour::instance = nullptr;

namespace {

constexpr int kPiecesCounted = 3;  // the messages count the pieces out of three

}  // namespace

void SkeletonBehaviour::Initialize() {
    instance = this;
}

void SkeletonBehaviour::OnDestroy() {
    // Another skeleton may have taken the pointer since, so it is cleared only by its current
    // holder.
    if (instance == this) instance = nullptr;
}

bool SkeletonBehaviour::CanPray() const {
    // With no pieces at all this is true.
    return std::all_of(pieces.begin(), pieces.end(), [](const SkeletonPiece& piece) { return piece.isSet; });
}

SkeletonPiece* SkeletonBehaviour::CheckCanSetItem() {
    const TakeableObject* const held = puzzle::HeldObject();
    if (held == nullptr) return nullptr;
    // Two pieces may share a validID: each matching item then fills the first one still unset. The
    // pointer returned leads into pieces, so it holds only until that vector is resized.
    for (SkeletonPiece& piece : pieces)
        if (!piece.isSet && piece.validID == held->id) return &piece;
    return nullptr;
}

void SkeletonBehaviour::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    if (CanPray()) {
        puzzle::Say("skeleton_completed");
        return;
    }
    TakeableObject* const held = puzzle::HeldObject();
    if (held == nullptr) {
        puzzle::Say("skeleton_description");
        return;
    }
    SkeletonPiece* const piece = CheckCanSetItem();
    if (piece == nullptr) {
        puzzle::Say("skeleton_set_object_fail");
        return;
    }
    Destroy(held->gameObject());
    MyController* const player = puzzle::Player();
    player->hasObjectOnHand = false;
    if (piece->item) piece->item->gameObject().SetActive(true);
    piece->isSet = true;
    ++items;
    // The total is the constant, not pieces.size(): the second piece reads "2/3" whatever the
    // scene lists.
    const std::string count = std::to_string(items) + "/" + std::to_string(kPiecesCounted);
    puzzle::Say("skeleton_set_object", count);
    puzzle::Trace(*this, "piece_set", {{"piece", piece->name}, {"id", piece->validID}, {"count", items}});
    player->OnObjectUsed();
}

// saving

void SkeletonBehaviour::Save(SaveWriter& out) const {
    // The flags carry no names, so reordering pieces in the scene would give an old save's flags
    // to other pieces.
    std::vector<bool> set;
    for (const SkeletonPiece& piece : pieces)
        set.push_back(piece.isSet);
    out.Flags("pieces", set);
    out.Int("items", items);
    out.Bool("interactuable", interactuable);
}

SaveRestore SkeletonBehaviour::Load(const SaveReader& in) {
    const std::vector<bool> set = in.Flags("pieces", pieces.size());
    const int count = in.Int("items", 0, static_cast<int>(pieces.size()));
    const bool usable = in.Bool("interactuable");
    // Nothing has been changed yet at this point, so a failed read leaves the skeleton as it was.
    if (!in.ok()) return {};
    return [this, set, count, usable] {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            pieces[i].isSet = set[i];
            // Models are hidden as well as shown, since the save may be from before a piece was
            // set.
            if (pieces[i].item) pieces[i].item->gameObject().SetActive(set[i]);
        }
        items = count;
        interactuable = usable;
    };
}

}  // namespace compline
