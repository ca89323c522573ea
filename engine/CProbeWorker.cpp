/*
 * Runs the worker's side of the probe exchange. The greeting frame goes out first; after that each
 * request frame from standard input is passed to the reader and answered by one frame on standard
 * output. The loop ends with code 0 when no acceptable request follows, and with kWorkerFailed
 * when a frame cannot be written.
 */
#include "CProbeWorker.h"

#include "engine/CProbeProtocol.h"
#include "engine/binaryStandardStreams.h"

#ifdef KALVENOR_HAS_LIBAV
#include "engine/CLibavReader.h"
#endif

#include <QtEndian>

#include <cstdio>

namespace {

constexpr int kWorkerFailed = 1;

// The flush sends the frame at once: output to a pipe is buffered, and the program would wait for
// an answer still held here.
bool writeFrame(const QByteArray& aPayload)
{
    const QByteArray framed = CProbeProtocol::frame(aPayload);
    return std::fwrite(framed.constData(), 1, size_t(framed.size()), stdout) ==
               size_t(framed.size()) &&
           std::fflush(stdout) == 0;
}

// The next request, or false when the input has ended or is not one. Exactly a frame is read:
// the program waits for each answer before it asks again.
bool readRequest(QByteArray& aPath)
{
    unsigned char length[4];
    if (std::fread(length, 1, sizeof length, stdin) != sizeof length)
        return false;
    // The length is big-endian, so the bytes 0, 0, 1, 2 mean 258. It is checked before the resize,
    // so that an absurd length allocates nothing.
    const quint32 size = qFromBigEndian<quint32>(length);
    if (size > CProbeProtocol::kMaxRequestBytes)
        return false;
    aPath.resize(size);
    return std::fread(aPath.data(), 1, size, stdin) == size;
}

} // namespace

bool CProbeWorker::isAvailable()
{
#ifdef KALVENOR_HAS_LIBAV
    return true;
#else
    return false;
#endif
}

int CProbeWorker::run()
{
    if (!isAvailable())
        return kWorkerFailed;
#ifdef KALVENOR_HAS_LIBAV
    CLibavReader::quietLog();
#endif
    return serve(read);
}

int CProbeWorker::serve(const Reader& aReader)
{
    // Comes before the first frame: a stream in text mode on Windows writes a 0x0A byte as two,
    // which would shift the framing.
    binaryStandardStreams();
    if (!writeFrame(CProbeProtocol::greeting()))
        return kWorkerFailed;
    QByteArray path;
    while (readRequest(path)) {
        CMediaInfo info;
        QString error;
        // A file that cannot be opened is an ordinary answer, and the loop goes on.
        const QByteArray answer = aReader(path, info, error)
                                      ? CProbeProtocol::describedAnswer(info)
                                      : CProbeProtocol::cannotOpenAnswer(error);
        if (!writeFrame(answer))
            return kWorkerFailed;
    }
    return 0;
}

bool CProbeWorker::read(const QByteArray& aPath, CMediaInfo& aInfo, QString& aError)
{
#ifdef KALVENOR_HAS_LIBAV
    return CLibavReader::read(aPath, aInfo, aError);
#else
    static_cast<void>(aPath);
    static_cast<void>(aInfo);
    aError = QStringLiteral("no media library in this build");
    return false;
#endif
}
