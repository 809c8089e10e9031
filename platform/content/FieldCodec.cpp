/*
 * Turns the JSON value of a component field into a typed value, or into a message that says what
 * was expected and what was found. The FieldCodec readers lean on shared helpers: ReadWholeNumber
 * for layers and masks, ReadFloats for vectors, angles and colour lists, and ReadReference for
 * links to objects, which asks the FieldContext for the object and its registry for the component
 * type. An output is written only once the whole value has passed, so a refused value leaves the
 * target as it was.
 */
#include "platform/content/FieldCodec.h"

#include <cmath>
#include <cstdio>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/DataFile.h"

namespace compline {
namespace {
// Limit passed to DataFile::Describe, so that a large value does not swamp the message that quotes
// it.
constexpr std::size_t kLongestDescription = 40;

int HexDigit(const char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHexColor(const std::string& text, Color& out) {
    // The two lengths are "#" plus three or four pairs of digits, which also guarantees that
    // text[i + 1] exists in the loop below.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form gives an opaque colour.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // A pair is one byte scaled to 0 to 1: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about
        // 0.502.
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string FloatsWanted(const std::size_t count) {
    return "a list of " + std::to_string(count) + " numbers";
}
}  // namespace

// helpers

std::string DescribeJson(const nlohmann::json& json) {
    return DataFile::Describe(json, kLongestDescription);
}

std::string Expected(const std::string_view what, const nlohmann::json& got) {
    return "expected " + std::string(what) + ", got " + DescribeJson(got);
}

bool ReadFiniteNumber(const nlohmann::json& json, double& out, std::string& error) {
    if (!json.is_number()) {
        error = Expected("a number", json);
        return false;
    }
    const double number = json.get<double>();
    // This has to come before the size test: a NaN compares false with everything and would slip
    // through it.
    if (!std::isfinite(number)) {
        error = Expected("a finite number", json);
        return false;
    }
    if (std::abs(number) > kLargestNumber) {
        error = RangeFault(number, NumberRange{});
        return false;
    }
    out = number;
    return true;
}

std::string NumberText(const double value) {
    char text[32];
    // Ten significant digits without trailing zeros: 0.5 prints as "0.5". The longest results,
    // such as "-1.234567891e-308" with 17 characters, fit the buffer.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string NumberRange::Text() const {
    // With aboveLow the low end itself is excluded, and the wording shows it: 0 and 10 read "above
    // 0 up to 10" instead of "0 to 10".
    return aboveLow ? "above " + NumberText(low) + " up to " + NumberText(high)
                    : NumberText(low) + " to " + NumberText(high);
}

std::string RangeFault(const double value, const NumberRange& range) {
    return "number " + NumberText(value) + " is out of range (" + range.Text() + ")";
}

// Takes the three forms in which the library stores a number: unsigned, signed and decimal. The
// bounds differ in type so that one call can span a negative low and a high beyond the signed
// 32-bit range, as the layer mask needs.
bool ReadWholeNumber(const nlohmann::json& json, const std::int64_t low, const std::uint64_t high,
                     std::int64_t& out, std::string& error) {
    const auto outOfRange = [&] {
        error = "number " + DescribeJson(json) + " is out of range (" + std::to_string(low) + " to " +
                std::to_string(high) + ")";
        return false;
    };
    // Unsigned comes first because is_number_integer is true for unsigned values too, and reading
    // a huge one as signed would wrap it to a negative number.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > high) return outOfRange();
        out = static_cast<std::int64_t>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        // The test for value >= 0 guards the cast: -1 as unsigned is 18446744073709551615 and
        // would be refused as too high even where low allows it.
        if (value < low || (value >= 0 && static_cast<std::uint64_t>(value) > high)) return outOfRange();
        out = value;
        return true;
    }
    double number = 0.0;
    // A decimal with a fraction, such as 3.5, fails the trunc test and ends at the "expected an
    // integer" message below.
    if (json.is_number_float() && ReadFiniteNumber(json, number, error) && std::trunc(number) == number) {
        // 3.0 is a whole number written as a decimal; beyond 2^53 decimals are no longer exact.
        if (number < static_cast<double>(low) || number > static_cast<double>(high) ||
            std::abs(number) > 9.0e15) {
            return outOfRange();
        }
        // The cast loses nothing: the number is whole, and 9.0e15 lies below both 2^53
        // (9007199254740992) and the limit of the signed 64-bit type.
        out = static_cast<std::int64_t>(number);
        return true;
    }
    error = Expected("an integer", json);
    return false;
}

bool ReadFloats(const nlohmann::json& json, float* out, const std::size_t count, std::string& error) {
    if (!json.is_array() || json.size() != count) {
        error = Expected(FloatsWanted(count), json);
        return false;
    }
    // Values gather here first, so that a bad third number does not leave the caller with two new
    // ones. The array has four places, so count must not exceed 4.
    float read[4] = {};
    for (std::size_t i = 0; i < count; ++i) {
        double number = 0.0;
        // An entry of the wrong kind blames the whole list, since [1, "a", 3] is best answered
        // with "a list of 3 numbers". A number that is merely too large gets the range message
        // from ReadFiniteNumber instead.
        if (!json[i].is_number() || !std::isfinite(json[i].get<double>())) {
            error = Expected(FloatsWanted(count), json);
            return false;
        }
        if (!ReadFiniteNumber(json[i], number, error)) return false;
        read[i] = static_cast<float>(number);
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = read[i];
    }
    return true;
}

bool ReadLayer(const nlohmann::json& json, int& out, std::string& error) {
    if (json.is_string()) {
        const int layer = Layers::NameToLayer(json.get_ref<const std::string&>());
        if (layer < 0) {
            error = "unknown layer " + DescribeJson(json);
            return false;
        }
        out = layer;
        return true;
    }
    std::int64_t layer = 0;
    // ReadWholeNumber words its own errors, so -1 or 3.5 keeps that message; only a value that is
    // no number at all gets the one that also mentions names. A layer given by number is not
    // checked for having a name.
    if (!json.is_number() || !ReadWholeNumber(json, 0, Layers::kCount - 1, layer, error)) {
        if (!json.is_number()) error = Expected("a layer name or a number from 0 to 31", json);
        return false;
    }
    out = static_cast<int>(layer);
    return true;
}

bool ReadReference(const nlohmann::json& json, const bool allowComponent, FieldContext& context,
                   ReferenceTarget& out, std::string& error) {
    if (json.is_null()) {
        // A null is a valid value that clears the reference, not an error.
        out = ReferenceTarget{};
        return true;
    }
    if (!json.is_object() || !json.contains("object") || !json.at("object").is_string()) {
        error = Expected(R"({"object": "<id>"} or null)", json);
        return false;
    }
    // Stray keys are refused so that a misspelt "component" cannot pass unnoticed. Where the
    // caller allows no component, that key gets a message of its own.
    for (const auto& [key, value] : json.items()) {
        if (key == "object" || (key == "component" && allowComponent)) continue;
        error = key == "component" ? "a reference to an object or a transform names no component"
                                   : "unknown key '" + key + "' in a reference";
        return false;
    }
    GameObject* const object = context.FindObject(json.at("object").get_ref<const std::string&>(), error);
    // FindObject has been given the error text to fill, so nothing is added here.
    if (object == nullptr) return false;
    // Stays null when the reference names only an object; callers that allow a component must
    // expect that.
    Component* component = nullptr;
    if (json.contains("component")) {
        const nlohmann::json& type = json.at("component");
        if (!type.is_string()) {
            error = "component: " + Expected("a type name", type);
            return false;
        }
        const std::string& typeName = type.get_ref<const std::string&>();
        const ComponentTypeInfo* const info = context.registry().Find(typeName);
        if (info == nullptr) {
            error = "unknown component type '" + typeName + "'";
            return false;
        }
        // The search accepts derived types, so naming a base type also finds a component of a
        // class derived from it.
        component = info->FindOn(*object);
        if (component == nullptr) {
            error =
                "object '" + json.at("object").get<std::string>() + "' has no component '" + typeName + "'";
            return false;
        }
    }
    out = ReferenceTarget{object, component};
    return true;
}

std::string ComponentTypeName(const FieldContext& context, const std::type_info& type) {
    const ComponentTypeInfo* const info = context.registry().Find(type);
    // A class that was never registered has no name to show, so the message falls back to general
    // words. A registered one comes with its quotes, as in 'Spinner'.
    return info != nullptr ? "'" + info->name() + "'" : "component of the field's type";
}

// plain values

bool FieldCodec<bool>::Read(const nlohmann::json& json, bool& out, FieldContext& /*context*/,
                            std::string& error) {
    // Strict on purpose of type: 0, 1 and "true" are refused instead of converted.
    if (!json.is_boolean()) {
        error = Expected("true or false", json);
        return false;
    }
    out = json.get<bool>();
    return true;
}

bool FieldCodec<std::string>::Read(const nlohmann::json& json, std::string& out, FieldContext& /*context*/,
                                   std::string& error) {
    if (!json.is_string()) {
        error = Expected("a text", json);
        return false;
    }
    out = json.get<std::string>();
    return true;
}

// maths

bool FieldCodec<Vector2>::Read(const nlohmann::json& json, Vector2& out, FieldContext& /*context*/,
                               std::string& error) {
    // Needs no initial values: ReadFloats fills both places whenever it returns true, and they are
    // read only then. The other vector readers work the same way.
    float read[2];
    if (!ReadFloats(json, read, 2, error)) return false;
    out = Vector2(read[0], read[1]);
    return true;
}

bool FieldCodec<Vector3>::Read(const nlohmann::json& json, Vector3& out, FieldContext& /*context*/,
                               std::string& error) {
    float read[3];
    if (!ReadFloats(json, read, 3, error)) return false;
    out = Vector3(read[0], read[1], read[2]);
    return true;
}

bool FieldCodec<Vector4>::Read(const nlohmann::json& json, Vector4& out, FieldContext& /*context*/,
                               std::string& error) {
    float read[4];
    if (!ReadFloats(json, read, 4, error)) return false;
    out = Vector4(read[0], read[1], read[2], read[3]);
    return true;
}

bool FieldCodec<Quaternion>::Read(const nlohmann::json& json, Quaternion& out, FieldContext& /*context*/,
                                  std::string& error) {
    float degrees[3];
    if (!ReadFloats(json, degrees, 3, error)) {
        // Replaces the message of ReadFloats, so the author of the file learns that angles are
        // wanted. A quaternion written as four numbers ends here too, because exactly three are
        // read.
        error = Expected("Euler degrees [x, y, z]", json);
        return false;
    }
    out = Math::Euler(degrees[0], degrees[1], degrees[2]);
    return true;
}

bool FieldCodec<Color>::Read(const nlohmann::json& json, Color& out, FieldContext& /*context*/,
                             std::string& error) {
    const std::string wanted = R"(a colour ([r, g, b], [r, g, b, a] from 0 to 1, "#rrggbb" or "#rrggbbaa"))";
    if (json.is_string()) {
        if (ReadHexColor(json.get_ref<const std::string&>(), out)) return true;
        error = Expected(wanted, json);
        return false;
    }
    // Alpha is preset to 1 for lists of three numbers, which overwrite only the first three
    // channels.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Anything but a list counts as 0 and fails the next test, which also keeps ReadFloats from
    // being called with more places than channels has.
    const std::size_t count = json.is_array() ? json.size() : 0;
    if ((count != 3 && count != 4) || !ReadFloats(json, channels, count, error)) {
        error = Expected(wanted, json);
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Both ends are allowed. Hex colours skip this test because a byte divided by 255 cannot
        // leave 0 to 1.
        if (channels[i] < 0.0f || channels[i] > 1.0f) {
            error = "colour channel " + std::to_string(i) + " is outside 0 to 1 in " + DescribeJson(json);
            return false;
        }
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// layers

bool FieldCodec<LayerMask>::Read(const nlohmann::json& json, LayerMask& out, FieldContext& /*context*/,
                                 std::string& error) {
    if (json.is_number()) {
        // -1 is every layer, as masks are often written.
        std::int64_t mask = 0;
        if (!ReadWholeNumber(json, -1, std::numeric_limits<std::uint32_t>::max(), mask, error)) return false;
        // The conversion to 32 unsigned bits turns -1 into 4294967295, with each bit set; values
        // from 0 up keep their bits.
        out = LayerMask{static_cast<std::uint32_t>(mask)};
        return true;
    }
    if (!json.is_array()) {
        error = Expected("a list of layer names", json);
        return false;
    }
    // Collected apart from out, so an unknown name late in the list changes nothing. An empty list
    // is accepted and gives the default mask.
    LayerMask read;
    for (const nlohmann::json& name : json) {
        if (!name.is_string()) {
            error = Expected("a list of layer names", json);
            return false;
        }
        const int layer = Layers::NameToLayer(name.get_ref<const std::string&>());
        if (layer < 0) {
            error = "unknown layer " + DescribeJson(name);
            return false;
        }
        // Each layer is one bit: layers 0 and 3 add 1 and 8. A name listed twice sets the same bit
        // again and does no harm.
        read.value |= 1u << layer;
    }
    out = read;
    return true;
}

// references

bool FieldCodec<Ref<GameObject>>::Read(const nlohmann::json& json, Ref<GameObject>& out,
                                       FieldContext& context, std::string& error) {
    ReferenceTarget target;
    // The false bars a "component" key: the object alone already decides what this field points
    // to.
    if (!ReadReference(json, false, context, target, error)) return false;
    out.Reset(target.object);
    return true;
}

bool FieldCodec<Ref<Transform>>::Read(const nlohmann::json& json, Ref<Transform>& out, FieldContext& context,
                                      std::string& error) {
    ReferenceTarget target;
    if (!ReadReference(json, false, context, target, error)) return false;
    // A null reference leaves target.object null, so it has to be tested before its transform is
    // taken.
    out.Reset(target.object != nullptr ? &target.object->transform() : nullptr);
    return true;
}

}  // namespace compline
