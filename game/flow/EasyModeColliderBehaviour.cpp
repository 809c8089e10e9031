#include "game/flow/EasyModeColliderBehaviour.h"

#include "game/flow/Difficulty.h"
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

}  // namespace compline
