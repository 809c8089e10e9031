#pragma once

#include <optional>

#include "game/world/OpenCloseBehaviour.h"

namespace compline {

// The entrance shutter, worked by its push button: once the power is on, one press raises it and
// opens the school beyond it.
class PersianaEntranceBehaviour final : public OpenCloseBehaviour {
public:
    // scene fields
    bool opened = false;
    Ref<Transform> button;  // the push button beside the shutter

    void Touched(bool byPlayer, bool trapPlayer) override;

    // SavedPart: the openable, and whether its button has raised it
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

private:
    void PressButton();

    std::optional<float> buttonRestZ_;  // the button's local z at rest, from its first press
};

}  // namespace compline
