/*
 * Runs the pedestal as a chain: a touch with the fitting book in hand places it, a delayed call
 * starts the pedestal moving, and the end of that tween frees the blocker's body and knocks it
 * over. No stage is stored by name. Save writes the height, whether the book is on and where the
 * blocker lies, and Load works out from these whether the movement still has to run.
 */
#include "game/world/MagicLibraryBehaviour.h"

#include "game/audio/AudioManager.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/flow/SavedPlace.h"
#include "game/player/MyController.h"
#include "game/player/TakeableObject.h"
#include "game/world/Puzzle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace compline {

namespace {

constexpr float kPedestalAfter = 0.3f;
constexpr float kPedestalTravel = 4.0f;
constexpr float kBlockerSpin = 15.0f, kBlockerPush = 10.0f;

}  // namespace

void MagicLibraryBehaviour::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    TakeableObject* const held = puzzle::HeldObject();
    if (held == nullptr || held->id != kFittingBookId) {
        puzzle::Say("need_fit_space");
        return;
    }
    PlaceBook(*held);
}

void MagicLibraryBehaviour::PlaceBook(TakeableObject& book) {
    book.interactuable = false;
    book.ResetScale();  // out of the hand too
    if (bookParent) {
        book.transform().SetParent(bookParent.get());
        book.transform().SetLocalPosition(Vector3(0.0f));
        book.transform().SetLocalEulerAngles(Vector3(0.0f));
    }
    MyController* const player = puzzle::Player();
    puzzle::EmptyHand();
    if (player != nullptr) player->OnObjectUsed();
    interactuable = false;
    AudioManager::Play("grab");
    puzzle::Trace(*this, "book_placed", {{"book", book.name()}});
    // Queued under a name so that Load can cancel a start that is still pending.
    Invoke("StartPedestal", kPedestalAfter, [this] { StartPedestal(); });
}

void MagicLibraryBehaviour::StartPedestal() {
    AudioManager::Play("pedestal");
    // The tween may end after this object is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    Ref<MagicLibraryBehaviour> self(this);
    Tweens::MoveLocalY(transform(), usedPositionY, kPedestalTravel).OnComplete([self] {
        if (self) self->DiscoverEntrance();
    });
}

void MagicLibraryBehaviour::DiscoverEntrance() {
    puzzle::Trace(*this, "entrance_uncovered");
    Rigidbody* const body = blocker ? blocker->GetComponent<Rigidbody>() : nullptr;
    if (body == nullptr) return;
    // A kinematic body ignores impulses, so it is released first. Load also reads this flag, as
    // saved with the blocker's place, to tell whether the entrance was already uncovered.
    body->SetKinematic(false);
    body->AddTorque(transform().forward() * kBlockerSpin, ForceMode::Impulse);
    body->AddForce(-transform().right() * kBlockerPush, ForceMode::Impulse);
}

// saving

void MagicLibraryBehaviour::Save(SaveWriter& out) const {
    out.Bool("interactuable", interactuable);
    out.Float("height", transform().localPosition().y);
    // The book is known only by bookParent having a child, so nothing else should be parented
    // there.
    out.Bool("bookPlaced", bookParent && bookParent->childCount() > 0);
    const Rigidbody* const body = blocker ? blocker->GetComponent<Rigidbody>() : nullptr;
    // Without a blocker the pedestal's own place is written instead, so Load still finds a place
    // to read.
    SavedPlace::Write(out, blocker ? blocker->transform() : transform(), body);
}

// A pedestal that was on its way up goes on from where it was, and uncovers the entrance at the top.
SaveRestore MagicLibraryBehaviour::Load(const SaveReader& in) {
    const bool usable = in.Bool("interactuable");
    const float height = in.Float("height", -SaveReader::kFarthest, SaveReader::kFarthest);
    const bool bookPlaced = in.Bool("bookPlaced");
    const SavedPlace blockerPlace = SavedPlace::Read(in);
    if (!in.ok()) return {};
    return [this, usable, height, bookPlaced, blockerPlace] {
        // A start still pending or a tween still running from before the load would move the
        // pedestal away from the restored height, so both are stopped first.
        CancelInvoke("StartPedestal");
        Tweens::Kill(transform(), false);
        interactuable = usable;
        Vector3 local = transform().localPosition();
        local.y = height;
        transform().SetLocalPosition(local);
        Rigidbody* const body = blocker ? blocker->GetComponent<Rigidbody>() : nullptr;
        if (blocker) blockerPlace.PutBack(blocker->transform(), body);
        // A placed book with a blocker still kinematic means the chain had not finished. The tween
        // then takes its full 4 seconds from the saved height: a save made 3 seconds into the
        // movement does not finish in 1.
        if (bookPlaced && blockerPlace.kinematic) StartPedestal();
    };
}

}  // namespace compline
