#pragma once

#include <vector>

#include "game/flow/SavedPart.h"
#include "game/player/TouchableElement.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class Rigidbody;
class Transform;

// A board nailed over a passage: the hammer pulls its nails one by one, and when the last one is out
// the board falls and frees what it covered. The two boards of the school differ only in how they
// fall and what they free.
class NailedBoard : public TouchableElement, public SavedPart {
public:
    // scene fields
    std::vector<Ref<Transform>> clavos;  // the nails still in it
    bool used = false;                   // blocks touching; nothing sets it

    void OnRemovedClavo(Transform& nail);

    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;

    // physics
    void OnCollisionEnter(const Collision& collision) override;

    // SavedPart: the nails still in it and where it lies
    std::string_view SavedKind() const override { return "board"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

protected:
    static constexpr float kLastNailSpin = 15;  // times the board's own axis, as it drops

    NailedBoard() = default;

    virtual Vector3 FallSpin() const = 0;  // the angular impulse when the last nail goes
    virtual void Free() = 0;               // what the fallen board uncovers

private:
    void Fall(const Vector3& spin);
    Rigidbody* Body() const;
};

}  // namespace compline
