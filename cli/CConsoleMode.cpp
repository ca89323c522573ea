#include "CConsoleMode.h"

#include "app/CCatalogue.h"
#include "app/CCommandLine.h"
#include "app/CFormatInfo.h"
#include "app/installTranslations.h"
#include "app/nameProgram.h"
#include "cli/CConsole.h"
#include "cli/CConsoleConversion.h"
#include "engine/CEncoderLocator.h"
#include "engine/CEncoderVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QProcess>

namespace {

constexpr int kVersionTimeoutMs = 10000;

QString tr(const char* aText)
{
    return QCoreApplication::translate("CConsoleMode", aText);
}

// The first line of the encoder's own version report, or an empty text.
QString encoderVersion(const QString& aEncoder)
{
    QProcess process;
    process.start(aEncoder, {QStringLiteral("-version")});
    if (!process.waitForFinished(kVersionTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    return CEncoderVersion::versionLine(process.readAllStandardOutput());
}

} // namespace

int CConsoleMode::run(int aArgc, char** aArgv)
{
    CConsole::attach();
    QCoreApplication application(aArgc, aArgv);
    nameProgram();
    installTranslations(translationLocale());
    // Standard error belongs to the user here; QT_LOGGING_RULES can still turn debug lines on.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    CCommandLine commandLine;
    const bool valid = commandLine.parse(QCoreApplication::arguments());
    if (!valid) {
        CConsole::err(QStringLiteral("%1: %2\n%3\n")
                          .arg(QCoreApplication::applicationName(), commandLine.errorText(),
                               tr("Try --help.")));
        return BadUsage;
    }
    CCatalogue catalogue;
    catalogue.load();
    switch (commandLine.mode()) {
    case CCommandLine::Help:
        CConsole::out(commandLine.helpText());
        return Converted;
    case CCommandLine::Version:
        return printVersion();
    case CCommandLine::ListFormats:
        return printFormats(catalogue);
    default:
        return CConsoleConversion(commandLine, catalogue).exec();
    }
}

int CConsoleMode::printVersion()
{
    CConsole::out(QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                QCoreApplication::applicationVersion()));
    const QString encoder = CEncoderLocator::encoder();
    if (encoder.isEmpty()) {
        CConsole::out(tr("Encoder: none found\n"));
        return Converted;
    }
    CConsole::out(
        tr("Encoder: %1 (%2)\n").arg(QDir::toNativeSeparators(encoder), encoderVersion(encoder)));
    return Converted;
}

int CConsoleMode::printFormats(const CCatalogue& aCatalogue)
{
    for (const QString& name : aCatalogue.outputFormatNames()) {
        const CFormatInfo* format = aCatalogue.outputFormat(name);
        CConsole::out(QStringLiteral("%1 %2 %3\n")
                          .arg(name.leftJustified(10), format->extention.leftJustified(6),
                               CCatalogue::translated(format->details)));
    }
    return Converted;
}
