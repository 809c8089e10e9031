#pragma once

#include "game/flow/SavedPart.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace compline {

// A blocker of the Nun's way that exists only on easy, or while its trap door is shut: a box
// collider, a walkable-area cut, or both. Switched off, the Nun walks through.
class EasyModeColliderBehaviour final : public Behaviour, public SavedPart {
public:
    // scene fields
    bool automatic = false;  // gone from the start unless the game is easy; else its trap door drives it

    Vector2 rect{0.0f};  // the cut's size, saved at creation

    void DoDisable();
    void DoEnable();
    bool blocking() const;  // its collider, or else its cut, is on

    // SavedPart: whether it blocks, whichever of the difficulty, its trap door or a board switched it
    std::string_view SavedKind() const override { return "blocker"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

    // lifecycle
    void Awake() override;
    void Start() override;
};

}  // namespace compline
