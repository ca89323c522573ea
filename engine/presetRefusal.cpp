/*
 * Gives the reason why a preset cannot run with the ffmpeg at hand, or an empty string when there
 * is no objection. The format is checked before the encoders, and the first obstacle found is the
 * one reported.
 */
#include "presetRefusal.h"

#include "app/CCatalogue.h"
#include "app/CPreset.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFormatSupport.h"

#include <QCoreApplication>

QString presetRefusal(const CPreset& aPreset, const CCatalogue& aCatalogue,
                      const CEncoderCapabilities& aCapabilities)
{
    const CFormatInfo* format = aCatalogue.outputFormat(aPreset.formatName);
    // An unknown format or unknown capabilities give no grounds for a refusal.
    if (!format || !aCapabilities.isKnown())
        return {};
    const QString unwritable = CFormatSupport::unwritableReason(*format, aCapabilities);
    if (!unwritable.isEmpty())
        return unwritable;
    for (const QString& encoder : aPreset.requiredEncoders) {
        if (!aCapabilities.hasEncoder(encoder))
            return QCoreApplication::translate("CPreset", "This ffmpeg has no %1 encoder")
                .arg(encoder);
    }
    return {};
}
