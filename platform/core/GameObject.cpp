/*
 * Carries activation, component lifecycle and destruction through an object and the objects below
 * it. An object is active in the hierarchy when its own flag and its parent's state both are; a
 * change of that result wakes, enables or disables its behaviours and passes on to its children.
 * Behaviours are registered with the world when added and unregistered when removed or destroyed.
 * Callbacks can change the component list, so the loops that make them go by index.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace compline {
namespace {
// Lists an object before its descendants, so walking the result backwards reaches the descendants
// first.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        CollectSubtree(child->gameObject(), out);
}

Behaviour* AsBehaviour(const std::unique_ptr<Component>& component) {
    return component ? component->asBehaviour() : nullptr;
}
}  // namespace

// An object made while its scene loads starts as not awoken, so AddComponent and activation
// changes leave its behaviours alone. One made later counts as awoken at once, and AddComponent
// wakes its behaviours immediately.
GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), awoken_(!scene.isLoading()), transform_(*this) {}

GameObject::~GameObject() {
    Invalidate();
}

World& GameObject::world() const {
    return scene_->world();
}

void GameObject::SetLayer(const int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

// activation

void GameObject::SetActive(const bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    const Transform* parent = transform_.parent();
    // A root has no parent to hold it back and is judged by its own flag alone.
    RefreshActiveInHierarchy(parent == nullptr || parent->gameObject().activeInHierarchy());
}

void GameObject::RefreshActiveInHierarchy(const bool parentActive) {
    const bool active = activeSelf_ && parentActive;
    // The children depend on this result alone, so when it stays the same nothing below can change
    // either. Switching on an object under an inactive parent ends here, with only activeSelf_
    // changed.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    if (awoken_ && !destroyed_) {
        // Components may add components while they wake; walk by index.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Behaviour* behaviour = AsBehaviour(components_[i]);
            if (behaviour == nullptr) continue;
            if (active) {
                behaviour->AwakeIfNeeded();
                behaviour->EnableIfNeeded();
            } else {
                behaviour->DisableIfNeeded();
                // Runs for behaviours that were disabled beforehand as well, so deactivating the
                // object ends the routines of them all.
                world().routines().StopAll(*behaviour);
            }
        }
    }
    // Walks a copy, because the callbacks further down may reparent objects and change the child
    // list during the loop.
    for (Transform* child : std::vector<Transform*>(transform_.children())) {
        child->gameObject().RefreshActiveInHierarchy(active);
    }
}

void GameObject::OnParentChanged() {
    const Transform* parent = transform_.parent();
    // Settles the active state first, so that the components told of the new parent below already
    // see it.
    RefreshActiveInHierarchy(parent == nullptr || parent->gameObject().activeInHierarchy());
    std::vector<GameObject*> subtree;
    CollectSubtree(*this, subtree);
    for (GameObject* object : subtree) {
        for (const auto& component : object->components_)
            component->OnObjectParentChanged();
    }
}

// components

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    // The owner is set before registering and waking, since either may lead to code that asks the
    // component for its object.
    component->gameObject_ = this;
    // Stays valid after the move and when the vector grows: only the owning pointer moves, not the
    // component.
    Component& added = *component;
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) {
        world().RegisterBehaviour(*behaviour);
        if (awoken_ && activeInHierarchy_ && !destroyed_) {
            behaviour->AwakeIfNeeded();
            behaviour->EnableIfNeeded();
        }
    }
    return added;
}

bool GameObject::SendMessage(const std::string_view name, const MessageArgument& argument) {
    bool received = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The |= does not stop at the first receiver, so each behaviour on the object is offered
        // the message.
        if (Behaviour* behaviour = AsBehaviour(components_[i]))
            received |= behaviour->ReceiveMessage(name, argument);
    }
    return received;
}

// lifecycle driven by the scene and the world

void GameObject::AwakenComponent(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    // Tested anew for each component: if one deactivates the object while it wakes, AwakenAll
    // wakes none of those after it.
    if (behaviour == nullptr || !activeInHierarchy_) return;
    behaviour->AwakeIfNeeded();
}

void GameObject::AwakenAll() {
    for (std::size_t i = 0; i < components_.size(); ++i)
        AwakenComponent(*components_[i]);
}

// Kept apart from AwakenAll, so a caller can wake a whole group of objects before enabling any of
// them.
void GameObject::EnableAll() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (Behaviour* behaviour = AsBehaviour(components_[i])) behaviour->EnableIfNeeded();
    }
}

void GameObject::MarkDestroyed() {
    destroyed_ = true;
}

void GameObject::DestroyNow() {
    if (destroyed_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(*this, subtree);
    // Children go first, as they were made last.
    for (auto object = subtree.rbegin(); object != subtree.rend(); ++object) {
        for (std::size_t i = 0; i < (*object)->components_.size(); ++i) {
            if (Behaviour* behaviour = AsBehaviour((*object)->components_[i])) behaviour->DisableIfNeeded();
        }
    }
    for (auto object = subtree.rbegin(); object != subtree.rend(); ++object) {
        GameObject& doomed = **object;
        for (std::size_t i = 0; i < doomed.components_.size(); ++i) {
            Component& component = *doomed.components_[i];
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
                // A behaviour that never woke gets no OnDestroy, and the flag set next prevents a
                // second one.
                if (behaviour->awoken_ && !behaviour->destroyed_) behaviour->OnDestroy();
                behaviour->destroyed_ = true;
                // Comes after OnDestroy, so routines and timed calls started there are cancelled
                // too.
                world().routines().StopAll(*behaviour);
                world().timedCalls().CancelAll(*behaviour);
                world().UnregisterBehaviour(*behaviour);
            }
            component.Invalidate();
        }
        doomed.destroyed_ = true;
        doomed.Invalidate();
        doomed.transform_.Invalidate();
    }
    // Unlink the hierarchy so that freeing the objects in any order touches nothing freed.
    if (Transform* parent = transform_.parent_) std::erase(parent->children_, &transform_);
    // Nothing is freed here; the objects only lose their links to one another.
    for (GameObject* object : subtree) {
        object->transform_.parent_ = nullptr;
        object->transform_.children_.clear();
    }
}

void GameObject::RemoveComponentNow(Component& component) {
    const auto owned = std::find_if(components_.begin(), components_.end(),
                                    [&](const auto& candidate) { return candidate.get() == &component; });
    // A component that belongs to another object is left untouched.
    if (owned == components_.end()) return;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->DisableIfNeeded();
        if (behaviour->awoken_ && !behaviour->destroyed_) behaviour->OnDestroy();
        behaviour->destroyed_ = true;
        world().routines().StopAll(*behaviour);
        world().timedCalls().CancelAll(*behaviour);
        world().UnregisterBehaviour(*behaviour);
    }
    // OnDestroy may have added components: find it again before erasing.
    std::unique_ptr<Component> removed;
    for (auto& candidate : components_) {
        // Moving the pointer out leaves a null slot, erased below. The component itself is freed
        // when `removed` goes out of scope, after the list is whole again.
        if (candidate.get() == &component) removed = std::move(candidate);
    }
    std::erase(components_, nullptr);
}

}  // namespace compline
