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
    // Every encoder or codec the formats' ways name, each once.
    static QStringList encodersOf(const QList<const CFormatInfo*>& aFormats);
    // The codec a way writes aKind with: the one its switches name, else the muxer's default;
    // empty when the way drops that kind or its muxer takes none.
    static QString codecOf(const CFormatInfo& aFormat, const CFormatAlternative& aAlternative,
                           const CEncoderCapabilities& aCapabilities,
                           CEncoderCapabilities::StreamKind aKind);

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
    // Why the user's choices cannot be written from this source; empty when they can.
    static QString fitRefusal(const CFormatInfo& aFormat, const CEncoderCapabilities& aCapabilities,
                              const CSourceFacts& aFacts, const QString& aOptionText);

private:
    static QString unusableReason(const CFormatInfo& aFormat,
                                  const CFormatAlternative& aAlternative,
                                  const CEncoderCapabilities& aCapabilities);
    // The encoders a way needs: those it requires, and its codec for every stream kind.
    static QStringList neededEncoders(const CFormatInfo& aFormat,
                                      const CFormatAlternative& aAlternative,
                                      const CEncoderCapabilities& aCapabilities);
};
