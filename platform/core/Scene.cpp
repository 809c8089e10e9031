#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/World.h"

namespace compline {

Scene::Scene(World& world, std::string name, const int buildIndex)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& created = *objects_.back();
    if (parent != nullptr) created.transform().SetParent(parent, false);
    return created;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->isDestroyed() && object->transform().parent() == nullptr) roots.push_back(object.get());
    }
    return roots;
}

void Scene::BeginLoading() {
    loadStarts_.push_back(objects_.size());
}

void Scene::EndLoading() {
    if (loadStarts_.empty()) return;
    const std::size_t first = std::min(loadStarts_.back(), objects_.size());
    loadStarts_.pop_back();
    if (!loadStarts_.empty()) return;  // an outer load wakes these with its own objects
    // Every object awakes before any is enabled, so that one-per-scene instances set in Awake
    // are there for every OnEnable and Start. Objects made while these wake wake on their own.
    std::vector<GameObject*> loaded;
    for (std::size_t i = first; i < objects_.size(); ++i)
        loaded.push_back(objects_[i].get());
    for (GameObject* object : loaded)
        object->awoken_ = true;
    for (GameObject* object : loaded) {
        if (!object->isDestroyed()) object->AwakenAll();
    }
    for (GameObject* object : loaded) {
        if (!object->isDestroyed()) object->EnableAll();
    }
}

void Scene::DiscardUnawakened(GameObject& object) {
    if (object.awoken_) return;
    std::vector<GameObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform().children())
            subtree.push_back(&child->gameObject());
    }
    object.DestroyNow();  // no behaviour has woken: no callback runs, every Ref goes false
    for (GameObject* doomed : subtree) {
        for (auto& owned : objects_) {
            if (owned.get() == doomed) owned.reset();
        }
    }
    std::erase(objects_, nullptr);
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    for (auto& owned : objects_) {
        if (owned.get() != &object) continue;
        std::unique_ptr<GameObject> released = std::move(owned);
        std::erase(objects_, nullptr);
        return released;
    }
    return nullptr;
}

void Scene::DestroyAll() {
    // Destroying may create objects (an OnDestroy that spawns); repeat until none is left.
    while (!objects_.empty()) {
        for (GameObject* root : rootObjects())
            root->DestroyNow();
        for (const auto& object : objects_) {
            if (!object->isDestroyed()) object->DestroyNow();
        }
        FreeDestroyed();
    }
}

void Scene::FreeDestroyed() {
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& object : objects_) {
        if (object->isDestroyed()) doomed.push_back(std::move(object));
    }
    std::erase(objects_, nullptr);
    doomed.clear();
}

}  // namespace compline
