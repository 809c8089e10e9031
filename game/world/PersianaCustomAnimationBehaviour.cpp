#include "game/world/PersianaCustomAnimationBehaviour.h"

#include "game/flow/ProgressManager.h"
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
    Invoke("DisableCollider", kPassageFreeAfter, [this] { DisableCollider(); });
}

void PersianaCustomAnimationBehaviour::DisableCollider() {
    if (ProgressManager::instance != nullptr) ProgressManager::instance->schoolOpened = true;
    puzzle::Trace(*this, "school_opened");
    if (col) col->SetEnabled(false);
    if (n) {
        n->rectangleSize = Vector2(0.0f);
        n->ForceUpdate();
    }
}

}  // namespace compline
