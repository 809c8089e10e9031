#pragma once

// A player made of a timeline: the school as the program runs it, in this process, with the child
// steered only by input events (the stick, drags of the look, taps on the buttons) written into the
// input timeline the game plays. Saved, the same timeline plays the same game in the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameRuntime.h"
#include "game/flow/RunOptions.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "game/world/ItemName.h"
#include "game/world/ItemsManager.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"

namespace compline {

class ChainWalker {
public:
    // The program's headless frame to the bit: a sixtieth of a second in double drifts from it, and
    // on some nights that drift tips a wait of the Nun's over into the next frame.
    static constexpr double kFrame = Time::kHeadlessFrameTime;

    // The school on this seed and difficulty, with its own data folder.
    ChainWalker(const std::uint32_t seed, const int difficulty, std::filesystem::path dataDir)
        : dataDir_(std::move(dataDir)) {
        RunOptions::difficulty = difficulty;
        std::filesystem::remove_all(dataDir_);
        GameRuntimeSettings settings;
        settings.seed = seed;
        settings.dataDirectory = dataDir_;
        runtime_ = std::make_unique<GameRuntime>(std::move(settings));
    }
    ~ChainWalker() {
        runtime_.reset();
        RunOptions::Clear();
        std::filesystem::remove_all(dataDir_);
    }

    // Loads the school and waits for the first day's panel to let touches through.
    bool Start(std::string& error) {
        if (runtime_->Initialize(error) != GameRuntime::Startup::Ready) return false;
        world().trace().SetSink([this](const nlohmann::json& line) { traced_.push_back(line); });
        if (!runtime_->LoadFirstScene("school", error)) return false;
        InputSystem::Of(world())->SetTimeline(&timeline_);
        Run(3.8);
        return true;
    }

    // Continues the game saved as `save` (the text the store keeps under "saved_game") as a player
    // does: from the boot scene, the first screen's start and the main menu's continue, into the
    // saved day, whose panel it waits for as Start() does.
    bool Continue(const std::string& save, std::string& error) {
        if (runtime_->Initialize(error) != GameRuntime::Startup::Ready) return false;
        if (!runtime_->store().SetString("saved_game", save)) {
            error = "the save could not be written into the store";
            return false;
        }
        world().trace().SetSink([this](const nlohmann::json& line) { traced_.push_back(line); });
        if (!runtime_->LoadFirstScene(std::to_string(GameRuntime::kBootSceneIndex), error)) return false;
        InputSystem::Of(world())->SetTimeline(&timeline_);
        Run(kStartPressedAt - now());
        Tap("Start");
        Run(kContinuePressedAt - now());
        Tap("ContinueGame");
        for (int frame = 0; frame < 600 && Traced("continue") == 0; ++frame)
            Run(kFrame);
        if (Traced("continue") != 1) {
            error = "the main menu did not continue the save";
            return false;
        }
        Run(3.8);
        return true;
    }
    static constexpr double kStartPressedAt = 2.5;     // the first screen is there to press
    static constexpr double kContinuePressedAt = 4.6;  // and the main menu

    World& world() { return runtime_->world(); }
    void Run(const double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world().Step(kFrame);
    }
    double now() { return world().time().unscaledTime(); }
    const std::vector<nlohmann::json>& traced() const { return traced_; }
    int Traced(const std::string& event) const {
        int n = 0;
        for (const nlohmann::json& line : traced_)
            n += line["ev"] == event ? 1 : 0;
        return n;
    }
    GameObject* Object(const std::string& name) {
        for (const auto& object : world().activeScene().objects())
            if (object->name() == name) return object.get();
        return nullptr;
    }
    bool SaveTimeline(const std::filesystem::path& file) const {
        std::string error;
        return timeline_.Save(file, error);
    }

    // the child
    static MyController* child() { return PlayersManager::instance->GetChild(); }
    Vector3 Feet() const { return child()->feetPosition->position(); }
    Vector3 Eye() { return Camera::main(world())->transform().position(); }
    static float Yaw() { return SimpleSmoothMouseLook::instance->desiredX; }
    static float Pitch() { return SimpleSmoothMouseLook::instance->desiredY; }
    TouchableElement* InFront() const {
        return child()->hasTouchableInFront ? child()->current.get() : nullptr;
    }
    TakeableObject* Held() const { return child()->hasObjectOnHand ? child()->objectOnHand.get() : nullptr; }

    // input, written into the timeline for the next frame
    void Send(TimelineEvent event) {
        event.t = now() + 0.5 * kFrame;  // mid-frame: saved to the millisecond it stays in that frame
        timeline_.Append(event);
    }
    void Stick(const float forward) {
        if (stick_ == forward) return;
        stick_ = forward;
        TimelineEvent axis;
        axis.kind = TimelineEvent::Kind::Axis;
        axis.axis = Vector2(0.0f, forward);
        Send(axis);
    }
    // A drag of the look by these degrees (the short way round for the yaw), a tenth of a second long.
    void Turn(float yaw, const float pitch) {
        yaw = std::remainder(yaw, 360.0f);
        if (std::abs(yaw) < 0.5f && std::abs(pitch) < 0.5f) return;
        TimelineEvent drag;
        drag.kind = TimelineEvent::Kind::Drag;
        drag.point = Vector2(800.0f, 300.0f);
        drag.by = Vector2(yaw, pitch) * kPixelsPerDegree;
        drag.seconds = 0.1f;
        Send(drag);
        Run(0.15);
    }
    void Tap(const std::string& control) {
        TimelineEvent press;
        press.kind = TimelineEvent::Kind::Press;
        press.name = control;
        Send(press);
        Run(0.6);  // the action button is back half a second after a use
    }
    void LookAt(const Vector3& point) {
        for (int i = 0; i < 3; ++i) {
            const Vector3 d = point - Eye();
            const float yaw = std::atan2(d.x, d.z) * kDegrees;
            const float pitch = -std::asin(d.y / Math::Magnitude(d)) * kDegrees;
            Turn(yaw - Yaw(), pitch - Pitch());
            Run(0.2);
        }
    }
    // Looks at the point and presses the action button; false when nothing usable is there.
    bool UseAt(const Vector3& point) {
        LookAt(point);
        if (InFront() == nullptr) return false;
        Tap("action");
        return true;
    }

    // Walks along the Nun's paths (wide enough for the child) until the feet are within `within` of
    // `target`, opening the doors on the way; false when it gets nowhere, or not there in `seconds`.
    bool WalkTo(const Vector3& target, const float within = 0.4f, const double seconds = 60.0) {
        const NavigationSystem* nav = NavigationSystem::Of(world());
        const double until = now() + seconds;
        Turn(0.0f, kWalkingPitch - Pitch());
        float nearest =
            std::numeric_limits<float>::max();  // the shortest way left so far: headway is what shortens it
        double lastMoved = now();
        int unsticks = 0;
        while (now() < until) {
            const Vector3 feet = Feet();
            if (Math::Magnitude(Vector3(target.x - feet.x, 0.0f, target.z - feet.z)) < within &&
                std::abs(target.y - feet.y) < 1.0f) {
                Stick(0.0f);
                Run(0.3);
                return true;
            }
            const NavPath path = nav->FindPath(feet, target);
            const Vector3 next = NextCorner(path, target);
            // the way left: along the path, and on from its end to the target (off the Nun's paths)
            const Vector3 end = path.corners.empty() ? feet : path.corners.back();
            const float way = path.Length() + Math::Distance(end, target);
            const float wanted = std::atan2(next.x - feet.x, next.z - feet.z) * kDegrees;
            const float turn = std::remainder(wanted - Yaw(), 360.0f);
            const float left = Math::Magnitude(Vector3(target.x - feet.x, 0.0f, target.z - feet.z));
            const bool slow = within <= kAtSpot && left < kSlowWithin;  // not to overshoot a spot
            Stick(std::abs(turn) < 35.0f ? (slow ? kSlowStick : 1.0f) : 0.0f);
            Turn(turn, 0.0f);
            Run(0.1);
            if (way < nearest - 0.2f) {
                nearest = way;
                lastMoved = now();
            } else if (now() - lastMoved > kStuckAfter) {  // held, or going to and fro round a corner
                if (!OpenTheDoorNear()) {
                    if (++unsticks > kUnsticks) break;
                    StepAside(unsticks % 2 == 0 ? 60.0f : -60.0f);
                }
                Turn(0.0f, kWalkingPitch - Pitch());
                nearest = std::numeric_limits<float>::max();
                lastMoved = now();
            }
        }
        Stick(0.0f);
        return false;
    }

    // the items and the things of the school

    GameObject* ItemObject(const itemName item) const {
        for (const ItemPositionData& dealt : ItemsManager::instance->reorderableItems)
            if (dealt.type == item) return dealt.item.get();
        return nullptr;
    }
    // A spot on the floor beside `point` from which the child's eye sees it, or what covers it in
    // `thing` (a container's door or drawer): the nearest such one to the child.
    std::optional<Vector3> SpotToReach(const Vector3& point, const GameObject& thing,
                                       const std::vector<Vector3>& tried = {}) {
        const NavigationSystem* nav = NavigationSystem::Of(world());
        const float floor = point.y > 3.0f ? 3.2f : 0.0f;
        std::optional<Vector3> best;
        for (const float distance : {0.5f, 0.7f, 0.95f}) {  // as near as the room allows: the reach is short
            for (int side = 0; side < 16; ++side) {
                const float angle = static_cast<float>(side) * 22.5f / kDegrees;
                const Vector3 spot(point.x + std::sin(angle) * distance, floor,
                                   point.z + std::cos(angle) * distance);
                const std::optional<NavHit> ground = nav->Nearest(spot);
                if (!ground || Math::Distance(ground->point, spot) > 0.15f || !Fits(spot) ||
                    !Sees(spot, point, thing) ||
                    std::any_of(tried.begin(), tried.end(),
                                [&spot](const Vector3& t) { return Math::Distance(t, spot) < 0.3f; }))
                    continue;
                if (!best || Math::Distance(spot, Feet()) < Math::Distance(*best, Feet())) best = spot;
            }
            if (best) break;
        }
        return best;
    }
    // Goes to a dealt item, opens what it lies in and takes it. An open door in the way, or a spot
    // the child cannot stand on, sends it round to another side.
    bool Fetch(const itemName item) {
        GameObject* const object = ItemObject(item);
        if (object == nullptr || object->transform().parent() == nullptr) return false;
        const GameObject& container = object->transform().parent()->gameObject();
        std::vector<Vector3> tried;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::optional<Vector3> spot = SpotToReach(object->transform().position(), container, tried);
            if (!spot) return false;
            tried.push_back(*spot);
            if (!WalkTo(*spot, kAtSpot, kToSpotSeconds)) continue;
            LookAt(object->transform().position());
            if (auto* cover = dynamic_cast<OpenCloseBehaviour*>(InFront())) {
                if (cover->state != OpenCloseBehaviour::openState::CLOSED) continue;
                // its swing may push the child aside: back to the spot, once it is open
                Tap("action");
                Run(0.6);
                if (!WalkTo(*spot, kAtSpot, kToSpotSeconds)) continue;
                LookAt(object->transform().position());
            }
            if (InFront() != object->GetComponent<TouchableElement>()) continue;
            Tap("action");
            return Held() != nullptr && &Held()->gameObject() == object;
        }
        return false;
    }
    // Walks straight at `target`, where the Nun's paths do not go (the loft's crawl gap).
    bool WalkStraightTo(const Vector3& target, const float within = 0.3f, const double seconds = 20.0) {
        const double until = now() + seconds;
        while (now() < until) {
            const Vector3 feet = Feet();
            if (Math::Magnitude(Vector3(target.x - feet.x, 0.0f, target.z - feet.z)) < within) {
                Stick(0.0f);
                Run(0.3);
                return true;
            }
            const float turn =
                std::remainder(std::atan2(target.x - feet.x, target.z - feet.z) * kDegrees - Yaw(), 360.0f);
            Stick(std::abs(turn) < 35.0f ? 1.0f : 0.0f);
            Turn(turn, 0.0f);
            Run(0.1);
        }
        Stick(0.0f);
        return false;
    }
    // Goes to a thing lying about and takes it.
    bool Take(GameObject& thing) {
        const Vector3 at = thing.transform().position();
        if (!GoAndUse(at, thing)) return false;
        return Held() != nullptr && &Held()->gameObject() == &thing;
    }
    // Pulls each nail of `board` (its children) in turn.
    bool PullNails(const GameObject& board) {
        std::vector<Transform*> nails;
        for (std::size_t i = 0; i < board.transform().childCount(); ++i)
            nails.push_back(&board.transform().GetChild(i));
        for (Transform* nail : nails)
            if (!GoAndUse(nail->position(), nail->gameObject())) return false;
        return true;
    }
    // Walks to where `point` of `thing` can be reached from, and uses it; a spot the child cannot
    // stand on (something lies there) gives way to the next nearest.
    bool GoAndUse(const Vector3& point, const GameObject& thing) {
        std::vector<Vector3> tried;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::optional<Vector3> spot = SpotToReach(point, thing, tried);
            if (!spot) return false;
            if (WalkTo(*spot, kAtSpot, kToSpotSeconds)) return UseAt(point);
            tried.push_back(*spot);
        }
        return false;
    }

    static constexpr float kPixelsPerDegree = 6.0f;  // at the default sensitivity
    static constexpr float kDegrees = 180.0f / static_cast<float>(M_PI);
    static constexpr float kWalkingPitch = 10.0f;  // a little down: doors and things ahead are in the ray
    static constexpr double kStuckAfter = 1.5;     // seconds without headway
    static constexpr int kUnsticks = 6;            // tries to get round what holds the child
    static constexpr float kAtSpot = 0.15f;        // near enough to a spot to reach from it
    static constexpr float kSlowWithin = 0.6f;     // the last steps to a spot, slowly
    static constexpr float kSlowStick = 0.4f;
    static constexpr double kToSpotSeconds = 40.0;  // across the school, doors and all

private:
    static Vector3 NextCorner(const NavPath& path, const Vector3& target) {
        for (const Vector3& corner : path.corners)
            if (Math::Magnitude(Vector3(corner.x - path.corners.front().x, 0.0f,
                                        corner.z - path.corners.front().z)) > 0.3f)
                return corner;
        return target;
    }
    // Whether the child's capsule, as tall as it is now, fits at `spot`: nothing solid where its
    // body would be.
    bool Fits(const Vector3& spot) {
        const CharacterController& capsule = *child()->controller;
        const float radius = capsule.radius();
        const Transform& self = child()->transform().root();
        for (const float up : {radius + 0.15f, std::max(radius + 0.15f, capsule.height() - radius - 0.05f)})
            for (const Collider* collider :
                 Physics::OverlapSphere(world(), spot + Vector3(0.0f, up, 0.0f), radius, LayerMask::All(),
                                        QueryTriggerInteraction::Ignore))
                if (!collider->transform().IsChildOf(self)) return false;
        return true;
    }
    // Whether the child's eye, standing at `spot`, meets `thing` first on its way to `point`.
    bool Sees(const Vector3& spot, const Vector3& point, const GameObject& thing) {
        const Vector3 eye = spot + Vector3(0.0f, 1.3f, 0.0f);
        RaycastHit hit;
        if (!Physics::Raycast(world(), eye, Math::Normalized(point - eye), hit, 1.45f,
                              child()->touchableLayer, QueryTriggerInteraction::Ignore))
            return false;
        for (const Transform* up = &hit.collider->gameObject().transform(); up != nullptr; up = up->parent())
            if (&up->gameObject() == &thing) return true;
        return false;
    }
    // Caught on a corner the Nun's wider paths round: a step back, and a few off to one side.
    void StepAside(const float turn) {
        Stick(-1.0f);
        Run(0.4);
        Stick(0.0f);
        Turn(turn, 0.0f);
        Stick(1.0f);
        Run(0.6);
        Stick(0.0f);
    }
    // A shut door close by, between the child and where it goes: turned to, and opened.
    bool OpenTheDoorNear() {
        for (OpenCloseBehaviour* door : world().FindObjectsOfType<OpenCloseBehaviour>()) {
            if (door->type != objectType::DOOR || door->state != OpenCloseBehaviour::openState::CLOSED)
                continue;
            const Transform& hinge = door->transform();
            const Vector3 leaf = hinge.position() + hinge.right() * 0.5f + Vector3(0.0f, 1.0f, 0.0f);
            if (Math::Distance(leaf, Eye()) > 1.8f) continue;
            Stick(0.0f);
            LookAt(leaf);
            if (InFront() != door) continue;
            Tap("action");
            Run(0.5);
            Turn(0.0f, kWalkingPitch - Pitch());
            return door->state != OpenCloseBehaviour::openState::CLOSED;  // a locked one stays shut
        }
        return false;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<GameRuntime> runtime_;
    InputTimeline timeline_;
    std::vector<nlohmann::json> traced_;
    float stick_ = 0.0f;
};

}  // namespace compline
