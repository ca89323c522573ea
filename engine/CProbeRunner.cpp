#include "CProbeRunner.h"

#include "engine/CEncoderProcess.h"
#include "engine/CMediaProbe.h"
#include "engine/CProbeTextReader.h"
#include "engine/engineLog.h"

#include <QThread>
#include <QTimer>

namespace {

// A killed probe is reaped at once; the bound only guards against a process the system cannot
// end (a process stuck in the kernel on a dead share).
constexpr int kReapMs = 1000;

} // namespace

CProbeRunner::CProbeRunner()
    : mLimit(QThread::idealThreadCount())
    , mTimeLimitMs(CMediaProbe::kTimeLimitMs)
{
}

CProbeRunner::~CProbeRunner()
{
    cancelAll();
}

void CProbeRunner::probe(quint64 aId, const QString& aFilePath)
{
    mWaiting.append({aId, aFilePath});
    startWaiting();
}

void CProbeRunner::cancel(quint64 aId)
{
    for (qsizetype i = 0; i < mWaiting.size(); ++i) {
        if (mWaiting.at(i).first == aId) {
            mWaiting.removeAt(i);
            return;
        }
    }
    if (CEncoderProcess* process = take(aId)) {
        end(process);
        startWaiting();
    }
}

void CProbeRunner::cancelAll()
{
    mWaiting.clear();
    const QList<quint64> running = mRunning.keys();
    // Every process gets its kill before the first is waited for, so closing takes one reap.
    for (const Running& probe : std::as_const(mRunning)) {
        probe.mpProcess->disconnect(this);
        probe.mpProcess->kill();
    }
    for (quint64 id : running)
        end(take(id));
}

void CProbeRunner::startWaiting()
{
    while (!mWaiting.isEmpty() && mRunning.size() < mLimit) {
        const QPair<quint64, QString> next = mWaiting.takeFirst();
        start(next.first, next.second);
    }
}

void CProbeRunner::start(quint64 aId, const QString& aFilePath)
{
    auto* process = new CEncoderProcess;
    process->setParent(this);
    auto reader = std::make_shared<CProbeTextReader>(aFilePath);
    mRunning.insert(aId, {process, aFilePath, reader});
    connect(process, &QProcess::readyReadStandardError, this,
            [process, reader] { reader->addData(process->readAllStandardError()); });
    mRunningCount = int(mRunning.size());
    connect(process, &QProcess::finished, this, [this, aId] { finish(aId); });
    connect(process, &QProcess::errorOccurred, this, [this, aId](QProcess::ProcessError aError) {
        if (aError == QProcess::FailedToStart) {
            qCDebug(lcEngine) << "can't start ffmpeg process!";
            giveUp(aId);
        }
    });
    auto* bound = new QTimer(process);
    bound->setSingleShot(true);
    connect(bound, &QTimer::timeout, this, [this, aId, aFilePath] {
        qCDebug(lcEngine) << "probe time limit reached, killing ffmpeg process" << mTimeLimitMs
                          << CMediaProbe::arguments(aFilePath);
        giveUp(aId);
    });
    bound->start(mTimeLimitMs);
    CMediaProbe::start(*process, aFilePath);
}

void CProbeRunner::finish(quint64 aId)
{
    const Running running = mRunning.value(aId);
    CEncoderProcess* process = take(aId);
    CMediaInfo info;
    QString reason;
    const CMediaProbe::Outcome outcome =
        CMediaProbe::read(*process, *running.mpReader, running.mFilePath, info, reason);
    end(process);
    startWaiting();
    emit ended(aId, outcome, info, reason);
}

// The probe went wrong, not the file.
void CProbeRunner::giveUp(quint64 aId)
{
    end(take(aId));
    startWaiting();
    emit ended(aId, CMediaProbe::NotDescribed, CMediaInfo(), QString());
}

CEncoderProcess* CProbeRunner::take(quint64 aId)
{
    CEncoderProcess* process = mRunning.take(aId).mpProcess;
    mRunningCount = int(mRunning.size());
    if (process)
        process->disconnect(this);
    return process;
}

void CProbeRunner::end(CEncoderProcess* apProcess)
{
    if (!apProcess)
        return;
    if (apProcess->state() != QProcess::NotRunning) {
        apProcess->kill();
        apProcess->waitForFinished(kReapMs);
    }
    // Deleted later: this may run inside one of the process's own signals.
    apProcess->deleteLater();
}
