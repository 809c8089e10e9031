/*
 * Builds a two-way index between a scene's objects and their paths. Index walks the tree from the
 * roots and fills both maps; PathOf and Find then only look things up, so later moves or renames
 * do not change a path.
 */
#include "game/flow/ScenePaths.h"

#include <map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace compline {
namespace {

// "#2" and on for the second and later of one name among siblings, in their order.
std::vector<std::string> SiblingNames(const std::vector<GameObject*>& siblings) {
    std::map<std::string, int, std::less<>> seen;
    std::vector<std::string> names;
    names.reserve(siblings.size());
    for (const GameObject* sibling : siblings) {
        // Siblings Window, Door, Window become "Window", "Door", "Window#2". The order of the
        // siblings therefore decides which object gets which path.
        const int count = ++seen[sibling->name()];
        names.push_back(count == 1 ? sibling->name() : sibling->name() + "#" + std::to_string(count));
    }
    return names;
}

std::vector<GameObject*> ChildrenOf(const GameObject& object) {
    std::vector<GameObject*> children;
    for (Transform* child : object.transform().children())
        children.push_back(&child->gameObject());
    return children;
}

}  // namespace

void ScenePaths::Clear() {
    paths_.clear();
    objects_.clear();
}

void ScenePaths::Index(const Scene& scene) {
    Clear();
    const std::vector<GameObject*> roots = scene.rootObjects();
    const std::vector<std::string> names = SiblingNames(roots);
    for (std::size_t i = 0; i < roots.size(); ++i)
        IndexObject(*roots[i], names[i]);
}

void ScenePaths::IndexObject(GameObject& object, std::string path) {
    const std::vector<GameObject*> children = ChildrenOf(object);
    const std::vector<std::string> names = SiblingNames(children);
    // The children are visited while path is still whole, because the last line of this method
    // moves it away.
    for (std::size_t i = 0; i < children.size(); ++i)
        IndexObject(*children[i], path + "/" + names[i]);
    // This copy of path has to be made before the move below. Both emplace calls keep an entry
    // that already exists.
    paths_.emplace(object.instanceId(), path);
    objects_.emplace(std::move(path), Ref<GameObject>(object));
}

std::string_view ScenePaths::PathOf(const GameObject& object) const {
    const auto found = paths_.find(object.instanceId());
    // The view points into the map's own string, so it holds only until the next Index or Clear.
    return found != paths_.end() ? std::string_view(found->second) : std::string_view();
}

GameObject* ScenePaths::Find(const std::string_view path) const {
    const auto found = objects_.find(path);
    return found != objects_.end() ? found->second.get() : nullptr;
}

}  // namespace compline
