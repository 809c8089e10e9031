#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/render/OcclusionPortal.h"
#include "platform/tween/Tweens.h"

namespace compline {

namespace {

// The state an openable settles in: a motion under way is as good as done. The kind that has no
// motion stays in the state its touch left it.
OpenCloseBehaviour::openState SettledState(const OpenCloseBehaviour::openState state, const objectType type) {
    using S = OpenCloseBehaviour::openState;
    if (type == objectType::TAKEABLE) return state;
    if (state == S::OPENING) return S::OPENED;
    if (state == S::CLOSING) return S::CLOSED;
    return state;
}

}  // namespace

void OpenCloseBehaviour::Save(SaveWriter& out) const {
    out.Enum("state", SettledState(state, type));
    out.Enum("startingState", startingState);
    out.Bool("interactuable", interactuable);
}

SaveRestore OpenCloseBehaviour::Load(const SaveReader& in) {
    const openState saved = in.Enum<openState>("state");
    const openState starting = in.Enum<openState>("startingState");
    const bool usable = in.Bool("interactuable");
    if (!in.ok()) return {};
    return [this, saved, starting, usable] { PutBack(saved, starting, usable); };
}

void OpenCloseBehaviour::PutBack(const openState saved, const openState starting, const bool usable) {
    Initialize();  // an openable that has not had its first frame yet
    StopMotion();
    CancelInvoke("NoiseAtClose");
    CancelInvoke("FinishUnlockingDoor");
    const bool wasClosed = IsClosedAtRest();
    startingState = starting;
    state = saved;
    interactuable = usable;
    PoseAtRest(wasClosed != IsClosedAtRest());
    SetColliders(true);
    if (IsClosedAtRest()) {
        CollapseCut();
        if (portal) portal->SetOpen(false);
    } else {
        if (portal) portal->SetOpen(true);
        RestoreCut();
    }
}

// A turning part always takes the angles of its state (a rattle may have been cut short); a sliding
// one moves only when the state moved it, since the scene places it for its starting state and
// some (the windows) never slide at all.
void OpenCloseBehaviour::PoseAtRest(const bool slide) {
    if (!trans) return;
    const bool closed = IsClosedAtRest();
    const float height = closed ? closedHeight : openedHeight;
    if (IsSliding() && !slide) return;
    switch (type) {
        case objectType::DRAWER: {
            Vector3 local = trans->localPosition();
            local.x = height;
            trans->SetLocalPosition(local);
            break;
        }
        case objectType::PERSIANA:
        case objectType::WINDOW: {
            Vector3 world = trans->position();
            world.y = height;
            trans->SetPosition(world);
            break;
        }
        case objectType::PERSIANA_SMALL: {
            Vector3 local = trans->localPosition();
            local.y = height;
            trans->SetLocalPosition(local);
            break;
        }
        case objectType::TAKEABLE:
            break;  // nothing of it moves
        default:
            trans->SetLocalEulerAngles(closed ? rotationClosed : rotationOpened);
            break;
    }
}

}  // namespace compline
