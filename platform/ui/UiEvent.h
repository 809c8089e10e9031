#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace compline {

// One operation, by name, on the behaviours of an object: how scene files wire a widget to game
// code, `{"object": "menu", "message": "OnPlay"}`. With no argument of its own it carries the
// event's value (a slider's number, a toggle's 0 or 1, a field's text).
struct UiMessage {
    Ref<GameObject> object;
    std::string message;
    MessageArgument argument;
};

// What a widget announces (a click, a new value): listeners added in code, then the messages of
// the scene file, in order.
template <typename... Args>
class UiEvent {
public:
    std::vector<UiMessage> messages;  // set by scene files

    // listeners
    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(const Args&... args) const;

private:
    static MessageArgument ArgumentOf(const Args&... args);

    std::vector<std::function<void(Args...)>> listeners_;
};

// templates

template <typename... Args>
void UiEvent<Args...>::Invoke(const Args&... args) const {
    const auto listeners = listeners_;  // a listener may add listeners
    for (const auto& listener : listeners)
        listener(args...);
    for (const UiMessage& sent : messages) {
        GameObject* const target = sent.object.get();
        if (target == nullptr) continue;
        const MessageArgument argument =
            std::holds_alternative<std::monostate>(sent.argument) ? ArgumentOf(args...) : sent.argument;
        if (!target->SendMessage(sent.message, argument)) {
            Log::WriteOnce("ui message " + target->name() + "/" + sent.message, Log::Level::Warning,
                           Log::Concat("interface: no behaviour of '", target->name(),
                                       "' takes the message '", sent.message, "'"));
        }
    }
}

template <typename... Args>
MessageArgument UiEvent<Args...>::ArgumentOf(const Args&... args) {
    if constexpr (sizeof...(Args) != 1) {
        return {};
    } else {
        const auto& value = (args, ...);
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, bool>) {
            return value ? 1 : 0;
        } else if constexpr (std::is_integral_v<Value>) {
            return static_cast<int>(value);
        } else if constexpr (std::is_floating_point_v<Value>) {
            return static_cast<float>(value);
        } else if constexpr (std::is_convertible_v<Value, std::string>) {
            return std::string(value);
        } else {
            return {};
        }
    }
}

}  // namespace compline
