// The probe worker's protocol with the behaviour a file's first line asks for:
//   crash      the worker crashes (a segmentation fault)
//   hang       the worker never answers
//   exit       the worker ends without an answer
//   nonsense   the answer is not one
// Any other file is read by the real reader. With the argument "--mute" the worker ends at once,
// without its greeting, as a program that is no worker does; with "--crash-always" it crashes on
// every file, as a worker with a broken library would.
#include "engine/CProbeProtocol.h"
#include "engine/CProbeWorker.h"

#include <QFile>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

QByteArray firstLine(const QByteArray& aPath)
{
    QFile file(QString::fromUtf8(aPath));
    return file.open(QIODevice::ReadOnly) ? file.readLine(64).trimmed() : QByteArray();
}

bool readAsAsked(const QByteArray& aPath, CMediaInfo& aInfo, QString& aError)
{
    const QByteArray behaviour = firstLine(aPath);
    if (behaviour == "crash")
        std::raise(SIGSEGV);
    if (behaviour == "hang") {
        for (;;)
            QThread::sleep(60);
    }
    if (behaviour == "exit")
        std::exit(3);
    if (behaviour == "nonsense") {
        const QByteArray frame = CProbeProtocol::frame("nonsense");
        std::fwrite(frame.constData(), 1, size_t(frame.size()), stdout);
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }
    return CProbeWorker::read(aPath, aInfo, aError);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--mute") == 0)
        return 0;
    if (argc == 2 && std::strcmp(argv[1], "--crash-always") == 0)
        return CProbeWorker::serve([](const QByteArray&, CMediaInfo&, QString&) -> bool {
            std::raise(SIGSEGV);
            return false;
        });
    return CProbeWorker::serve(readAsAsked);
}
