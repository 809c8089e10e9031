#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace compline {

// The user's preferred locales, most wanted first ("es_ES", "pt-BR", "ru"): the system's list when
// it has one, else the LANGUAGE, LC_ALL, LC_MESSAGES and LANG environment variables in that order.
std::vector<std::string> PreferredLocales();

// The language, as the term table names it ("Spanish"), of a locale ("es_ES.UTF-8", "pt-BR", "ru");
// empty when the locale names no language that this table of codes knows ("C", "", "xx").
std::string LanguageOfLocale(std::string_view locale);

// The first of `locales` whose language is among `shipped`; English when none is.
std::string ChooseLanguage(std::span<const std::string> locales, std::span<const std::string> shipped);

}  // namespace compline
