/*
 * Passes each query on to the world's InputSystem, which is looked up anew on every call so that
 * callers need not hold a pointer to it. Where there is none, the answer is zero, false or an
 * empty list.
 */
#include "platform/input/Input.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace compline::Input {

float GetAxis(const World& world, const std::string_view axis) {
    const InputSystem* const input = InputSystem::Of(world);
    return input != nullptr ? input->GetAxis(axis) : 0.0f;
}

bool GetKey(const World& world, const std::string_view key) {
    const InputSystem* const input = InputSystem::Of(world);
    return input != nullptr && input->GetKey(key);
}

bool GetKeyDown(const World& world, const std::string_view key) {
    const InputSystem* const input = InputSystem::Of(world);
    return input != nullptr && input->GetKeyDown(key);
}

bool GetKeyUp(const World& world, const std::string_view key) {
    const InputSystem* const input = InputSystem::Of(world);
    return input != nullptr && input->GetKeyUp(key);
}

Vector2 lookDelta(const World& world) {
    const InputSystem* const input = InputSystem::Of(world);
    return input != nullptr ? input->lookDelta() : Vector2(0.0f);
}

const std::vector<Touch>& touches(const World& world) {
    // The result is a reference, so the empty list must outlive the call. Being static, it is also
    // shared by all callers.
    static const std::vector<Touch> kNone;
    const InputSystem* const input = InputSystem::Of(world);
    return input != nullptr ? input->touches() : kNone;
}

}  // namespace compline::Input
