#pragma once

#include "engine/CMediaInfo.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The probe worker program (kalvenor-probe): it reads one file after another with libavformat and
// answers over its standard output (CProbeProtocol) until its standard input ends. A file that
// crashes or hangs the library takes only this process down.
class CProbeWorker
{
public:
    // Describes the file at aPath (UTF-8); false when it cannot be opened as media, with the
    // reason in aError.
    using Reader = std::function<bool(const QByteArray& aPath, CMediaInfo& aInfo, QString& aError)>;

    // Whether the build has the library; without it, files are probed with the encoder only.
    static bool isAvailable();
    // The worker itself; the exit code of the process.
    static int run();
    // The worker with another reader (test workers that crash or hang on demand use it).
    static int serve(const Reader& aReader);
    // The library's reader, for serve().
    static bool read(const QByteArray& aPath, CMediaInfo& aInfo, QString& aError);
};
