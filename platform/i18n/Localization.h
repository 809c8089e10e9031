#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/i18n/TermTable.h"

namespace compline {

class LocalizedText;
class World;

// The game's languages and texts, one per world. The current language is remembered across runs
// in a file of its own in the data directory, apart from the settings store, so that clearing the
// settings keeps it; the first run takes the device language. A term that the table lacks, or whose
// text in the current language is empty, shows as the term itself and is logged once.
class Localization final : public System {
public:
    Localization(const std::filesystem::path& termFile, std::filesystem::path dataDirectory);
    static Localization* Of(const World& world);  // null when none is installed

    // texts
    std::string Translate(std::string_view term) const;
    const TermTable& terms() const { return table_; }

    // languages, named as the term table's columns name them ("English", "Spanish")
    const std::string& currentLanguage() const { return currentLanguage_; }
    // Remembers the language and re-resolves every live label; an unknown language is logged and ignored.
    void SetCurrentLanguage(std::string_view language);
    std::vector<std::string> languages() const { return table_.languages(); }
    std::string DeviceLanguage() const;  // English when the device's language is not shipped

    // labels
    std::size_t labelCount() const;  // live labels that a language change refreshes

private:
    friend class LocalizedText;

    // labels register themselves
    void AddLabel(LocalizedText& label);
    void RemoveLabel(const LocalizedText& label);
    void RefreshLabels();

    // files
    void ReportTableErrors() const;
    std::string RememberedLanguage() const;  // empty when none is, or it is not shipped
    void RememberLanguage() const;
    std::filesystem::path rememberedLanguageFile() const;

    // the table
    TermTable table_;
    std::filesystem::path termFile_;
    int languageIndex_ = -1;  // the current language's column; -1 when the table lacks it

    // the language
    std::string currentLanguage_;
    std::filesystem::path dataDirectory_;

    // labels, in the order they registered; destroyed ones test false and are dropped
    std::vector<Ref<LocalizedText>> labels_;

    // what was logged, so that each missing text is logged once
    mutable std::set<std::string, std::less<>> reportedTerms_;
};

// Reads `<contentDirectory>/terms.tsv` and adds the world's Localization, which remembers its
// language in `dataDirectory`; a world that has one keeps it.
Localization& InstallLocalization(World& world, const std::filesystem::path& contentDirectory,
                                  const std::filesystem::path& dataDirectory);

}  // namespace compline
