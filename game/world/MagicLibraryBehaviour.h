#pragma once

#include "game/flow/SavedPart.h"
#include "game/player/TouchableElement.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;
class TakeableObject;
class Transform;

// The pedestal in the head's room: once its blocking book is taken away, the right book put on it
// lowers it, and the bookcase that hides the way on is knocked over.
class MagicLibraryBehaviour final : public TouchableElement, public SavedPart {
public:
    static constexpr std::int32_t kFittingBookId = 600;

    // scene fields
    Ref<Transform> bookParent;  // where the book is put
    Ref<GameObject> blocker;    // the thing with a body that hides the entrance
    float usedPositionY = 0;    // the pedestal's local height once used

    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;

    void StartPedestal();
    void DiscoverEntrance();

    // SavedPart: its height, whether its book is on it, and where the blocker of the entrance lies
    std::string_view SavedKind() const override { return "pedestal"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

private:
    void PlaceBook(TakeableObject& book);
};

}  // namespace compline
