#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace compline {

class GameObject;
class ScenePaths;

// What one part of the saved game reads back, checked: a value that is missing, of another kind or
// out of its range gives the default and refuses the save, with the first fault named in `error`
// (the part, the key and what is wrong). A part reads all it needs, then asks ok() before it
// promises to put anything back.
class SaveReader {
public:
    static constexpr float kFarthest = 1000.0f;  // no saved position lies further out on an axis
    static constexpr std::size_t kLongestText = 4096;

    SaveReader(const nlohmann::json& values, const ScenePaths& paths, std::string part, std::string& error)
        : values_(values), paths_(paths), part_(std::move(part)), error_(error) {}

    bool ok() const { return error_.empty(); }
    // Refuses the save for a reason of the part's own.
    void Refuse(std::string_view key, std::string_view why) const;

    bool Bool(std::string_view key) const;
    int Int(std::string_view key, int least, int most) const;
    std::int64_t Whole(std::string_view key, std::int64_t least, std::int64_t most) const;
    float Float(std::string_view key, float least, float most) const;
    std::string Text(std::string_view key, std::size_t longest = kLongestText) const;
    Vector3 Vector(std::string_view key) const;       // each coordinate within kFarthest
    Quaternion Rotation(std::string_view key) const;  // [w, x, y, z], of length 1
    std::vector<bool> Flags(std::string_view key, std::size_t count) const;  // exactly `count`
    std::vector<int> Ints(std::string_view key, int least, int most, std::size_t longest) const;
    // The object at the saved place in the scene; null for a saved null. A place the scene does not
    // have refuses the save.
    GameObject* Object(std::string_view key) const;
    std::vector<GameObject*> Objects(std::string_view key, std::size_t longest) const;  // nulls kept
    template <NamedEnum E>
    E Enum(const std::string_view key) const {
        const std::string name = Text(key, 64);
        if (!ok()) return EnumNames<E>::entries[0].first;
        if (const std::optional<E> value = EnumFromName<E>(name)) return *value;
        Refuse(key, "'" + name + "' is not one of its names");
        return EnumNames<E>::entries[0].first;
    }

private:
    enum class Kind { Boolean, Number, Text, List };

    const nlohmann::json* Find(std::string_view key, Kind kind) const;
    bool Number(const nlohmann::json& value, std::string_view key, double least, double most,
                double& out) const;
    GameObject* Place(const nlohmann::json& value, std::string_view key) const;  // null for null

    const nlohmann::json& values_;
    const ScenePaths& paths_;
    std::string part_;    // "openable 'kitchen_big_door'", for messages
    std::string& error_;  // the first fault of the whole save; empty while all is well
};

}  // namespace compline
