#pragma once

#include <QLocale>
#include <QString>

#include "language.h"

class QSettings;

// The language of the window program: French unless the user chose English from the menu
// "Affichage > Langue" (the setting "Language", "fr" or "en"); ZELVAN_LANG=en or fr wins over
// the setting.
Language ChosenLanguage(const QSettings& settings);
// The one of the setting alone, French without it.
Language RememberedLanguage(const QSettings& settings);
void RememberLanguage(QSettings& settings, Language language);

// Installs the program's catalogue and Qt's own for the language, and makes the command-line
// messages and the file formats' follow it. Call once, before the first window.
void InstallLanguage(Language language);
// How Qt's own dialogs write sizes, dates and numbers in the language.
QLocale LocaleOf(Language language);

// A text of the program in the given language, whichever is installed.
QString TranslatedInto(Language language, const char* french);
