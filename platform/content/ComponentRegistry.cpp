/*
 * Looks up registered component types and their fields by name while content is loaded. A type
 * stores its own setters and the name of its base; the base itself is found through the registry
 * at each lookup, which is why the order of registration doesn't matter. SetField finds the setter
 * along that chain and lets it convert and store the JSON value.
 */
#include "platform/content/ComponentRegistry.h"

#include <algorithm>

namespace compline {
namespace {
// Deeper than any real class tree; stops a base named in a loop (A on B, B on A).
constexpr int kDeepestBaseChain = 16;
}  // namespace

// ComponentTypeInfo

ComponentTypeInfo::ComponentTypeInfo(std::string name, const ComponentRegistry& registry)
    : name_(std::move(name)), registry_(&registry) {}

void ComponentTypeInfo::AddField(std::string field, Setter setter) {
    assert(!fields_.contains(field) && "a field is registered once");
    fields_[std::move(field)] = std::move(setter);
}

void ComponentTypeInfo::SetBase(std::string baseTypeName) {
    baseTypeName_ = std::move(baseTypeName);
}

// Walks from this type towards its bases, so a field declared again in a derived type hides the
// base's setter. With A on B and B on A the walk visits A, B, A and so on, and gives up after 16
// steps. A base name that isn't registered ends the chain quietly.
const ComponentTypeInfo::Setter* ComponentTypeInfo::FindSetter(const std::string_view field) const {
    const ComponentTypeInfo* type = this;
    for (int depth = 0; type != nullptr && depth < kDeepestBaseChain; ++depth) {
        if (const auto found = type->fields_.find(field); found != type->fields_.end()) return &found->second;
        type = type->baseTypeName_.empty() ? nullptr : registry_->Find(type->baseTypeName_);
    }
    return nullptr;
}

bool ComponentTypeInfo::HasField(const std::string_view field) const {
    return FindSetter(field) != nullptr;
}

std::vector<std::string> ComponentTypeInfo::FieldNames() const {
    std::vector<std::string> names;
    const ComponentTypeInfo* type = this;
    for (int depth = 0; type != nullptr && depth < kDeepestBaseChain; ++depth) {
        for (const auto& [field, setter] : type->fields_) {
            names.push_back(field);
        }
        type = type->baseTypeName_.empty() ? nullptr : registry_->Find(type->baseTypeName_);
    }
    std::sort(names.begin(), names.end());
    // A field that a derived type declares again, or a base chain that loops, adds the same name
    // more than once. Sorting has put the copies side by side, as unique needs.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool ComponentTypeInfo::SetField(Component& component, const std::string_view field,
                                 const nlohmann::json& value, FieldContext& context,
                                 std::string& error) const {
    const Setter* const setter = FindSetter(field);
    if (setter == nullptr) {
        error = "unknown field '" + std::string(field) + "' of '" + name_ + "'";
        return false;
    }
    return (*setter)(component, value, context, error);
}

// ComponentRegistry

const ComponentTypeInfo* ComponentRegistry::Find(const std::string_view typeName) const {
    const auto found = types_.find(typeName);
    return found != types_.end() ? found->second.get() : nullptr;
}

// Matches the exact class: one derived from a registered class gives null unless it is registered
// too.
const ComponentTypeInfo* ComponentRegistry::Find(const std::type_info& type) const {
    const auto found = byClass_.find(std::type_index(type));
    return found != byClass_.end() ? found->second : nullptr;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    names.reserve(types_.size());
    for (const auto& [name, type] : types_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace compline
