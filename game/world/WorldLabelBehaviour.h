#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class Text;
class Transform;

// A text label of the interface pinned over a point of the school, as if written there: the
// keypad's display, the code on the Nun's note. It shows while the point is in front of the camera,
// near enough and not behind a wall, and grows and shrinks with the distance.
class WorldLabelBehaviour final : public Behaviour {
public:
    // scene fields
    Ref<Transform> target;        // where the text is written; hidden while its object is inactive
    float referenceDistance = 1;  // at this distance the label has its own size
    float maxDistance = 4;        // beyond this it cannot be read
    LayerMask occluders;          // what hides it from the camera

    bool shown() const;

    // lifecycle
    void LateUpdate() override;

private:
    bool Visible(const Vector3& eye, const Vector3& at, float distance) const;
    void Show(bool show);
};

}  // namespace compline
