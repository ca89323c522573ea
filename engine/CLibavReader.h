#pragma once

#include "engine/CMediaInfo.h"

#include <QByteArray>
#include <QString>

// Describes a file with libavformat in the calling process: what the encoder's probe form says,
// read from the library's own structures instead of its text. Only the probe worker calls it,
// so that a file that crashes or hangs the library takes only the worker down.
class CLibavReader
{
public:
    // As the encoder's probe form reads: up to 5 MB and 5 s of the file to find its streams.
    static constexpr qint64 kProbeBytes = 5000000;
    static constexpr qint64 kAnalyzeMicroseconds = 5000000;

    // Quiets the library's own log, which would otherwise go to standard error.
    static void quietLog();
    // aPath as UTF-8. False when the library cannot open the file as media; aError then has the
    // library's reason.
    static bool read(const QByteArray& aPath, CMediaInfo& aInfo, QString& aError);
};
