/*
 * Switches a blocker by its box collider and its navigation cut, whichever of them the object has,
 * and saves only whether it blocks. The cut is disabled by shrinking it to nothing, so its real
 * size has to be remembered in Awake, before Start or another caller can zero it.
 */
#include "game/flow/EasyModeColliderBehaviour.h"

#include "game/flow/Difficulty.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavmeshCut.h"
#include "platform/physics/BoxCollider.h"

namespace compline {

void EasyModeColliderBehaviour::Awake() {
    if (const NavmeshCut* cut = GetComponent<NavmeshCut>()) rect = cut->rectangleSize;
}

void EasyModeColliderBehaviour::Start() {
    if (automatic && !IsEasy()) DoDisable();
}

void EasyModeColliderBehaviour::DoDisable() {
    if (BoxCollider* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (NavmeshCut* cut = GetComponent<NavmeshCut>()) {
        cut->rectangleSize = Vector2(0.0f);
        cut->ForceUpdate();
    }
}

void EasyModeColliderBehaviour::DoEnable() {
    if (BoxCollider* box = GetComponent<BoxCollider>()) box->SetEnabled(true);
    if (NavmeshCut* cut = GetComponent<NavmeshCut>()) {
        cut->rectangleSize = rect;
        cut->ForceUpdate();
    }
}

// A collider decides alone when there is one. Otherwise one positive side of the cut is enough,
// and an object with neither part does not block.
bool EasyModeColliderBehaviour::blocking() const {
    if (const BoxCollider* box = GetComponent<BoxCollider>()) return box->enabled();
    const NavmeshCut* const cut = GetComponent<NavmeshCut>();
    return cut != nullptr && (cut->rectangleSize.x > 0.0f || cut->rectangleSize.y > 0.0f);
}

// saving

void EasyModeColliderBehaviour::Save(SaveWriter& out) const {
    out.Bool("blocking", blocking());
}

SaveRestore EasyModeColliderBehaviour::Load(const SaveReader& in) {
    const bool blocks = in.Bool("blocking");
    if (!in.ok()) return {};
    // The flag is read now but applied only when the returned function is called.
    return [this, blocks] { blocks ? DoEnable() : DoDisable(); };
}

}  // namespace compline
