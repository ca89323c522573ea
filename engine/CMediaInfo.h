#pragma once

#include "engine/CSourceFacts.h"

#include <QDataStream>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CCatalogue;

// What the probe says about a source file: the table's texts and the facts of its streams.
class CMediaInfo
{
public:
    // Shown for a duration the encoder does not know ("N/A").
    static const QString kUnknownDurationText;

    // Reads the whole text of the encoder's probe form; see CProbeTextReader.
    static CMediaInfo fromProbeOutput(const QString& aOutput);
    static QString sizeText(qint64 aBytes);
    // Commas inside parentheses belong to their field: today's stream lines carry colour details
    // such as "yuv420p(tv, bt709, progressive)".
    static QStringList splitOutsideParentheses(const QString& aLine);
    // "00:01:23.45" as 83.45 seconds; 0 for anything that is not such a clock.
    static double clockSeconds(const QString& aClock);
    static bool isClock(const QString& aText);
    // A duration as the encoder's probe form shows it ("00:01:23.45", to the nearest hundredth,
    // halves up); kUnknownDurationText when negative.
    static QString durationText(qint64 aMicroseconds);
    // "1152 kb/s" as 1152000 bits a second; 0 when unknown.
    static double bitsPerSecond(const QString& aBitrate);
    // The catalogue's name of the format when aFilePath's extension and the encoder's demuxer
    // names agree on it ("MP4" for "mov,mp4,m4a,3gp,3g2,mj2" and "a.mp4"); otherwise the first
    // demuxer name.
    static QString formatName(const QStringList& aDemuxers, const QString& aFilePath,
                              const CCatalogue& aCatalogue);
    // True when the probe's output has an input section: the encoder opened the file as media,
    // however little it could say about it.
    static bool describesInput(const QString& aOutput);
    // The encoder ran properly and says it cannot read the file. Encoders before 7 end with 1 on
    // such a file, later ones with their error code and a message; an encoder that ends with 0,
    // or describes the file but ends otherwise, is not one to trust either way. aTail is the end
    // of the probe's output, aDescribed whether it had an input section.
    static bool isUnreadable(bool aDescribed, const QString& aTail, int aExitCode);
    // Why the encoder cannot read a file, from its probe's output and exit code; empty when it
    // described the file.
    static QString unreadableReason(bool aDescribed, const QString& aTail, int aExitCode);
    static QString unreadableReason(const QString& aOutput, int aExitCode);

    // From size and bitrate when the encoder does not know the duration; 0 when neither helps.
    double expectedSeconds() const;

    QStringList mDemuxers;
    QString mFormatName;
    QString mDurationText;
    double mDuration = 0;
    QString mBitrate;
    QString mResolution;
    QString mSizeText;
    qint64 mSizeBytes = 0;
    CSourceFacts mSourceFacts;
};

Q_DECLARE_METATYPE(CMediaInfo)

// The described part only: the size is the reader's to find.
QDataStream& operator<<(QDataStream& aStream, const CMediaInfo& aInfo);
QDataStream& operator>>(QDataStream& aStream, CMediaInfo& aInfo);
