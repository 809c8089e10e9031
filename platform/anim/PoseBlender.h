#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace compline {

// Mixes the channel values that several playing clips give the same transforms, by weight, and
// writes the result. Where the weights of a channel add up to less than 1, the rest of the mix is
// the transform's own value: the one it had before the clips moved it, or the one game code gave it
// since. A channel no clip gave this frame is left alone, and so is a value that did not change.
class PoseBlender {
public:
    // targets
    int AddTarget(Transform& transform);  // the target's index; one per transform
    void Clear() { targets_.clear(); }

    // one frame
    void Begin();
    void AddPosition(int target, const Vector3& position, float weight);
    void AddRotation(int target, const Quaternion& rotation, float weight);
    void AddScale(int target, const Vector3& scale, float weight);
    void Write();

private:
    template <typename V>
    struct Channel {
        V sum{};              // weighted, this frame
        float weight = 0.0f;  // of this frame
        V own{};              // the transform's value without the clips
        V written{};          // as last written, to tell game code's changes from ours
        bool hasWritten = false;
    };

    struct Target {
        Ref<Transform> transform;
        Channel<Vector3> position;
        Channel<Quaternion> rotation;
        Channel<Vector3> scale;
    };

    static void WriteTarget(Target& target, Transform& transform);

    std::vector<Target> targets_;
};

}  // namespace compline
