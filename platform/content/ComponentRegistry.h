#pragma once

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/FieldCodec.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace compline {

class ComponentRegistry;

// A component type that scene files can name: how to make one, find one on an object, and set the
// fields that the files give it.
class ComponentTypeInfo {
public:
    ComponentTypeInfo(const ComponentTypeInfo&) = delete;
    ComponentTypeInfo& operator=(const ComponentTypeInfo&) = delete;
    virtual ~ComponentTypeInfo() = default;

    // the type
    const std::string& name() const { return name_; }
    virtual std::unique_ptr<Component> Create() const = 0;          // null for an abstract type
    virtual Component* FindOn(const GameObject& object) const = 0;  // this type or one derived from it

    // fields, with those of the base types
    bool HasField(std::string_view field) const;
    std::vector<std::string> FieldNames() const;
    // Sets one field from its JSON value; false with a message (without file or object: the loader
    // adds them) when the value does not fit.
    bool SetField(Component& component, std::string_view field, const nlohmann::json& value,
                  FieldContext& context, std::string& error) const;

protected:
    using Setter = std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string&)>;

    ComponentTypeInfo(std::string name, const ComponentRegistry& registry);
    void AddField(std::string field, Setter setter);
    void SetBase(std::string baseTypeName);

private:
    const Setter* FindSetter(std::string_view field) const;

    std::string name_;
    const ComponentRegistry* registry_;  // where the base type is looked up, when it is used
    std::string baseTypeName_;           // empty when the fields are all this type's own
    std::map<std::string, Setter, std::less<>> fields_;
};

// The registration of one component class T, built with chained calls:
//   registry.Register<Spinner>("Spinner").Field("speed", &Spinner::speed).Field("target", &Spinner::target);
template <typename T>
class ComponentType final : public ComponentTypeInfo {
    static_assert(std::is_base_of_v<Component, T>);

public:
    ComponentType(std::string name, const ComponentRegistry& registry)
        : ComponentTypeInfo(std::move(name), registry) {}

    // registration
    // `range` bounds the numbers the field holds (see NumberRange; every number has a default bound).
    template <typename V, typename C>
    ComponentType& Field(std::string name, V C::*member, NumberRange range = {});
    // For members that need work when set (a collider's size, a light's range).
    template <typename V>
    ComponentType& Property(std::string name, std::function<void(T&, const V&)> setter,
                            NumberRange range = {});
    // Inherits the fields registered for a base class (registered before or after this one).
    ComponentType& Base(std::string baseTypeName);

    // ComponentTypeInfo
    std::unique_ptr<Component> Create() const override;
    Component* FindOn(const GameObject& object) const override { return object.GetComponent<T>(); }

private:
    static T* Cast(Component& component, std::string& error);
};

// Every component type that scene files can name. Each subsystem registers its own in one call
// that the program makes at start-up (RegisterPhysicsComponents(registry) and the like); the
// registry must outlive the loaders that use it.
class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    template <typename T>
    ComponentType<T>& Register(std::string typeName);

    const ComponentTypeInfo* Find(std::string_view typeName) const;
    const ComponentTypeInfo* Find(const std::type_info& type) const;
    std::vector<std::string> TypeNames() const;  // sorted

private:
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> types_;
    std::unordered_map<std::type_index, const ComponentTypeInfo*> byClass_;
};

// templates

template <typename T>
template <typename V, typename C>
ComponentType<T>& ComponentType<T>::Field(std::string name, V C::*member, const NumberRange range) {
    static_assert(std::is_base_of_v<C, T>, "the member belongs to the registered class or one of its bases");
    AddField(std::move(name), [member, range](Component& component, const nlohmann::json& value,
                                              FieldContext& context, std::string& error) {
        T* const target = Cast(component, error);
        V read{};
        if (target == nullptr || !FieldCodec<V>::Read(value, read, context, error)) return false;
        if (!CheckRange(read, range, error)) return false;
        static_cast<C&>(*target).*member = std::move(read);
        return true;
    });
    return *this;
}

template <typename T>
template <typename V>
ComponentType<T>& ComponentType<T>::Property(std::string name, std::function<void(T&, const V&)> setter,
                                             const NumberRange range) {
    assert(setter);
    AddField(std::move(name),
             [setter = std::move(setter), range](Component& component, const nlohmann::json& value,
                                                 FieldContext& context, std::string& error) {
                 T* const target = Cast(component, error);
                 V read{};
                 if (target == nullptr || !FieldCodec<V>::Read(value, read, context, error)) return false;
                 if (!CheckRange(read, range, error)) return false;
                 setter(*target, read);
                 return true;
             });
    return *this;
}

template <typename T>
ComponentType<T>& ComponentType<T>::Base(std::string baseTypeName) {
    SetBase(std::move(baseTypeName));
    return *this;
}

template <typename T>
std::unique_ptr<Component> ComponentType<T>::Create() const {
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else {
        auto component = std::make_unique<T>();
        if constexpr (std::is_base_of_v<Behaviour, T>) component->template NoteOwnHooks<T>();
        return component;
    }
}

template <typename T>
T* ComponentType<T>::Cast(Component& component, std::string& error) {
    // Fields of a base type reach here through Base() with a component of the derived type.
    T* const typed = dynamic_cast<T*>(&component);
    if (typed == nullptr) error = "the component does not derive from the type that declares this field";
    return typed;
}

template <typename T>
ComponentType<T>& ComponentRegistry::Register(std::string typeName) {
    assert(!types_.contains(typeName) && "a component type is registered once");
    auto type = std::make_unique<ComponentType<T>>(typeName, *this);
    ComponentType<T>& registered = *type;
    byClass_[std::type_index(typeid(T))] = &registered;
    types_[std::move(typeName)] = std::move(type);
    return registered;
}

}  // namespace compline
