#pragma once

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"

namespace compline {

class TextTarget;

// The label component: shows its term in the current language on the first TextTarget of its object,
// and again whenever the language changes (while it is enabled). Setting a term resolves it at once,
// so the caller can read the text back in the same step.
class LocalizedText final : public Behaviour {
public:
    // set by scene files
    std::string term;  // empty: the component leaves the text alone

    // the term
    void SetTerm(std::string newTerm);
    // Every "{0}" of the resolved text becomes `argument`, now and at each later refresh.
    void SetTerm(std::string newTerm, std::string argument);
    void Refresh();  // resolves `term` again in the current language

    // the text
    const std::string& text() const;    // what the object shows
    void SetTextRaw(std::string text);  // shown as given; the next refresh resolves the term again

    // Behaviour
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Localization;

    void RefreshForLanguageChange();
    void Write(std::string text);
    TextTarget* FindTarget() const;
    std::string CurrentLanguage() const;  // empty when the world has no Localization
    void Register();

    std::optional<std::string> argument_;          // what replaces "{0}"
    std::string text_;                             // the last text written
    std::optional<std::string> resolvedLanguage_;  // the language of text_; none before the first
    bool registered_ = false;                      // with the world's Localization, for language changes
};

}  // namespace compline
