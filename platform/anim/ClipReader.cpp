/*
 * Turns a parsed clip document into an AnimationClip, refusing anything malformed. ReadClip hands
 * the JSON to ReadClipBody, which goes through wrap mode, length, curves and events, and those
 * readers hand nested values on to smaller ones. The readers report alike: false with a message in
 * error, or true with the result stored, and the first false ends the whole read. The where
 * argument grows on the way down, so that a message names the exact spot, such as events[2].time.
 */
#include "platform/anim/ClipReader.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/content/FieldCodec.h"

namespace compline {
namespace {
struct ChannelName {
    ClipChannel channel;
    const char* key;
};
// The names here must match the list ReadCurves gives to FindUnknownKey: one missing there would
// be refused, one missing here would pass that check and then be ignored.
constexpr ChannelName kChannels[] = {
    {ClipChannel::Position, "position"}, {ClipChannel::Rotation, "rotation"}, {ClipChannel::Scale, "scale"}};

std::string Quoted(const std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Writes "<where>: <detail>" into error and returns false.
bool Fail(const std::string& where, const std::string& detail, std::string& error) {
    error = where + ": " + detail;
    return false;
}

// Reads a double first, so that the range is tested before narrowing; a double beyond float's
// range has no defined conversion. 0 passes, -0.1 and 1e39 do not.
bool ReadTime(const nlohmann::json& json, const std::string& where, float& out, std::string& error) {
    double number = 0.0;
    std::string detail;
    if (!ReadFiniteNumber(json, number, detail)) return Fail(where, detail, error);
    if (number < 0.0 || number > std::numeric_limits<float>::max()) {
        return Fail(where, "expected a time of 0 or more, got " + DescribeJson(json), error);
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadVector(const nlohmann::json& json, const std::string& where, Vector3& out, std::string& error) {
    std::string detail;
    float read[3] = {};
    if (!ReadFloats(json, read, 3, detail)) return Fail(where, detail, error);
    out = Vector3(read[0], read[1], read[2]);
    return true;
}

// A tangent is optional: without the entry this succeeds and leaves out empty, so that no tangent
// stays distinct from a given [0, 0, 0]. One that is present but malformed still fails the key.
bool ReadTangent(const nlohmann::json& key, const char* name, const std::string& where,
                 std::optional<Vector3>& out, std::string& error) {
    const auto given = key.find(name);
    if (given == key.end()) return true;
    Vector3 tangent{0.0f};
    if (!ReadVector(*given, where + "." + name, tangent, error)) return false;
    out = tangent;
    return true;
}

bool ReadKey(const nlohmann::json& json, const std::string& where, Vector3Key& out, std::string& error) {
    if (!json.is_object()) return Fail(where, Expected("a key object", json), error);
    if (const auto unknown = FindUnknownKey(json, {"time", "value", "inTangent", "outTangent"})) {
        return Fail(where, "unknown key " + Quoted(*unknown), error);
    }
    if (!json.contains("time") || !json.contains("value"))
        return Fail(where, "a key needs a time and a value", error);
    return ReadTime(json.at("time"), where + ".time", out.time, error) &&
           ReadVector(json.at("value"), where + ".value", out.value, error) &&
           ReadTangent(json, "inTangent", where, out.inTangent, error) &&
           ReadTangent(json, "outTangent", where, out.outTangent, error);
}

// Builds the whole key list before making the curve, so out is untouched when a key is bad.
bool ReadChannel(const nlohmann::json& json, const std::string& where, Vector3Curve& out,
                 std::string& error) {
    if (!json.is_array()) return Fail(where, Expected("a list of keys", json), error);
    if (json.empty()) return Fail(where, "a channel needs at least one key", error);
    std::vector<Vector3Key> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        Vector3Key key;
        if (!ReadKey(json[i], at, key, error)) return false;
        // Equal times are refused too: with keys at 0, 0.6 and 0.6 the error names [2].time. This
        // leaves no segment of zero duration between two keys.
        if (!keys.empty() && key.time <= keys.back().time) {
            return Fail(at + ".time", "keys must be in increasing time; this one is not after the one before",
                        error);
        }
        keys.push_back(key);
    }
    out = Vector3Curve::FromKeys(std::move(keys));
    return true;
}

bool ReadCurves(const nlohmann::json& json, AnimationClip& clip, std::string& error) {
    if (!json.is_object()) return Fail("curves", Expected("an object of paths", json), error);
    for (const auto& [path, channels] : json.items()) {
        const std::string where = "curves " + Quoted(path);
        if (!channels.is_object()) return Fail(where, Expected("an object of channels", channels), error);
        // The loop below looks up only known names, so without this test a misspelled channel
        // would be dropped silently.
        if (const auto unknown = FindUnknownKey(channels, {"position", "rotation", "scale"})) {
            return Fail(where, "unknown channel " + Quoted(*unknown) + " (position, rotation, scale)", error);
        }
        // Channels are read in the table's order, not the file's, so with several bad ones
        // position is reported first. A channel left out gets no curve at all.
        for (const ChannelName& channel : kChannels) {
            const auto keys = channels.find(channel.key);
            if (keys == channels.end()) continue;
            Vector3Curve curve;
            if (!ReadChannel(*keys, where + ": " + channel.key, curve, error)) return false;
            clip.SetCurve(path, channel.channel, std::move(curve));
        }
    }
    return true;
}

// The JSON type picks the stored type: 1 becomes an int, 1.0 a float, a text a string and null the
// empty monostate. Booleans, lists and objects are refused.
bool ReadArgument(const nlohmann::json& json, const std::string& where, MessageArgument& out,
                  std::string& error) {
    if (json.is_null()) {
        out = std::monostate{};
    } else if (json.is_string()) {
        out = json.get<std::string>();
    } else if (json.is_number_integer()) {
        std::int64_t whole = 0;
        std::string detail;
        // Limits the value to int's range, so that the cast below loses nothing; 3000000000 is an
        // error rather than a wrapped number.
        const auto high = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        if (!ReadWholeNumber(json, std::numeric_limits<int>::min(), high, whole, detail)) {
            return Fail(where, detail, error);
        }
        out = static_cast<int>(whole);
    } else if (json.is_number_float()) {
        double number = 0.0;
        std::string detail;
        if (!ReadFiniteNumber(json, number, detail)) return Fail(where, detail, error);
        out = static_cast<float>(number);
    } else {
        return Fail(where, Expected("an integer, a number or a text", json), error);
    }
    return true;
}

bool ReadEvents(const nlohmann::json& json, AnimationClip& clip, std::string& error) {
    if (!json.is_array()) return Fail("events", Expected("a list", json), error);
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& entry = json[i];
        const std::string at = "events[" + std::to_string(i) + "]";
        if (!entry.is_object()) return Fail(at, Expected("an event object", entry), error);
        if (const auto unknown = FindUnknownKey(entry, {"time", "function", "argument"})) {
            return Fail(at, "unknown key " + Quoted(*unknown), error);
        }
        const auto function = entry.find("function");
        // The order matters: the iterator is tested before it is followed, and the type before
        // get_ref, which throws when the value is not a string.
        if (function == entry.end() || !function->is_string() ||
            function->get_ref<const std::string&>().empty()) {
            return Fail(at, R"(an event needs a "function" name)", error);
        }
        if (!entry.contains("time")) return Fail(at, R"(an event needs a "time")", error);
        ClipEvent event;
        event.functionName = function->get<std::string>();
        if (!ReadTime(entry.at("time"), at + ".time", event.time, error)) return false;
        if (const auto argument = entry.find("argument"); argument != entry.end()) {
            if (!ReadArgument(*argument, at + ".argument", event.argument, error)) return false;
        }
        clip.AddEvent(std::move(event));
    }
    return true;
}

bool ReadWrapMode(const nlohmann::json& json, AnimationClip& clip, std::string& error) {
    const std::optional<WrapMode> mode =
        json.is_string() ? EnumFromName<WrapMode>(json.get_ref<const std::string&>()) : std::nullopt;
    if (!mode) return Fail("wrapMode", Expected("Once, Loop or ClampForever", json), error);
    clip.SetWrapMode(*mode);
    return true;
}

bool ReadLength(const nlohmann::json& json, AnimationClip& clip, std::string& error) {
    float length = 0.0f;
    if (!ReadTime(json, "length", length, error)) return false;
    clip.SetLength(length);
    return true;
}

// An event after the end would never fire.
bool CheckEventsFit(const AnimationClip& clip, std::string& error) {
    // Looks only at the last event, which relies on the clip keeping its events in time order.
    // With a length of 1.2, an event at 1.2 passes and one at 1.5 fails.
    const std::vector<ClipEvent>& events = clip.events();
    if (events.empty() || events.back().time <= clip.length()) return true;
    std::ostringstream detail;
    detail << "event " << Quoted(events.back().functionName) << " at " << events.back().time
           << " s comes after the clip's length of " << clip.length() << " s";
    return Fail("events", detail.str(), error);
}

bool ReadClipBody(const nlohmann::json& json, AnimationClip& clip, std::string& error) {
    if (!json.is_object()) {
        error = Expected("an object", json);
        return false;
    }
    if (const auto unknown = FindUnknownKey(json, {"length", "wrapMode", "curves", "events"})) {
        error = "unknown key " + Quoted(*unknown);
        return false;
    }
    const auto wrapMode = json.find("wrapMode");
    const auto length = json.find("length");
    const auto curves = json.find("curves");
    const auto events = json.find("events");
    // Each part may be left out, and || then skips its reader. CheckEventsFit comes last because
    // it compares the finished length with the events, whichever of the parts the file gave.
    return (wrapMode == json.end() || ReadWrapMode(*wrapMode, clip, error)) &&
           (length == json.end() || ReadLength(*length, clip, error)) &&
           (curves == json.end() || ReadCurves(*curves, clip, error)) &&
           (events == json.end() || ReadEvents(*events, clip, error)) && CheckEventsFit(clip, error);
}

}  // namespace

bool ReadClip(const ContentDocument& document, AnimationClip& out, std::string& error) {
    // Filled as a local and moved out only on success, so a failed read leaves the caller's clip
    // as it was. The name drops folder and extension: a label ending in walk.json gives walk.
    AnimationClip clip(std::filesystem::path(document.label).stem().string());
    if (!ReadClipBody(document.json, clip, error)) {
        error = document.label + ": " + error;
        return false;
    }
    out = std::move(clip);
    return true;
}

}  // namespace compline
