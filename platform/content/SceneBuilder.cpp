/*
 * Turns scene and prefab JSON into live objects in two phases. The first walks the object lists,
 * creates objects and components, recurses into prefabs, and registers objects under ids prefixed
 * by the instance they came from. Parent links and component field values are only queued at that
 * stage, because either may name an object that appears later. Finish then resolves the queues
 * against the complete id table, so it has to run after the adding calls. Queued fields point into
 * the JSON documents, which must therefore stay alive and unmoved until Finish returns.
 */
#include "platform/content/SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "platform/core/Behaviour.h"

namespace compline {
namespace {
std::string Quoted(const std::string_view text) {
    return "'" + std::string(text) + "'";
}

// An empty list gives "none", so a message about a type without fields still reads as a sentence.
std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined.empty() ? "none" : joined;
}

// A scale stretches by a sane factor each way, and never flattens an object to nothing.
constexpr double kLargestScale = 1000.0;
// Each axis is judged by its magnitude, so a mirrored scale of -2 passes as 2, while 0 fails
// because it is below 1/1000. The message prints the signed value as it was read.
bool CheckScale(const Vector3& scale, std::string& error) {
    for (int i = 0; i < 3; ++i) {
        const double stretch = std::abs(static_cast<double>(scale[i]));
        if (stretch < 1.0f / kLargestScale || stretch > kLargestScale) {
            error = "scale " + NumberText(scale[i]) + " is out of range (" + NumberText(1.0 / kLargestScale) +
                    " to " + NumberText(kLargestScale) + " either way)";
            return false;
        }
    }
    return true;
}

// Spells out the loop for an error message: chain {a, b} with last a gives "a -> b -> a".
std::string PrefabChainText(const std::vector<std::string>& chain, const std::string& last) {
    std::string text;
    for (const std::string& prefab : chain) {
        text += prefab + " -> ";
    }
    return text + last;
}
}  // namespace

// Resolves the ids that references name, in the scope of the file that wrote them.
class SceneBuilder::References final : public FieldContext {
public:
    References(const SceneBuilder& builder, std::string idPrefix)
        : builder_(builder), idPrefix_(std::move(idPrefix)) {}

    // Prefixing happens on lookup, so a prefab file writes "lid" and gets "crate1/lid" when the
    // prefix is "crate1/". With the scene's empty prefix the id is used as written, which lets a
    // scene name "crate1/lid" directly. The message quotes the short id, since that is what the
    // author of the file can search for.
    GameObject* FindObject(const std::string_view id, std::string& error) override {
        GameObject* const found = builder_.FindObject(idPrefix_ + std::string(id));
        if (found == nullptr) error = "no object with id " + Quoted(id);
        return found;
    }
    const ComponentRegistry& registry() const override { return builder_.registry_; }

private:
    // Borrowed, so the builder must outlive this object; here it is only created on the stack
    // inside the builder's own methods.
    const SceneBuilder& builder_;
    const std::string idPrefix_;  // "crate1/" for the ids that a prefab's own file names
};

// Returns false so that a bool caller can report and leave in one statement; callers that return a
// pointer ignore the result and return null themselves. The trail goes last, after the detail, and
// tells which prefab instance led to the file.
bool SceneBuilder::Where::Fail(const std::string_view detail, std::string& error) const {
    error = path + ": " + std::string(detail) + trail;
    return false;
}

SceneBuilder::SceneBuilder(Scene& scene, const ComponentRegistry& registry, PrefabSource prefabs)
    : scene_(scene), registry_(registry), prefabs_(std::move(prefabs)) {}

// Takes the full, already prefixed id and returns null when it is not registered, leaving the
// message to the caller.
GameObject* SceneBuilder::FindObject(const std::string_view id) const {
    const auto found = objects_.find(std::string(id));
    return found != objects_.end() ? found->second : nullptr;
}

// phase 1

bool SceneBuilder::AddObjects(const ContentDocument& scene, std::string& error) {
    // Kept for the trails of prefab errors: a fault deep inside a prefab can then name the scene
    // that placed it.
    origin_ = scene.label;
    if (!scene.json.contains("objects")) return true;
    // Collected only because AddObjectList wants somewhere to put them; a scene may have any
    // number of objects without a parent, unlike a prefab.
    std::vector<GameObject*> roots;
    return AddObjectList(FileScope{&scene, "", "", {}}, scene.json.at("objects"), roots, error);
}

GameObject* SceneBuilder::AddPrefabInstance(const std::string_view prefab, std::string& error) {
    // An empty origin makes InstantiatePrefab word its trail as "made at run time" instead of
    // naming a scene, and it also clears the label left by an earlier AddObjects.
    origin_.clear();
    const std::string name(prefab);
    // The prefab's own name doubles as the instance id, so object "box" of prefab "crate" is
    // registered as "crate/box". The scope has no document because there is no outer file, only an
    // empty prefix and an empty chain. Parents and fields are still only queued when this returns.
    return InstantiatePrefab(name, name, FileScope{nullptr, "", "", {}}, Where{"Instantiate", ""}, error);
}

// Serves both scenes and prefabs; the scope supplies the differences. Objects without a "parent"
// key are returned through roots in file order. It stops at the first fault, and objects made
// before that remain in the scene and in created_.
bool SceneBuilder::AddObjectList(const FileScope& scope, const nlohmann::json& objects,
                                 std::vector<GameObject*>& roots, std::string& error) {
    const Where file{scope.document->label, scope.trail};
    if (!objects.is_array()) return file.Fail("objects: " + Expected("a list", objects), error);
    if (objects.size() > kMostObjects) {
        return file.Fail("objects: " + std::to_string(objects.size()) + " objects, more than the " +
                             std::to_string(kMostObjects) + " a file may have",
                         error);
    }
    // Uniqueness is checked per list, on the ids as written. Two instances of one prefab may both
    // hold a "lid", because their prefixes differ.
    std::unordered_set<std::string> ids;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const nlohmann::json& entry = objects[i];
        // The position in the list identifies an entry until its id has been checked; from then on
        // messages use the id.
        const Where at = file.Then("objects[" + std::to_string(i) + "]");
        if (!entry.is_object()) return at.Fail(Expected("an object", entry), error);
        const auto id = entry.find("id");
        if (id == entry.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
            return at.Fail(R"(every object needs an "id" text)", error);
        }
        const std::string& written = id->get_ref<const std::string&>();
        const Where where{file.path + ": object " + Quoted(written), scope.trail};
        // The slash separates an instance id from the ids inside it. If "crate1/lid" were a legal
        // id, it could collide with object "lid" of instance "crate1" in the id table.
        if (written.find('/') != std::string::npos) return where.Fail("an id may not contain '/'", error);
        if (!ids.insert(written).second) return where.Fail("duplicate id", error);

        GameObject* const object = entry.contains("prefab")
                                       ? AddInstance(scope, entry, written, where, error)
                                       : AddPlainObject(scope, entry, written, where, error);
        if (object == nullptr) return false;
        if (const auto parent = entry.find("parent"); parent != entry.end()) {
            if (!parent->is_string()) {
                return where.Then("parent").Fail(Expected("an object id", *parent), error);
            }
            const std::string& parentId = parent->get_ref<const std::string&>();
            // The parent may be further down the list, so it is looked up later. The prefixed id
            // is for the lookup and the written one for the message. For a prefab instance the
            // object is the prefab's root, and the prefix is that of the file placing the
            // instance, so the root hangs under an object of that outer file.
            parents_.push_back(PendingParent{object, scope.idPrefix + parentId, parentId, where});
        } else {
            roots.push_back(object);
        }
    }
    return true;
}

GameObject* SceneBuilder::AddPlainObject(const FileScope& scope, const nlohmann::json& entry,
                                         const std::string& id, const Where& where, std::string& error) {
    // Tested before the general key check, which would also refuse it but with a less helpful
    // message.
    if (entry.contains("overrides")) {
        where.Fail("overrides need a prefab", error);
        return nullptr;
    }
    const auto unknown =
        FindUnknownKey(entry, {"id", "name", "tag", "layer", "active", "transform", "parent", "components"});
    if (unknown) {
        where.Fail("unknown key " + Quoted(*unknown), error);
        return nullptr;
    }

    GameObject& object = scene_.CreateGameObject(id);
    // Recorded before the steps that can fail, so a half-built object is listed as well.
    created_.push_back(&object);
    // Registered under the full id, which is what references, parents and overrides are later
    // looked up by.
    objects_[scope.idPrefix + id] = &object;
    if (!ApplyLooks(object, entry, where, error)) return nullptr;
    if (const auto components = entry.find("components"); components != entry.end()) {
        if (!AddComponents(object, *components, scope, where, error)) return nullptr;
    }
    return &object;
}

GameObject* SceneBuilder::AddInstance(const FileScope& scope, const nlohmann::json& entry,
                                      const std::string& id, const Where& where, std::string& error) {
    // Gets its own message ahead of the unknown key check, to point the author to "overrides".
    if (entry.contains("components")) {
        where.Fail("a prefab instance takes its components from the prefab (change them under overrides)",
                   error);
        return nullptr;
    }
    const auto unknown = FindUnknownKey(
        entry, {"id", "prefab", "name", "tag", "layer", "active", "transform", "parent", "overrides"});
    if (unknown) {
        where.Fail("unknown key " + Quoted(*unknown), error);
        return nullptr;
    }
    const nlohmann::json& prefab = entry.at("prefab");
    if (!prefab.is_string()) {
        where.Then("prefab").Fail(Expected("a prefab name", prefab), error);
        return nullptr;
    }

    const std::string instanceId = scope.idPrefix + id;
    GameObject* const root = InstantiatePrefab(prefab.get<std::string>(), instanceId, scope, where, error);
    // Applied after the prefab has set up its root, so keys given on the instance win and keys
    // left out keep the prefab's values. Overrides follow, so an override that targets the root
    // wins over the instance's own keys.
    if (root == nullptr || !ApplyLooks(*root, entry, where, error)) return nullptr;
    if (const auto overrides = entry.find("overrides"); overrides != entry.end()) {
        if (!ApplyOverrides(instanceId, *overrides, scope, where, error)) return nullptr;
    }
    return root;
}

// Builds one copy of a prefab and returns its single root, or null with a message. Nested prefabs
// come back here through AddObjectList and AddInstance, with the prefix and the chain growing at
// each level.
GameObject* SceneBuilder::InstantiatePrefab(const std::string& prefab, const std::string& instanceId,
                                            const FileScope& outer, const Where& where, std::string& error) {
    // Without this test, a prefab that contains itself would recurse without end. The chain holds
    // only the prefabs currently being expanded, so using the same prefab twice side by side is
    // fine.
    if (std::find(outer.prefabChain.begin(), outer.prefabChain.end(), prefab) != outer.prefabChain.end()) {
        where.Fail("prefab " + Quoted(prefab) + " includes itself (" +
                       PrefabChainText(outer.prefabChain, prefab) + ")",
                   error);
        return nullptr;
    }
    std::string detail;
    const ContentDocument* const document = prefabs_(prefab, detail);
    if (document == nullptr) {
        where.Then("prefab " + Quoted(prefab)).Fail(detail, error);
        return nullptr;
    }

    // The new prefix builds on the instance id, which already carries the outer prefix: instance
    // "lock" inside "crate1" gives "crate1/lock/". The chain is copied, so pushing this prefab
    // does not affect its siblings.
    FileScope inner{document, instanceId + "/", "", outer.prefabChain};
    inner.trail = origin_.empty() ? " (prefab " + Quoted(prefab) + " made at run time)"
                                  : " (prefab instance " + Quoted(instanceId) + " of " + origin_ + ")";
    inner.prefabChain.push_back(prefab);
    const Where file{document->label, inner.trail};
    if (!document->json.is_object()) {
        file.Fail(Expected("an object", document->json), error);
        return nullptr;
    }
    if (const auto unknown = FindUnknownKey(document->json, {"objects"})) {
        file.Fail("unknown key " + Quoted(*unknown) + " (a prefab has only objects)", error);
        return nullptr;
    }
    std::vector<GameObject*> roots;
    if (document->json.contains("objects") &&
        !AddObjectList(inner, document->json.at("objects"), roots, error)) {
        return nullptr;
    }
    // The instance's looks and parent are applied to one object, so there has to be exactly one
    // root. The count is known only after the list is built; a prefab without "objects" arrives
    // here with 0.
    if (roots.size() != 1) {
        file.Fail(
            "a prefab needs exactly one object without a parent, it has " + std::to_string(roots.size()),
            error);
        return nullptr;
    }
    return roots.front();
}

// A missing key is a success that leaves out empty, which is how callers tell "not given" from a
// given value. A key that is present but null still goes to the codec.
template <typename V>
bool SceneBuilder::ReadIfPresent(const nlohmann::json& entry, const char* const key, const Where& where,
                                 std::optional<V>& out, std::string& error) const {
    const auto written = entry.find(key);
    if (written == entry.end()) return true;
    // The codec signature demands a context, though the texts, flags and vectors read through here
    // name no objects.
    References noReferences(*this, "");
    V read{};
    std::string detail;
    if (!FieldCodec<V>::Read(*written, read, noReferences, detail))
        return where.Then(key).Fail(detail, error);
    out = std::move(read);
    return true;
}

// Shared by plain objects, prefab instances and overrides, and touches only what the entry names.
// Name, tag, active and layer are all read before any is set, so a fault in one of them leaves the
// object unchanged. A fault in the transform comes after those four have been applied.
bool SceneBuilder::ApplyLooks(GameObject& object, const nlohmann::json& entry, const Where& where,
                              std::string& error) const {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<bool> active;
    if (!ReadIfPresent(entry, "name", where, name, error) ||
        !ReadIfPresent(entry, "tag", where, tag, error) ||
        !ReadIfPresent(entry, "active", where, active, error)) {
        return false;
    }
    // Stands for "not given"; a layer that was read is 0 to 31, so it cannot be mistaken for one.
    int layer = -1;
    if (const auto written = entry.find("layer"); written != entry.end()) {
        std::string detail;
        if (!ReadLayer(*written, layer, detail)) return where.Then("layer").Fail(detail, error);
    }
    if (name) object.SetName(*name);
    if (tag) object.SetTag(*tag);
    if (layer >= 0) object.SetLayer(layer);
    if (active) object.SetActive(*active);
    const auto transform = entry.find("transform");
    return transform == entry.end() || ApplyTransform(object, *transform, where.Then("transform"), error);
}

bool SceneBuilder::ApplyTransform(GameObject& object, const nlohmann::json& transform, const Where& where,
                                  std::string& error) const {
    if (!transform.is_object()) return where.Fail(Expected("an object", transform), error);
    if (const auto unknown = FindUnknownKey(transform, {"position", "rotation", "scale"})) {
        return where.Fail("unknown key " + Quoted(*unknown), error);
    }
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
    if (!ReadIfPresent(transform, "position", where, position, error) ||
        !ReadIfPresent(transform, "rotation", where, rotation, error) ||
        !ReadIfPresent(transform, "scale", where, scale, error)) {
        return false;
    }
    std::string detail;
    // The ranges are checked after all three values are read and before any is set, so a refused
    // transform changes nothing. Rotation has no such check here.
    if (position && !CheckRange(*position, Ranges::kPosition, detail))
        return where.Then("position").Fail(detail, error);
    if (scale && !CheckScale(*scale, detail)) return where.Then("scale").Fail(detail, error);
    if (position) object.transform().SetLocalPosition(*position);
    if (rotation) object.transform().SetLocalRotation(*rotation);
    if (scale) object.transform().SetLocalScale(*scale);
    return true;
}

bool SceneBuilder::AddComponents(GameObject& object, const nlohmann::json& components, const FileScope& scope,
                                 const Where& where, std::string& error) {
    if (!components.is_array()) return where.Then("components").Fail(Expected("a list", components), error);
    if (components.size() > kMostComponents) {
        return where.Then("components")
            .Fail(std::to_string(components.size()) + " components, more than the " +
                      std::to_string(kMostComponents) + " an object may have",
                  error);
    }
    // Works in list order and makes each component at once, queueing only its fields. By the time
    // fields are set, the components of the whole scene exist, so a reference can reach a
    // component declared later.
    for (std::size_t i = 0; i < components.size(); ++i) {
        const nlohmann::json& entry = components[i];
        const Where at = where.Then("components[" + std::to_string(i) + "]");
        if (!entry.is_object()) return at.Fail(Expected("an object", entry), error);
        const auto typeName = entry.find("type");
        if (typeName == entry.end() || !typeName->is_string()) {
            return at.Fail(R"(needs a "type" name)", error);
        }
        // Once the type name is known, messages use it in place of the list position.
        const Where component = where.Then("component " + Quoted(typeName->get_ref<const std::string&>()));
        if (const auto unknown = FindUnknownKey(entry, {"type", "enabled", "fields"})) {
            return component.Fail("unknown key " + Quoted(*unknown), error);
        }
        const ComponentTypeInfo* const type = registry_.Find(typeName->get_ref<const std::string&>());
        if (type == nullptr) return component.Fail("unknown component type", error);
        std::unique_ptr<Component> made = type->Create();
        if (made == nullptr) return component.Fail("an abstract type cannot be added", error);
        // The object takes ownership here; the reference stays in use below, and its address goes
        // into the field queue, so the component must not be destroyed before Finish.
        Component& added = object.AddComponent(std::move(made));

        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            // Only types derived from Behaviour can be switched on and off, so "enabled" on
            // anything else is an error, even when it says true.
            auto* const behaviour = dynamic_cast<Behaviour*>(&added);
            if (behaviour == nullptr) {
                return component.Then("enabled").Fail("this component has no enabled switch", error);
            }
            if (!enabled->is_boolean()) {
                return component.Then("enabled").Fail(Expected("true or false", *enabled), error);
            }
            behaviour->SetEnabled(enabled->get<bool>());
        }
        if (const auto fields = entry.find("fields"); fields != entry.end()) {
            if (!QueueFields(added, *type, *fields, scope.idPrefix, component, error)) return false;
        }
    }
    return true;
}

// Changes objects a prefab has already made; it can alter existing components but not add any.
// Components are keyed by type name here, unlike the list used when an object is declared.
bool SceneBuilder::ApplyOverrides(const std::string& instanceId, const nlohmann::json& overrides,
                                  const FileScope& outer, const Where& where, std::string& error) {
    if (!overrides.is_object()) return where.Then("overrides").Fail(Expected("an object", overrides), error);
    for (const auto& [target, entry] : overrides.items()) {
        const Where at = where.Then("override " + Quoted(target));
        // The target is relative to the instance, and may itself contain slashes: for instance
        // "crate1", target "lock/key" finds "crate1/lock/key" inside a nested instance.
        GameObject* const object = FindObject(instanceId + "/" + target);
        if (object == nullptr) return at.Fail("the prefab has no object with that id", error);
        if (!entry.is_object()) return at.Fail(Expected("an object", entry), error);
        if (const auto unknown =
                FindUnknownKey(entry, {"name", "tag", "layer", "active", "transform", "components"})) {
            return at.Fail("unknown key " + Quoted(*unknown), error);
        }
        if (!ApplyLooks(*object, entry, at, error)) return false;
        const auto components = entry.find("components");
        if (components == entry.end()) continue;
        if (!components->is_object()) {
            return at.Then("components").Fail(Expected("an object", *components), error);
        }
        for (const auto& [typeName, fields] : components->items()) {
            const Where component = at.Then("component " + Quoted(typeName));
            const ComponentTypeInfo* const type = registry_.Find(typeName);
            if (type == nullptr) return component.Fail("unknown component type", error);
            Component* const existing = type->FindOn(*object);
            if (existing == nullptr) {
                return component.Fail("the prefab object has no component of this type", error);
            }
            // Uses the prefix of the file that wrote the override, not that of the prefab: a scene
            // overriding "crate1" with a reference to "door" means the scene's door, not
            // "crate1/door". These entries are queued behind the prefab's own, so they are set
            // later and win; with nested prefabs the outermost override comes last.
            if (!QueueFields(*existing, *type, fields, outer.idPrefix, component, error)) return false;
        }
    }
    return true;
}

// Field names are checked now, so a misspelt one fails in the first phase, with the valid names
// listed. Values are not looked at until SetFields, when the objects they may refer to exist.
bool SceneBuilder::QueueFields(Component& component, const ComponentTypeInfo& type,
                               const nlohmann::json& fields, const std::string& idPrefix, const Where& where,
                               std::string& error) {
    if (!fields.is_object()) return where.Then("fields").Fail(Expected("an object", fields), error);
    for (const auto& [field, value] : fields.items()) {
        const Where at = where.Then("field " + Quoted(field));
        if (!type.HasField(field)) {
            return at.Fail("unknown field (the fields of " + Quoted(type.name()) + ": " +
                               JoinNames(type.FieldNames()) + ")",
                           error);
        }
        // Stores the address of the value inside the document instead of a copy, along with the
        // prefix its references are to be resolved with.
        fields_.push_back(PendingField{&component, &type, field, &value, idPrefix, at});
    }
    return true;
}

// phase 2

bool SceneBuilder::Finish(std::string& error) {
    // Fields are not touched when linking fails, and a codec or setter run by SetFields sees the
    // finished hierarchy.
    return LinkParents(error) && SetFields(error);
}

bool SceneBuilder::LinkParents(std::string& error) {
    for (const PendingParent& pending : parents_) {
        GameObject* const parent = FindObject(pending.parentId);
        const Where at = pending.where.Then("parent");
        if (parent == nullptr) return at.Fail("no object with id " + Quoted(pending.written), error);
        // A refused SetParent is reported as a cycle, for example when a names b as its parent and
        // b names a: the first link succeeds and the second is refused.
        if (!pending.child->transform().SetParent(&parent->transform(), false)) {
            return at.Fail(Quoted(pending.written) + " would make a parent cycle", error);
        }
    }
    return true;
}

// Runs in queue order, which is what lets an override replace the value the prefab gave. It stops
// at the first fault, and fields set before it keep their new values.
bool SceneBuilder::SetFields(std::string& error) const {
    for (const PendingField& pending : fields_) {
        // Made anew for each entry because neighbouring entries may come from different files and
        // need different prefixes.
        References references(*this, pending.idPrefix);
        std::string detail;
        if (!pending.type->SetField(*pending.component, pending.field, *pending.value, references, detail)) {
            return pending.where.Fail(detail, error);
        }
    }
    return true;
}

}  // namespace compline
