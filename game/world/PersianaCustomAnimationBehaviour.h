#pragma once

#include <string>

#include "game/flow/SavedPart.h"
#include "game/player/TouchableElement.h"
#include "platform/core/Ref.h"

namespace compline {

class Animation;
class BoxCollider;
class NavmeshCut;

// A shutter raised by its own clip when another openable is touched; it opens once and stays open.
class PersianaCustomAnimationBehaviour final : public TouchableElement, public SavedPart {
public:
    // scene fields
    Ref<Animation> anim;  // the opening clip is its default clip
    bool opened = false;
    Ref<BoxCollider> col;     // blocks the passage while closed
    Ref<NavmeshCut> n;        // keeps the closed passage out of the Nun's walkable surface
    std::string key_message;  // shown when the closed shutter is touched
    bool doNoise = false;     // the Nun hears it open

    void Touched(bool byPlayer, bool trapPlayer) override;
    void OpenPersiana();
    void DisableCollider();

    // SavedPart: whether it has opened; an opened one is put back raised at once
    std::string_view SavedKind() const override { return "shutter"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

private:
    void ShowRaised();
};

}  // namespace compline
