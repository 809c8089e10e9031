/*
 * Stores each pose relative to the parent and derives world values when they are read. World
 * setters convert their argument through the parent and end in the local setters, which call
 * MarkDirty. That flags the whole subtree, so the next read rebuilds the cached matrix and
 * rotation, parents first. MarkDirty also stamps change counts from a clock shared by all
 * transforms and puts watched ones on a shared list that TakeMoved empties.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace compline {
namespace {
// Scaling the rotation's columns gives translation * rotation * scale without two full matrix
// products: a point is scaled first, then turned, then moved.
Matrix4 ComposeTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 matrix = glm::mat4_cast(rotation);
    matrix[0] *= scale.x;
    matrix[1] *= scale.y;
    matrix[2] *= scale.z;
    matrix[3] = Vector4(position, 1.0f);
    return matrix;
}

// An axis with almost no scale gives 0 instead of an infinity that would spread through the pose.
Vector3 SafeDivide(const Vector3& value, const Vector3& by) {
    auto divide = [](const float a, const float b) { return std::abs(b) > 1e-8f ? a / b : 0.0f; };
    return {divide(value.x, by.x), divide(value.y, by.y), divide(value.z, by.z)};
}
}  // namespace

Transform::Transform(GameObject& owner) : gameObject_(&owner) {}

Transform::~Transform() {
    Invalidate();
    // The slot is nulled rather than erased, since TakeMoved walks the list by index and skips
    // nulls.
    if (listed_) std::replace(moved_.begin(), moved_.end(), this, static_cast<Transform*>(nullptr));
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    for (Transform* child : children_)
        child->parent_ = nullptr;
}

// local pose

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Repeated turns build up rounding error; normalizing here keeps the stored value a pure
    // rotation.
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
    return Math::ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Math::Euler(degrees));
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkDirty();
}

// world pose

const Matrix4& Transform::localToWorldMatrix() const {
    // The call to the parent refreshes any dirty ancestor first, so a chain is rebuilt from the
    // top down and clean levels cost one test.
    if (dirty_) {
        const Matrix4 local = ComposeTRS(localPosition_, localRotation_, localScale_);
        if (parent_ != nullptr) {
            localToWorld_ = parent_->localToWorldMatrix() * local;
            // Rotation is chained separately because the matrix also holds scale, from which a
            // rotation could not be read directly.
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return localToWorld_;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    // Called for its side effect: it brings worldRotation_ up to date.
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent * local, so the local part is the parent's inverse times the wanted
    // rotation.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vector3 Transform::eulerAngles() const {
    return Math::ToEuler(rotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Math::Euler(degrees));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis up the chain, such as 2 * 3 = 6. Rotations between the levels
    // are ignored, so under a turned, unevenly scaled parent this is an approximation.
    const Vector3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vectors::one;
    return parentScale * localScale_;
}

Vector3 Transform::forward() const {
    return rotation() * Vectors::forward;
}
Vector3 Transform::right() const {
    return rotation() * Vectors::right;
}
Vector3 Transform::up() const {
    return rotation() * Vectors::up;
}

void Transform::SetForward(const Vector3& forward) {
    SetRotation(Math::LookRotation(forward));
}

// motion

void Transform::Translate(const Vector3& translation, const Space relativeTo) {
    // Self turns the translation but does not scale it: moving by 1 covers one world unit even at
    // scale 5.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, const Space relativeTo) {
    const Quaternion turn = Math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, const float degrees) {
    const Quaternion turn = Math::AngleAxis(degrees, axis);
    // The offset from the point is turned, then added back: a half turn about y around the origin
    // takes (1, 0, 0) to (-1, 0, 0). The rotation turns equally, so the same side keeps facing the
    // point.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (Math::SqrMagnitude(direction) < 1e-12f) return;
    SetRotation(Math::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

// conversions

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    return Vector3(localToWorldMatrix() * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    // Undoes one level at a time, outermost first: subtract the position, turn back, divide by
    // scale. With position 10, scale 2 and no rotation, world x 14 gives 2. Unlike a matrix
    // inverse, this still gives finite values when a scale is 0.
    const Vector3 parentLocal = parent_ != nullptr ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    return SafeDivide(glm::inverse(localRotation_) * (parentLocal - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
    return Vector3(localToWorldMatrix() * Vector4(localVector, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    // The same walk as for a point, but without subtracting positions, because a vector has no
    // place.
    const Vector3 parentLocal =
        parent_ != nullptr ? parent_->InverseTransformVector(worldVector) : worldVector;
    return SafeDivide(glm::inverse(localRotation_) * parentLocal, localScale_);
}

// hierarchy

bool Transform::SetParent(Transform* parent, const bool worldPositionStays) {
    if (parent == parent_) return true;
    // IsChildOf is true for the transform itself, so this also refuses making it its own parent.
    if (parent != nullptr && parent->IsChildOf(*this)) return false;
    // Read before the links change, because these getters go through parent_.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (worldPositionStays) {
        const Vector3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vectors::one;
        // World scale 6 under a parent of scale 2 becomes local scale 3.
        localScale_ = SafeDivide(worldScale, parentScale);
        MarkDirty();
        SetPositionAndRotation(worldPosition, worldRotation);
    } else {
        MarkDirty();
    }
    gameObject_->OnParentChanged();
    return true;
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->parent_ != nullptr)
        top = top->parent_;
    return *top;
}

Transform* Transform::Find(const std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed deeper search goes on to the next sibling, so with two children named "arm",
        // "arm/hand" is found even if only the second has a hand.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    // The index is the position in the parent's list; a root has no such list and reports 0.
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
    if (parent_ == nullptr) return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
}

void Transform::DetachChildren() {
    // SetParent removes the child from children_, which ends the loop; taking the last one avoids
    // shifting the others.
    while (!children_.empty())
        children_.back()->SetParent(nullptr, true);
}

std::uint64_t Transform::changeCount() const {
    return changes_;
}

// The shared clock only grows, so a stamp taken after a change is larger than any handed out
// before it, on whichever transform.
void Transform::MarkDirty() {
    // A change reaches the whole subtree at once, so that a transform's own count already covers
    // its ancestors' changes and reading it walks nothing (physics reads it for every body and
    // collider on every step). The children are dirty too: they have not read this matrix since.
    changes_ = ++changeClock_;
    dirty_ = true;
    // The listed_ flag keeps a transform on the list once, however often it moves before a reader
    // takes it.
    if (watchers_ > 0 && !listed_) {
        listed_ = true;
        moved_.push_back(this);
    }
    for (Transform* child : children_)
        child->MarkDirty();
}

}  // namespace compline
