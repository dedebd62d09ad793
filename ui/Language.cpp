/*
 * Picks the language from the command line or the environment and installs the matching Qt
 * translators. The choosing functions only return a value; installLanguage alone changes the
 * shared state, which is the current language and the two translators. It needs a running
 * QCoreApplication, and it empties both translator slots before loading anything new.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace tarnok {

namespace {

Language current = Language::Russian;
// Qt does not take ownership of an installed translator, so these pointers keep each one alive
// while it is in use.
std::unique_ptr<QTranslator> gameTranslator;
std::unique_ptr<QTranslator> toolkitTranslator;

// "ru_RU.UTF-8", "ru-RU", "en_GB@euro", "C.UTF-8" -> "ru", "ru", "en", "c".
QString languagePart(const QString& locale) {
    QString name = locale.trimmed();
    // Each pass cuts at one mark, so the order does not matter: "en_GB@euro" becomes "en_GB" at
    // the @ and "en" at the underscore.
    for (const QChar stop : {QChar(u'.'), QChar(u'@'), QChar(u'_'), QChar(u'-')}) {
        const auto at = name.indexOf(stop);
        if (at >= 0) name.truncate(at);
    }
    return name.toLower();
}

void removeTranslator(std::unique_ptr<QTranslator>& t) {
    if (!t) return;
    QCoreApplication::removeTranslator(t.get());
    t.reset();
}

bool loadTranslator(std::unique_ptr<QTranslator>& slot, const QString& file, const QString& dir) {
    auto t = std::make_unique<QTranslator>();
    // On failure the slot stays as it was and nothing is installed.
    if (!t->load(file, dir)) return false;
    QCoreApplication::installTranslator(t.get());
    slot = std::move(t);
    return true;
}

} // namespace

QString readEnvironment(const char* name) {
    return qEnvironmentVariable(name);
}

Language languageFromEnvironment(const EnvironmentReader& env) {
    QString locale;
    const QString list = env("LANGUAGE");
    // Only the first non-empty entry counts: "de:ru" gives "de" and so English, though Russian is
    // listed too.
    for (const QString& entry : list.split(u':', Qt::SkipEmptyParts)) {
        locale = entry;
        break;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!locale.isEmpty()) break;
        locale = env(name);
    }
    const QString lang = languagePart(locale);
    if (lang.isEmpty() || lang == u"c" || lang == u"posix" || lang == u"ru")
        return Language::Russian;
    return Language::English;
}

std::optional<Language> languageFromCode(const QString& code) {
    if (code == u"ru") return Language::Russian;
    if (code == u"en") return Language::English;
    return std::nullopt;
}

QString languageCode(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

LanguageOption languageFromArguments(const QStringList& arguments) {
    LanguageOption result;
    const QString option = QStringLiteral("--language");
    // Starts past the program name. The last valid option wins, while the first bad one ends the
    // scan with an error.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString value;
        if (a == option) {
            if (i + 1 >= arguments.size()) {
                result.error = QStringLiteral("--language needs a value: ru or en");
                return result;
            }
            // Advancing i consumes the value, so the loop does not read it again as an argument of
            // its own.
            value = arguments[++i];
        } else if (a.startsWith(option + u'=')) {
            value = a.mid(option.size() + 1);
        } else {
            continue;
        }
        result.language = languageFromCode(value);
        if (!result.language) {
            result.error =
                QStringLiteral("unknown language \"%1\" for --language: ru or en").arg(value);
            return result;
        }
    }
    return result;
}

bool installLanguage(Language language, const QString& translationsDir) {
    removeTranslator(gameTranslator);
    removeTranslator(toolkitTranslator);
    // Set before loading, so currentLanguage reports the new language even when a translation
    // fails to load.
    current = language;
    bool ok = loadTranslator(gameTranslator, QStringLiteral("tarnok_") + languageCode(language),
                             translationsDir);
    // The load stands left of && so that the toolkit's translation is still tried when the game's
    // has failed.
    if (language == Language::Russian)
        ok = loadTranslator(toolkitTranslator, QStringLiteral("qtbase_ru"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
             ok;
    return ok;
}

Language currentLanguage() {
    return current;
}

} // namespace tarnok
