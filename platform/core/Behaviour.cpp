/*
 * Drives a behaviour's enabled switch and lifecycle flags, and hands its routines and timed calls
 * to the world with itself as their owner. Enabling runs through one guarded path: the behaviour
 * must be awake, not destroyed, switched on and in an active object; it then gets OnEnable and, if
 * not yet started, is queued for Start. Disabling only answers an OnEnable that ran, so the two
 * hooks alternate. Message handlers are kept in the behaviour itself, in a map by name.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace compline {

Behaviour::~Behaviour() = default;

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy() && !destroyed_;
}

void Behaviour::SetEnabled(const bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) {
        EnableIfNeeded();
    } else {
        DisableIfNeeded();
    }
}

// routines

void Behaviour::StartRoutine(std::string name, Routine routine) {
    // Only the object's activity counts here: a behaviour that is switched off on an active object
    // can still start routines.
    if (destroyed_ || !gameObject().activeInHierarchy()) {
        Log::Warning("routine '", name, "' not started: '", gameObject().name(), "' is inactive");
        return;
    }
    world().routines().Start(*this, std::move(name), std::move(routine));
}

void Behaviour::StopRoutine(const std::string_view name) {
    world().routines().Stop(*this, name);
}
void Behaviour::StopAllRoutines() {
    world().routines().StopAll(*this);
}
bool Behaviour::IsRoutineRunning(const std::string_view name) const {
    return world().routines().IsRunning(*this, name);
}

// timed calls

void Behaviour::Invoke(std::string name, const float seconds, std::function<void()> call) {
    if (destroyed_) return;
    // A single call is scheduled with a rate of 0, a value that InvokeRepeating turns away.
    world().timedCalls().Schedule(*this, std::move(name), seconds, 0.0f, std::move(call));
}

void Behaviour::InvokeRepeating(std::string name, const float delay, const float rate,
                                std::function<void()> call) {
    if (destroyed_) return;
    if (rate <= 0.0f) {
        Log::Error("InvokeRepeating '", name, "' needs a rate above 0");
        return;
    }
    world().timedCalls().Schedule(*this, std::move(name), delay, rate, std::move(call));
}

void Behaviour::CancelInvoke(const std::string_view name) {
    world().timedCalls().Cancel(*this, name);
}
void Behaviour::CancelInvoke() {
    world().timedCalls().CancelAll(*this);
}
bool Behaviour::IsInvoking(const std::string_view name) const {
    return world().timedCalls().IsPending(*this, name);
}
bool Behaviour::IsInvoking() const {
    return world().timedCalls().IsPending(*this);
}

// messages

void Behaviour::RegisterMessage(std::string name, MessageHandler handler) {
    // A name registered twice keeps the later handler.
    messages_[std::move(name)] = std::move(handler);
}

void Behaviour::RegisterMessage(std::string name, std::function<void()> handler) {
    messages_[std::move(name)] = [handler = std::move(handler)](const MessageArgument&) { handler(); };
}

bool Behaviour::HasMessage(const std::string_view name) const {
    return messages_.contains(std::string(name));
}

bool Behaviour::ReceiveMessage(const std::string_view name, const MessageArgument& argument) {
    const auto handler = messages_.find(std::string(name));
    if (handler == messages_.end()) return false;
    const MessageHandler call = handler->second;  // the handler may register others
    call(argument);
    return true;
}

Time& Behaviour::time() const {
    return world().time();
}
Random& Behaviour::random() const {
    return world().random();
}

}  // namespace compline

namespace compline {

void Behaviour::AwakeIfNeeded() {
    if (awoken_ || destroyed_) return;
    // Set before the hook runs, so that a call arriving from inside Awake returns at once.
    awoken_ = true;
    Awake();
}

void Behaviour::EnableIfNeeded() {
    if (!awoken_ || destroyed_ || onEnableCalled_ || !enabled_ || !gameObject().activeInHierarchy()) return;
    onEnableCalled_ = true;
    OnEnable();
    // Nothing here sets started_, so a behaviour switched off and on again before that happens
    // reaches QueueStart a second time.
    if (!started_) world().QueueStart(*this);
}

void Behaviour::DisableIfNeeded() {
    // destroyed_ is not asked, so a destroyed behaviour still gets the OnDisable that it is owed.
    if (!onEnableCalled_) return;
    onEnableCalled_ = false;
    OnDisable();
}

}  // namespace compline
