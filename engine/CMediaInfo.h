#pragma once

#include "engine/CSourceFacts.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CCatalogue;

// What the encoder's probe form says about a source file, read from its diagnostic output.
class CMediaInfo
{
public:
    // Shown for a duration the encoder does not know ("N/A").
    static const QString kUnknownDurationText;

    // Only the input's section is read, and only lines that begin (after their indentation) with
    // what is looked for: a metadata value such as a title never starts a line.
    static CMediaInfo fromProbeOutput(const QString& aOutput);
    static QString sizeText(qint64 aBytes);
    // Commas inside parentheses belong to their field: today's stream lines carry colour details
    // such as "yuv420p(tv, bt709, progressive)".
    static QStringList splitOutsideParentheses(const QString& aLine);
    // "00:01:23.45" as 83.45 seconds; 0 for anything that is not such a clock.
    static double clockSeconds(const QString& aClock);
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
    // or describes the file but ends otherwise, is not one to trust either way.
    static bool isUnreadable(const QString& aOutput, int aExitCode);
    // Why the encoder cannot read a file, from its probe's output and exit code; empty when it
    // described the file.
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

private:
    void readInput(const QStringList& aSection);
    void readInputLine(const QString& aLine);
    void readDurationLine(const QString& aLine);
    void readVideoStreamLine(const QString& aLine);
};
