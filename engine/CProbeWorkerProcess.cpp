#include "CProbeWorkerProcess.h"

#include "engine/CEncoderProcess.h"
#include "engine/CProbeProtocol.h"
#include "engine/childProcessPlatform.h"
#include "engine/engineLog.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// A killed worker is reaped at once; the bound only guards against a process the system cannot
// end (one stuck in the kernel on a dead share).
constexpr int kReapMs = 1000;
// Starting a process on a busy machine can take long; that is no file's fault.
constexpr int kStartLimitMs = 30000;

} // namespace

CProbeWorkerProcess::CProbeWorkerProcess(const QString& aProgram, const QStringList& aArguments,
                                         int aTimeLimitMs, QObject* apParent)
    : QObject(apParent)
    , mProgram(aProgram)
    , mArguments(aArguments)
    , mTimeLimitMs(aTimeLimitMs)
{
    mTimeLimit.setSingleShot(true);
    connect(&mTimeLimit, &QTimer::timeout, this, &CProbeWorkerProcess::onTimeLimit);
}

CProbeWorkerProcess::~CProbeWorkerProcess()
{
    endProcess();
}

QString CProbeWorkerProcess::installedProgram(const QString& aProgramFolder)
{
#ifdef KALVENOR_PROBE_WORKER_NAME
    const QDir folder(aProgramFolder);
    return QStandardPaths::findExecutable(
        QStringLiteral(KALVENOR_PROBE_WORKER_NAME),
        {folder.path(), folder.filePath(QStringLiteral(KALVENOR_PROBE_WORKER_FOLDER))});
#else
    static_cast<void>(aProgramFolder);
    return {};
#endif
}

void CProbeWorkerProcess::probe(const QString& aFilePath)
{
    mFilePath = aFilePath;
    if (!mpProcess)
        start();
    // The file's time counts from the greeting: until then the worker is still starting.
    mTimeLimit.start(mGreeted ? mTimeLimitMs : kStartLimitMs);
    // Written while the process starts, too: it waits in the process's buffer.
    mpProcess->write(CProbeProtocol::frame(aFilePath.toUtf8()));
}

void CProbeWorkerProcess::abandon()
{
    mTimeLimit.stop();
    mFilePath.clear();
    endProcess();
}

void CProbeWorkerProcess::start()
{
    mpProcess = new CEncoderProcess;
    mpProcess->setParent(this);
    setUpChildProcess(*mpProcess, ProcessPriority::Lower);
    // The library's own complaints are of no use to anyone here, and must not fill memory.
    mpProcess->setStandardErrorFile(QProcess::nullDevice());
    connect(mpProcess, &QProcess::readyReadStandardOutput, this, &CProbeWorkerProcess::onOutput);
    connect(mpProcess, &QProcess::finished, this, &CProbeWorkerProcess::onEnded);
    // Queued: a program that cannot start says so inside start(), before the request is written.
    connect(
        mpProcess, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError aError) {
            if (aError == QProcess::FailedToStart)
                onEnded();
        },
        Qt::QueuedConnection);
    mGreeted = false;
    mBuffer.clear();
    mpProcess->start(mProgram, mArguments);
}

void CProbeWorkerProcess::onOutput()
{
    mBuffer.append(mpProcess->readAllStandardOutput());
    QByteArray payload;
    bool broken = false;
    while (mpProcess &&
           CProbeProtocol::takeFrame(mBuffer, CProbeProtocol::kMaxAnswerBytes, payload, broken)) {
        if (!mGreeted) {
            mGreeted = payload == CProbeProtocol::greeting();
            if (!mGreeted)
                return fail(Unusable);
            if (isBusy())
                mTimeLimit.start(mTimeLimitMs);
            continue;
        }
        bool described = false;
        CMediaInfo info;
        QString error;
        if (!isBusy() || !CProbeProtocol::readAnswer(payload, described, info, error))
            return fail(Crashed);
        mTimeLimit.stop();
        mFilePath.clear();
        emit answered(described, info, error);
    }
    if (broken)
        fail(mGreeted ? Crashed : Unusable);
}

void CProbeWorkerProcess::onEnded()
{
    if (!mpProcess)
        return;
    qCDebug(lcEngine) << "probe worker ended" << mpProcess->exitStatus() << mpProcess->exitCode()
                      << mFilePath;
    if (isBusy())
        fail(mGreeted ? Crashed : Unusable);
    else
        endProcess();
}

void CProbeWorkerProcess::onTimeLimit()
{
    qCDebug(lcEngine) << "probe worker time limit reached" << mGreeted << mTimeLimit.interval()
                      << mFilePath;
    fail(mGreeted ? Hung : Unusable);
}

void CProbeWorkerProcess::fail(Failure aFailure)
{
    mTimeLimit.stop();
    mFilePath.clear();
    endProcess();
    emit failed(aFailure);
}

void CProbeWorkerProcess::endProcess()
{
    if (!mpProcess)
        return;
    CEncoderProcess* process = mpProcess;
    mpProcess = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(kReapMs);
    }
    // Deleted later: this may run inside one of the process's own signals.
    process->deleteLater();
}
