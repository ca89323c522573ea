/*
 * Judges whether a converted file is whole by running the encoder on it and comparing its tracks
 * and length with what is expected. A check takes up to three processes, one after another: a
 * probe of the result, a decoding read of it when the probe gives no sure length, and a read of
 * the source when that could change the verdict. start() begins the first, onProcessEnded()
 * chooses the next, and conclude() stores what judge() finds and emits finished(). The judging
 * functions work on their arguments alone.
 */
#include "CResultCheck.h"

#include "engine/CEncoderProcess.h"
#include "engine/CMediaInfo.h"
#include "engine/CMediaProbe.h"
#include "engine/CProgressReport.h"
#include "engine/CStreamMapping.h"
#include "engine/childProcessPlatform.h"
#include "engine/engineLog.h"

#include <QEventLoop>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kShare = 0.01;
constexpr double kLeast = 0.5;
constexpr double kMost = 10;

// What the encoder's demuxers and decoders print where a source is cut short or damaged; the
// same words on 4.1, 5.1 and 7.1.
const QStringList kDamageMarks{
    QStringLiteral("partial file"),
    QStringLiteral("File ended prematurely"),
    QStringLiteral("Read error"),
    QStringLiteral("corrupt input packet"),
    QStringLiteral("Packet corrupt"),
    QStringLiteral("Invalid data found when processing input"),
    QStringLiteral("error while decoding"),
    QStringLiteral("Error while decoding"),
    QStringLiteral("Decoding error"),
};

// A demuxer that cannot find a length in the file guesses one from the bitrate, which may be
// off by several per cent.
const QString kEstimatedLength = QStringLiteral("Estimating duration from bitrate");

// The number part of a length: as exact as a length of that size needs.
QString number(double aSeconds)
{
    // 0.456 is shown as 0.46, 5.31 as 5.3 and 75.4 as 75, with the decimal sign of the user's
    // locale.
    const int decimals = aSeconds < 1 ? 2 : (aSeconds < 10 ? 1 : 0);
    return QLocale().toString(aSeconds, 'f', decimals);
}

// "The result lacks audio tracks: it holds 1 of 2."
QString lackText(int aKind, int aHeld, int aMeant)
{
    switch (aKind) {
    case CStreamFacts::Video:
        return CResultCheck::tr("The result lacks video tracks: it holds %1 of %2.")
            .arg(aHeld)
            .arg(aMeant);
    case CStreamFacts::Audio:
        return CResultCheck::tr("The result lacks audio tracks: it holds %1 of %2.")
            .arg(aHeld)
            .arg(aMeant);
    default:
        return CResultCheck::tr("The result lacks subtitle tracks: it holds %1 of %2.")
            .arg(aHeld)
            .arg(aMeant);
    }
}

// Known only when every kept sound and moving picture knows its own length.
double pictureAndSoundSeconds(const QList<CStreamFacts>& aKept)
{
    // Covers and subtitles are passed over: sound of 100 s, a picture of 98 s and subtitles of 130
    // s give 100. A result of 0 means unknown, and judge() then leaves this comparison out.
    double longest = 0;
    for (const CStreamFacts& stream : aKept) {
        if (stream.mKind != CStreamFacts::Audio && !stream.isMovingVideo())
            continue;
        if (stream.mDuration <= 0)
            return 0;
        longest = std::max(longest, stream.mDuration);
    }
    return longest;
}

} // namespace

CResultCheck::Expectation CResultCheck::expectation(double aSourceSeconds,
                                                    const CStreamMapping& aMapping)
{
    Expectation expected;
    expected.mSeconds = aSourceSeconds;
    expected.mPictureAndSoundSeconds = pictureAndSoundSeconds(aMapping.kept());
    for (int kind = 0; kind < kKinds; ++kind)
        expected.mTracks[kind] = aMapping.keptCount(CStreamFacts::Kind(kind));
    return expected;
}

// One per cent of the length, but at least 0.5 s and at most 10 s: 30 s allows 0.5, 600 s allows 6
// and 7200 s allows 10.
double CResultCheck::tolerance(double aSeconds)
{
    return std::min(kMost, std::max(kLeast, aSeconds * kShare));
}

// The comparison is case-sensitive, which is why one phrase stands in the list with both a small
// and a capital first letter.
bool CResultCheck::reportsReadErrors(const QString& aEncoderOutput)
{
    return std::any_of(kDamageMarks.cbegin(), kDamageMarks.cend(),
                       [&](const QString& aMark) { return aEncoderOutput.contains(aMark); });
}

// Tests in order of weight: readable, tracks, then length. A negative aSourceReadSeconds means
// that the source was not read or gave no length.
CResultCheck::Finding CResultCheck::judge(const Expectation& aExpected, const Reading& aResult,
                                          bool aReadErrors, double aSourceReadSeconds)
{
    if (!aResult.mReadable)
        return {Failed, tr("The result cannot be read back.")};
    // Only a lack fails; a result with more tracks than expected passes.
    for (int kind = 0; kind < kKinds; ++kind) {
        if (aResult.mTracks[kind] < aExpected.mTracks[kind])
            return {Failed, lackText(kind, aResult.mTracks[kind], aExpected.mTracks[kind])};
    }
    const double source = aExpected.mSeconds;
    const double result = aResult.mSeconds;
    // Without a source length or a sure result length there is nothing to compare, and the length
    // counts as fitting.
    const bool measurable = source > 0 && aResult.mLengthKnown;
    // A result read to its end is measured against its source's same streams read the same way:
    // the source's header may count streams that end later (subtitles, say).
    const bool asTheSourceReads =
        aResult.mReadToItsEnd && aSourceReadSeconds >= 0 &&
        std::abs(aSourceReadSeconds - result) <= tolerance(aSourceReadSeconds);
    // Lets a result pass when a subtitle made the source longer. For a source of 130 s with 100 s
    // of picture and sound, a result of 100.4 s is 29.6 s short of the whole but within 1 s of the
    // 100.
    const double pictureAndSound = aExpected.mPictureAndSoundSeconds;
    const bool asLongAsPictureAndSound =
        pictureAndSound > 0 && std::abs(result - pictureAndSound) <= tolerance(pictureAndSound);
    const bool fits = !measurable || std::abs(result - source) <= tolerance(source) ||
                      asTheSourceReads || asLongAsPictureAndSound;
    if (fits) {
        if (aReadErrors)
            return {Warning, tr("The source is damaged in places; the result may show it.")};
        return {};
    }
    const Finding lost{
        Failed,
        tr("The result is %1 s long; the source is %2 s.").arg(number(result), number(source))};
    // A damaged or shortened source can explain a result that is too short, not one that is too
    // long, so this comes before both explanations.
    if (result > source)
        return lost;
    if (aReadErrors)
        return {Warning, tr("The source is damaged: %1 of %2 s could be read.")
                             .arg(number(result), number(source))};
    // Read to its end, the source gave no more than the result holds: it is shorter than its
    // header says.
    if (aSourceReadSeconds >= 0 &&
        std::abs(aSourceReadSeconds - result) <= tolerance(aSourceReadSeconds))
        return {Warning, tr("The source ends early: %1 of the %2 s its header gives could be read.")
                             .arg(number(result), number(source))};
    // Neither explanation holds. With a header of 600 s and a result of 540 s, a source read as
    // 541 s would have given a warning, as 1 s is within the 5.41 s allowed; one read as 600 s
    // ends here.
    return lost;
}

bool CResultCheck::needsSourceLength(const Expectation& aExpected, const Reading& aResult,
                                     bool aReadErrors)
{
    // Judges twice: without a source length, then with one equal to the result's own, the most
    // favourable a read could give. Reading the source is worth its time only if the first fails
    // and the second does not. A missing track fails both ways, so it causes no read.
    const Finding withoutLength = judge(aExpected, aResult, aReadErrors, -1);
    return withoutLength.mVerdict == Failed && aResult.mReadable && !aReadErrors &&
           aResult.mLengthKnown && aResult.mSeconds < aExpected.mSeconds &&
           judge(aExpected, aResult, aReadErrors, aResult.mSeconds).mVerdict != Failed;
}

CResultCheck::Reading CResultCheck::readingOf(const QString& aProbeOutput)
{
    Reading reading;
    reading.mReadable = CMediaInfo::describesInput(aProbeOutput);
    if (!reading.mReadable)
        return reading;
    const CMediaInfo info = CMediaInfo::fromProbeOutput(aProbeOutput);
    reading.mSeconds = info.mDuration;
    // A guessed length stays in mSeconds but does not count as known, which makes onProcessEnded()
    // measure the result.
    reading.mLengthKnown = info.mDuration > 0 && !aProbeOutput.contains(kEstimatedLength);
    for (const CStreamFacts& stream : info.mSourceFacts.streams()) {
        // Keeps the index within mTracks; streams of other kinds are not counted.
        if (stream.mKind < kKinds)
            ++reading.mTracks[stream.mKind];
    }
    return reading;
}

double CResultCheck::readSecondsOf(const QString& aCopyOutput)
{
    static const QRegularExpression kLineEnd(QStringLiteral("[\r\n]"));
    const QStringList lines = aCopyOutput.split(kLineEnd, Qt::SkipEmptyParts);
    // Progress reports overwrite each other with carriage returns, so the text is split at those
    // too and searched from its end: reports of 10, 20 and 30 s give 30.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (!CProgressReport::isProgressReport(*line))
            continue;
        // A file of a single picture or packet reports no time past its start.
        const QList<double> times = CProgressReport::reportedTimes(*line);
        return times.isEmpty() ? 0 : times.last();
    }
    // No report at all means nothing was measured, which callers tell apart from a measured length
    // of 0.
    return -1;
}

QStringList CResultCheck::copyArguments(const QString& aPath, const Expectation& aExpected,
                                        ReadMode aMode)
{
    // The sound when there is any, else the moving picture: a cover has no length of its own.
    const QString streams =
        aExpected.mTracks[CStreamFacts::Audio] > 0 ? QStringLiteral("0:a") : QStringLiteral("0:V");
    // The error level silences the encoder's usual output, while -stats still prints the progress
    // lines that readSecondsOf() needs.
    QStringList arguments = {QStringLiteral("-nostdin"),
                             QStringLiteral("-hide_banner"),
                             QStringLiteral("-v"),
                             QStringLiteral("error"),
                             QStringLiteral("-stats"),
                             QStringLiteral("-i"),
                             aPath,
                             QStringLiteral("-map"),
                             streams};
    // Copied, a stream without timestamps (Flash video, raw streams) reports no time at all.
    if (aMode != Decoding)
        arguments << QStringLiteral("-c") << QStringLiteral("copy");
    // The null format discards what is read, so no file is written.
    arguments << QStringLiteral("-f") << QStringLiteral("null") << QStringLiteral("-");
    return arguments;
}

CResultCheck::CResultCheck(const QString& aProgram, int aStepLimitMs)
    : mProgram(aProgram.isEmpty() ? CMediaProbe::program() : aProgram)
    , mStepLimitMs(aStepLimitMs)
{
}

CResultCheck::~CResultCheck() = default;

void CResultCheck::start(const QString& aResultPath, const QString& aSourcePath,
                         const Expectation& aExpected, bool aReadErrors, int aInheritedFolder)
{
    mInheritedFolder = aInheritedFolder;
    mResultPath = aResultPath;
    mSourcePath = aSourcePath;
    mExpected = aExpected;
    mReadErrors = aReadErrors;
    // Findings of an earlier check are cleared, as the steps fill these fields one by one.
    mReading = Reading();
    mFinding = Finding();
    run(ProbingResult, CMediaProbe::arguments(aResultPath));
}

CResultCheck::Finding CResultCheck::checkNow(const QString& aResultPath, const QString& aSourcePath,
                                             const Expectation& aExpected)
{
    CResultCheck check;
    QEventLoop loop;
    connect(&check, &CResultCheck::finished, &loop, &QEventLoop::quit);
    check.start(aResultPath, aSourcePath, aExpected, false);
    // If the check were already over, quit() would have come before exec() and the loop would not
    // end.
    if (check.isRunning())
        loop.exec();
    const Finding finding = check.finding();
    // A check that could not be made counts as Failed here and keeps its text; users of start()
    // see Unchecked itself.
    return finding.mVerdict == Unchecked ? Finding{Failed, finding.mText} : finding;
}

void CResultCheck::run(Step aStep, const QStringList& aArguments)
{
    mStep = aStep;
    mpProcess = std::make_unique<CEncoderProcess>();
    CEncoderProcess* process = mpProcess.get();
    setUpChildProcess(*process, ProcessPriority::Lower, mInheritedFolder);
    // Queued, so that finished() never comes while start() is still on the stack.
    connect(
        process, &QProcess::finished, this, [this] { onProcessEnded(); }, Qt::QueuedConnection);
    connect(
        process, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError aError) {
            if (aError == QProcess::FailedToStart)
                onProcessEnded();
        },
        Qt::QueuedConnection);
    // The process is the timer's context, so the limit goes away with it and cannot end the step
    // that follows.
    QTimer::singleShot(mStepLimitMs, process, [process] {
        qCDebug(lcEngine) << "result check step took too long, ending it";
        process->end();
    });
    process->start(mProgram, aArguments, QIODevice::ReadOnly);
}

void CResultCheck::onProcessEnded()
{
    // Calls are queued, so one may arrive after its step has been dealt with.
    if (mStep == Idle || !mpProcess)
        return;
    const bool started = mpProcess->error() != QProcess::FailedToStart;
    // exitStatus() is NormalExit for a process that did not start, hence the second condition. The
    // exit code is not looked at.
    const bool ran = mpProcess->exitStatus() == QProcess::NormalExit && started;
    const QString output = QString::fromUtf8(mpProcess->readAllStandardError());
    // The step is copied and the process released before the switch, because run() sets both anew.
    const Step step = mStep;
    mpProcess.reset();
    // Only the probe treats a failed start as Unchecked. In the later steps it counts as a length
    // that could not be measured.
    if (step == ProbingResult && !started) {
        mFinding = {Unchecked, tr("The result could not be checked: the encoder did not start.")};
        mStep = Idle;
        emit finished();
        return;
    }
    switch (step) {
    case ProbingResult:
        mReading = ran ? readingOf(output) : Reading();
        // Decoding the result takes time, so it is done only when there is a source length to
        // compare with.
        if (mReading.mReadable && !mReading.mLengthKnown && mExpected.mSeconds > 0) {
            run(MeasuringResult, copyArguments(mResultPath, mExpected, Decoding));
            return;
        }
        break;
    case MeasuringResult: {
        const double seconds = ran ? readSecondsOf(output) : -1;
        // If measuring fails too, the length stays unknown and judge() decides by the tracks
        // alone.
        mReading.mLengthKnown = seconds >= 0;
        mReading.mReadToItsEnd = mReading.mLengthKnown;
        if (mReading.mLengthKnown)
            mReading.mSeconds = seconds;
        break;
    }
    // The last step: a failed read passes -1, and the shortfall that led here stays unexplained.
    case MeasuringSource:
        conclude(ran ? readSecondsOf(output) : -1);
        return;
    case Idle:
        return;
    }
    if (needsSourceLength(mExpected, mReading, mReadErrors)) {
        run(MeasuringSource, copyArguments(mSourcePath, mExpected));
        return;
    }
    conclude(-1);
}

void CResultCheck::conclude(double aSourceReadSeconds)
{
    mFinding = judge(mExpected, mReading, mReadErrors, aSourceReadSeconds);
    // Idle before the signal, so that a receiver finds the check over and its finding in place.
    mStep = Idle;
    emit finished();
}
