#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentFiles.h"
#include "platform/core/Scene.h"

namespace compline {

// Gives the parsed prefab file of a name ("crate" for content/prefabs/crate.json); null with a
// message naming the file when it cannot be read. The documents outlive the builder.
using PrefabSource = std::function<const ContentDocument*(std::string_view prefab, std::string& error)>;

// Builds the objects of a scene file, or one prefab instance, into a scene in its loading mode. The
// first phase makes every object and component and records parents and fields; the second, once
// every id exists, links the parents and sets the fields, references included. Ids inside a prefab
// instance are "<instance id>/<prefab object id>".
class SceneBuilder {
public:
    static constexpr std::size_t kMostObjects = 100000;  // in one file; the school has about 1,300
    static constexpr std::size_t kMostComponents = 64;   // on one object; the school's have up to 6

    SceneBuilder(Scene& scene, const ComponentRegistry& registry, PrefabSource prefabs);

    // phase 1
    bool AddObjects(const ContentDocument& scene, std::string& error);  // the "objects" of a scene file
    GameObject* AddPrefabInstance(std::string_view prefab, std::string& error);  // a root made at run time
    // phase 2
    bool Finish(std::string& error);

    // what was made, in creation order
    const std::vector<GameObject*>& created() const { return created_; }
    GameObject* FindObject(std::string_view id) const;

private:
    // Where a message points: "content/scenes/a.json: object 'lamp', component 'Light'" and, inside a
    // prefab instance, which instance it is.
    struct Where {
        std::string path;
        std::string trail;  // " (prefab instance 'crate1' of content/scenes/a.json)"
        Where Then(std::string_view more) const { return Where{path + ", " + std::string(more), trail}; }
        bool Fail(std::string_view detail, std::string& error) const;
    };
    // One file being read: a scene, or a prefab at the place of one instance.
    struct FileScope {
        const ContentDocument* document;
        std::string idPrefix;                  // "" for the scene, "crate1/" inside that instance
        std::string trail;                     // the instance, for messages
        std::vector<std::string> prefabChain;  // the prefabs being instantiated around this file
    };
    struct PendingParent {
        GameObject* child;
        std::string parentId;  // in the scene's scope
        std::string written;   // as the file wrote it
        Where where;
    };
    struct PendingField {
        Component* component;
        const ComponentTypeInfo* type;
        std::string field;
        const nlohmann::json* value;  // inside a document that outlives the builder
        std::string idPrefix;         // the scope that its references name ids in
        Where where;
    };
    class References;

    // phase 1
    bool AddObjectList(const FileScope& scope, const nlohmann::json& objects, std::vector<GameObject*>& roots,
                       std::string& error);
    GameObject* AddPlainObject(const FileScope& scope, const nlohmann::json& entry, const std::string& id,
                               const Where& where, std::string& error);
    GameObject* AddInstance(const FileScope& scope, const nlohmann::json& entry, const std::string& id,
                            const Where& where, std::string& error);
    GameObject* InstantiatePrefab(const std::string& prefab, const std::string& instanceId,
                                  const FileScope& outer, const Where& where, std::string& error);
    bool ApplyLooks(GameObject& object, const nlohmann::json& entry, const Where& where,
                    std::string& error) const;
    bool ApplyTransform(GameObject& object, const nlohmann::json& transform, const Where& where,
                        std::string& error) const;
    template <typename V>
    bool ReadIfPresent(const nlohmann::json& entry, const char* key, const Where& where,
                       std::optional<V>& out, std::string& error) const;
    bool AddComponents(GameObject& object, const nlohmann::json& components, const FileScope& scope,
                       const Where& where, std::string& error);
    bool ApplyOverrides(const std::string& instanceId, const nlohmann::json& overrides,
                        const FileScope& outer, const Where& where, std::string& error);
    bool QueueFields(Component& component, const ComponentTypeInfo& type, const nlohmann::json& fields,
                     const std::string& idPrefix, const Where& where, std::string& error);
    // phase 2
    bool LinkParents(std::string& error);
    bool SetFields(std::string& error) const;

    Scene& scene_;
    const ComponentRegistry& registry_;
    PrefabSource prefabs_;
    std::string origin_;  // the scene file, or empty for an instance made at run time

    std::vector<GameObject*> created_;
    std::unordered_map<std::string, GameObject*> objects_;  // by id in the scene's scope
    std::vector<PendingParent> parents_;
    std::vector<PendingField> fields_;
};

}  // namespace compline
