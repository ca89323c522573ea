/*
 * Prints the preset table in two passes: the first collects the presets' formats and the widest
 * name, the second asks for each preset whether the encoder can use it. The encoder is questioned
 * once in between, for all formats together. Preset files that could not be read are named after
 * the table, on standard error.
 */
#include "CPresetListing.h"

#include "app/CCatalogue.h"
#include "app/CPresetStore.h"
#include "cli/CConsole.h"
#include "cli/CConsoleMode.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CEncoderLocator.h"
#include "engine/CFormatSupport.h"
#include "engine/presetRefusal.h"

int CPresetListing::print(const CCatalogue& aCatalogue)
{
    const CPresetStore store(aCatalogue);
    QList<const CFormatInfo*> formats;
    qsizetype nameWidth = 0;
    for (const CPreset& preset : store.presets()) {
        formats.append(aCatalogue.outputFormat(preset.formatName));
        nameWidth = qMax(nameWidth, preset.name.size());
    }
    const QString encoder = CEncoderLocator::encoder();
    // Unlike the format list, this also asks about the formats' encoders, not just their muxers.
    const CEncoderCapabilities capabilities =
        encoder.isEmpty() ? CEncoderCapabilities()
                          : CCapabilitiesReader::read(encoder, CFormatSupport::muxersOf(formats),
                                                      CFormatSupport::encodersOf(formats));
    for (const CPreset& preset : store.presets()) {
        QString availability = tr("available");
        // Without an encoder the capabilities are a default object, so this case comes first and
        // presetRefusal() is not called.
        if (encoder.isEmpty())
            availability = tr("no encoder");
        else if (!capabilities.isKnown())
            availability = tr("unknown");
        else if (const QString reason = presetRefusal(preset, aCatalogue, capabilities);
                 !reason.isEmpty())
            availability = reason;
        CConsole::out(QStringLiteral("%1  %2 %3\n")
                          .arg(preset.name.leftJustified(nameWidth),
                               preset.formatName.leftJustified(13), availability));
    }
    // Unread presets are told but leave the exit status alone; only a missing encoder changes it.
    for (const QString& problem : store.problems())
        CConsole::err(tr("Preset not read: %1\n").arg(problem));
    if (!encoder.isEmpty())
        return CConsoleMode::Converted;
    CConsole::err(CEncoderLocator::missingText() + QLatin1Char('\n'));
    return CConsoleMode::NoEncoder;
}
