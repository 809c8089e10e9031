#include "game/world/ManequinActionBehaviour.h"

#include "game/world/ManequinBehaviour.h"
#include "game/world/Puzzle.h"
#include "platform/core/GameObject.h"

namespace compline {

ManequinActionBehaviour* ManequinActionBehaviour::instance = nullptr;

void ManequinActionBehaviour::Initialize() {
    instance = this;
}

void ManequinActionBehaviour::OnDestroy() {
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

}  // namespace compline
