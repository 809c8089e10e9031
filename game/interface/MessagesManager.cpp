/*
 * Shows one localized message at a time: both ShowMessage overloads set the text, then Shown turns
 * the label on and restarts the timer that hides it.
 */
#include "game/interface/MessagesManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/i18n/LocalizedText.h"

namespace compline {
namespace {
constexpr float kMessageSeconds = 5;
}  // namespace

MessagesManager* MessagesManager::instance = nullptr;

void MessagesManager::Awake() {
    instance = this;
    RegisterMessage("HideMessage", [this] { HideMessage(); });
}

void MessagesManager::OnDestroy() {
    // Another manager's Awake may already have taken the pointer, and clearing it then would lose
    // the newer one.
    if (instance == this) instance = nullptr;
}

void MessagesManager::ShowMessage(const std::string& term) {
    if (messageLocalize) messageLocalize->SetTerm(term);
    Shown(term);
}

void MessagesManager::ShowMessage(const std::string& term, const std::string& replacement) {
    if (messageLocalize) messageLocalize->SetTerm(term, replacement);
    Shown(term);
}

void MessagesManager::HideMessage() {
    if (label) label->SetActive(false);
}

void MessagesManager::Shown(const std::string& term) {
    if (label) label->SetActive(true);
    // Without this, a message at 0 s and another at 3 s would both vanish at 5 s; now the second
    // stays until 8 s.
    CancelInvoke("HideMessage");
    Invoke("HideMessage", kMessageSeconds, [this] { HideMessage(); });
    world().trace().Emit("message",
                         {{"term", term}, {"text", messageLocalize ? messageLocalize->text() : term}});
}

}  // namespace compline
