#pragma once

#include "engine/CMediaInfo.h"

#include <QString>
#include <QStringList>

class CProbeTextReader;
class QProcess;

// Runs the encoder in its probe form ("-i" and the source) and reads what it prints.
class CMediaProbe
{
public:
    // Reading a file's headers takes the encoder well under a second even on a network share; a
    // probe still running after this long is stuck (a dead share, say) and is ended.
    static constexpr int kTimeLimitMs = 20000;

    enum Outcome
    {
        Described,    // the encoder described the file
        Unreadable,   // the encoder ran properly but cannot read the file as media
        NotDescribed, // the probe itself went wrong (no start, crash, odd exit code, time limit)
        ReaderFailed, // the file crashes or hangs the media library: it is not to be read again
    };

    explicit CMediaProbe(int aTimeLimitMs = kTimeLimitMs);

    // Runs the probe on the calling thread. True when the encoder ran properly; aInfo is filled
    // only then.
    bool probe(const QString& aFilePath, CMediaInfo& aInfo) const;

    // The file's size, in bytes and as the table shows it.
    static void measureSize(CMediaInfo& aInfo, const QString& aFilePath);
    // The encoder that probes: aChosen, the one chosen in Batch Settings, or the one found.
    static QString program(const QString& aChosen = QString());
    static QStringList arguments(const QString& aFilePath);
    // Starts aProgram in aProcess in the probe form; its output is for a CProbeTextReader, as it
    // comes.
    static void start(QProcess& aProcess, const QString& aProgram, const QString& aFilePath);
    // Reads a probe whose process has ended, the reader having had its output so far. aInfo is
    // filled unless the outcome is NotDescribed; for Unreadable, aReason says why in the user's
    // terms.
    static Outcome read(QProcess& aProcess, CProbeTextReader& aReader, const QString& aFilePath,
                        CMediaInfo& aInfo, QString& aReason);

private:
    int mTimeLimitMs;
};
