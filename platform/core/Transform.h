#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a game object, local to its parent, with the world values
// derived on demand. Every game object has exactly one.
class Transform final : public Object {
public:
    explicit Transform(GameObject& owner);
    ~Transform() override;

    GameObject& gameObject() const { return *gameObject_; }

    // local pose
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);

    // world pose
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 lossyScale() const;
    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& forward);

    // motion
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vectors::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vectors::up);

    // conversions between this transform's space and the world
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& worldVector) const;

    // hierarchy
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values. Refuses (and
    // returns false) a parent that would make a cycle.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view path) const;     // "child/grandchild"
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void DetachChildren();

    // Grows with every change of this transform's world pose, also through its parents, so that
    // systems holding a copy (bodies, listeners) can tell when to refresh it.
    std::uint64_t changeCount() const;

    // A system that keeps copies of some transforms' world poses (physics does) watches them and
    // learns which of them moved from one shared list, instead of asking each of them every time.
    void Watch() { ++watchers_; }
    void Unwatch() {
        if (watchers_ > 0) --watchers_;
    }
    bool watched() const { return watchers_ > 0; }
    // Hands every watched transform that moved since it was last taken to `take`, once each;
    // those for which `take` returns false (another world's) stay listed for their own reader.
    template <typename Take>
    static void TakeMoved(Take take) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < moved_.size(); ++i) {
            Transform* const transform = moved_[i];
            if (transform == nullptr) continue;  // destroyed since it moved
            if (take(*transform)) {
                transform->listed_ = false;
            } else {
                moved_[kept++] = transform;
            }
        }
        moved_.resize(kept);
    }

private:
    friend class GameObject;

    void MarkDirty();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    mutable Matrix4 localToWorld_{1.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    std::uint64_t changes_ = 0;
    std::uint32_t watchers_ = 0;
    bool listed_ = false;  // in moved_
    static inline std::uint64_t changeClock_ = 0;
    static inline std::vector<Transform*> moved_;
};

}  // namespace compline
