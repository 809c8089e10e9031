/*
 * Turns a term into shown text: a refresh translates it through the world's Localization, fills in
 * the stored argument and writes the result to the object's text component, keeping a copy to
 * answer with when there is none. Setting a term registers the label and then refreshes it; waking
 * tries the registration again, and destruction takes it back. The language of the last write is
 * remembered, so that waking leaves text alone that is already current.
 */
#include "platform/i18n/LocalizedText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/i18n/Localization.h"
#include "platform/i18n/TextTarget.h"

namespace compline {
namespace {

constexpr std::string_view kPlaceholder = "{0}";

// The search goes on behind the inserted text, so a replacement that itself holds "{0}" is not
// expanded again and the loop ends: "Day {0}" with "{0}1" gives "Day {0}1".
void ReplacePlaceholders(std::string& text, const std::string_view replacement) {
    for (std::size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + replacement.size())) {
        text.replace(at, kPlaceholder.size(), replacement);
    }
}

}  // namespace

// the term

void LocalizedText::SetTerm(std::string newTerm) {
    term = std::move(newTerm);
    // Otherwise the argument of an earlier call would be put into the new term's text.
    argument_.reset();
    Register();
    Refresh();
}

void LocalizedText::SetTerm(std::string newTerm, std::string argument) {
    term = std::move(newTerm);
    argument_ = std::move(argument);
    Register();
    Refresh();
}

void LocalizedText::Refresh() {
    if (term.empty()) return;
    const Localization* const localization = Localization::Of(world());
    if (localization == nullptr) {
        Log::WriteOnce("i18n:no-localization", Log::Level::Warning,
                       "labels show their terms untranslated: the world has no Localization");
    }
    std::string resolved = localization != nullptr ? localization->Translate(term) : term;
    if (argument_) ReplacePlaceholders(resolved, *argument_);
    resolvedLanguage_ = CurrentLanguage();
    Write(std::move(resolved));
}

// the text

const std::string& LocalizedText::text() const {
    const TextTarget* const target = FindTarget();
    return target != nullptr ? target->text() : text_;
}

void LocalizedText::SetTextRaw(std::string text) {
    // Marks the raw text as current for this language, so that Awake does not replace it with the
    // term's text.
    resolvedLanguage_ = CurrentLanguage();
    Write(std::move(text));
}

// Behaviour

void LocalizedText::Awake() {
    Register();
    // A term set before the object woke is already resolved, perhaps with "{0}" replaced since.
    if (!term.empty() && resolvedLanguage_ != CurrentLanguage()) Refresh();
}

void LocalizedText::OnDestroy() {
    if (!registered_) return;
    if (Localization* const localization = Localization::Of(world())) localization->RemoveLabel(*this);
    registered_ = false;
}

// helpers

void LocalizedText::RefreshForLanguageChange() {
    if (enabled()) Refresh();
}

void LocalizedText::Write(std::string text) {
    if (TextTarget* const target = FindTarget()) {
        // The target gets a copy, because text_ takes over the original below.
        target->SetText(text);
    } else {
        Log::WriteOnce(Log::Concat("i18n:no-target:", instanceId()), Log::Level::Warning,
                       Log::Concat("LocalizedText on '", gameObject().name(),
                                   "' has no text component to show '", text, "'"));
    }
    text_ = std::move(text);
}

TextTarget* LocalizedText::FindTarget() const {
    for (const auto& component : gameObject().components()) {
        if (auto* const target = dynamic_cast<TextTarget*>(component.get())) return target;
    }
    return nullptr;
}

std::string LocalizedText::CurrentLanguage() const {
    const Localization* const localization = Localization::Of(world());
    return localization != nullptr ? localization->currentLanguage() : std::string();
}

void LocalizedText::Register() {
    // Both SetTerm overloads and Awake come through here, and the flag keeps the label from being
    // added twice. It stays false while the world has no Localization, so a later call tries
    // again.
    if (registered_) return;
    if (Localization* const localization = Localization::Of(world())) {
        localization->AddLabel(*this);
        registered_ = true;
    }
}

}  // namespace compline
