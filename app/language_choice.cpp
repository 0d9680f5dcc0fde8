/*
 * Settles the language, from the environment first and the stored setting second, and installs the
 * translators for it. The program's own texts are written in French and Qt's in English, so each
 * language needs one catalogue only: Qt's for French, the program's for English.
 */
#include "language_choice.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include "resources.h"

namespace {

const QString kLanguageKey = QStringLiteral("Language");
const QString kEnglishCatalogue = QStringLiteral(":/translations/zelvan_en.qm");

}  // namespace

// Anything but "en" counts as French, a missing key or an unknown value included.
Language RememberedLanguage(const QSettings& settings) {
    return settings.value(kLanguageKey).toString() == QLatin1String("en") ? Language::kEnglish
                                                                          : Language::kFrench;
}

Language ChosenLanguage(const QSettings& settings) {
    return LanguageOfEnvironment().value_or(RememberedLanguage(settings));
}

void RememberLanguage(QSettings& settings, Language language) {
    settings.setValue(kLanguageKey,
                      language == Language::kEnglish ? QStringLiteral("en") : QStringLiteral("fr"));
}

void InstallLanguage(Language language) {
    // Comes before the English catalogue is loaded, since its ":/" path lies in the resources.
    InitResources();
    SetMessageLanguage(language);
    QLocale::setDefault(LocaleOf(language));
    // Qt's own dialogs and buttons speak the language of the rest of the program: Qt's
    // texts are English, translated into French by its own catalogue.
    static QTranslator qt;
    if (language == Language::kFrench &&
        qt.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt);
    // Static because installTranslator() keeps only the pointer: the translator has to outlive
    // this call.
    static QTranslator program;
    if (language == Language::kEnglish && program.load(kEnglishCatalogue))
        QApplication::installTranslator(&program);
}

QLocale LocaleOf(Language language) {
    return language == Language::kEnglish ? QLocale(QLocale::English, QLocale::UnitedStates)
                                          : QLocale(QLocale::French, QLocale::France);
}

QString TranslatedInto(Language language, const char* french) {
    // A translator of its own, loaded but not installed, leaves the language of the running
    // program alone.
    QTranslator english;
    if (language == Language::kEnglish && english.load(kEnglishCatalogue)) {
        const QString text = english.translate("Zelvan", french);
        // An empty result means the catalogue lacks the text, and the French is returned instead.
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(french);
}
