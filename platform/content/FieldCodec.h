#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class ComponentRegistry;

// What a field codec may ask of the file being read: the objects that references name.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    // The object with this id in the scope of the file being read; null with a message when none.
    virtual GameObject* FindObject(std::string_view id, std::string& error) = 0;
    virtual const ComponentRegistry& registry() const = 0;
};

// How a value of type V is read from a scene file. Other modules add their own value types with a
// specialisation of the same shape:
//   template <> struct FieldCodec<Curve> {
//       static bool Read(const nlohmann::json& json, Curve& out, FieldContext& context, std::string& error);
//   };
// Read leaves `out` alone and writes a message without any file or object prefix when it fails.
template <typename V>
struct FieldCodec;

// Every number a content file gives is finite and within kLargestNumber either side of zero;
// fields whose numbers have a meaning in the world narrow that with a NumberRange.
constexpr double kLargestNumber = 1.0e6;
// Metres from the origin along each axis that anything may stand; the school is about 45 x 26 m.
constexpr double kWorldExtent = 500.0;
// Elements of one list, and components of one object.
constexpr std::size_t kLongestList = 10000;

// The bounds of a field's numbers (of each coordinate of a vector).
struct NumberRange {
    double low = -kLargestNumber;
    double high = kLargestNumber;
    bool aboveLow = false;  // the low bound itself is refused: a size is above 0

    bool Holds(double value) const { return (aboveLow ? value > low : value >= low) && value <= high; }
    std::string Text() const;  // "above 0 up to 1000", "-500 to 500"
};
namespace Ranges {
constexpr NumberRange kPosition{-kWorldExtent, kWorldExtent};
constexpr NumberRange kSize{0.0, 2.0 * kWorldExtent, true};  // lengths, radii, heights
constexpr NumberRange kNotNegative{0.0, kLargestNumber};     // drags, delays
constexpr NumberRange kPositive{0.0, kLargestNumber, true};  // masses, speeds
}  // namespace Ranges

// False with a message when a value read for a field is outside its range; values that hold no
// numbers always pass.
template <typename V>
bool CheckRange(const V& value, const NumberRange& range, std::string& error);

// helpers for codecs
std::string DescribeJson(const nlohmann::json& json);                    // the value as written, shortened
std::string Expected(std::string_view what, const nlohmann::json& got);  // "expected a number, got "abc""
bool ReadFiniteNumber(const nlohmann::json& json, double& out, std::string& error);
bool ReadWholeNumber(const nlohmann::json& json, std::int64_t low, std::uint64_t high, std::int64_t& out,
                     std::string& error);
bool ReadFloats(const nlohmann::json& json, float* out, std::size_t count, std::string& error);
bool ReadLayer(const nlohmann::json& json, int& out, std::string& error);  // a layer name or 0..31

// The object a reference names and, when the file names one, its component.
struct ReferenceTarget {
    GameObject* object = nullptr;  // null for a null reference
    Component* component = nullptr;
};
bool ReadReference(const nlohmann::json& json, bool allowComponent, FieldContext& context,
                   ReferenceTarget& out, std::string& error);
std::string ComponentTypeName(const FieldContext& context, const std::type_info& type);  // for messages

// plain values

template <typename I>
concept WholeNumber = std::integral<I> && !std::same_as<I, bool>;

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& json, bool& out, FieldContext& context, std::string& error);
};

template <WholeNumber I>
struct FieldCodec<I> {
    static bool Read(const nlohmann::json& json, I& out, FieldContext& /*context*/, std::string& error) {
        std::int64_t whole = 0;
        const auto high = static_cast<std::uint64_t>(std::numeric_limits<I>::max());
        if (!ReadWholeNumber(json, std::numeric_limits<I>::min(), high, whole, error)) return false;
        out = static_cast<I>(whole);
        return true;
    }
};

template <std::floating_point F>
struct FieldCodec<F> {
    static bool Read(const nlohmann::json& json, F& out, FieldContext& /*context*/, std::string& error) {
        double number = 0.0;
        if (!ReadFiniteNumber(json, number, error)) return false;
        if (number > std::numeric_limits<F>::max() || number < std::numeric_limits<F>::lowest()) {
            error = "number " + DescribeJson(json) + " is out of range";
            return false;
        }
        out = static_cast<F>(number);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& json, std::string& out, FieldContext& context, std::string& error);
};

template <NamedEnum E>
struct FieldCodec<E> {
    static bool Read(const nlohmann::json& json, E& out, FieldContext& /*context*/, std::string& error) {
        if (json.is_string()) {
            if (const std::optional<E> named = EnumFromName<E>(json.get_ref<const std::string&>())) {
                out = *named;
                return true;
            }
        } else if (json.is_number_integer()) {
            for (const auto& [value, name] : EnumNames<E>::entries) {
                if (static_cast<std::int64_t>(value) == json.get<std::int64_t>()) {
                    out = value;
                    return true;
                }
            }
        }
        std::string names;
        for (const auto& [value, name] : EnumNames<E>::entries) {
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        error = Expected("one of " + names, json);
        return false;
    }
};

// maths

template <>
struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& json, Vector2& out, FieldContext& context, std::string& error);
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& json, Vector3& out, FieldContext& context, std::string& error);
};
template <>
struct FieldCodec<Vector4> {
    static bool Read(const nlohmann::json& json, Vector4& out, FieldContext& context, std::string& error);
};
// Euler degrees [x, y, z], applied as Math::Euler applies them.
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const nlohmann::json& json, Quaternion& out, FieldContext& context, std::string& error);
};
// [r, g, b], [r, g, b, a] in 0..1, "#rrggbb" or "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& json, Color& out, FieldContext& context, std::string& error);
};

// layers

// A list of layer names, or the mask as an integer.
template <>
struct FieldCodec<LayerMask> {
    static bool Read(const nlohmann::json& json, LayerMask& out, FieldContext& context, std::string& error);
};

// lists

template <typename V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const nlohmann::json& json, std::vector<V>& out, FieldContext& context,
                     std::string& error) {
        if (!json.is_array()) {
            error = Expected("a list", json);
            return false;
        }
        if (json.size() > kLongestList) {
            error = "a list of " + std::to_string(json.size()) + " elements is longer than " +
                    std::to_string(kLongestList);
            return false;
        }
        std::vector<V> read;
        read.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            V element{};
            std::string elementError;
            if (!FieldCodec<V>::Read(json[i], element, context, elementError)) {
                error = "element " + std::to_string(i) + ": " + elementError;
                return false;
            }
            read.push_back(std::move(element));
        }
        out = std::move(read);
        return true;
    }
};

// references: {"object": "<id>"}, {"object": "<id>", "component": "<Type>"} or null

template <>
struct FieldCodec<Ref<GameObject>> {
    static bool Read(const nlohmann::json& json, Ref<GameObject>& out, FieldContext& context,
                     std::string& error);
};

template <>
struct FieldCodec<Ref<Transform>> {
    static bool Read(const nlohmann::json& json, Ref<Transform>& out, FieldContext& context,
                     std::string& error);
};

template <std::derived_from<Component> T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& json, Ref<T>& out, FieldContext& context, std::string& error) {
        ReferenceTarget target;
        if (!ReadReference(json, true, context, target, error)) return false;
        if (target.object == nullptr) {
            out.Reset();
            return true;
        }
        T* typed = nullptr;
        if (target.component != nullptr) {
            typed = dynamic_cast<T*>(target.component);
            if (typed == nullptr) {
                error = "component '" + json.at("component").get<std::string>() + "' of object '" +
                        json.at("object").get<std::string>() + "' is not a " +
                        ComponentTypeName(context, typeid(T));
                return false;
            }
        } else {
            typed = target.object->GetComponent<T>();
            if (typed == nullptr) {
                error = "object '" + json.at("object").get<std::string>() + "' has no " +
                        ComponentTypeName(context, typeid(T));
                return false;
            }
        }
        out.Reset(typed);
        return true;
    }
};

// records: a plain struct read by named keys, {"item": {"object": "easy"}, "id": 0}; keys left
// out keep the record's defaults, unknown keys are errors. A codec of a record type calls it with
// its keys: ReadRecord(json, out, context, error, std::pair{"id", &DifficultyItem::id}, ...).

template <typename Record, typename... Values>
bool ReadRecord(const nlohmann::json& json, Record& out, FieldContext& context, std::string& error,
                const std::pair<const char*, Values Record::*>... keys) {
    if (!json.is_object()) {
        error = Expected("an object", json);
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (!((key == keys.first) || ...)) {
            error = "unknown key '" + key + "'";
            return false;
        }
    }
    Record read = out;
    const auto readKey = [&]<typename V>(const std::pair<const char*, V Record::*>& key) {
        const auto found = json.find(key.first);
        if (found == json.end()) return true;
        std::string detail;
        if (FieldCodec<V>::Read(*found, read.*(key.second), context, detail)) return true;
        error = std::string(key.first) + ": " + detail;
        return false;
    };
    if (!(readKey(keys) && ...)) return false;
    out = std::move(read);
    return true;
}

// ranges

std::string RangeFault(double value, const NumberRange& range);
std::string NumberText(double value);  // "501", "1e+30": as a person would write it

template <typename V>
bool CheckRange(const V& value, const NumberRange& range, std::string& error) {
    const auto check = [&](const double number) {
        if (range.Holds(number)) return true;
        error = RangeFault(number, range);
        return false;
    };
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
        return check(static_cast<double>(value));
    } else if constexpr (std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
                         std::is_same_v<V, Vector4>) {
        for (int i = 0; i < V::length(); ++i) {
            if (!check(static_cast<double>(value[i]))) return false;
        }
        return true;
    } else if constexpr (requires {
                             value.begin();
                             value.end();
                             typename V::value_type;
                         } &&
                         !std::is_same_v<V, std::string>) {
        for (const auto& element : value) {
            if (!CheckRange(element, range, error)) return false;
        }
        return true;
    } else {
        return true;
    }
}

}  // namespace compline
