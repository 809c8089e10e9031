#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace compline {

// Physics types the hooks carry; defined by the physics layer.
class Collider;
struct Collision;
struct ControllerColliderHit;

// An argument of a message sent by name (animation events, buttons).
using MessageArgument = std::variant<std::monostate, int, float, std::string>;

// A component with behaviour. The world calls its hooks in the order of the frame:
// Awake at creation, OnEnable, Start before its first update, FixedUpdate per fixed step, Update,
// LateUpdate, OnDisable, OnDestroy; physics calls the trigger, contact and capsule hooks. A
// behaviour of an inactive object receives none of them.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Component
    Behaviour* asBehaviour() final { return this; }

    // the enabled switch
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // lifecycle
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks mark themselves as not overridden, so that the world stops calling them.
    virtual void Update() { quietHooks_ |= kQuietUpdate; }
    virtual void LateUpdate() { quietHooks_ |= kQuietLateUpdate; }
    virtual void FixedUpdate() { quietHooks_ |= kQuietFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // physics; the trigger hooks of the base mark themselves too, so that physics need not follow
    // trigger pairs that nobody listens to
    virtual void OnTriggerEnter(Collider& /*other*/) { quietHooks_ |= kQuietTriggerEnter; }
    virtual void OnTriggerStay(Collider& /*other*/) { quietHooks_ |= kQuietTriggerStay; }
    virtual void OnTriggerExit(Collider& /*other*/) { quietHooks_ |= kQuietTriggerExit; }
    // False when the class leaves every trigger hook to the base: known when it is made (see
    // NoteOwnHooks), or else once each of them has been called.
    bool mayHearTriggers() const { return (quietHooks_ & kQuietTriggers) != kQuietTriggers; }
    // Called with its own class by whatever makes a behaviour (adding a component, loading one).
    // The per-frame hooks it leaves to the base are then known from the start too.
    template <typename T>
    void NoteOwnHooks() {
        using Hook = void (Behaviour::*)();
        using TriggerHook = void (Behaviour::*)(Collider&);
        if constexpr (std::is_same_v<decltype(&T::Update), Hook>) quietHooks_ |= kQuietUpdate;
        if constexpr (std::is_same_v<decltype(&T::LateUpdate), Hook>) quietHooks_ |= kQuietLateUpdate;
        if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Hook>) quietHooks_ |= kQuietFixedUpdate;
        if constexpr (std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> &&
                      std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> &&
                      std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>) {
            quietHooks_ |= kQuietTriggers;
        }
    }
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // routines: several may run under one name; stopping the name stops them all
    void StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // timed calls by name
    void Invoke(std::string name, float seconds, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // operations that others call by name (animation events, interface events)
    using MessageHandler = std::function<void(const MessageArgument&)>;
    void RegisterMessage(std::string name, MessageHandler handler);
    void RegisterMessage(std::string name, std::function<void()> handler);
    bool HasMessage(std::string_view name) const;
    bool ReceiveMessage(std::string_view name, const MessageArgument& argument);  // false when unknown

    // shortcuts to the world's clock and random engine
    Time& time() const;
    Random& random() const;

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend class World;

    void AwakeIfNeeded();
    void EnableIfNeeded();   // OnEnable when active and enabled and not yet called
    void DisableIfNeeded();  // OnDisable when OnEnable was called
    std::size_t registryIndex_ = 0;

    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    static constexpr std::uint8_t kQuietUpdate = 1, kQuietLateUpdate = 2, kQuietFixedUpdate = 4,
                                  kQuietTriggerEnter = 8, kQuietTriggerStay = 16, kQuietTriggerExit = 32,
                                  kQuietTriggers = kQuietTriggerEnter | kQuietTriggerStay | kQuietTriggerExit;
    std::uint8_t quietHooks_ = 0;  // the hooks this class leaves to the base
    std::unordered_map<std::string, MessageHandler> messages_;
};

}  // namespace compline
