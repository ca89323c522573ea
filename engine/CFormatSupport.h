#pragma once

#include "engine/CEncoderCapabilities.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class CFormatAlternative;
class CFormatInfo;
class CSourceFacts;

// Whether the installed encoder can write a format, and which of the format's ways it uses.
// Pure functions of the catalogue record and the encoder's capabilities.
class CFormatSupport
{
    Q_DECLARE_TR_FUNCTIONS(CFormatSupport)

public:
    // The muxer a way of writing the format uses: the one its switches name with "-f", else the
    // format's own, else the one named like the extension.
    static QString muxerOf(const CFormatInfo& aFormat, const CFormatAlternative& aAlternative);
    // Every muxer the formats' ways use, each once.
    static QStringList muxersOf(const QList<const CFormatInfo*>& aFormats);

    // The first way whose muxer and encoders all exist; null when there is none. With
    // capabilities that know nothing, the first way.
    static const CFormatAlternative* chosenAlternative(const CFormatInfo& aFormat,
                                                       const CEncoderCapabilities& aCapabilities);
    // Why the format cannot be written ("FLIC: this ffmpeg has no muxer for FLI files"); empty
    // when it can.
    static QString unwritableReason(const CFormatInfo& aFormat,
                                    const CEncoderCapabilities& aCapabilities);
    // Why a source cannot go to the format ("clip.avi has no audio stream"); empty when it can
    // or when nothing is known about the source.
    static QString missingStreamReason(const CFormatInfo& aFormat, const CSourceFacts& aFacts,
                                       const QString& aSourcePath);

private:
    static QString unusableReason(const CFormatInfo& aFormat,
                                  const CFormatAlternative& aAlternative,
                                  const CEncoderCapabilities& aCapabilities);
    // The encoders a way needs: those it requires, those its switches name, and the muxer's
    // default for every stream kind the switches neither name nor drop.
    static QStringList neededEncoders(const CFormatInfo& aFormat,
                                      const CFormatAlternative& aAlternative,
                                      const CEncoderCapabilities& aCapabilities);
};
