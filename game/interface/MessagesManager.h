#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;
class LocalizedText;

// The message line: one localized message at a time, for 5 s.
class MessagesManager final : public Behaviour {
public:
    static MessagesManager* instance;

    // scene fields
    Ref<GameObject> label;
    Ref<LocalizedText> messageLocalize;

    void ShowMessage(const std::string& term);
    void ShowMessage(const std::string& term, const std::string& replacement);  // for "{0}"
    void HideMessage();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    void Shown(const std::string& term);  // the label on for 5 s from now
};

}  // namespace compline
