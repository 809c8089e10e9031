#pragma once

#include <vector>

#include "game/flow/SavedPart.h"
#include "game/player/TouchableElement.h"
#include "game/world/SkeletonPiece.h"

namespace compline {

// The ritual's skeleton: the child brings it its missing pieces one by one. Complete, it lets the
// Nun pray; each piece set draws her towards the child when she idles.
class SkeletonBehaviour final : public TouchableElement, public SavedPart {
public:
    static SkeletonBehaviour* instance;  // set when it initializes

    // scene fields
    std::vector<SkeletonPiece> pieces;

    int items = 0;  // pieces set

    bool CanPray() const;              // every piece is set
    SkeletonPiece* CheckCanSetItem();  // the first missing piece the held object completes

    // TouchableElement
    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer) override;

    // SavedPart: which pieces are set
    std::string_view SavedKind() const override { return "skeleton"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

    // lifecycle
    void OnDestroy() override;
};

}  // namespace compline
