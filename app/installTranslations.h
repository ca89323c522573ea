#pragma once

#include <QLocale>

// The language the program speaks: the one KALVENOR_LANGUAGE names (a locale name such as "de" or
// "en_GB"), when set, so that tests and screenshots can choose it; otherwise the user's.
QLocale translationLocale();

// Installs the program's translation into aLocale's language, with Qt's own texts in the same
// language beside it, when the program has one; returns whether it did. Without one the program
// speaks English, Qt's texts included. Call it once, right after the application object is built.
bool installTranslations(const QLocale& aLocale);
