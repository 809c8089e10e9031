/*
 * Shows the window tip once: the first Player collider sets used before the message is tried, and
 * later entries return at once.
 */
#include "game/world/WindowMessageTrigger.h"

#include "game/interface/MessagesManager.h"
#include "platform/physics/Collider.h"

namespace compline {

void WindowMessageTrigger::OnTriggerEnter(Collider& other) {
    if (used || !other.CompareTag("Player")) return;
    used = true;
    if (MessagesManager::instance != nullptr) MessagesManager::instance->ShowMessage("window_tip");
}

}  // namespace compline
