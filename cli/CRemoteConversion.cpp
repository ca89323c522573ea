/*
 * Converts the files of a command line on other machines through GNU parallel and reports on the
 * terminal. exec() collects the files, checks the hosts, adds one job a file to the CRemoteBatch
 * and then waits in an event loop until the batch has finished. While it waits, the batch's
 * signals lead to a line for each ended job, and a timer redraws the live line. All output passes
 * through printLine() or showLive(), which share mLiveLength to know what has to be wiped. Summary
 * and exit status are worked out afterwards from the jobs' states and mNotFound.
 */
#include "CRemoteConversion.h"

#include "app/CCatalogue.h"
#include "app/CCommandLine.h"
#include "app/CFormatInfo.h"
#include "app/acceptedExtensions.h"
#include "cli/CConsole.h"
#include "cli/CConsoleMode.h"
#include "cli/CInterruptWatcher.h"
#include "cli/CLiveLine.h"
#include "cli/jobEndText.h"
#include "engine/CBatchReport.h"
#include "engine/CConvertCommand.h"
#include "engine/CEncoderLocator.h"
#include "engine/CJobModel.h"
#include "engine/CRemoteBatch.h"
#include "engine/CSourceCollector.h"
#include "engine/CSourceFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLiveIntervalMs = 1000;

// GNU parallel's name for this machine is ":".
QString hostText(const QString& aLogin)
{
    return aLogin == QStringLiteral(":") ? CRemoteConversion::tr("this machine") : aLogin;
}

} // namespace

CRemoteConversion::CRemoteConversion(const CCommandLine& aCommandLine, const CCatalogue& aCatalogue,
                                     const CFormatInfo& aFormat, const CBatchSettings& aSettings,
                                     const QString& aOutputDirectory, const CShard& aShard)
    : mCommandLine(aCommandLine)
    , mCatalogue(aCatalogue)
    , mFormat(aFormat)
    , mSettings(aSettings)
    , mOutputDirectory(aOutputDirectory)
    , mShard(aShard)
{
}

CRemoteConversion::~CRemoteConversion() = default;

int CRemoteConversion::exec()
{
    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    // A missing parallel shares the status of a missing encoder, and nothing has been listed or
    // contacted by then.
    if (parallel.isEmpty()) {
        printLine(tr("Converting on other machines needs GNU parallel, which is not installed."),
                  true);
        return CConsoleMode::NoEncoder;
    }
    mpBatch = std::make_unique<CRemoteBatch>(parallel, CEncoderLocator::encoder());
    mpWatcher = std::make_unique<CInterruptWatcher>();
    connect(mpWatcher.get(), &CInterruptWatcher::interrupted, this,
            &CRemoteConversion::onInterrupted);
    const QList<CSourceFile> files = collect();
    // Paths that do not exist were already reported by collect(), so they are not "nothing to
    // convert": the run goes on and exitStatus() counts them as failures.
    if (files.isEmpty() && mNotFound == 0) {
        printLine(tr("Nothing to convert."), true);
        return CConsoleMode::BadUsage;
    }
    if (!checkHosts())
        return CConsoleMode::NotAllConverted;
    for (const CSourceFile& file : files) {
        const QString wanted = CConvertCommand::outputPath(
            file.mPath, mOutputDirectory, mFormat.extention, file.mOutputSubfolder);
        const int index =
            mpBatch->addJob(file.mPath, wanted, mFormat.extention, mSettings.mExistingOutput);
        // A job may be settled as soon as it is added. jobChanged is not connected yet, so its end
        // has to be reported here; mReported then keeps onJobChanged() from repeating it.
        if (mpBatch->job(index).mStatus != CJobModel::Queued)
            reportEnd(index);
    }
    connect(mpBatch.get(), &CRemoteBatch::jobChanged, this, &CRemoteConversion::onJobChanged);
    connect(mpBatch.get(), &CRemoteBatch::hostFailed, this,
            [this](const QString& aLogin, const QString& aText) {
                printLine(tr("%1 lost a job, which goes to another machine: %2").arg(aLogin, aText),
                          true);
            });
    QEventLoop loop;
    mpLoop = &loop;
    connect(mpBatch.get(), &CRemoteBatch::finished, &loop, &QEventLoop::quit);
    // Rewriting in place makes sense only on a terminal; in a redirected log each redraw would
    // pile up.
    mLive = CConsole::errIsTerminal() && !mCommandLine.quiet();
    if (mLive) {
        mLiveTimer.setInterval(kLiveIntervalMs);
        connect(&mLiveTimer, &QTimer::timeout, this, &CRemoteConversion::showLive);
        mLiveTimer.start();
    }
    mpBatch->start(workerArguments());
    loop.exec();
    // The loop is a local of this method while the watcher lives on, so a later interrupt must not
    // find a pointer to it.
    mpLoop = nullptr;
    mLiveTimer.stop();
    printSummary();
    return exitStatus();
}

// The same files, in the same order, as a local batch would take.
QList<CSourceFile> CRemoteConversion::collect()
{
    QStringList paths;
    for (const QString& path : mCommandLine.paths()) {
        const QFileInfo source(path);
        if (source.exists()) {
            // Made absolute, so that a path no longer depends on the current directory.
            paths << QDir::toNativeSeparators(source.absoluteFilePath());
            continue;
        }
        // Counted before the files are divided, so each task of a job array reports a missing
        // path, whichever files fall to it.
        ++mNotFound;
        printLine(tr("%1: failed: no such file or folder").arg(QDir::toNativeSeparators(path)),
                  true);
    }
    CSourceCollector collector;
    QList<CSourceFile> files;
    QEventLoop loop;
    // Only this task's share of each list is kept. The lambda fills a local by reference, which
    // holds because the loop below keeps this method from returning until the collector has
    // finished.
    connect(&collector, &CSourceCollector::collected, this,
            [&](const QList<CSourceFile>& aFiles) { files.append(mShard.of(aFiles)); });
    connect(&collector, &CSourceCollector::finished, &loop, &QEventLoop::quit);
    collector.collect(paths, acceptedExtensions(mCatalogue.inputFormats()),
                      mSettings.mIncludeSubfolders);
    loop.exec();
    // Comes after the division, so such a file is reported only by the task it falls to. The
    // predicate counts and prints as it goes, relying on remove_if calling it exactly once for
    // each file.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [this](const CSourceFile& aFile) {
                                   if (aFile.mRegular)
                                       return false;
                                   ++mNotFound;
                                   printLine(tr("%1: failed: not a regular file")
                                                 .arg(QDir::toNativeSeparators(aFile.mPath)),
                                             true);
                                   return true;
                               }),
                files.end());
    return files;
}

// Each host is asked once; one that cannot convert is named with its reason and left out.
bool CRemoteConversion::checkHosts()
{
    const QList<std::pair<QString, QString>> refused = mpBatch->checkHosts(mCommandLine.hosts());
    for (const auto& [login, reason] : refused)
        printLine(tr("%1 is left out: it cannot convert: %2").arg(login, reason), true);
    // Refused hosts do not stop the run as long as one is left.
    if (!mpBatch->hosts().isEmpty())
        return true;
    printLine(tr("None of the machines can convert."), true);
    return false;
}

// The options each node's program is started with. Without a preset they are --convert --worker
// --format and the format's name; with one, --preset and its name take the place of the last two.
// The choices made from the catalogue follow as pairs of switch and value.
QStringList CRemoteConversion::workerArguments() const
{
    // A preset is named as it is, so that the node takes its options too; the node must have it.
    const QString preset = mCommandLine.presetName();
    QStringList arguments{QStringLiteral("--convert"), QStringLiteral("--worker"),
                          preset.isEmpty() ? QStringLiteral("--format")
                                           : QStringLiteral("--preset"),
                          preset.isEmpty() ? mFormat.name : preset};
    for (const CCommandLine::CatalogueChoice& choice : mCommandLine.catalogueChoices())
        arguments << QStringLiteral("--") + choice.mSwitch << choice.mValue;
    return arguments;
}

void CRemoteConversion::onJobChanged(int aIndex)
{
    const int status = mpBatch->job(aIndex).mStatus;
    // The signal also comes for jobs that are waiting or running, and may come again after the
    // end; the set makes it one line a job.
    if (status != CJobModel::Queued && status != CJobModel::InProgress &&
        !mReported.contains(aIndex))
        reportEnd(aIndex);
    showLive();
}

void CRemoteConversion::onInterrupted(int aCount)
{
    mInterrupted = true;
    // Nothing to stop: at most the loop of exec() is left, and mpLoop is null when exec() is not
    // in it.
    if (!mpBatch->isRunning()) {
        if (mpLoop)
            mpLoop->quit();
        return;
    }
    // The message is given once, but each further request reaches the batch again through stop().
    if (aCount == 1)
        printLine(tr("Stopping: the conversions on every machine end without leaving files."),
                  false);
    mpBatch->stop();
}

void CRemoteConversion::reportEnd(int aIndex)
{
    // The size of this set is also the count of ended jobs in the live line, so every reported end
    // has to be entered.
    mReported.insert(aIndex);
    const CRemoteBatch::Job& job = mpBatch->job(aIndex);
    QString line = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(job.mSource),
                                                jobEndText(job.mStatus));
    if (!job.mHost.isEmpty())
        line += tr(" on %1").arg(hostText(job.mHost));
    // A completed job shows where its file went, any other why it did not get there.
    const QString detail = job.mStatus == CJobModel::Complete
                               ? QDir::toNativeSeparators(job.mOutputPath)
                               : job.mReason;
    if (!detail.isEmpty())
        line += QStringLiteral(": ") + detail;
    // Whatever did not complete counts as a failure here, a skipped job too, so a quiet call still
    // prints it.
    printLine(line, job.mStatus != CJobModel::Complete);
}

// The window's words, then what each machine converted.
void CRemoteConversion::printSummary()
{
    CBatchReport report;
    // Keyed by the plain login and turned into display text only when printed. The map sorts its
    // keys, so machines are listed by login, not in the order of the jobs.
    QMap<QString, int> byHost;
    for (int index = 0; index < mpBatch->jobCount(); ++index) {
        const CRemoteBatch::Job& job = mpBatch->job(index);
        report.count(job.mStatus, job.mStatus == CJobModel::Complete && !job.mReason.isEmpty());
        if (job.mStatus == CJobModel::Complete)
            ++byHost[job.mHost];
    }
    // Paths and files turned away by collect() never became jobs, so they are added by hand.
    report.mFailed += mNotFound;
    report.mElapsedMs = mpBatch->elapsedMs();
    QStringList hosts;
    for (auto host = byHost.cbegin(); host != byHost.cend(); ++host)
        hosts << tr("%1 converted on %2").arg(host.value()).arg(hostText(host.key()));
    QString text = report.summaryText();
    if (!hosts.isEmpty())
        text += QStringLiteral(" (%1)").arg(hosts.join(QStringLiteral(", ")));
    // With two jobs converted and one path missing, 2 is compared with 2 + 1: the summary counts
    // as a failure and is printed even to a quiet call. With nothing missing, 2 equals 2 and a
    // quiet call stays silent.
    printLine(text, report.mConverted != mpBatch->jobCount() + mNotFound);
}

void CRemoteConversion::showLive()
{
    if (!mLive || !mpBatch->isRunning())
        return;
    QList<CLiveLine::Running> running;
    for (int index = 0; index < mpBatch->jobCount(); ++index) {
        const CRemoteBatch::Job& job = mpBatch->job(index);
        if (job.mStatus != CJobModel::InProgress)
            continue;
        const QString name =
            tr("%1 on %2").arg(QFileInfo(job.mSource).fileName(), hostText(job.mHost));
        // 50 of 200 seconds give 25 percent. An unknown length, 0 or less, must not reach the
        // division; the seconds converted are passed instead, and the 0 percent is then not shown.
        if (job.mDuration > 0)
            running.append({name, int(std::lround(100 * job.mSecondsDone / job.mDuration))});
        else
            running.append({name, 0, int(job.mSecondsDone)});
    }
    // There is no estimate of the time left here, which -1 says.
    const QString text = CLiveLine::text(static_cast<int>(mReported.size()), mpBatch->jobCount(),
                                         running, -1, CConsole::errColumns());
    // Padding covers the rest of a longer line before it: after 60 characters, a text of 52 gets 8
    // spaces. The length kept is that of the bare text, as the columns beyond are blank by then.
    CConsole::err(QLatin1Char('\r') + text.leftJustified(mLiveLength));
    mLiveLength = static_cast<int>(text.size());
}

void CRemoteConversion::printLine(const QString& aText, bool aFailure)
{
    if (mCommandLine.quiet() && !aFailure)
        return;
    // A live line still on screen is overwritten with spaces first, or its tail would show behind
    // a shorter message. Setting the length to 0 tells the next redraw that nothing is left to
    // cover.
    if (mLiveLength > 0) {
        CConsole::err(QLatin1Char('\r') + QString(mLiveLength, QLatin1Char(' ')) +
                      QLatin1Char('\r'));
        mLiveLength = 0;
    }
    CConsole::err(CConsole::printable(aText) + QLatin1Char('\n'));
}

int CRemoteConversion::exitStatus() const
{
    // An interrupt outranks the rest, even if all jobs had completed. After that a single job in
    // any state but Complete, or a single missing path, is enough for NotAllConverted.
    if (mInterrupted)
        return CConsoleMode::Interrupted;
    for (int index = 0; index < mpBatch->jobCount(); ++index) {
        if (mpBatch->job(index).mStatus != CJobModel::Complete)
            return CConsoleMode::NotAllConverted;
    }
    return mNotFound == 0 ? CConsoleMode::Converted : CConsoleMode::NotAllConverted;
}
