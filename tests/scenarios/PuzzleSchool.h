#pragma once

// The school as the program runs it, with the child standing and looking where a test puts it and
// using things through the action button, as a finger would.
#include <cmath>
#include <string>
#include <vector>

#include "game/nun/ZombieBehaviour.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "game/player/TouchableElement.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {

class PuzzleSchool : public SchoolScenario {
protected:
    explicit PuzzleSchool(const std::uint32_t seed = 7) : SchoolScenario(seed) {}

    void SetUp() override {
        LoadSchool();
        Run(3.8);  // the first day has begun, its panel lets touches through and its first message is shown
        ASSERT_NE(child(), nullptr);
    }

    // Keeps the Nun out of the way: stopped, far from everything a test uses.
    void SendTheNunAway() {
        ZombieBehaviour* const nun = ZombieBehaviour::instance;
        ASSERT_NE(nun, nullptr);
        nun->BlockNun();
        nun->transform().SetPosition(Vector3(42.0f, 0.86f, 8.0f));  // the entrance hall, behind the shutter
    }

    // The child's feet at (x, z) on the floor of that height, turned towards `look`.
    void StandAt(const Vector3& feet, const Vector3& look) {
        Transform& body = child()->transform();
        body.SetPosition(feet + Vector3(0.0f, child()->standup ? kStandingCentre : kCrouchedCentre, 0.0f));
        Run(0.05);
        AimAt(look);
    }
    // The child a little away from `target`, from the side `from` points to (horizontal), on the
    // floor under it, looking at it.
    void Approach(const Vector3& target, const Vector3& from, const float distance = 0.75f) {
        const Vector3 side = Math::Normalized(Vector3(from.x, 0.0f, from.z));
        const float floor = target.y > 3.0f ? 3.2f : 0.0f;
        StandAt(Vector3(target.x, floor, target.z) + side * distance, target);
    }
    void AimAt(const Vector3& point) {
        for (int i = 0; i < 3; ++i) {  // the camera follows the look: settle on the point
            const Vector3 eye = Camera::main(world())->transform().position();
            const Vector3 d = point - eye;
            SimpleSmoothMouseLook::instance->desiredX =
                std::atan2(d.x, d.z) * 180.0f / static_cast<float>(M_PI);
            SimpleSmoothMouseLook::instance->desiredY =
                -std::asin(d.y / Math::Magnitude(d)) * 180.0f / static_cast<float>(M_PI);
            Run(0.3);
        }
    }
    TouchableElement* InFront() const {
        return child()->hasTouchableInFront ? child()->current.get() : nullptr;
    }
    // The action button, pressed as a finger presses it; false when it was not on the screen.
    bool Act() {
        if (InFront() == nullptr) return false;
        Press("action");
        Run(0.5);  // the button is back half a second after a use
        return true;
    }
    // Puts a thing in the child's hand, as taking it would.
    TakeableObject* Give(const std::string& name) {
        GameObject* const object = Object(name);
        TakeableObject* const item = object != nullptr ? object->GetComponent<TakeableObject>() : nullptr;
        if (item != nullptr) {
            object->SetActive(true);
            item->Touched(true, false);
        }
        return item;
    }
    TakeableObject* Held() const { return child()->hasObjectOnHand ? child()->objectOnHand.get() : nullptr; }
    Vector3 At(const std::string& name) { return Object(name)->transform().position(); }

    // the trace, from the test's mark on
    void Mark() { mark_ = traced_.size(); }
    std::vector<std::string> Since(const std::string& event, const std::string& field) const {
        std::vector<std::string> values;
        for (std::size_t i = mark_; i < traced_.size(); ++i)
            if (traced_[i]["ev"] == event) values.push_back(traced_[i][field].get<std::string>());
        return values;
    }
    std::vector<std::string> Messages() const { return Since("message", "term"); }
    std::vector<std::string> Steps(const std::string& object) const {
        std::vector<std::string> steps;
        for (std::size_t i = mark_; i < traced_.size(); ++i)
            if (traced_[i]["ev"] == "puzzle" && traced_[i]["object"] == object)
                steps.push_back(traced_[i]["step"].get<std::string>());
        return steps;
    }

    static constexpr float kStandingCentre = 0.715f, kCrouchedCentre = 0.24f;  // the capsule over its feet

    std::size_t mark_ = 0;
};

}  // namespace compline
