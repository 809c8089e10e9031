/*
 * Routes each touch by the state inherited from OpenCloseBehaviour and by opened. In CLOSED_BY_KEY
 * the right key moves the safe to CLOSED and anything else rattles the crank; the next touch in
 * CLOSED turns the crank, whose tween ends in Open, and from then on touches go to the base class.
 * The tweens carry the sequence through their completion callbacks, with interactuable held false
 * while the crank rattles or turns to open.
 */
#include "game/world/StrongBoxBehaviour.h"

#include "game/audio/AudioManager.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/player/MyController.h"
#include "game/player/TakeableObject.h"
#include "game/world/Puzzle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace compline {

namespace {

const Vector3 kCrankRest(0.0f, 0.0f, 60.0f);
const Vector3 kCrankRattled(0.0f, 0.0f, 90.0f);
const Vector3 kCrankOpening(0.0f, 0.0f, 240.0f);
const Vector3 kCoverOpen(0.0f, 0.0f, -90.0f);
constexpr float kQuickTurn = 0.3f, kOpeningTurn = 0.5f;
constexpr float kBackAfter = 0.2f;
constexpr float kShakeTime = 1.5f;

}  // namespace

void StrongBoxBehaviour::Touched(const bool /*byPlayer*/, bool /*trapPlayer*/) {
    if (state == openState::CLOSED_BY_KEY) {
        // An empty hand and a wrong object are treated alike: both rattle the crank.
        if (TakeableObject* const held = puzzle::HeldObject(); held != nullptr && held->id == kNunKeyId)
            InsertKey(*held);
        else
            RattleCrank();
    } else if (state == openState::CLOSED && !opened) {
        // Putting the key in does not open the safe, so it takes a second touch to get here. A
        // state other than the three named ignores the touch.
        TurnCrank();
    } else if (state == openState::CLOSED || state == openState::OPENED) {
        OpenCloseBehaviour::Touched(true, false);
    }
}

void StrongBoxBehaviour::InsertKey(TakeableObject& nunKey) {
    // The callback holds a Ref and tests it, because the tween may end after the safe is gone.
    Ref<StrongBoxBehaviour> self(this);
    if (keyTapa)
        TurnPart(*keyTapa, kCoverOpen, kQuickTurn).OnComplete([self] {
            if (self) self->BackToStartState();
        });
    PlayOnOwnSource("manivela");
    // The hand keeps its reference to the destroyed key; nothing reads it without the flag.
    if (MyController* const player = puzzle::Player()) player->hasObjectOnHand = false;
    Destroy(nunKey.gameObject());
    // This model's active flag is what Save writes as "keyIn"; there is no separate field for it.
    if (key) key->gameObject().SetActive(true);
    puzzle::Say("enter_safe_key");
    SetState(openState::CLOSED, true);
    puzzle::Trace(*this, "key_inserted");
}

void StrongBoxBehaviour::RattleCrank() {
    Ref<StrongBoxBehaviour> self(this);
    if (manivela)
        TurnPart(*manivela, kCrankRattled, kQuickTurn).OnComplete([self] {
            if (self) self->BackToStartState();
        });
    interactuable = false;
    if (source)
        PlayOnOwnSource("flickDoor");
    else
        AudioManager::Play("flickDoor");
    // The shake lasts 1.5 s, well past the crank's 0.3 s turn, and does not delay the next touch.
    if (trans) Tweens::ShakeRotation(*trans, kShakeTime, Vector3(0.0f, 1.0f, 0.0f), 10, 90.0f, true);
    puzzle::Say("need_safe_key");
}

void StrongBoxBehaviour::TurnCrank() {
    PlayOnOwnSource("manivela");
    interactuable = false;
    Ref<StrongBoxBehaviour> self(this);
    // Without a crank there is no tween to wait for, so the door opens at once.
    if (manivela)
        TurnPart(*manivela, kCrankOpening, kOpeningTurn).OnComplete([self] {
            if (self) self->Open();
        });
    else
        Open();
}

void StrongBoxBehaviour::Open() {
    interactuable = true;
    // Set before the base call, so that later touches skip the crank and go straight to the door.
    opened = true;
    puzzle::Trace(*this, "opened");
    OpenCloseBehaviour::Touched(true, false);
}

void StrongBoxBehaviour::BackToStartState() {
    // After a rattle the crank turns out for 0.3 s, waits 0.2 s and turns back for 0.3 s.
    // interactuable is true again at 0.3 s, before the return turn.
    if (manivela) TurnPart(*manivela, kCrankRest, kQuickTurn).SetDelay(kBackAfter);
    interactuable = true;
}

void StrongBoxBehaviour::PlayOnOwnSource(const char* sound) {
    if (source && AudioManager::instance != nullptr)
        source->PlayOneShot(AudioManager::instance->GetClip(sound));
}

Tween StrongBoxBehaviour::TurnPart(Transform& part, const Vector3& euler, const float seconds) {
    return Tweens::RotateLocal(part, euler, seconds, RotateMode::Fast);
}

// saving

void StrongBoxBehaviour::Save(SaveWriter& out) const {
    OpenCloseBehaviour::Save(out);
    out.Bool("opened", opened);
    out.Bool("keyIn", key && key->gameObject().activeSelf());
}

// The crank is put back at rest, and usable: only a turn cut short by the save leaves it otherwise.
SaveRestore StrongBoxBehaviour::Load(const SaveReader& in) {
    SaveRestore door = OpenCloseBehaviour::Load(in);
    const bool crankOpened = in.Bool("opened");
    const bool keyIn = in.Bool("keyIn");
    if (!in.ok()) return {};
    return [this, door = std::move(door), crankOpened, keyIn] {
        // The base restore runs first, so the values set below stand whatever it did.
        door();
        opened = crankOpened;
        interactuable = true;
        if (key) key->gameObject().SetActive(keyIn);
        if (keyTapa) {
            // A tween still running would turn the part away from the restored angle.
            Tweens::Kill(*keyTapa, false);
            if (keyIn) keyTapa->SetLocalEulerAngles(kCoverOpen);
        }
        if (manivela) {
            Tweens::Kill(*manivela, false);
            manivela->SetLocalEulerAngles(kCrankRest);
        }
    };
}

}  // namespace compline
