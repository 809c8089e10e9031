/*
 * Turns terms into texts of the current language and keeps that language across runs. Construction
 * reads the term table, logs its errors, then settles the language: the remembered one if it is
 * usable, else the device's. Translate looks a term up in that language's column and falls back to
 * the term itself. SetCurrentLanguage moves the name and the column index together, writes the
 * name to the language file, and on a real change has the registered labels refresh. File failures
 * here are logged rather than passed to the caller.
 */
#include "platform/i18n/Localization.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/i18n/Locales.h"
#include "platform/i18n/LocalizedText.h"

namespace compline {
namespace {

constexpr const char* kTermFileName = "terms.tsv";
constexpr const char* kLanguageFileName = "language";
constexpr std::size_t kMaxReportedTableErrors =
    10;  // a table saved with the wrong separator errs on every line

// Cuts blanks and line ends from both sides: " Spanish\r" has its first kept character at 1 and
// its last at 7, so 7 - 1 + 1 = 7 characters stay. All-blank text returns early, because substr
// would throw on npos.
std::string Trimmed(const std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

}  // namespace

Localization::Localization(const std::filesystem::path& termFile, std::filesystem::path dataDirectory)
    : table_(TermTable::Read(termFile)), termFile_(termFile), dataDirectory_(std::move(dataDirectory)) {
    // The steps below need the table, termFile_ and dataDirectory_, all set by the initializers. A
    // device language chosen here is not written to the file; only SetCurrentLanguage does that.
    ReportTableErrors();
    const std::string remembered = RememberedLanguage();
    currentLanguage_ = remembered.empty() ? DeviceLanguage() : remembered;
    languageIndex_ = table_.LanguageIndex(currentLanguage_);
    Log::Info("language: ", currentLanguage_, remembered.empty() ? " (the device's)" : " (remembered)");
}

Localization* Localization::Of(const World& world) {
    return world.GetSystem<Localization>();
}

// texts

std::string Localization::Translate(const std::string_view term) const {
    const std::string* const text = table_.Find(term, languageIndex_);
    if (text != nullptr && !text->empty()) return *text;
    // A table that could not be read at all was reported once; its terms are not reported again.
    if (!table_.rows().empty()) {
        // An absent term is keyed by itself and logged once whatever the language; an empty text
        // is keyed by term, tab and language, so it is logged once for each language lacking it.
        const std::string key =
            text == nullptr ? std::string(term) : Log::Concat(term, '\t', currentLanguage_);
        if (reportedTerms_.insert(key).second) {
            if (text == nullptr) {
                Log::Warning("the term '", term, "' is not in '", termFile_.string(),
                             "'; showing the term itself");
            } else {
                Log::Warning("the term '", term, "' has no ", currentLanguage_, " text in '",
                             termFile_.string(), "'; showing the term itself");
            }
        }
    }
    return std::string(term);
}

// languages

void Localization::SetCurrentLanguage(const std::string_view language) {
    const int index = table_.LanguageIndex(language);
    if (index < 0) {
        Log::Warning("language '", language, "' is not one of the languages of '", termFile_.string(),
                     "'; staying with ", currentLanguage_);
        return;
    }
    // Compared before the assignment below, which would make the two equal.
    const bool changed = language != currentLanguage_;
    currentLanguage_ = std::string(language);
    languageIndex_ = index;
    // Remembered even when unchanged: the device language that was in use becomes the player's choice.
    RememberLanguage();
    if (changed) RefreshLabels();
}

std::string Localization::DeviceLanguage() const {
    const std::vector<std::string> shipped = table_.languages();
    return ChooseLanguage(PreferredLocales(), shipped);
}

// labels

std::size_t Localization::labelCount() const {
    // Destroyed labels can linger in the list until the next removal or refresh, so its size may
    // be too high.
    return static_cast<std::size_t>(std::count_if(
        labels_.begin(), labels_.end(), [](const Ref<LocalizedText>& label) { return bool(label); }));
}

void Localization::AddLabel(LocalizedText& label) {
    labels_.emplace_back(label);
}

void Localization::RemoveLabel(const LocalizedText& label) {
    // Also sweeps out labels already destroyed.
    std::erase_if(labels_, [&](const Ref<LocalizedText>& known) { return !known || known.get() == &label; });
}

void Localization::RefreshLabels() {
    std::erase_if(labels_, [](const Ref<LocalizedText>& label) { return !label; });
    // A refresh may make or destroy labels; walk a copy.
    const std::vector<Ref<LocalizedText>> labels = labels_;
    for (const Ref<LocalizedText>& label : labels) {
        // Tested again because an earlier label's refresh may have destroyed this one.
        if (label) label->RefreshForLanguageChange();
    }
}

// reading and remembering

void Localization::ReportTableErrors() const {
    const std::vector<std::string>& errors = table_.errors();
    if (table_.rows().empty() && !errors.empty()) {
        Log::Error(errors.front(), "; the game shows the terms themselves");
        return;
    }
    for (std::size_t i = 0; i < errors.size() && i < kMaxReportedTableErrors; ++i)
        Log::Error(errors[i]);
    // With 25 errors, 10 are logged one by one and this line reports 15 more.
    if (errors.size() > kMaxReportedTableErrors) {
        Log::Error("... and ", errors.size() - kMaxReportedTableErrors, " more errors in '",
                   termFile_.string(), "'");
    }
}

std::string Localization::RememberedLanguage() const {
    const std::filesystem::path file = rememberedLanguageFile();
    std::error_code error;
    // With the error code, a failed check does not throw; it counts as nothing remembered.
    if (!std::filesystem::exists(file, error)) return {};
    std::ifstream in(file);
    std::string line;
    if (in) std::getline(in, line);
    // An empty file also fails getline but sets eof, so it passes here and ends as an empty
    // language without a warning.
    if (!in && !in.eof()) {
        Log::Warning("cannot read the remembered language in '", file.string(),
                     "'; using the device language");
        return {};
    }
    const std::string language = Trimmed(line);
    // Without table languages the name cannot be checked, so it is skipped silently and the file
    // is left as it is.
    if (language.empty() || table_.languages().empty()) return {};
    if (table_.LanguageIndex(language) < 0) {
        Log::Warning("the remembered language '", language, "' in '", file.string(),
                     "' is not one of the languages of '", termFile_.string(),
                     "'; using the device language");
        return {};
    }
    return language;
}

void Localization::RememberLanguage() const {
    const std::filesystem::path file = rememberedLanguageFile();
    const std::string failure = WriteFileAtomically(file, currentLanguage_ + "\n");
    if (!failure.empty()) {
        Log::Warning("cannot remember the language ", currentLanguage_, " in '", file.string(),
                     "': ", failure);
    }
}

std::filesystem::path Localization::rememberedLanguageFile() const {
    return dataDirectory_ / kLanguageFileName;
}

Localization& InstallLocalization(World& world, const std::filesystem::path& contentDirectory,
                                  const std::filesystem::path& dataDirectory) {
    // An installed Localization wins, and both directories are then ignored.
    if (Localization* const installed = Localization::Of(world)) return *installed;
    return world.AddSystem<Localization>(contentDirectory / kTermFileName, dataDirectory);
}

}  // namespace compline
