/*
 * Joins a name, tag, layer, active state and transform with a list of owned components, and offers
 * typed lookup over that list, down to the children and up to the parents. The lookups test
 * components with dynamic_cast in the order they were added, so asking for a base type finds
 * derived ones too. Typed creation goes through the AddComponent template, which builds the
 * component and passes it to the plain overload for storing and waking. The lookup templates of
 * Component are defined here as well, because they need the complete GameObject; code that calls
 * them must include this header.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace compline {

class Scene;
class World;

// A thing in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Created and owned by its scene; others link to it with Ref<GameObject>.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    // identity
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    // activation
    bool activeSelf() const { return activeSelf_; }
    // True when this object's own flag and those of all its ancestors are set; kept as a cached
    // value, not worked out on each call.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // place
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const;
    bool isDestroyed() const { return destroyed_; }

    // components
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // Takes ownership. The component may be woken and enabled before this returns, if the object
    // is active and its lifecycle has begun.
    Component& AddComponent(std::unique_ptr<Component> component);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    // In the order of adding. Adding or removing a component can invalidate iterators into this
    // list, so loops that run callbacks should go by index.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the operation registered under `name` on every behaviour of this object; false when
    // none has it.
    bool SendMessage(std::string_view name, const MessageArgument& argument = {});

private:
    friend class Scene;
    friend class World;
    friend class Transform;

    template <typename T>
    void CollectComponentsInChildren(bool includeInactive, std::vector<T*>& found) const;
    // Expects the transform to point at the new parent already.
    void OnParentChanged();
    void RefreshActiveInHierarchy(bool parentActive);
    void AwakenComponent(Component& component);
    void AwakenAll();  // after a scene file is loaded: Awake on every behaviour of an active object
    void EnableAll();  // then OnEnable
    void MarkDestroyed();
    void DestroyNow();  // runs OnDisable/OnDestroy and invalidates Refs; memory goes with the scene list
    void RemoveComponentNow(Component& component);

    // Not owned; the scene owns this object and must outlive it.
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Equals activeSelf_ combined with the parent's value of this flag; RefreshActiveInHierarchy
    // keeps it so.
    bool activeInHierarchy_ = true;
    bool awoken_ = false;     // lifecycle has begun (false while a scene file is still loading)
    bool destroyed_ = false;  // destruction requested and carried out at the end of the frame
    Transform transform_;
    // Held by pointer so that references to components stay valid when the vector grows. Declared
    // after transform_, so the components are destroyed before the transform.
    std::vector<std::unique_ptr<Component>> components_;
};

// templates

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Done while the concrete type T is still known and before the component is stored, thus ahead
    // of any Awake.
    if constexpr (std::is_base_of_v<Behaviour, T>) component->template NoteOwnHooks<T>();
    T& added = *component;
    // T cannot be deduced from this call, so it selects the plain overload and does not recurse.
    AddComponent(std::unique_ptr<Component>(std::move(component)));
    return added;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(const bool includeInactive) const {
    // Descendants of an inactive object are inactive too, so the whole branch can be skipped.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    // Depth first: with children B and C, everything under B is searched before C itself.
    for (const Transform* child : transform_.children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(const bool includeInactive) const {
    std::vector<T*> found;
    // One vector is passed down the recursion, which keeps the result in depth-first order without
    // joining a list per level.
    CollectComponentsInChildren(includeInactive, found);
    return found;
}

template <typename T>
void GameObject::CollectComponentsInChildren(const bool includeInactive, std::vector<T*>& found) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    for (const Transform* child : transform_.children()) {
        child->gameObject().CollectComponentsInChildren(includeInactive, found);
    }
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object itself, so its own component wins over an ancestor's. Active state
    // plays no part.
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    // The owner is set by GameObject::AddComponent, so these lookups must not be used in a
    // component's constructor.
    return gameObject_->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(const bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace compline
