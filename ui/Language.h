// The language of the window: Russian (the source language of every text) or
// English. It is chosen once at start-up, from the command line or from the
// locale, and then puts the game's translation and the toolkit's own one in
// place.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tarnok {

enum class Language { Russian, English };

// Reads one environment variable; an unset one reads as empty.
using EnvironmentReader = std::function<QString(const char*)>;
QString readEnvironment(const char* name);

// The language the locale asks for, read as the toolkit reads it: the first
// entry of LANGUAGE, else LC_ALL, LC_MESSAGES, LANG, the first that is set.
// Russian for a Russian locale and for one that names no language (nothing
// set, "C", "POSIX"); English for every other.
Language languageFromEnvironment(const EnvironmentReader& env = readEnvironment);

// "ru" or "en"; anything else gives nothing.
std::optional<Language> languageFromCode(const QString& code);
QString languageCode(Language language);

// The command line's choice: "--language ru", "--language=en". `error` says
// what was wrong with an option given without a valid value.
struct LanguageOption {
    std::optional<Language> language;
    QString error;
};
LanguageOption languageFromArguments(const QStringList& arguments);

// Makes `language` the window's language: the game's translation from
// `translationsDir` (tarnok_<code>.qm; the Russian one holds the plural forms)
// and the toolkit's own (Qt's Russian for the buttons "Да", "Нет" and the
// context menus; the toolkit's texts are English without one). A language
// installed before is taken out first. False when a translation it needs
// could not be loaded; the language is then in force as far as it could be.
bool installLanguage(Language language, const QString& translationsDir);

// The language last installed (Russian before any).
Language currentLanguage();

} // namespace tarnok
