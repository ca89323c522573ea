/*
 * Builds the part of the help text that follows the options, as two headed lists in aligned
 * columns. Statuses and the default grace time are taken from the constants the program itself
 * uses, so the help follows when those change.
 */
#include "CHelpEpilogue.h"

#include "cli/CConsoleMode.h"
#include "engine/CConversionEngine.h"

namespace {

QString entry(const QString& aName, const QString& aMeaning)
{
    // Two spaces, a name padded to 24 and one space put each meaning after 27 characters. The
    // longest name here, KALVENOR_STOP_GRACE_MS, has 22; one above 24 would push its meaning out
    // of line.
    return QStringLiteral("  %1 %2\n").arg(aName.leftJustified(24), aMeaning);
}

} // namespace

QString CHelpEpilogue::text()
{
    QString text = QLatin1Char('\n') + tr("Exit status:") + QLatin1Char('\n');
    const QList<std::pair<int, QString>> statuses{
        {CConsoleMode::Converted, tr("every job converted")},
        {CConsoleMode::NotAllConverted, tr("some jobs failed or were skipped")},
        {CConsoleMode::BadUsage, tr("bad usage, or nothing given can be converted")},
        {CConsoleMode::NoEncoder, tr("no encoder found")},
        {CConsoleMode::Interrupted, tr("interrupted (Ctrl+C)")}};
    for (const auto& [status, meaning] : statuses)
        text += entry(QString::number(status), meaning);
    text += QLatin1Char('\n') + tr("Environment:") + QLatin1Char('\n');
    text += entry(QStringLiteral("KALVENOR_LANGUAGE"),
                  tr("the language to speak (for example de), instead of the desktop's (LANG)"));
    text += entry(QStringLiteral("KALVENOR_STOP_GRACE_MS"),
                  tr("how long a stopped encoder may take to finish its file, in milliseconds "
                     "(default %1)")
                      .arg(CConversionEngine::kGraceMs));
    text += entry(QStringLiteral("QT_LOGGING_RULES"),
                  tr("which debug lines to print (\"kalvenor.*.debug=true\" is --verbose)"));
    return text;
}
