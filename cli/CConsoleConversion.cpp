/*
 * Runs one conversion call from the terminal and turns its outcome into an exit status. exec()
 * first lets prepare() check the call; a refusal prints one line and sets the status. The work
 * then goes to other machines, to a watched folder, or to a local engine inside an event loop. In
 * the local case the collector feeds files to addJobs() while the engine may already be
 * converting, and startIfIdle() and onBatchEnded() decide together when the loop ends. mIds holds
 * the jobs of the run and mReported those whose end has been printed; the summary and exit status
 * are worked out from the jobs' final states.
 */
#include "CConsoleConversion.h"

#include "app/CCatalogue.h"
#include "app/CCommandLine.h"
#include "app/CFormatInfo.h"
#include "app/CMediaOption.h"
#include "app/CPresetStore.h"
#include "app/acceptedExtensions.h"
#include "cli/CConsole.h"
#include "cli/CConsoleMode.h"
#include "cli/CInterruptWatcher.h"
#include "cli/CLiveLine.h"
#include "cli/CRemoteConversion.h"
#include "cli/CWorkerReport.h"
#include "cli/jobEndText.h"
#include "engine/CBatchEndAction.h"
#include "engine/CBatchReport.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CConversionEngine.h"
#include "engine/CEncoderLocator.h"
#include "engine/CFormatSupport.h"
#include "engine/CJobModel.h"
#include "engine/CPrivateFolder.h"
#include "engine/CQueueKeeper.h"
#include "engine/CSourceCollector.h"
#include "engine/CSourceFile.h"
#include "engine/CWatchConversion.h"
#include "engine/CWatchRecord.h"
#include "engine/presetRefusal.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <algorithm>

namespace {

// A script may ask for more encoders than there are cores; this only guards against a typing
// mistake that would start hundreds.
constexpr int kMostJobs = 64;
constexpr int kLiveIntervalMs = 1000;

// Joins the values for the "It can be: ..." part of a refusal.
QString valueList(const QStringList& aValues)
{
    return aValues.join(QStringLiteral(", "));
}

// The encoder's lines, as the window's tool tip shows them, on one line of the terminal.
QString reasonText(const QString& aErrorText)
{
    // Empty lines go here, lines of nothing but spaces after the trimming below: "a\n\n  \n b"
    // becomes "a / b".
    QStringList lines = aErrorText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines.join(QStringLiteral(" / "));
}

} // namespace

CConsoleConversion::CConsoleConversion(const CCommandLine& aCommandLine, CCatalogue& aCatalogue)
    : mCommandLine(aCommandLine)
    , mCatalogue(aCatalogue)
{
}

// Defaulted here, where the headers above make the types held by the smart pointers complete.
CConsoleConversion::~CConsoleConversion() = default;

int CConsoleConversion::exec()
{
    // refuse() has printed the reason and set mStatus by the time this is false.
    if (!prepare())
        return mStatus;
    // Leaves before the interrupt watcher and the engine exist, so none of the handlers below take
    // part in a remote run.
    if (!mCommandLine.hosts().isEmpty())
        return CRemoteConversion(mCommandLine, mCatalogue, *mpFormat, mSettings, mOutputDirectory,
                                 mShard)
            .exec();
    mpWatcher = std::make_unique<CInterruptWatcher>();
    if (mCommandLine.mode() == CCommandLine::Watch)
        return watch();
    // Started before any file is read, so the time in the summary covers the listing too.
    mClock.start();
    mpEngine = std::make_unique<CConversionEngine>();
    mpEngine->setCatalogue(&mCatalogue);
    // Jobs start while later files are still being read, in the order given all the same.
    mpEngine->setStartsInAddingOrder(true);
    configure();
    mpCollector = std::make_unique<CSourceCollector>();
    // The connections come before restoreQueue() and addSources(), so that no signal those set off
    // is missed.
    connect(mpWatcher.get(), &CInterruptWatcher::interrupted, this,
            &CConsoleConversion::onInterrupted);
    connect(mpCollector.get(), &CSourceCollector::collected, this, &CConsoleConversion::addJobs);
    connect(mpCollector.get(), &CSourceCollector::finished, this, &CConsoleConversion::onListed);
    connect(mpEngine.get(), &CConversionEngine::jobChanged, this,
            &CConsoleConversion::onJobChanged);
    connect(mpEngine.get(), &CConversionEngine::finished, this, &CConsoleConversion::onBatchEnded);
    QEventLoop loop;
    // A set mpLoop tells the handlers that a batch may still be started and that there is a loop
    // to end.
    mpLoop = &loop;
    if (!mCommandLine.queueFile().isEmpty())
        restoreQueue();
    // A restored queue is in place by now, which lets addJobs() leave out the files it already
    // holds.
    addSources();
    // Jobs from a restored queue can start now, before the collector has delivered a file.
    startIfIdle();
    loop.exec();
    // The loop is about to go out of use: from here startIfIdle() returns at once and
    // onInterrupted() has no loop to quit.
    mpLoop = nullptr;
    // Comes before endBatch(), so the summary is on the terminal before a countdown to sleep or
    // shutdown begins.
    onFinished();
    if (!mInterrupted)
        endBatch();
    return exitStatus();
}

// Until Ctrl+C: once while nothing converts, twice to end running conversions at once.
int CConsoleConversion::watch()
{
    // Declared before the conversion that refers to it, so it is destroyed after it.
    CWatchRecord record;
    const CBatchSettings::WatchFolder folder{
        QFileInfo(mCommandLine.watchFolder()).absoluteFilePath(), mOutputDirectory, mpFormat->name};
    CWatchConversion watch(folder, mpFormat, mCatalogue.optionArguments(), mSettings, &mCatalogue,
                           record);
    watch.setCapabilities(mCapabilities);
    CConversionEngine& engine = watch.engine();
    // The engine belongs to the watch here and mpEngine stays empty, so the line is printed
    // directly and not through reportEnd(), which looks jobs up in mpEngine.
    connect(&watch, &CWatchConversion::jobEnded, this, [this, &engine](quint64 aId) {
        const CJobModel& job = *engine.job(aId);
        printLine(endLine(job), endsBadly(job));
    });
    QEventLoop loop;
    // Idle, the first Ctrl+C quits the loop and the status is Converted. With conversions running,
    // mInterrupted is set before stop() is called, because the handler of finished below reads it
    // to tell an ending run from a pause between files.
    connect(mpWatcher.get(), &CInterruptWatcher::interrupted, &loop, [&](int aCount) {
        mInterrupted = engine.isRunning();
        if (!engine.isRunning())
            loop.quit();
        else if (aCount == 1)
            engine.stop();
        else
            engine.stopNow();
    });
    // Without an interruption the end of a batch changes nothing: the loop runs on and waits for
    // more files.
    connect(&engine, &CConversionEngine::finished, &loop, [&] {
        if (mInterrupted)
            loop.quit();
    });
    printLine(
        tr("Watching %1; press Ctrl+C to stop.").arg(QDir::toNativeSeparators(folder.mFolder)),
        false);
    watch.start();
    loop.exec();
    // Failed conversions do not show in this status; each has had its own line.
    return mInterrupted ? CConsoleMode::Interrupted : CConsoleMode::Converted;
}

// The countdown is told on the terminal; Ctrl+C cancels it, and the batch's status stands.
void CConsoleConversion::endBatch()
{
    if (mSettings.mBatchEnd == CBatchSettings::DoNothing)
        return;
    CBatchEndAction action;
    QEventLoop loop;
    // Takes onInterrupted() off the watcher. Otherwise Ctrl+C during the countdown would set
    // mInterrupted, and exitStatus() would call a finished batch interrupted.
    mpWatcher->disconnect(this);
    connect(mpWatcher.get(), &CInterruptWatcher::interrupted, &loop, [&] {
        action.cancel();
        printLine(tr("Cancelled."), false);
        loop.quit();
    });
    connect(&action.countdown(), &CCountdown::ticked, this, [&](int aSeconds) {
        // One line every ten seconds: a tick of 30 is told, 29 to 21 are not, and 0 is left out
        // because nothing remains to cancel.
        if (aSeconds % 10 == 0 && aSeconds > 0)
            printLine(tr("%1; press Ctrl+C to cancel.").arg(action.countdownText()), false);
    });
    // Either answer ends the wait; a refusal by the system is printed but does not alter the exit
    // status.
    connect(&action, &CBatchEndAction::answered, &loop, [&](const QString& aError) {
        if (!aError.isEmpty())
            printLine(tr("The system refused: %1").arg(aError), true);
        loop.quit();
    });
    action.begin(mSettings.mBatchEnd);
    loop.exec();
}

// The run's earlier jobs come first, as they stood; what the dead run left unfinished goes.
void CConsoleConversion::restoreQueue()
{
    // The keeper is a member, so it lives on after the restoring, while the batch runs.
    mpKeeper = std::make_unique<CQueueKeeper>(*mpEngine, mCommandLine.queueFile());
    if (mpKeeper->restore(true) == CQueueFile::SetAside)
        printLine(tr("The queue file could not be read. It was kept as %1, and the queue starts "
                     "empty.")
                      .arg(QDir::toNativeSeparators(mpKeeper->setAsidePath())),
                  true);
    // Restored jobs join mIds and so count in the summary and the exit status. Those that had
    // ended already get their line from startIfIdle(), as no change of theirs will be signalled
    // for it.
    for (const quint64 id : mpEngine->jobIds()) {
        mIds.append(id);
        mQueuedPaths.insert(mpEngine->job(id)->filePath());
    }
    // The folder chosen for this run is added because the restored queue may not name it.
    QStringList folders = mpKeeper->outputFolders();
    if (!mOutputDirectory.isEmpty())
        folders << mOutputDirectory;
    const int removed = CPrivateFolder::removeStale(folders);
    if (removed == 1)
        printLine(tr("Removed 1 unfinished conversion folder left by a run that ended before its "
                     "batch."),
                  false);
    else if (removed > 1)
        printLine(tr("Removed %1 unfinished conversion folders left by a run that ended before "
                     "its batch.")
                      .arg(removed),
                  false);
}

// The order matters. chooseOptions() follows chooseFormat() so that a switch has the last word
// over a preset, and chooseMachines() precedes chooseOutputDirectory(), which leaves a worker's
// folder alone. The checks stop at the first refusal, so one message is printed. The encoder must
// be found before the format can be checked against it.
bool CConsoleConversion::prepare()
{
    if (!chooseFormat() || !chooseOptions() || !chooseSettings() || !chooseMachines() ||
        !chooseOutputDirectory())
        return false;
    if (CEncoderLocator::encoder().isEmpty())
        return refuse(CEncoderLocator::missingText(), CConsoleMode::NoEncoder);
    return checkFormatIsWritable();
}

// Before any file is looked at: a batch that can only fail is not begun.
bool CConsoleConversion::checkFormatIsWritable()
{
    // Only the chosen format's muxers are asked about: a handful of short encoder runs.
    mCapabilities = CCapabilitiesReader::read(
        CEncoderLocator::encoder(), CFormatSupport::muxersOf({mpFormat}),
        CFormatSupport::encodersOf({mpFormat}), CCapabilitiesReader::Answers::Remembered);
    const QString reason = CFormatSupport::unwritableReason(*mpFormat, mCapabilities);
    // A writable format is not enough: the preset may still ask for something this encoder cannot
    // do.
    if (reason.isEmpty()) {
        const QString refusal = presetRefusal(mPreset, mCatalogue, mCapabilities);
        return refusal.isEmpty() ||
               refuse(tr("%1: %2.").arg(mPreset.name, refusal), CConsoleMode::BadUsage);
    }
    return refuse(tr("%1. See --list-formats for the formats it writes.").arg(reason),
                  CConsoleMode::BadUsage);
}

bool CConsoleConversion::chooseFormat()
{
    if (!mCommandLine.presetName().isEmpty())
        return choosePreset();
    const QStringList names = mCatalogue.outputFormatNames();
    // Case is ignored, and the catalogue is then asked with its own spelling from the list, not
    // with what was typed.
    const auto found = std::find_if(names.begin(), names.end(), [this](const QString& aName) {
        return aName.compare(mCommandLine.formatName(), Qt::CaseInsensitive) == 0;
    });
    if (found == names.end())
        return refuse(tr("Unknown format \"%1\". The formats are: %2.")
                          .arg(mCommandLine.formatName(), valueList(names)),
                      CConsoleMode::BadUsage);
    mpFormat = mCatalogue.outputFormat(*found);
    return true;
}

bool CConsoleConversion::choosePreset()
{
    const CPresetStore store(mCatalogue);
    QStringList names;
    for (const CPreset& preset : store.presets()) {
        names << preset.name;
        // The loop goes on after a match because the refusal below lists all names; if two names
        // differ only in case, the later one is taken.
        if (preset.name.compare(mCommandLine.presetName(), Qt::CaseInsensitive) == 0)
            mPreset = preset;
    }
    // No match leaves mPreset as it was made, with an empty name.
    if (mPreset.name.isEmpty())
        return refuse(tr("Unknown preset \"%1\". The presets are: %2.")
                          .arg(mCommandLine.presetName(), valueList(names)),
                      CConsoleMode::BadUsage);
    // Applied to the shared catalogue before chooseOptions() runs, which then overwrites the
    // selection of each option given as a switch.
    mPreset.apply(mCatalogue);
    mpFormat = mCatalogue.outputFormat(mPreset.formatName);
    return true;
}

// Each choice is written into the catalogue's own option objects; the engine or the watch later
// gets them through optionArguments().
bool CConsoleConversion::chooseOptions()
{
    for (const CCommandLine::CatalogueChoice& choice : mCommandLine.catalogueChoices()) {
        const QList<CMediaOption*> options =
            choice.mVideo ? mCatalogue.videoOptions() : mCatalogue.audioOptions();
        const auto option =
            std::find_if(options.begin(), options.end(), [&choice](const CMediaOption* apOption) {
                return apOption->name == choice.mName;
            });
        if (option == options.end())
            return refuse(tr("--%1 is not offered.").arg(choice.mSwitch), CConsoleMode::BadUsage);
        // The value must match exactly, case included, unlike format and preset names.
        const int index = (*option)->values.indexOf(choice.mValue);
        if (index < 0)
            return refuse(tr("--%1 cannot be \"%2\". It can be: %3.")
                              .arg(choice.mSwitch, choice.mValue, valueList((*option)->values)),
                          CConsoleMode::BadUsage);
        (*option)->selected = index;
    }
    return true;
}

// Copies the switches into mSettings. One that was not given leaves the default of CBatchSettings
// in place.
bool CConsoleConversion::chooseSettings()
{
    mSettings.mIncludeSubfolders = mCommandLine.recursive();
    mSettings.mTrashSources = mCommandLine.trashSources();
    if (mCommandLine.hasThen()) {
        const QString then = mCommandLine.then().toLower();
        if (then == QLatin1String("sleep"))
            mSettings.mBatchEnd = CBatchSettings::Sleep;
        else if (then == QLatin1String("shutdown"))
            mSettings.mBatchEnd = CBatchSettings::ShutDown;
        else
            return refuse(
                tr("--then cannot be \"%1\". It can be: sleep, shutdown.").arg(mCommandLine.then()),
                CConsoleMode::BadUsage);
    }
    if (mCommandLine.hasJobs()) {
        bool isNumber = false;
        const int jobs = mCommandLine.jobs().toInt(&isNumber);
        // The flag catches text such as "4x" or an empty value, which toInt() turns into 0; the
        // range refuses 0 and 65 and accepts 1 and 64.
        if (!isNumber || jobs < 1 || jobs > kMostJobs)
            return refuse(tr("--jobs takes a number from 1 to %1.").arg(kMostJobs),
                          CConsoleMode::BadUsage);
        mSettings.mSimultaneousConversions = jobs;
    }
    if (mCommandLine.hasOnExists()) {
        const QList<std::pair<QString, CBatchSettings::ExistingOutput>> policies{
            {QStringLiteral("rename"), CBatchSettings::Rename},
            {QStringLiteral("skip"), CBatchSettings::Skip},
            {QStringLiteral("overwrite"), CBatchSettings::Overwrite}};
        const auto policy =
            std::find_if(policies.begin(), policies.end(), [this](const auto& aPolicy) {
                return aPolicy.first.compare(mCommandLine.onExists(), Qt::CaseInsensitive) == 0;
            });
        if (policy == policies.end())
            return refuse(tr("--on-exists cannot be \"%1\". It can be: rename, skip, overwrite.")
                              .arg(mCommandLine.onExists()),
                          CConsoleMode::BadUsage);
        mSettings.mExistingOutput = policy->second;
    }
    return true;
}

bool CConsoleConversion::chooseMachines()
{
    // Without --shard, mShard keeps its initial state; addJobs() passes the files through it
    // either way.
    if (mCommandLine.hasShard() && !CShard::parse(mCommandLine.shard(), &mShard))
        return refuse(tr("--shard takes K/N, a share K from 0 to N-1 of N shares, for example "
                         "0/4; not \"%1\".")
                          .arg(mCommandLine.shard()),
                      CConsoleMode::BadUsage);
    if (mCommandLine.worker()) {
        // constFirst() needs a non-empty list, so a worker call must carry at least one path.
        mpWorker = std::make_unique<CWorkerReport>(mCommandLine.paths().constFirst(),
                                                   mCommandLine.resultName());
        mOutputDirectory = mpWorker->outputFolder();
    }
    return true;
}

bool CConsoleConversion::chooseOutputDirectory()
{
    // chooseMachines() has set the worker's own folder, which an output folder from the command
    // line must not replace.
    if (mpWorker)
        return true;
    if (mCommandLine.mode() == CCommandLine::Watch &&
        !QFileInfo(mCommandLine.watchFolder()).isDir())
        return refuse(tr("The folder to watch, %1, does not exist.")
                          .arg(QDir::toNativeSeparators(mCommandLine.watchFolder())),
                      CConsoleMode::BadUsage);
    // Not an error: mOutputDirectory stays empty and is handed on that way.
    if (mCommandLine.outputDirectory().isEmpty())
        return true;
    const QFileInfo directory(mCommandLine.outputDirectory());
    if (!directory.isDir())
        return refuse(tr("The output folder %1 does not exist.")
                          .arg(QDir::toNativeSeparators(mCommandLine.outputDirectory())),
                      CConsoleMode::BadUsage);
    // Made absolute, so the result no longer depends on the working directory.
    mOutputDirectory = directory.absoluteFilePath();
    return true;
}

// Returns false in every case, so a check can print, set the status and fail in one return
// statement. The line is marked as a failure and therefore appears under --quiet too.
bool CConsoleConversion::refuse(const QString& aText, int aStatus)
{
    printLine(aText, true);
    mStatus = aStatus;
    return false;
}

// A missing path is reported and counted, and the rest are still collected; one wrong name does
// not stop the batch.
void CConsoleConversion::addSources()
{
    QStringList paths;
    for (const QString& path :
         mpWorker ? QStringList{mpWorker->sourcePath()} : mCommandLine.paths()) {
        const QFileInfo source(path);
        if (source.exists())
            paths << QDir::toNativeSeparators(source.absoluteFilePath());
        else
            reportNotFound(path);
    }
    mpCollector->collect(paths, acceptedExtensions(mCatalogue.inputFormats()),
                         mSettings.mIncludeSubfolders);
}

// A file the kept queue holds already is not added again: a Complete job is not done twice.
void CConsoleConversion::addJobs(const QList<CSourceFile>& aFiles)
{
    // The share of this machine is taken first, from the files as listed, so what a kept queue
    // holds does not shift which files belong to which share.
    QList<CSourceFile> fresh;
    for (const CSourceFile& file : mShard.of(aFiles)) {
        if (!mQueuedPaths.contains(file.mPath))
            fresh.append(file);
    }
    const QList<quint64> ids = mpEngine->addJobs(fresh);
    mIds.append(ids);
    // The worker follows the first job added, the one for the source it was sent.
    if (mpWorker && !ids.isEmpty())
        mpWorker->follow(*mpEngine, ids.constFirst());
    // A job can have ended as soon as it is added; it gets its line here without waiting for a
    // change.
    for (const quint64 id : ids) {
        if (mpEngine->job(id)->hasEnded())
            reportEnd(id);
    }
    startIfIdle();
}

void CConsoleConversion::onListed(const CLeftOutFiles& aLeftOut)
{
    const int skipped = aLeftOut.count();
    // Set before startIfIdle(), which may end the loop only once no more files can come.
    mListed = true;
    if (skipped == 1)
        printLine(tr("1 file left out: not an accepted input."), false);
    else if (skipped > 1)
        printLine(tr("%1 files left out: not an accepted input.").arg(skipped), false);
    startIfIdle();
}

// The batch starts with the first file to convert and takes the others as they are read; one
// that ended while the files were still being listed starts again for the later ones.
void CConsoleConversion::startIfIdle()
{
    // After an interruption or a stop by the engine, files that are still being read must not set
    // off a new batch.
    if (!mpLoop || mInterrupted || !mStopReason.isEmpty() || mpEngine->isRunning())
        return;
    for (const quint64 id : qAsConst(mIds)) {
        if (mpEngine->job(id)->hasEnded() && !mReported.contains(id))
            reportEnd(id);
    }
    // With nothing to start and the listing unfinished, the loop stays open. If file 1 is done
    // while file 2 is still being read, start() finds no job, and the addJobs() call that brings
    // file 2 comes back here and starts again.
    if (mpEngine->start() || !mListed)
        return;
    // An empty mIds also makes batchStatus() return BadUsage.
    if (mIds.isEmpty())
        printLine(tr("Nothing to convert."), true);
    mpLoop->quit();
}

void CConsoleConversion::onBatchEnded()
{
    // Kept in a member, as startIfIdle() checks it before each start and onFinished() prints it.
    mStopReason = mpEngine->report().mStopReason;
    // The batch is over for good if no files can follow or it was stopped. Otherwise the engine
    // merely ran out of jobs during the listing.
    if (mListed || mInterrupted || !mStopReason.isEmpty()) {
        if (mpLoop)
            mpLoop->quit();
        return;
    }
    startIfIdle();
}

void CConsoleConversion::configure()
{
    mpEngine->setFormat(mpFormat);
    mpEngine->setOutputDirectory(mOutputDirectory);
    mpEngine->setOptionArguments(mCatalogue.optionArguments());
    mpEngine->setBatchSettings(mSettings);
    mpEngine->setCapabilities(mCapabilities);
    // For encoders that write to slow storage, and for tests that must tell a kill at once from
    // one after the grace.
    bool isNumber = false;
    // An unset or non-numeric variable clears the flag, and the engine keeps its own grace.
    const int grace = qEnvironmentVariableIntValue("KALVENOR_STOP_GRACE_MS", &isNumber);
    if (isNumber && grace > 0)
        mpEngine->setStopGrace(grace);
    // The live line rewrites itself with carriage returns, which would only clutter a log file, so
    // it needs a terminal.
    mLive = CConsole::errIsTerminal() && !mCommandLine.quiet();
    if (mLive) {
        mLiveTimer.setInterval(kLiveIntervalMs);
        // The timer keeps the line moving between job changes, which redraw it as well.
        connect(&mLiveTimer, &QTimer::timeout, this, &CConsoleConversion::showLive);
        connect(mpEngine.get(), &CConversionEngine::finished, &mLiveTimer, &QTimer::stop);
        mLiveTimer.start();
    }
}

void CConsoleConversion::onJobChanged(quint64 aId)
{
    // A job may change again after its end; the check against mReported keeps it to one line.
    if (mpEngine->job(aId)->hasEnded() && !mReported.contains(aId))
        reportEnd(aId);
    showLive();
}

void CConsoleConversion::onInterrupted(int aCount)
{
    // Set first, so that neither startIfIdle() nor the end of the batch that follows starts
    // another one.
    mInterrupted = true;
    // Nothing is running, for instance while files are still being listed, so no finished signal
    // would come to end the loop.
    if (!mpEngine->isRunning()) {
        if (mpLoop)
            mpLoop->quit();
        return;
    }
    if (aCount == 1) {
        printLine(tr("Stopping: the running conversions end without leaving files. Press Ctrl+C "
                     "again to end them at once."),
                  false);
        // The loop is not ended here: onBatchEnded() does that once the engine has finished
        // stopping.
        mpEngine->stop();
        return;
    }
    printLine(tr("Ending the running conversions at once."), false);
    mpEngine->stopNow();
}

void CConsoleConversion::onFinished()
{
    // Jobs still without a line, such as those an interruption kept from starting, get one now, so
    // that each job in mIds is accounted for.
    for (const quint64 id : qAsConst(mIds)) {
        if (!mReported.contains(id))
            reportEnd(id);
    }
    if (!mStopReason.isEmpty())
        printLine(mStopReason, true);
    printSummary();
}

void CConsoleConversion::reportEnd(quint64 aId)
{
    mReported.insert(aId);
    const CJobModel& job = *mpEngine->job(aId);
    printLine(endLine(job), endsBadly(job));
}

// Decides whether --quiet still shows the line. A result with warnings counts as bad here, though
// batchStatus() counts it as converted.
bool CConsoleConversion::endsBadly(const CJobModel& aJob)
{
    return aJob.mStatus != CJobModel::Complete || aJob.isCompleteWithWarning();
}

// Builds "source: outcome: detail". For a complete job the detail is the output path, with any
// error text in brackets; for the others it is the reason on one line. Warnings follow at the end,
// as in "a.mov: converted with warnings: a.mp4: reason".
QString CConsoleConversion::endLine(const CJobModel& aJob)
{
    const int status = aJob.mStatus;
    QString detail;
    if (status == CJobModel::Complete)
        detail = aJob.errorText().isEmpty()
                     ? aJob.mOutputPath
                     : QStringLiteral("%1 (%2)").arg(aJob.mOutputPath, aJob.errorText());
    else
        detail = reasonText(aJob.errorText());
    // What a result lacks is said even to a quiet call: nothing is lost without a word.
    const bool warned = aJob.isCompleteWithWarning();
    if (warned)
        detail += QStringLiteral(": ") + reasonText(aJob.warningText());
    QString line = QStringLiteral("%1: %2").arg(
        aJob.filePath(), warned ? tr("converted with warnings") : jobEndText(status));
    if (!detail.isEmpty())
        line += QStringLiteral(": ") + detail;
    return line;
}

// In the words the window uses; files not found count as failed.
void CConsoleConversion::printSummary()
{
    CBatchReport report;
    for (const quint64 id : qAsConst(mIds)) {
        const CJobModel* job = mpEngine->job(id);
        report.count(job->mStatus, job->isCompleteWithWarning());
    }
    // Paths that were not found have no job, so the loop above cannot count them.
    report.mFailed += mNotFound;
    report.mElapsedMs = mClock.isValid() ? mClock.elapsed() : 0;
    report.mTrashed = mpEngine ? mpEngine->report().mTrashed : 0;
    // Shown to a quiet call only if something fell short: 3 jobs converted and 1 path not found
    // compare 3 with 4, which makes the line a failure.
    printLine(report.summaryText(), report.mConverted != static_cast<int>(mIds.size()) + mNotFound);
}

void CConsoleConversion::reportNotFound(const QString& aPath)
{
    // One missing path is enough to keep the exit status from being Converted.
    ++mNotFound;
    // Names are read as UTF-8: bytes that are not cannot name the file again.
    if (aPath.contains(QChar::ReplacementCharacter))
        printLine(tr("%1: failed: its name is not valid UTF-8, and Kalvenor reads only UTF-8 names")
                      .arg(QDir::toNativeSeparators(aPath)),
                  true);
    else
        printLine(tr("%1: failed: no such file or folder").arg(QDir::toNativeSeparators(aPath)),
                  true);
}

void CConsoleConversion::showLive()
{
    // Job changes call this too, whether or not there is a live line.
    if (!mLive || !mpEngine->isRunning())
        return;
    QList<CLiveLine::Running> running;
    for (const quint64 id : qAsConst(mIds)) {
        const CJobModel* job = mpEngine->job(id);
        // A job of unknown length hands over the seconds converted so far; for the others -1 takes
        // that place.
        if (job->mStatus == CJobModel::InProgress)
            running.append({QFileInfo(job->filePath()).fileName(), job->mProgress,
                            job->hasLength() ? -1 : job->mConvertedSeconds});
    }
    const QString text =
        CLiveLine::text(static_cast<int>(mReported.size()), static_cast<int>(mIds.size()), running,
                        mpEngine->secondsLeft(), CConsole::errColumns());
    // The carriage return goes back to the start of the line, and the padding covers what the last
    // text left: after 60 characters, a text of 45 gets 15 spaces. No line break follows, so the
    // next call can write over it.
    CConsole::err(QLatin1Char('\r') + text.leftJustified(mLiveLength));
    // The length without the padding, which is what the next redraw or clearLive() has to cover.
    mLiveLength = static_cast<int>(text.size());
}

void CConsoleConversion::clearLive()
{
    // Zero means that no live line stands on the terminal.
    if (mLiveLength == 0)
        return;
    // The second carriage return puts the cursor back at the start, where the next line is to
    // begin.
    CConsole::err(QLatin1Char('\r') + QString(mLiveLength, QLatin1Char(' ')) + QLatin1Char('\r'));
    mLiveLength = 0;
}

void CConsoleConversion::printLine(const QString& aText, bool aFailure)
{
    // A node's lines about its job are for the machine that sent it, which reads them.
    if ((mCommandLine.quiet() || mpWorker) && !aFailure)
        return;
    // Without this, the end of a longer live line would stay visible behind the text. The next
    // showLive() draws it again below.
    clearLive();
    // The line break is added after printable(), which would otherwise write it out as an escape.
    CConsole::err(CConsole::printable(aText) + QLatin1Char('\n'));
}

int CConsoleConversion::exitStatus() const
{
    // A worker's report gets the batch status and decides what the calling machine is told.
    if (mpWorker)
        return mpWorker->exitStatus(batchStatus());
    return batchStatus();
}

int CConsoleConversion::batchStatus() const
{
    // Comes first: an interrupted run says so even if all its jobs were complete or none had been
    // added.
    if (mInterrupted)
        return CConsoleMode::Interrupted;
    // Nothing given could be converted: a mistake in the call, not a failed batch.
    if (mIds.isEmpty())
        return CConsoleMode::BadUsage;
    // Any state but Complete fails this, and so does a path that was not found; warnings do not.
    const bool allConverted =
        mNotFound == 0 && std::all_of(mIds.cbegin(), mIds.cend(), [this](quint64 aId) {
            return mpEngine->job(aId)->mStatus == CJobModel::Complete;
        });
    return allConverted ? CConsoleMode::Converted : CConsoleMode::NotAllConverted;
}
