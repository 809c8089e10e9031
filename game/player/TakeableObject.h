#pragma once

#include <string>

#include "game/flow/SavedPart.h"
#include "game/player/TouchableElement.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace compline {

class AudioSource;
class Collider;
class GameObject;
class Rigidbody;

// A touchable the child picks up: held at the hand point, dropped or thrown with the release button.
// Every contact it begins while free is a noise for the Nun.
class TakeableObject : public TouchableElement, public SavedPart {
public:
    // scene fields
    Ref<Rigidbody> rb;
    Ref<Collider> col;
    float noiseDistance = 1;
    bool usefullItem = false;  // counts for the elevator cage
    float weight = 5;          // what the elevator cage adds up
    Vector3 scale{1.0f};       // its own local scale, restored whenever it leaves the hand
    Ref<GameObject> shineEffect;
    float minForceForPlayingSound = 1;
    Vector3 forwardAxis{0.0f, 0.0f, 1.0f};  // in the look's local space
    float takenHeightOffset = 0;
    bool firstTaken = false;

    // TouchableElement
    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer) override;  // takes it into the current hand

    void Release();        // thrown or dropped in front of the camera
    void ReleaseOnDied();  // falls from the hand without a throw
    void ResetScale();     // scale, collider and parent restored, not moved (puzzles that place it)

    // physics
    void OnCollisionEnter(const Collision& collision) override;

    // SavedPart: where it lies (its parent and its place there) or that the child holds it, whether
    // it is out, taken before and usable, and its body's and collider's switches
    std::string_view SavedKind() const override { return "item"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

protected:
    bool IsHeldByTheChild() const;

private:
    Routine Releasing();
};

}  // namespace compline
