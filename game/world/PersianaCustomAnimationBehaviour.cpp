/*
 * Raises a shutter once by playing its clip, and frees the passage a little later. OpenPersiana
 * sets opened at once and leaves the rest to a delayed DisableCollider, which marks the school as
 * opened, switches off the collider and empties the navmesh cut. Touching the shutter only shows a
 * message while it is down. A restored game reaches the same end state through ShowRaised and a
 * direct DisableCollider.
 */
#include "game/world/PersianaCustomAnimationBehaviour.h"

#include "game/flow/ProgressManager.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/interface/MessagesManager.h"
#include "game/nun/Noises.h"
#include "game/world/Puzzle.h"
#include "platform/anim/Animation.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavmeshCut.h"
#include "platform/physics/BoxCollider.h"

namespace compline {

namespace {

constexpr float kOpeningNoise = 60;     // heard across the school
constexpr float kPassageFreeAfter = 2;  // seconds into the clip
}  // namespace

void PersianaCustomAnimationBehaviour::Touched(const bool /*byPlayer*/, const bool /*trapPlayer*/) {
    if (!opened && MessagesManager::instance != nullptr && !key_message.empty())
        MessagesManager::instance->ShowMessage(key_message);
}

void PersianaCustomAnimationBehaviour::OpenPersiana() {
    if (opened) return;
    if (doNoise) Noises::Report(world(), transform().position(), kOpeningNoise);
    opened = true;
    if (anim) anim->Play();
    // opened is already true during these 2 seconds, so a game saved meanwhile loads with the
    // shutter up and the passage free.
    Invoke("DisableCollider", kPassageFreeAfter, [this] { DisableCollider(); });
}

void PersianaCustomAnimationBehaviour::DisableCollider() {
    if (ProgressManager::instance != nullptr) ProgressManager::instance->schoolOpened = true;
    puzzle::Trace(*this, "school_opened");
    if (col) col->SetEnabled(false);
    // A zero rectangle leaves nothing to cut out of the walkable surface.
    if (n) {
        n->rectangleSize = Vector2(0.0f);
        n->ForceUpdate();
    }
}

// saving

void PersianaCustomAnimationBehaviour::Save(SaveWriter& out) const {
    out.Bool("opened", opened);
}

SaveRestore PersianaCustomAnimationBehaviour::Load(const SaveReader& in) {
    const bool raised = in.Bool("opened");
    if (!in.ok()) return {};
    return [this, raised] {
        if (!raised || opened) return;  // a school that loads has every shutter down
        opened = true;
        ShowRaised();
        CancelInvoke("DisableCollider");
        DisableCollider();
    };
}

// the clip's last pose, without its run or its noise
void PersianaCustomAnimationBehaviour::ShowRaised() {
    if (!anim) return;
    anim->Play();
    if (AnimationState* const raising = anim->FindState(anim->clip)) raising->SetNormalizedTime(1.0f);
    anim->Sample();
}

}  // namespace compline
