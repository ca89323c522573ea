/*
 * Reports one engine job as status lines on standard output. The constructor settles where the
 * source is read and where the result ends up, then follow() ties the report to a job id, and from
 * there each jobChanged signal goes through onJobChanged() to print(). The first line that is not
 * Running sets mEnded, after which further changes are ignored and exitStatus() no longer passes
 * on a plain failure of the batch.
 */
#include "CWorkerReport.h"

#include "cli/CConsole.h"
#include "cli/CConsoleMode.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

CWorkerReport::CWorkerReport(const QString& aSource, const QString& aResult)
    : mResultName(QFileInfo(aResult).fileName())
{
    const QString sent = QDir::current().absoluteFilePath(QFileInfo(aSource).fileName());
    // A file of the source's name in the current folder counts as sent: for /data/a.wav and the
    // current folder /tmp/job, /tmp/job/a.wav is taken if it exists, otherwise /data/a.wav.
    const bool wasSent = QFileInfo(sent).isFile();
    mSource = wasSent ? sent : QDir::cleanPath(QFileInfo(aSource).absoluteFilePath());
    mOutputFolder =
        wasSent ? QDir::currentPath() : QDir::cleanPath(QFileInfo(aResult).absolutePath());
    mLine.mJob = mResultName;
    mLine.mHost = qEnvironmentVariable("PARALLEL_SSHLOGIN");
}

void CWorkerReport::follow(const CConversionEngine& aEngine, quint64 aId)
{
    mpEngine = &aEngine;
    mId = aId;
    connect(&aEngine, &CConversionEngine::jobChanged, this, &CWorkerReport::onJobChanged);
    // At once, so that the machine that sent the job knows where it runs.
    print(CWorkerLine::Running, QString());
    // A change made before the connection sent no signal here, so the job's present state is read
    // once.
    onJobChanged(aId);
}

int CWorkerReport::exitStatus(int aBatchStatus) const
{
    if (aBatchStatus == CConsoleMode::Interrupted || !mEnded)
        return aBatchStatus;
    return CConsoleMode::Converted;
}

void CWorkerReport::onJobChanged(quint64 aId)
{
    const CJobModel* job = mpEngine->job(aId);
    // Passes over other jobs and anything after the closing line.
    if (aId != mId || mEnded || !job)
        return;
    mLine.mDuration = job->mExpectedSeconds;
    switch (job->mStatus) {
    case CJobModel::InProgress: {
        // With a known length the percentage becomes seconds: 25 % of 200 s is 50.
        const double done = job->hasLength() ? job->mExpectedSeconds * job->mProgress / 100.0
                                             : job->mConvertedSeconds;
        if (done != mLine.mSecondsDone) {
            mLine.mSecondsDone = done;
            print(CWorkerLine::Running, QString());
        }
        return;
    }
    case CJobModel::Complete:
        // The rename comes before the line, so Converted is printed only once the result bears its
        // final name.
        mLine.mSecondsDone = mLine.mDuration;
        if (rename(job->mOutputPath))
            print(CWorkerLine::Converted, QString());
        else
            print(CWorkerLine::Failed,
                  tr("Cannot rename the finished file to %1").arg(mResultName));
        return;
    case CJobModel::Failed:
    case CJobModel::Skipped:
        print(CWorkerLine::Failed,
              QString(job->errorText())
                  .replace(QDir::toNativeSeparators(mSource), CWorkerLine::kSourceMark));
        return;
    case CJobModel::Interrupted:
        print(CWorkerLine::Interrupted, QString());
        return;
    default:
        return;
    }
}

void CWorkerReport::print(CWorkerLine::Status aStatus, const QString& aReason)
{
    mEnded = aStatus != CWorkerLine::Running;
    mLine.mStatus = aStatus;
    // A line break would split the report line: "a\n\nb" becomes "a / b".
    mLine.mReason =
        aReason.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral(" / "));
    CConsole::out(mLine.text() + QLatin1Char('\n'));
}

bool CWorkerReport::rename(const QString& aOutputPath)
{
    return QFile::rename(aOutputPath, QDir(mOutputFolder).absoluteFilePath(mResultName));
}
