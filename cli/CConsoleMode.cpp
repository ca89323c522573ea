/*
 * Runs the program on the terminal and turns each request into a process exit status. run() sets
 * up the application and translations, parses the command line, loads the catalogue and picks one
 * branch by mode: help, version, a listing or a conversion. Version and format list both look for
 * the encoder themselves and still print what they can when there is none. Results go to standard
 * output, complaints to standard error.
 */
#include "CConsoleMode.h"

#include "app/CCatalogue.h"
#include "app/CCommandLine.h"
#include "app/CFormatInfo.h"
#include "app/chooseDebugLines.h"
#include "app/installTranslations.h"
#include "app/nameProgram.h"
#include "cli/CConsole.h"
#include "cli/CConsoleConversion.h"
#include "cli/CHelpEpilogue.h"
#include "cli/CPresetListing.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CEncoderLocator.h"
#include "engine/CEncoderVersion.h"
#include "engine/CFormatSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

constexpr int kVersionTimeoutMs = 10000;

// CConsoleMode has no tr() of its own, so the unqualified calls in its methods find this one. The
// context is spelled out because translations are looked up under that class name.
QString tr(const char* aText)
{
    return QCoreApplication::translate("CConsoleMode", aText);
}

// The first line of the encoder's own version report, or an empty text.
QString encoderVersion(const QString& aEncoder)
{
    QProcess process;
    process.start(aEncoder, {QStringLiteral("-version")});
    // False also when the program could not be started, so a broken encoder path ends in an empty
    // text as well. After kill() the second wait lets the process end before the QProcess is
    // destroyed.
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
    // Has to exist before the translations are installed and the arguments are read, since both
    // work through the application object.
    QCoreApplication application(aArgc, aArgv);
    nameProgram();
    installTranslations(translationLocale());
    CCommandLine commandLine;
    const bool valid = commandLine.parse(QCoreApplication::arguments());
    // Done before the check for validity, so that --verbose applies to a refused call too.
    chooseDebugLines(commandLine.verbose());
    if (!valid) {
        CConsole::err(QStringLiteral("%1: %2\n%3\n")
                          .arg(QCoreApplication::applicationName(), commandLine.errorText(),
                               tr("Try --help.")));
        return BadUsage;
    }
    // Loaded only for a valid command line. Declared before the conversion is made, which keeps a
    // reference to it and is destroyed first.
    CCatalogue catalogue;
    catalogue.load();
    switch (commandLine.mode()) {
    case CCommandLine::Help:
        CConsole::out(commandLine.helpText() + CHelpEpilogue::text());
        return Converted;
    case CCommandLine::Version:
        return printVersion(commandLine.worker());
    case CCommandLine::ListFormats:
        return printFormats(catalogue);
    case CCommandLine::ListPresets:
        return CPresetListing::print(catalogue);
    default:
        return CConsoleConversion(commandLine, catalogue).exec();
    }
}

// A node, asked by the machine that hands out jobs, answers in a line of its own as well, and
// says by its exit status whether it can convert at all.
int CConsoleMode::printVersion(bool aWorker)
{
    CConsole::out(QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                QCoreApplication::applicationVersion()));
    const QString encoder = CEncoderLocator::encoder();
    if (encoder.isEmpty()) {
        CConsole::out(tr("Encoder: none found\n"));
        // An ordinary call has got its answer and ends with 0; a worker call ends with 3, and
        // without the worker line below.
        return aWorker ? NoEncoder : Converted;
    }
    const QString version = encoderVersion(encoder);
    CConsole::out(tr("Encoder: %1 (%2)\n").arg(QDir::toNativeSeparators(encoder), version));
    // Separated by tabs and left untranslated, unlike the lines above, so that a program can split
    // it whatever the language. The last field is empty if the encoder gave no version.
    if (aWorker)
        CConsole::out(QStringLiteral("kalvenor-worker\t%1\t%2\n")
                          .arg(QCoreApplication::applicationVersion(), version));
    return Converted;
}

// One line a format: its name, extension and description, and whether the installed encoder
// writes it, or why not.
int CConsoleMode::printFormats(const CCatalogue& aCatalogue)
{
    QList<const CFormatInfo*> formats;
    qsizetype detailsWidth = 0;
    for (const QString& name : aCatalogue.outputFormatNames()) {
        formats.append(aCatalogue.outputFormat(name));
        // Measured on the translated text, since that is what gets padded below; the width of the
        // column thus depends on the language.
        detailsWidth = qMax(detailsWidth, CCatalogue::translated(formats.last()->details).size());
    }
    const QString encoder = CEncoderLocator::encoder();
    const CEncoderCapabilities capabilities =
        encoder.isEmpty() ? CEncoderCapabilities()
                          : CCapabilitiesReader::read(encoder, CFormatSupport::muxersOf(formats),
                                                      {}, CCapabilitiesReader::Answers::Remembered);
    for (const CFormatInfo* format : qAsConst(formats)) {
        QString availability = tr("available");
        // The order matters: without an encoder the capabilities are only a default object and are
        // not looked at, and a reason is asked for only once they are known.
        if (encoder.isEmpty())
            availability = tr("no encoder");
        else if (!capabilities.isKnown())
            availability = tr("unknown");
        else if (const QString reason = CFormatSupport::unwritableReason(*format, capabilities);
                 !reason.isEmpty())
            availability = reason;
        CConsole::out(QStringLiteral("%1 %2 %3 %4\n")
                          .arg(format->name.leftJustified(10), format->extention.leftJustified(6),
                               CCatalogue::translated(format->details).leftJustified(detailsWidth),
                               availability));
    }
    // The table is printed in full either way; a missing encoder shows in each line, in the
    // message and in the status.
    if (!encoder.isEmpty())
        return Converted;
    CConsole::err(CEncoderLocator::missingText() + QLatin1Char('\n'));
    return NoEncoder;
}
