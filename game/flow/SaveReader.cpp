/*
 * Turns the JSON values of one saved part into checked C++ values. Reads other than Object go
 * through Find, which tests presence and kind; Number and Place then test single values, and each
 * read adds its own rules on size or shape. A fault throws nothing: Refuse puts it in an error
 * string shared by reference with the caller, and from then on reads give their defaults. A
 * default therefore proves nothing by itself, and a part has to ask ok() after its reads.
 */
#include "game/flow/SaveReader.h"

#include <cmath>

#include "game/flow/ScenePaths.h"

namespace compline {
namespace {

constexpr double kUnitTolerance = 1e-3;  // how far from 1 the length of a saved rotation may be

}  // namespace

void SaveReader::Refuse(const std::string_view key, const std::string_view why) const {
    // Only the first fault is kept; later ones may just follow from it. The method can be const
    // because the text lives outside the reader.
    if (!error_.empty()) return;
    error_ = part_ + ": '" + std::string(key) + "' " + std::string(why);
}

const nlohmann::json* SaveReader::Find(const std::string_view key, const Kind kind) const {
    // Once a fault is recorded, every later lookup gives null, so callers fall back to their
    // defaults without testing ok() themselves.
    if (!ok()) return nullptr;
    const auto found = values_.is_object() ? values_.find(key) : values_.end();
    if (found == values_.end()) {
        Refuse(key, "is missing");
        return nullptr;
    }
    switch (kind) {
        case Kind::Boolean:
            if (found->is_boolean()) return &*found;
            Refuse(key, "is not true or false");
            return nullptr;
        case Kind::Number:
            if (found->is_number()) return &*found;
            Refuse(key, "is not a number");
            return nullptr;
        case Kind::Text:
            if (found->is_string()) return &*found;
            Refuse(key, "is not a text");
            return nullptr;
        case Kind::List:
            if (found->is_array()) return &*found;
            Refuse(key, "is not a list");
            return nullptr;
    }
    return nullptr;
}

bool SaveReader::Number(const nlohmann::json& value, const std::string_view key, const double least,
                        const double most, double& out) const {
    if (!value.is_number()) {
        Refuse(key, "holds something that is not a number");
        return false;
    }
    out = value.get<double>();
    // Both bounds are allowed values. NaN needs the separate test, since it compares false with
    // either bound. `out` has already been written when this fails, so callers must go by the
    // result and not by `out`.
    if (!std::isfinite(out) || out < least || out > most) {
        Refuse(key, "is out of its range");
        return false;
    }
    return true;
}

bool SaveReader::Bool(const std::string_view key) const {
    const nlohmann::json* value = Find(key, Kind::Boolean);
    // False stands for a saved false as well as for a fault; ok() tells them apart.
    return value != nullptr && value->get<bool>();
}

int SaveReader::Int(const std::string_view key, const int least, const int most) const {
    // The cast loses nothing, as Whole returns either `least` or a number between the two int
    // bounds.
    return static_cast<int>(Whole(key, least, most));
}

// Every whole number a part writes fits a double exactly.
std::int64_t SaveReader::Whole(const std::string_view key, const std::int64_t least,
                               const std::int64_t most) const {
    const nlohmann::json* value = Find(key, Kind::Number);
    double number = 0.0;
    if (value == nullptr ||
        !Number(*value, key, static_cast<double>(least), static_cast<double>(most), number))
        return least;
    // The range has been tested by now, so the cast below cannot overflow. With bounds 1 to 5, a
    // saved 3.0 gives 3, while 3.5 lies in range but is refused here.
    if (number != std::floor(number)) {
        Refuse(key, "is not a whole number");
        return least;
    }
    return static_cast<std::int64_t>(number);
}

float SaveReader::Float(const std::string_view key, const float least, const float most) const {
    const nlohmann::json* value = Find(key, Kind::Number);
    double number = 0.0;
    // The float bounds widen to double exactly, so a saved value equal to a bound still passes.
    if (value == nullptr || !Number(*value, key, least, most, number)) return least;
    return static_cast<float>(number);
}

std::string SaveReader::Text(const std::string_view key, const std::size_t longest) const {
    const nlohmann::json* value = Find(key, Kind::Text);
    if (value == nullptr) return {};
    const std::string& text = value->get_ref<const std::string&>();
    // The limit counts bytes, not characters, so a name with accented letters in UTF-8 reaches it
    // sooner.
    if (text.size() > longest) {
        Refuse(key, "is too long");
        return {};
    }
    return text;
}

Vector3 SaveReader::Vector(const std::string_view key) const {
    const nlohmann::json* value = Find(key, Kind::List);
    if (value == nullptr) return Vector3(0.0f);
    if (value->size() != 3) {
        Refuse(key, "is not a list of three numbers");
        return Vector3(0.0f);
    }
    double c[3] = {};
    for (std::size_t i = 0; i < 3; ++i)
        if (!Number((*value)[i], key, -kFarthest, kFarthest, c[i])) return Vector3(0.0f);
    return Vector3(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
}

Quaternion SaveReader::Rotation(const std::string_view key) const {
    const nlohmann::json* value = Find(key, Kind::List);
    // The rotation that turns nothing, given back on any fault; the order is w, x, y, z.
    const Quaternion none(1.0f, 0.0f, 0.0f, 0.0f);
    if (value == nullptr) return none;
    if (value->size() != 4) {
        Refuse(key, "is not a list of four numbers");
        return none;
    }
    double c[4] = {};
    for (std::size_t i = 0; i < 4; ++i)
        if (!Number((*value)[i], key, -1.0 - kUnitTolerance, 1.0 + kUnitTolerance, c[i])) return none;
    // Four numbers in range are not yet a rotation: [1, 1, 0, 0] passes the loop but has length
    // 1.414 and is refused, while [0.6, 0.8, 0, 0] has length 1 and passes. The tolerance leaves
    // room for float rounding.
    const double length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3]);
    if (std::abs(length - 1.0) > kUnitTolerance) {
        Refuse(key, "is not a rotation");
        return none;
    }
    // The numbers go back as saved, without normalizing them here.
    return Quaternion(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                      static_cast<float>(c[3]));
}

std::vector<bool> SaveReader::Flags(const std::string_view key, const std::size_t count) const {
    const nlohmann::json* value = Find(key, Kind::List);
    // Sized before any check, so the caller gets exactly `count` entries even on a fault and can
    // index them. A fault in the middle leaves the entries before it as read and the rest false.
    std::vector<bool> flags(count, false);
    if (value == nullptr) return flags;
    if (value->size() != count) {
        Refuse(key, "does not have " + std::to_string(count) + " entries");
        return flags;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!(*value)[i].is_boolean()) {
            Refuse(key, "holds something that is not true or false");
            return flags;
        }
        flags[i] = (*value)[i].get<bool>();
    }
    return flags;
}

std::vector<int> SaveReader::Ints(const std::string_view key, const int least, const int most,
                                  const std::size_t longest) const {
    const nlohmann::json* value = Find(key, Kind::List);
    std::vector<int> numbers;
    if (value == nullptr) return numbers;
    if (value->size() > longest) {
        Refuse(key, "has more than " + std::to_string(longest) + " entries");
        return numbers;
    }
    for (const nlohmann::json& entry : *value) {
        double number = 0.0;
        // One bad entry drops the whole list, unlike Flags, which keeps its length. An empty saved
        // list is valid and gives the same empty result without a fault.
        if (!Number(entry, key, least, most, number)) return {};
        if (number != std::floor(number)) {
            Refuse(key, "holds a number that is not whole");
            return {};
        }
        numbers.push_back(static_cast<int>(number));
    }
    return numbers;
}

GameObject* SaveReader::Place(const nlohmann::json& value, const std::string_view key) const {
    // A saved null is a valid answer and records no fault, so a null result alone does not mean
    // failure.
    if (value.is_null()) return nullptr;
    if (!value.is_string()) {
        Refuse(key, "is not a place in the scene");
        return nullptr;
    }
    const std::string& path = value.get_ref<const std::string&>();
    GameObject* const object = paths_.Find(path);
    if (object == nullptr) Refuse(key, "names '" + path + "', which the school does not have");
    return object;
}

GameObject* SaveReader::Object(const std::string_view key) const {
    if (!ok()) return nullptr;
    // Find is not used here because it accepts a single kind, and this value may be a text or
    // null.
    const auto found = values_.is_object() ? values_.find(key) : values_.end();
    if (found == values_.end()) {
        Refuse(key, "is missing");
        return nullptr;
    }
    return Place(*found, key);
}

std::vector<GameObject*> SaveReader::Objects(const std::string_view key, const std::size_t longest) const {
    const nlohmann::json* value = Find(key, Kind::List);
    std::vector<GameObject*> objects;
    if (value == nullptr) return objects;
    if (value->size() > longest) {
        Refuse(key, "has more than " + std::to_string(longest) + " entries");
        return objects;
    }
    for (const nlohmann::json& entry : *value) {
        objects.push_back(Place(entry, key));
        // Asks ok() instead of testing the pointer, since null entries are valid and keep their
        // position in the list.
        if (!ok()) return {};
    }
    return objects;
}

}  // namespace compline
