#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"

namespace compline {

class Behaviour;
class GameObject;
class Transform;
class World;
class Time;
class Random;

// Anything attached to a game object.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // The object or one of its ancestors got a new parent: components that mirror their object's
    // place in a system (bodies, colliders) override this.
    virtual void OnObjectParentChanged() {}

    // This component as a behaviour, or null: what the hot loops (callbacks, messages) ask instead of
    // a dynamic cast.
    virtual Behaviour* asBehaviour() { return nullptr; }

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace compline
