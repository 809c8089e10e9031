#pragma once

#include "game/world/OpenCloseBehaviour.h"

namespace compline {

class TakeableObject;

// The safe: locked until the Nun's key goes into its keyhole, then opened once by a turn of its
// crank; after that its door opens and closes like any other.
class StrongBoxBehaviour final : public OpenCloseBehaviour {
public:
    static constexpr std::int32_t kNunKeyId = 60;

    // scene fields
    Ref<Transform> manivela;  // the crank; at rest at (0, 0, 60)
    Ref<Transform> key;       // the key in the keyhole, hidden until it is put in
    Ref<Transform> keyTapa;   // the keyhole's cover
    bool opened = false;      // the crank has opened it once

    // OpenCloseBehaviour
    void Touched(bool byPlayer, bool trapPlayer) override;

    void Open();              // the crank has turned: the door swings open
    void BackToStartState();  // the crank turns back to rest

    // SavedPart: the safe as an openable, whether its key is in and whether the crank has opened it
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

private:
    void InsertKey(TakeableObject& nunKey);
    void RattleCrank();
    void TurnCrank();
    void PlayOnOwnSource(const char* sound);
    Tween TurnPart(Transform& part, const Vector3& euler, float seconds);
};

}  // namespace compline
