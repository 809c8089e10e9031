#include "game/flow/SaveWriter.h"

#include <tuple>

#include "game/flow/ScenePaths.h"
#include "platform/core/GameObject.h"

namespace compline {

void SaveWriter::Bool(const std::string_view key, const bool value) {
    values_[std::string(key)] = value;
}

void SaveWriter::Int(const std::string_view key, const int value) {
    values_[std::string(key)] = value;
}

// A float widens to a double exactly, and the text of a double reads back as the same double.
void SaveWriter::Float(const std::string_view key, const float value) {
    values_[std::string(key)] = static_cast<double>(value);
}

void SaveWriter::Text(const std::string_view key, const std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

void SaveWriter::Vector(const std::string_view key, const Vector3& value) {
    values_[std::string(key)] = {static_cast<double>(value.x), static_cast<double>(value.y),
                                 static_cast<double>(value.z)};
}

void SaveWriter::Rotation(const std::string_view key, const Quaternion& value) {
    const Quaternion settled = SettledRotation(value);
    values_[std::string(key)] = {static_cast<double>(settled.w), static_cast<double>(settled.x),
                                 static_cast<double>(settled.y), static_cast<double>(settled.z)};
}

// A transform normalizes every rotation it is given, and normalizing a unit rotation again may flip
// its last bits back and forth between two values. Every rotation of such a cycle is written as the
// same one of them, so that a rotation set back from a save and saved again writes the same numbers.
Quaternion SaveWriter::SettledRotation(const Quaternion& rotation) {
    constexpr int kTransientPasses = 4, kLongestCycle = 8;
    Quaternion q = rotation;
    for (int pass = 0; pass < kTransientPasses; ++pass)
        q = glm::normalize(q);
    const auto before = [](const Quaternion& a, const Quaternion& b) {
        return std::tie(a.w, a.x, a.y, a.z) < std::tie(b.w, b.x, b.y, b.z);
    };
    Quaternion first = q;
    Quaternion next = glm::normalize(q);
    for (int step = 0; step < kLongestCycle && next != q; ++step) {
        if (before(next, first)) first = next;
        next = glm::normalize(next);
    }
    return first;
}

void SaveWriter::Flags(const std::string_view key, const std::vector<bool>& values) {
    nlohmann::json& list = values_[std::string(key)] = nlohmann::json::array();
    for (const bool value : values)
        list.push_back(value);
}

void SaveWriter::Ints(const std::string_view key, const std::vector<int>& values) {
    values_[std::string(key)] = values;
}

void SaveWriter::Objects(const std::string_view key, const std::vector<const GameObject*>& objects) {
    nlohmann::json& list = values_[std::string(key)] = nlohmann::json::array();
    for (const GameObject* const object : objects) {
        const std::string_view path = object != nullptr ? paths_.PathOf(*object) : std::string_view();
        list.push_back(path.empty() ? nlohmann::json() : nlohmann::json(std::string(path)));
    }
}

void SaveWriter::Object(const std::string_view key, const GameObject* const object) {
    const std::string_view path = object != nullptr ? paths_.PathOf(*object) : std::string_view();
    if (path.empty())
        values_[std::string(key)] = nullptr;
    else
        values_[std::string(key)] = std::string(path);
}

}  // namespace compline
