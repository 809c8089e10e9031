#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace compline {

class GameObject;
class ScenePaths;

// What one part of the saved game writes: named values of the few kinds a part holds. Numbers are
// written so that they read back bit for bit; enumerations by their names; objects by their place
// in the scene as it loaded.
class SaveWriter {
public:
    SaveWriter(nlohmann::json& values, const ScenePaths& paths) : values_(values), paths_(paths) {}

    void Bool(std::string_view key, bool value);
    void Int(std::string_view key, int value);
    void Float(std::string_view key, float value);
    void Text(std::string_view key, std::string_view value);
    void Vector(std::string_view key, const Vector3& value);
    void Rotation(std::string_view key, const Quaternion& value);   // [w, x, y, z]
    static Quaternion SettledRotation(const Quaternion& rotation);  // what Rotation writes
    void Flags(std::string_view key, const std::vector<bool>& values);
    void Ints(std::string_view key, const std::vector<int>& values);
    // null for no object, or for one the scene did not load with
    void Object(std::string_view key, const GameObject* object);
    void Objects(std::string_view key, const std::vector<const GameObject*>& objects);
    template <NamedEnum E>
    void Enum(const std::string_view key, const E value) {
        Text(key, EnumName(value));
    }

private:
    nlohmann::json& values_;
    const ScenePaths& paths_;
};

}  // namespace compline
