/*
 * Checks a finished result by having the encoder decode it to nowhere, and moves the source to the
 * trash only if nothing speaks against it. start() launches the process with a time limit; its
 * end, or its failure to start, leads to onDecoded(), which gathers exit state, complaints and
 * progress. refusal() turns these into a reason, and conclude() acts on it: an empty reason is
 * what lets the source go. mpProcess also marks a check as running, so it is cleared before
 * finished() is emitted.
 */
#include "CSourceCleanup.h"

#include "engine/CEncoderProcess.h"
#include "engine/engineLog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kLeastTolerance = 0.5;
constexpr double kMostTolerance = 5.0;
constexpr double kRelativeTolerance = 0.005;
// The first of the decoder's complaints is enough to tell the user what is wrong.
constexpr int kShownErrorLength = 200;
// A decode runs many times faster than the result plays, even on a slow machine; one that takes
// far longer hangs, and must not hold up the batch for good.
constexpr int kLeastDecodeLimitMs = 120000;
// Milliseconds per second of source, so three times its playing time; the least limit above
// governs sources of up to 40 s.
constexpr int kDecodeLimitPerSecond = 3000;

} // namespace

double CSourceCleanup::tolerance(double aSourceSeconds)
{
    // A source of 60 s gives 0.3, raised to 0.5 s; 600 s gives 3 s; 7200 s gives 36, cut to 5 s.
    return std::min(kMostTolerance, std::max(kLeastTolerance, aSourceSeconds * kRelativeTolerance));
}

// Every stream the default selection takes is decoded to nowhere; -v error leaves only the
// decoder's complaints on standard error, and the progress report tells how far it got.
QStringList CSourceCleanup::decodeArguments(const QString& aResultPath)
{
    return {QStringLiteral("-nostdin"),  QStringLiteral("-v"),
            QStringLiteral("error"),     QStringLiteral("-nostats"),
            QStringLiteral("-progress"), QStringLiteral("pipe:1"),
            QStringLiteral("-i"),        aResultPath,
            QStringLiteral("-f"),        QStringLiteral("null"),
            QStringLiteral("-")};
}

double CSourceCleanup::decodedSeconds(const QString& aProgress)
{
    static const QRegularExpression time(
        QStringLiteral("^out_time=(\\d+):(\\d\\d):(\\d\\d(?:\\.\\d+)?)$"),
        QRegularExpression::MultilineOption);
    double seconds = -1;
    for (auto match = time.globalMatch(aProgress); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // Each report overwrites the one before, so the last one counts: 01:02:03.5 gives 3723.5.
        // Without a match the -1 stays.
        seconds = found.captured(1).toDouble() * 3600 + found.captured(2).toDouble() * 60 +
                  found.captured(3).toDouble();
    }
    return seconds;
}

QString CSourceCleanup::refusal(double aSourceSeconds, double aDecodedSeconds,
                                const QString& aErrors)
{
    const QString errors = aErrors.simplified();
    if (!errors.isEmpty())
        return tr("the result does not decode cleanly: %1").arg(errors.left(kShownErrorLength));
    // Must come before the comparison: against an unknown length of 0, a result of 0.3 s would
    // pass within the half-second tolerance.
    if (aSourceSeconds <= 0)
        return tr("the source's length is not known");
    if (aDecodedSeconds < 0)
        return tr("the result's length could not be read");
    if (std::abs(aDecodedSeconds - aSourceSeconds) > tolerance(aSourceSeconds))
        return tr("the result lasts %1 s, the source %2 s")
            .arg(QString::number(aDecodedSeconds, 'f', 1), QString::number(aSourceSeconds, 'f', 1));
    return QString();
}

CSourceCleanup::CSourceCleanup(const QString& aProgram)
    : mProgram(aProgram)
{
}

// Defined here because the unique_ptr needs the complete CEncoderProcess to delete it.
CSourceCleanup::~CSourceCleanup() = default;

void CSourceCleanup::start(const QString& aResultPath, const QString& aSourcePath,
                           double aSourceSeconds)
{
    mSourcePath = aSourcePath;
    mSourceSeconds = aSourceSeconds;
    mCancelled = false;
    mTrashed = false;
    mText.clear();
    mpProcess = std::make_unique<CEncoderProcess>();
    CEncoderProcess* process = mpProcess.get();
    // Queued, so that finished() never comes while start() is still on the stack.
    connect(
        process, &QProcess::finished, this, [this] { onDecoded(); }, Qt::QueuedConnection);
    // QProcess emits no finished() when the program cannot be started; after a crash it does, so
    // other errors are left to the connection above.
    connect(
        process, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError aError) {
            if (aError == QProcess::FailedToStart)
                onDecoded();
        },
        Qt::QueuedConnection);
    const double limit =
        std::max<double>(kLeastDecodeLimitMs, aSourceSeconds * kDecodeLimitPerSecond);
    // The process is the timer's context, so destroying it drops the timer and the captured
    // pointer is not used afterwards. The limit is computed as a double and capped before it
    // becomes an int.
    QTimer::singleShot(int(std::min<double>(limit, std::numeric_limits<int>::max())), process,
                       [process] {
                           qCDebug(lcEngine) << "the result's decode took too long, ending it";
                           process->end();
                       });
    process->start(mProgram, decodeArguments(aResultPath), QIODevice::ReadOnly);
}

void CSourceCleanup::cancel()
{
    if (!mpProcess)
        return;
    // Set before the process is ended, so that onDecoded() keeps the source even if the decode had
    // just completed without complaint.
    mCancelled = true;
    mpProcess->end();
}

void CSourceCleanup::onDecoded()
{
    if (!mpProcess)
        return;
    const bool ran = mpProcess->error() != QProcess::FailedToStart &&
                     mpProcess->exitStatus() == QProcess::NormalExit;
    const int exitCode = mpProcess->exitCode();
    const QString errors = QString::fromUtf8(mpProcess->readAllStandardError());
    const QString progress = QString::fromUtf8(mpProcess->readAllStandardOutput());
    // Everything needed has been read by now. Deleting the process here relies on the queued
    // connections: a direct call would still be inside its signal.
    mpProcess.reset();
    if (mCancelled) {
        conclude(tr("the batch was stopped before the result was checked"));
        return;
    }
    if (!ran || exitCode != 0) {
        // With complaints present, refusal() returns at its first test, so the -1 is never
        // compared and the reason is never empty.
        conclude(errors.simplified().isEmpty() ? tr("the result could not be decoded")
                                               : refusal(mSourceSeconds, -1, errors));
        return;
    }
    conclude(refusal(mSourceSeconds, decodedSeconds(progress), errors));
}

void CSourceCleanup::conclude(const QString& aRefusal)
{
    QString refusal = aRefusal;
    if (refusal.isEmpty()) {
        mTrashed = QFile::moveToTrash(mSourcePath);
        if (!mTrashed)
            refusal = tr("the trash does not take it");
    }
    if (mTrashed)
        mText = tr("Source moved to the trash");
    else
        mText = tr("Source kept: %1").arg(refusal);
    qCDebug(lcEngine) << "source" << QDir::toNativeSeparators(mSourcePath) << mText;
    // Comes last, since receivers read trashed() and text().
    emit finished();
}
