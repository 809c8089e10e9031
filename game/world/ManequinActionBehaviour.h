#pragma once

#include "game/flow/SavedPart.h"
#include "game/player/TouchableElement.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;
class ManequinBehaviour;

// The rope the mannequin hangs by: the cutter (id 20) cuts it.
class ManequinActionBehaviour final : public TouchableElement, public SavedPart {
public:
    static constexpr std::int32_t kCutterId = 20;
    static ManequinActionBehaviour* instance;  // set when it initializes

    // scene fields
    bool used = false;  // blocks the action; nothing sets it
    Ref<ManequinBehaviour> manequin;
    Ref<GameObject> rope;  // the rope's model

    // TouchableElement
    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer) override;

    // SavedPart: whether it has been cut
    std::string_view SavedKind() const override { return "rope"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

    // lifecycle
    void OnDestroy() override;
};

}  // namespace compline
