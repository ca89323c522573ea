/*
 * Chooses a locale and installs up to two translators for it, the program's own from the resources
 * and then Qt's from its translations folder.
 */
#include "installTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

bool install(const QLocale& aLocale, const QString& aName, const QString& aFolder)
{
    // Qt does not take ownership of an installed translator and needs it alive, so the application
    // object is its parent.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(aLocale, aName, QStringLiteral("_"), aFolder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace

QLocale translationLocale()
{
    const QString chosen = qEnvironmentVariable("KALVENOR_LANGUAGE");
    return chosen.isEmpty() ? QLocale::system() : QLocale(chosen);
}

bool installTranslations(const QLocale& aLocale)
{
    // Tried first: when it fails, Qt's texts are left alone too, and the two never differ in
    // language.
    if (!install(aLocale, QStringLiteral("kalvenor"), QStringLiteral(":/translations")))
        return false;
    // Qt's dialogs and context menus speak the program's language where Qt has it installed.
    install(aLocale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}
