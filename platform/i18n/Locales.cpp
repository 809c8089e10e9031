/*
 * Turns the locales a user prefers into the name of one language for the game's texts. Locale
 * strings are gathered from SDL, with environment variables consulted only when SDL yields none,
 * and are then tried in order against a small code table. Nothing is kept between calls, so each
 * call to PreferredLocales asks the system afresh.
 */
#include "platform/i18n/Locales.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <algorithm>
#include <cstdlib>

namespace compline {
namespace {

constexpr std::string_view kFallbackLanguage = "English";

struct LanguageCode {
    std::string_view code;      // ISO 639-1
    std::string_view language;  // the term table's column
};

constexpr LanguageCode kLanguageCodes[] = {
    {"en", "English"}, {"es", "Spanish"}, {"pt", "Portuguese"}, {"ru", "Russian"},
    {"fr", "French"},  {"de", "German"},  {"it", "Italian"},
};

void AddSystemLocales(std::vector<std::string>& locales) {
    SDL_Locale* const preferred = SDL_GetPreferredLocales();
    if (preferred == nullptr) return;
    // SDL ends the array with an entry whose language is null. The entries and their strings share
    // one allocation, so the single SDL_free releases them all.
    for (const SDL_Locale* locale = preferred; locale->language != nullptr; ++locale) {
        std::string name = locale->language;
        if (locale->country != nullptr) name += std::string("_") + locale->country;
        locales.push_back(std::move(name));
    }
    SDL_free(preferred);
}

void AddEnvironmentLocales(std::vector<std::string>& locales) {
    for (const char* const variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* const value = std::getenv(variable);
        if (value == nullptr) continue;
        const std::string_view list(value);
        std::size_t start = 0;
        // For "es:en" the first pass takes 0 to 2; the second finds no colon, so min gives 5 and
        // "en" is taken; start becomes 6 and the loop ends. Empty items add nothing.
        while (start <= list.size()) {  // LANGUAGE may hold several, "es:en"
            const std::size_t colon = std::min(list.find(':', start), list.size());
            if (colon > start) locales.emplace_back(list.substr(start, colon - start));
            start = colon + 1;
        }
    }
}

}  // namespace

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> locales;
    AddSystemLocales(locales);
    if (locales.empty()) AddEnvironmentLocales(locales);
    return locales;
}

std::string LanguageOfLocale(const std::string_view locale) {
    // Without a separator, find_first_of gives npos and substr keeps the whole string.
    std::string code(locale.substr(0, locale.find_first_of("_-.@")));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](const char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    for (const LanguageCode& known : kLanguageCodes) {
        if (known.code == code) return std::string(known.language);
    }
    return {};
}

std::string ChooseLanguage(const std::span<const std::string> locales,
                           const std::span<const std::string> shipped) {
    for (const std::string& locale : locales) {
        const std::string language = LanguageOfLocale(locale);
        if (!language.empty() && std::find(shipped.begin(), shipped.end(), language) != shipped.end())
            return language;
    }
    // Returned even when `shipped` lacks English, so callers must not assume the result is a
    // shipped language.
    return std::string(kFallbackLanguage);
}

}  // namespace compline
