/*
 * Drives a real CConversionEngine whose encoder is a fake one, steered by the source files
 * themselves: each source is a script of "probe:" and "convert:" directives. A test adds jobs with
 * job(), which waits for their probes, starts a batch with startBatch() or runBatch(), and lets
 * the event loop run until the batch ends. It then looks at the jobs' states, the recorded
 * signals, the files in the test's folder and the child processes left. init() and cleanup() give
 * each test its own folder, engine and recorder, taken down in an order that matters.
 */
#include "BatchRecorder.h"
#include "ChildProcesses.h"
#include "FakeQueries.h"
#include "KalvenorEngineTestMain.h"
#include "app/CBatchSettings.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "app/CMediaOption.h"
#include "engine/CBatchReport.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CConversionEngine.h"
#include "engine/CEncoderLocator.h"
#include "engine/CEncoderLog.h"
#include "engine/CJobModel.h"
#include "engine/CSleepInhibitor.h"
#include "engine/CSourceFile.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The bound for a whole batch and for a single probe; passing it fails the test, and nothing waits
// this long when all goes well.
constexpr int kBatchTimeoutMs = 20000;

// 2 minutes and 5 seconds are 125 s, which the expected percentages rest on: a report at 25 s
// gives 20, at 62.5 s gives 50 and at 100 s gives 80. The line break is written as a backslash and
// an n, as a directive takes one line of the script.
const QString kDuration125 =
    QStringLiteral("probe: stderr Input #0, avi, from 'a.avi':\\n  Duration: 00:02:05.00, start: "
                   "0.000000, bitrate: 1152 kb/s");
const QString kDurationUnknown =
    QStringLiteral("probe: stderr Input #0, avi, from 'a.avi':\\n  Duration: N/A, bitrate: N/A");

// One progress line of the encoder as a directive; aTime goes in as it stands, so both clock time
// and plain seconds can be tried.
QString report(const QString& aTime)
{
    return QStringLiteral("convert: report frame=  10 fps=0.0 q=2.0 size=  10kB time=%1 "
                          "bitrate= 1.0kbits/s speed=1x")
        .arg(aTime);
}

// A report that the worker reads while the encoder still runs.
QStringList reportInPolling(const QString& aTime)
{
    // Without the sleep the encoder could end at once, and the report would be read together with
    // its last output.
    return {report(aTime), QStringLiteral("convert: sleep 400")};
}

using JobList = QList<const CJobModel*>;

// The arguments of the recorded run, one from each line. An empty list when there is no record,
// which is how the tests see that no encoder ran.
QStringList recordedArguments(const QString& aRecord)
{
    QFile file(aRecord);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The names in a folder, hidden ones too, sorted.
QStringList folderContents(const QString& aFolder)
{
    // Files only, without subfolders. Tests compare two such lists, taken before and after a
    // batch.
    return QDir(aFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Empty for a file that cannot be opened, so comparing it with the expected bytes also proves that
// the file is there.
QByteArray contents(const QString& aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes down what the engine asks of it instead of asking the system.
class RecordingInhibitor : public CSleepInhibitor
{
public:
    explicit RecordingInhibitor(QStringList& aLog)
        : mLog(aLog)
    {
    }
    void hold(int aFiles) override { mLog.append(QStringLiteral("hold %1").arg(aFiles)); }
    void release() override { mLog.append(QStringLiteral("release")); }

private:
    // The list belongs to the test and has to live as long as the engine may still call hold() or
    // release().
    QStringList& mLog;
};

} // namespace

class TestConversionEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyQueue();
    void progress_data();
    void progress();
    void errorText_data();
    void errorText();
    void encoderEnds_data();
    void encoderEnds();
    void encoderGoneMidBatch();
    void crashMidJobLetsTheBatchGoOn();
    void stopInterruptsTheJobAndEndsTheBatch();
    void stopJustAfterAFinalStatusKeepsIt();
    void interruptedJobIsNotWrittenAgain();
    void destroyingARunningEngineStopsIt();
    void commandLine();
    void emptyOutputDirectoryMeansBesideTheSource();
    void outputThatIsTheSourceGetsAnotherName();
    void noFormatChangesNothing();
    void queue_data();
    void queue();
    void removingATakenJobChangesNothing();
    void stopInTheSameTurnAsStartConvertsNothing();
    void runsUpToTheChosenNumberAtOnceInTableOrder();
    void parallelStopLeavesNoEncoderAndNoFile();
    void stopNowKillsEveryEncoderAtOnce_data();
    void stopNowKillsEveryEncoderAtOnce();
    void withdrawingTheNextJobKeepsItFromStarting();
    void theBatchKeepsItsSnapshot();
    void outputNames_data();
    void outputNames();
    void nothingIsLeftBehind_data();
    void nothingIsLeftBehind();
    void silentEncoder_data();
    void silentEncoder();
    void missingOutputFolderFailsPlainly();
    void aFinishedJobRunsAgainUnderAFreeName();
    void startBeforeTheCapabilitiesAreRead_data();
    void startBeforeTheCapabilitiesAreRead();
    void stopWhileTheCapabilitiesAreReadConvertsNothing();
    void timeConvertedWithoutALength_data();
    void timeConvertedWithoutALength();
    void theMachineStaysAwakeForTheBatch_data();
    void theMachineStaysAwakeForTheBatch();
    void failedJobKeepsTheEncodersOutput_data();
    void failedJobKeepsTheEncodersOutput();
    void encoderOutputOfALongFailureIsBounded();
    void pauseFreezesTheEncoderWhereItIs_data();
    void pauseFreezesTheEncoderWhereItIs();

private:
    // A job of the engine, described and checked.
    const CJobModel* job(const QString& aName, const QStringList& aDirectives);
    const CJobModel* jobOf(const QString& aPath);
    // Checks exactly these jobs of the engine and starts the batch.
    void startBatch(const JobList& aJobs);
    bool runBatch(const JobList& aJobs);
    void
    setSimultaneousConversions(int aCount,
                               CBatchSettings::ExistingOutput aPolicy = CBatchSettings::Rename);
    // The process id the fake encoder of job aName wrote down, once it has.
    qint64 encoderOf(const QString& aName);
    // Starts reading the fake encoder's capabilities; the reading waits for the returned gate.
    QString readCapabilitiesSlowly();

    std::unique_ptr<QTemporaryDir> mpDir;
    std::unique_ptr<CFormatInfo> mpFormat;
    std::unique_ptr<CConversionEngine> mpEngine;
    std::unique_ptr<BatchRecorder> mpRecorder;
    // The pointers are borrowed from the engine; cleanup() clears them once the engine is gone.
    QMap<QString, const CJobModel*> mJobsByName;
    QFuture<CEncoderCapabilities> mReading;
    // Not empty from the moment a slow reading is prepared, which tells cleanup() that there may
    // be a reading to let go.
    QString mGate;
};

void TestConversionEngine::init()
{
    // Every encoder the engine starts is ended and reaped before its process object goes.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Destroyed while process")));
    mpDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mpDir->isValid());
    mpFormat = std::make_unique<CFormatInfo>(QStringLiteral("AVI"), QStringLiteral("AVI format"),
                                             QStringLiteral("avi"), QStringLiteral("-f avi"));
    mpEngine = std::make_unique<CConversionEngine>();
    mpEngine->setFormat(mpFormat.get());
    // One job at a time makes the order of events certain; tests of parallel work raise the number
    // themselves.
    setSimultaneousConversions(1);
    mpRecorder = std::make_unique<BatchRecorder>(*mpEngine);
}

void TestConversionEngine::cleanup()
{
    // A reading left waiting would keep its encoder running.
    if (!mGate.isEmpty()) {
        // Opening for writing creates the file, and its existence is what the waiting query looks
        // for.
        QFile(mGate).open(QIODevice::WriteOnly);
        // The reading has to end before its scripts, its variable and the folder are taken away.
        mReading.waitForFinished();
        qunsetenv("KALVENOR_FAKE_QUERIES");
        mGate.clear();
    }
    // The recorder listens to the engine and goes first. The engine goes before the folder, so
    // that its encoders have ended when their files are deleted.
    mpRecorder.reset();
    mpEngine.reset();
    mJobsByName.clear();
    mpDir.reset();
}

// Writes the script that is both the source file and the fake encoder's orders, adds it to the
// engine and waits for its probe. Null when the script could not be written or the probe did not
// end in time.
const CJobModel* TestConversionEngine::job(const QString& aName, const QStringList& aDirectives)
{
    const QString path = mpDir->filePath(aName + QStringLiteral(".fake"));
    // A single "probe:" line among the directives counts as a description of its own.
    const bool described =
        std::any_of(aDirectives.cbegin(), aDirectives.cend(),
                    [](const QString& aLine) { return aLine.startsWith("probe:"); });
    // Without a description of its own the file is a media file of unknown length.
    if (!FakeQueries::writeScript(path, described ? aDirectives
                                                  : QStringList{kDurationUnknown} + aDirectives))
        return nullptr;
    const CJobModel* added = jobOf(path);
    mJobsByName.insert(aName, added);
    return added;
}

// The probe's own reports are no part of any batch.
const CJobModel* TestConversionEngine::jobOf(const QString& aPath)
{
    // The probe runs in the background, and a job still being probed is not ready for a batch.
    const CJobModel* added = mpEngine->job(mpEngine->addJob(aPath));
    if (!QTest::qWaitFor([added] { return added->mStatus != CJobModel::Probing; }, kBatchTimeoutMs))
        return nullptr;
    // Drops everything recorded so far, not only this job's events: a job added after a batch also
    // clears that batch's record.
    mpRecorder->clear();
    return added;
}

void TestConversionEngine::startBatch(const JobList& aJobs)
{
    for (const quint64 id : mpEngine->jobIds()) {
        const CJobModel* candidate = mpEngine->job(id);
        // Unchecks all other jobs as well, so jobs from an earlier batch of the same test do not
        // slip into this one. The order of aJobs plays no part.
        mpEngine->setChecked(id, aJobs.contains(candidate));
    }
    mpEngine->start();
}

// True means only that the batch ended in time; how its jobs ended is for the caller to check.
bool TestConversionEngine::runBatch(const JobList& aJobs)
{
    startBatch(aJobs);
    return waitForBatchEnd(*mpEngine, kBatchTimeoutMs);
}

void TestConversionEngine::setSimultaneousConversions(int aCount,
                                                      CBatchSettings::ExistingOutput aPolicy)
{
    // Begins with default settings each time, so a call also resets whatever the two arguments do
    // not cover, such as a chosen encoder path.
    CBatchSettings settings;
    settings.mSimultaneousConversions = aCount;
    settings.mExistingOutput = aPolicy;
    mpEngine->setBatchSettings(settings);
}

QString TestConversionEngine::readCapabilitiesSlowly()
{
    const QString queries = mpDir->filePath(QStringLiteral("queries"));
    mGate = mpDir->filePath(QStringLiteral("answer"));
    if (!FakeQueries::writeQueries(queries, mGate))
        return QString();
    // Set before the reading begins, since the encoder it starts inherits the environment.
    qputenv("KALVENOR_FAKE_QUERIES", QFile::encodeName(queries));
    mReading =
        CCapabilitiesReader::readInBackground(CEncoderLocator::locate(QStringLiteral("ffmpeg")),
                                              {QStringLiteral("avi"), QStringLiteral("mp4")});
    return mGate;
}

// start() must refuse, and no signal may follow, both with no job at all and with one that cannot
// take part.
void TestConversionEngine::emptyQueue()
{
    QSignalSpy started(mpEngine.get(), &CConversionEngine::started);
    QSignalSpy finished(mpEngine.get(), &CConversionEngine::finished);
    QVERIFY(!mpEngine->start());
    QVERIFY(!mpEngine->isRunning());
    // A job that cannot be checked makes no batch either.
    mpEngine->addJobs({CSourceFile{mpDir->path(), {}, 0, false}});
    mpRecorder->clear();
    QVERIFY(!mpEngine->start());
    // Gives a signal that was queued for later the chance to arrive before the counts are
    // compared.
    QCoreApplication::processEvents();
    QCOMPARE(started.count(), 0);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(mpRecorder->events(), QStringList());
}

void TestConversionEngine::progress_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<QStringList>("events");

    // The first number of a job event is its status: 7 is Queued, 1 InProgress and 2 Complete. A
    // job is taken with progress 0, and a job that ends below 100 is brought up to 100 before its
    // final status.
    const QStringList taken{"job a 1 0", "progress 0"};
    const QStringList ended{"progress 100", "job a 1 100", "job a 2 100"};
    // 62.5 of 125 seconds are 50 percent.
    QTest::newRow("clock time") << QStringList{kDuration125} + reportInPolling("00:01:02.50")
                                << QStringList{"job a 7 0", "maximum 100"} + taken +
                                       QStringList{"job a 1 50", "progress 50"} + ended;
    QTest::newRow("decimal time") << QStringList{kDuration125} + reportInPolling("62.50")
                                  << QStringList{"job a 7 0", "maximum 100"} + taken +
                                         QStringList{"job a 1 50", "progress 50"} + ended;
    // 130 of 125 seconds would be 104 percent; the value stops at 100. As the job stands at 100
    // already, the end adds no further progress event.
    QTest::newRow("past the duration")
        << QStringList{kDuration125} + reportInPolling("130")
        << QStringList{"job a 7 0", "maximum 100"} + taken +
               QStringList{"job a 1 100", "progress 100", "job a 2 100"};
    // 62.5 and 62.9 of 125 seconds are 50 and 50.3 percent. Both give 50, so the second report
    // must not be announced.
    QTest::newRow("same percentage twice emits once")
        << QStringList{kDuration125} + reportInPolling("62.50") + reportInPolling("62.90")
        << QStringList{"job a 7 0", "maximum 100"} + taken +
               QStringList{"job a 1 50", "progress 50"} + ended;
    QTest::newRow("reaching 100 needs no top-up")
        << QStringList{kDuration125} + reportInPolling("125.00")
        << QStringList{"job a 7 0", "maximum 100"} + taken +
               QStringList{"job a 1 100", "progress 100", "job a 2 100"};
    // Without a length no percentage can be worked out, so 50 stands for "on its way". The second
    // event at 50 comes from the time converted, which changes while the progress does not.
    QTest::newRow("unknown duration counts 50 and follows the time converted")
        << QStringList{kDurationUnknown} + reportInPolling("62.50")
        << QStringList{"job a 7 0", "maximum 100"} + taken +
               QStringList{"job a 1 50", "progress 50", "job a 1 50"} + ended;
    // There is no sleep after the report here: it must be counted even when the encoder ends right
    // after it.
    QTest::newRow("report just before the end")
        << QStringList{kDuration125, report("62.50")}
        << QStringList{"job a 7 0", "maximum 100"} + taken +
               QStringList{"job a 1 50", "progress 50"} + ended;
}

void TestConversionEngine::progress()
{
    QFETCH(QStringList, directives);
    const CJobModel* a = job(QStringLiteral("a"), directives);
    QVERIFY(runBatch({a}));
    // Compares the whole list, so an event that is missing, doubled or out of order fails the row.
    QTEST(mpRecorder->events(), "events");
    QCOMPARE(a->mStatus, int(CJobModel::Complete));
}

// Each row checks which of the encoder's lines end up in the text shown for the job. The text
// opens with the reason in plain words; the lines after it keep their tag but lose the address in
// it, so "[NULL @ 0x5654]" becomes "[NULL]".
void TestConversionEngine::errorText_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorText");

    const QString tagged =
        QStringLiteral("[NULL @ 0x5654] Unable to find a suitable output format");
    QTest::newRow("ends before the first round: the tail has it")
        << QStringList{"convert: stderr " + tagged, "convert: stderr x.fli: Invalid argument",
                       "convert: exit 1"}
        << int(CJobModel::Failed)
        << "The encoder could not convert this file (exit code 1).\n[NULL] Unable to find a "
           "suitable output format\nx.fli: Invalid argument";
    // The cause is printed well before the end, in output without any progress line. It must be
    // remembered until the failure, and the later "Nothing was written", which is only a
    // consequence, stays out.
    QTest::newRow("cause in a read without a progress report")
        << QStringList{kDuration125,
                       "convert: stderr [h261 @ 0x1] size not valid",
                       "convert: stderr Valid sizes are 176x144, 352x288",
                       "convert: sleep 400",
                       "convert: stderr [out#0/h261 @ 0x2] Nothing was written",
                       "convert: exit 1"}
        << int(CJobModel::Failed)
        << "The encoder could not convert this file (exit code 1).\n[h261] size not valid\nValid "
           "sizes are 176x144, 352x288";
    // mid(16) cuts off "convert: report ", which is 16 characters long, and leaves the bare
    // progress line. Joined to the error by a carriage return, it reaches the engine in one piece
    // with it, and the error must not be dropped along with the progress.
    QTest::newRow("error right after a progress report is kept")
        << QStringList{kDuration125,
                       "convert: write " + report("10").mid(16) + "\\r[mp4 @ 0x1] kept\\n",
                       "convert: sleep 400", "convert: exit 1"}
        << int(CJobModel::Failed)
        << "The encoder could not convert this file (exit code 1).\n[mp4] kept";
    QTest::newRow("complete carries no error text")
        << QStringList{"convert: stderr [aac @ 0x2] too many bits",
                       "convert: stderr [out#0/mp4 @ 0x3] video:1KiB audio:1KiB subtitle:0KiB"}
        << int(CJobModel::Complete) << QString();
    // The lines that describe the input, the blank line and the closing "Conversion failed!" all
    // stay out of the text. The known message about encoder selection is turned into a sentence
    // that names the chosen format, with the encoder's own line below it.
    QTest::newRow("untagged failure without the description")
        << QStringList{"convert: stderr Input #0, avi, from 'a.avi':",
                       "convert: stderr   Duration: 00:00:02.00, start: 0.000000, bitrate: 1 kb/s",
                       "convert: stderr     Stream #0:0: Video: mpeg4, yuv420p, 160x120",
                       "convert: stderr       handler_name    : SoundHandler",
                       "convert: stderr Automatic encoder selection failed for output stream #0:1.",
                       "convert: stderr ",
                       "convert: stderr Error selecting an encoder for stream 0:1",
                       "convert: stderr Conversion failed!",
                       "convert: exit 1"}
        << int(CJobModel::Failed)
        << "This ffmpeg has no encoder for AVI; choose another format or an ffmpeg that has one.\n"
           "Automatic encoder selection failed for output stream #0:1.";
    // The source text is decoded as UTF-8 on both sides, so the row fails if the engine reads the
    // encoder's output in another encoding.
    QTest::newRow("UTF-8 file names")
        << QStringList{QString::fromUtf8("convert: stderr [NULL @ 0x1] café–ø.avi: Invalid data"),
                       "convert: exit 1"}
        << int(CJobModel::Failed)
        << QString::fromUtf8("The encoder could not convert this file (exit code 1).\n[NULL] "
                             "café–ø.avi: Invalid data");
}

void TestConversionEngine::errorText()
{
    QFETCH(QStringList, directives);
    const CJobModel* a = job(QStringLiteral("a"), directives);
    QVERIFY(runBatch({a}));
    QTEST(a->mStatus, "status");
    QTEST(a->errorText(), "errorText");
    // A failed job ends at 100 as a converted one does, so the batch's total can reach its
    // maximum.
    QCOMPARE(a->mProgress, 100);
}

// However the encoder ended, the reason says so in plain words before any encoder line.
void TestConversionEngine::encoderEnds_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<QString>("reason");

    // Ordinary start-up lines, the second without a line break at its end. They must not be taken
    // for the cause when the encoder dies right after them.
    const QStringList banner{"convert: stderr [libx264 @ 0x1] using cpu capabilities: MMX2",
                             "convert: write [libx264 @ 0x1] 264 - core 164 - options: cqm=0 dead"};
#ifdef Q_OS_UNIX
    // The pattern ends right after the time, so any banner line added to the reason would fail it.
    QTest::newRow("killed in its banner")
        << banner + QStringList{"convert: killed"}
        << "^The encoder was ended by signal 9 \\(killed\\) after \\d+:\\d\\d\\.$";
    // Here a real error line comes before the crash, and it has to follow the reason.
    QTest::newRow("crashed")
        << QStringList{banner.first(), "convert: stderr [mp4 @ 0x2] Error writing packet",
                       "convert: crash"}
        << "^The encoder crashed \\(signal 11\\)\\.\\n\\[mp4\\] Error writing packet$";
#else
    QTest::newRow("crashed") << banner + QStringList{"convert: crash"}
                             << "^The encoder crashed \\(exception 0xC0000005\\)\\.$";
#endif
    QTest::newRow("failed without a word")
        << QStringList{"convert: exit 3"}
        << "^The encoder could not convert this file \\(exit code 3\\)\\.$";
}

void TestConversionEngine::encoderEnds()
{
    QFETCH(QStringList, directives);
    QFETCH(QString, reason);
    const CJobModel* a = job(QStringLiteral("a"), directives);
    QVERIFY(runBatch({a}));
    QCOMPARE(a->mStatus, int(CJobModel::Failed));
    // A pattern is needed because the reason may hold the time that the encoder ran, which differs
    // from run to run.
    QVERIFY2(QRegularExpression(reason).match(a->errorText()).hasMatch(),
             qPrintable(a->errorText()));
}

// The encoder chosen in Batch Settings disappears while the batch runs: the batch stops, no row
// fails for it, and the report names the path once.
void TestConversionEngine::encoderGoneMidBatch()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString encoder = folder.filePath(CEncoderLocator::platformProgramName("ffmpeg"));
    // A copy is used because the script of job a deletes the encoder it is run by.
    QVERIFY(QFile::copy(CEncoderLocator::encoder(), encoder));
    QVERIFY(QFile::setPermissions(encoder, QFile::permissions(encoder) | QFile::ExeOwner));
    // A chosen encoder is used only when it answers as ffmpeg does.
    QVERIFY(FakeQueries::writeScript(folder.filePath(QStringLiteral("version")),
                                     {QStringLiteral("stdout ffmpeg version 9.9-test")}));
    qputenv("KALVENOR_FAKE_QUERIES", QFile::encodeName(folder.path()));
    // Takes the variable back even when a failed check leaves the function early; otherwise later
    // tests would read these scripts.
    const auto unchoose = qScopeGuard([] { qunsetenv("KALVENOR_FAKE_QUERIES"); });
    CBatchSettings settings;
    settings.mSimultaneousConversions = 1;
    settings.mEncoderPath = encoder;
    mpEngine->setBatchSettings(settings);

    // The encoder is removed during a's own conversion, so a can still finish and b is the first
    // job that finds it gone.
    const CJobModel* a = job(QStringLiteral("a"), {"convert: remove " + encoder});
    const CJobModel* b = job(QStringLiteral("b"), {});
    const CJobModel* c = job(QStringLiteral("c"), {});
    QVERIFY(runBatch({a, b, c}));
    QCOMPARE(a->mStatus, int(CJobModel::Complete));
    QCOMPARE(b->mStatus, int(CJobModel::Ready));
    // Jobs that never got an encoder go back to Ready, so they can be converted once the encoder
    // is there again.
    QCOMPARE(c->mStatus, int(CJobModel::Ready));
    QVERIFY(b->errorText().isEmpty());
    const CBatchReport report = mpEngine->report();
    QCOMPARE(report.mFailed, 0);
    // The report shows paths with the platform's separators, so the expected path is converted
    // too.
    QVERIFY2(report.mStopReason.contains(QDir::toNativeSeparators(encoder)),
             qPrintable(report.mStopReason));
    QVERIFY2(report.mStopReason.contains(QLatin1String("Batch Settings")),
             qPrintable(report.mStopReason));
}

// A crash and a plain failure each cost only their own job; the batch goes on to the last one.
void TestConversionEngine::crashMidJobLetsTheBatchGoOn()
{
    const CJobModel* a =
        job(QStringLiteral("a"),
            QStringList{kDuration125} + reportInPolling("25") + QStringList{"convert: crash"});
    const CJobModel* b = job(QStringLiteral("b"), {QStringLiteral("convert: exit 3")});
    const CJobModel* c = job(QStringLiteral("c"), {});
    QVERIFY(runBatch({a, b, c}));
    QCOMPARE(a->mStatus, int(CJobModel::Failed));
    QCOMPARE(b->mStatus, int(CJobModel::Failed));
    QCOMPARE(c->mStatus, int(CJobModel::Complete));
    // 25 of 125 seconds are 20 percent; from there the crash takes the job straight to 100.
    QCOMPARE(mpRecorder->jobProgress(QStringLiteral("a")), (QList<int>{0, 20, 100}));
    // Each of the three jobs adds 100 to the total, the two failed ones included.
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("progress")).last(), QStringLiteral("300"));
}

// A stopped job keeps the progress it had reached and carries no error text, and the job that
// waited behind it becomes Ready again. A new batch must then count from zero, without anything
// left from the stopped one.
void TestConversionEngine::stopInterruptsTheJobAndEndsTheBatch()
{
    const CJobModel* a =
        job(QStringLiteral("a"),
            QStringList{kDuration125} + reportInPolling("25") + QStringList{"convert: hang"});
    const CJobModel* b = job(QStringLiteral("b"), {});
    // Taken after the scripts are written and before the batch starts, so an equal list afterwards
    // means that no partial result stayed.
    const QStringList sources = folderContents(mpDir->path());
    startBatch({a, b});
    // Once the report has been read, the encoder is certain to be running, and the stop meets it
    // in its hang.
    QTRY_COMPARE(a->mProgress, 20);
    mpEngine->stop();
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    QCOMPARE(a->mStatus, int(CJobModel::Interrupted));
    QCOMPARE(a->mProgress, 20);
    QVERIFY(a->errorText().isNull());
    QCOMPARE(b->mStatus, int(CJobModel::Ready));
    QCOMPARE(folderContents(mpDir->path()), sources);
    QCOMPARE(runningChildProcesses(), 0);

    mpRecorder->clear();
    QVERIFY(runBatch({b}));
    QCOMPARE(b->mStatus, int(CJobModel::Complete));
    // The maximum covers the new batch's single job, not the interrupted one.
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("maximum")), QStringList{"100"});
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("progress")).last(), QStringLiteral("100"));
}

void TestConversionEngine::stopJustAfterAFinalStatusKeepsIt()
{
    const CJobModel* a = job(QStringLiteral("a"), {});
    const CJobModel* b = job(QStringLiteral("b"), {});
    // Raised while the engine announces the final status, before it takes the next job.
    connect(mpEngine.get(), &CConversionEngine::jobChanged, this, [this](quint64 aId) {
        if (mpEngine->job(aId)->mStatus == CJobModel::Complete)
            mpEngine->stop();
    });
    // With one job at a time, b is still waiting when the stop is raised, so it must not be taken
    // any more.
    QVERIFY(runBatch({a, b}));
    QCOMPARE(a->mStatus, int(CJobModel::Complete));
    QCOMPARE(b->mStatus, int(CJobModel::Ready));
}

void TestConversionEngine::interruptedJobIsNotWrittenAgain()
{
    // Once a job is no longer In progress the window may remove it at any moment; the sanitizer
    // build catches any later write.
    const CJobModel* a =
        job(QStringLiteral("a"),
            QStringList{kDuration125} + reportInPolling("25") + QStringList{"convert: hang"});
    // Kept by value, since the job may be gone once the signal handler has removed it; from then
    // on only the id is used.
    const quint64 id = a->id();
    connect(mpEngine.get(), &CConversionEngine::jobChanged, this, [this, id](quint64 aId) {
        if (aId == id && mpEngine->job(aId)->mStatus == CJobModel::Interrupted)
            mpEngine->removeJobs({id});
    });
    startBatch({a});
    QTRY_COMPARE(a->mProgress, 20);
    mpEngine->stop();
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    QVERIFY(!mpEngine->job(id));
}

// Destroying the engine has to do all that a stop does: end the encoder, mark the job Interrupted
// and remove its partial file.
void TestConversionEngine::destroyingARunningEngineStopsIt()
{
    const CJobModel* a = job(QStringLiteral("a"), {QStringLiteral("convert: hang")});
    const QStringList sources = folderContents(mpDir->path());
    startBatch({a});
    QTRY_COMPARE(a->mStatus, int(CJobModel::InProgress));
    // Waits for the encoder process itself, so that there is something to end. On systems other
    // than Linux the second condition holds at once, and the status has to do.
    QTRY_VERIFY(runningChildProcesses() > 0 || QSysInfo::kernelType() != QLatin1String("linux"));
    // The recorder asks the engine for the job at each signal, so it is taken away before the
    // engine is destroyed.
    mpRecorder.reset();
    int lastStatus = -1;
    // While reset() destroys the engine, mpEngine is already null, so the handler needs a pointer
    // of its own for the signals sent during the destruction.
    CConversionEngine* engine = mpEngine.get();
    connect(engine, &CConversionEngine::jobChanged, this,
            [engine, &lastStatus](quint64 aId) { lastStatus = engine->job(aId)->mStatus; });
    mpEngine.reset();
    QCOMPARE(lastStatus, int(CJobModel::Interrupted));
    QCOMPARE(folderContents(mpDir->path()), sources);
    QCOMPARE(runningChildProcesses(), 0);
}

void TestConversionEngine::commandLine()
{
    const QString record = mpDir->filePath(QStringLiteral("arguments.txt"));
    // The dot in the name checks that only the last extension is replaced.
    const CJobModel* a = job(QStringLiteral("clip.part1"), {"convert: record " + record});
    CCatalogue catalogue;
    catalogue.load();
    catalogue.videoOptions().first()->selected = 0;
    // The audio bitrate: an encoder switch, as the size is.
    catalogue.audioOptions().at(1)->selected = 0;
    // simplified() reduces the spaces between the arguments to one, so the split yields no empty
    // entries. Two options, each a switch and its value, make the 4 that is checked below.
    const QStringList options = catalogue.optionArguments().simplified().split(' ');
    const QString outputDirectory = mpDir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(outputDirectory));
    mpEngine->setOutputDirectory(outputDirectory);
    mpEngine->setOptionArguments(catalogue.optionArguments());
    QVERIFY(runBatch({a}));

    const QStringList arguments = recordedArguments(record);
    QCOMPARE(options.size(), 4);
    // The order is part of the check: the source, then the chosen options, then the format's own
    // arguments and the metadata switches, with the output last.
    const QStringList expected =
        QStringList{"-y", "-i", a->filePath()} + options +
        QStringList{"-f", "avi", "-map_metadata", "0", "-map_chapters", "0"};
    QCOMPARE(arguments.mid(0, expected.size()), expected);
    // Exactly one argument more than expected: the path the encoder writes to.
    QCOMPARE(arguments.size(), expected.size() + 1);
    // The encoder writes into the batch's private folder in the output folder, reached through
    // the folder's own handle where the platform has one, then the result takes its final name:
    // everything up to the source's last dot.
    const QFileInfo written(arguments.last());
    const QString folderPattern = QSysInfo::kernelType() == QLatin1String("linux")
                                      ? QStringLiteral("^/proc/self/fd/[0-9]+$")
                                      : QRegularExpression::escape(outputDirectory) +
                                            QStringLiteral("/\\.kalvenor-[A-Za-z0-9]{6}$");
    QVERIFY2(QRegularExpression(folderPattern).match(written.path()).hasMatch(),
             qPrintable(written.path()));
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{12}\\.avi$"))
                 .match(written.fileName())
                 .hasMatch(),
             qPrintable(written.fileName()));
    // The result is in the output folder under its final name, and the temporary one is gone.
    QCOMPARE(folderContents(outputDirectory), QStringList{"clip.part1.avi"});
    QCOMPARE(contents(QDir(outputDirectory).filePath("clip.part1.avi")),
             QByteArray("fake result\n"));
}

// The directory is set to an empty string, which must count as no directory and not as a relative
// path.
void TestConversionEngine::emptyOutputDirectoryMeansBesideTheSource()
{
    const CJobModel* a = job(QStringLiteral("a"), {});
    mpEngine->setOutputDirectory(QStringLiteral(""));
    QVERIFY(runBatch({a}));
    QCOMPARE(a->mStatus, int(CJobModel::Complete));
    QCOMPARE(folderContents(mpDir->path()), (QStringList{"a.avi", "a.fake"}));
}

void TestConversionEngine::outputThatIsTheSourceGetsAnotherName()
{
    // With the source's own extension the natural output name is a.fake, which is the source
    // itself.
    CFormatInfo same(QStringLiteral("FAKE"), QString(), QStringLiteral("fake"), QString());
    mpEngine->setFormat(&same);
    // Names the source's own directory by another text, which only a canonical comparison sees.
    mpEngine->setOutputDirectory(mpDir->path() + QStringLiteral("/./"));
    const CJobModel* a = job(QStringLiteral("a"), {});
    const QByteArray source = contents(a->filePath());
    QVERIFY(runBatch({a}));
    QCOMPARE(a->mStatus, int(CJobModel::Complete));
    // The source must come through byte for byte; a fake encoder writing onto it would have
    // replaced the script.
    QCOMPARE(contents(a->filePath()), source);
    QCOMPARE(contents(mpDir->filePath(QStringLiteral("a (2).fake"))), QByteArray("fake result\n"));
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("progress")).last(), QStringLiteral("100"));
}

void TestConversionEngine::noFormatChangesNothing()
{
    const CJobModel* a = job(QStringLiteral("a"), {});
    mpEngine->setFormat(nullptr);
    QVERIFY(runBatch({a}));
    QCOMPARE(a->mStatus, int(CJobModel::Ready));
    // The job is queued and then goes back to Ready (0) without ever being in progress, and no
    // progress total is announced.
    QCOMPARE(mpRecorder->events(), (QStringList{"job a 7 0", "maximum 100", "job a 0 0"}));
    // Either outcome will do: a refused start, or a batch that ends by itself. Only one that hangs
    // would fail.
    QVERIFY(!mpEngine->start() || waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
}

void TestConversionEngine::queue_data()
{
    QTest::addColumn<QStringList>("checked"); // when the batch starts
    QTest::addColumn<QStringList>("changes"); // then, before it takes a job: "+b" checks b
    QTest::addColumn<QStringList>("maximums");
    QTest::addColumn<QStringList>("order"); // jobs converted by the batch, in table order

    // Each job that joins raises the maximum by 100.
    QTest::newRow("join") << QStringList{"a"} << QStringList{"+b", "+c"}
                          << QStringList{"100", "200", "300"} << QStringList{"a", "b", "c"};
    // Taking b back lowers the maximum from 300 to 200, and b is not converted.
    QTest::newRow("withdraw") << QStringList{"a", "b", "c"} << QStringList{"-b"}
                              << QStringList{"300", "200"} << QStringList{"a", "c"};
    QTest::newRow("uncheck a job not queued")
        << QStringList{"a"} << QStringList{"-c"} << QStringList{"100"} << QStringList{"a"};
    // The maximum falls to 100 and rises to 200 again, while a is still converted before b: the
    // place follows the table, not the moment of checking.
    QTest::newRow("unchecked and checked again keeps its place")
        << QStringList{"a", "b"} << QStringList{"-a", "+a"} << QStringList{"200", "100", "200"}
        << QStringList{"a", "b"};
    // b is queued already, so the second check changes nothing and no new maximum is announced.
    QTest::newRow("checked twice counts once") << QStringList{"a", "b"} << QStringList{"+b"}
                                               << QStringList{"200"} << QStringList{"a", "b"};
    // c joins before a, yet a is converted first and c last.
    QTest::newRow("joins in table order")
        << QStringList{"b"} << QStringList{"+c", "+a"} << QStringList{"100", "200", "300"}
        << QStringList{"a", "b", "c"};
}

void TestConversionEngine::queue()
{
    QFETCH(QStringList, checked);
    QFETCH(QStringList, changes);
    for (const char* name : {"a", "b", "c"})
        job(QString::fromLatin1(name), {});
    const auto jobs = [this](const QStringList& aNames) {
        JobList list;
        for (const QString& name : aNames)
            list.append(mJobsByName.value(name));
        return list;
    };
    QSignalSpy maximum(mpEngine.get(), &CConversionEngine::progressMaximumChanged);
    startBatch(jobs(checked));
    // These changes come in the same turn as the start, before the event loop runs again, so no
    // job has been taken yet.
    for (const QString& change : qAsConst(changes))
        mpEngine->setChecked(mJobsByName.value(change.mid(1))->id(), change.startsWith('+'));
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    QStringList maximums;
    for (const QList<QVariant>& arguments : qAsConst(maximum))
        maximums.append(arguments.at(0).toString());
    QTEST(maximums, "maximums");
    QStringList order;
    const QStringList events = mpRecorder->eventsOf(QStringLiteral("job"));
    for (const QString& event : events) {
        // Status 1 with progress 0 marks the moment a job is taken; the first word of such an
        // event is the job's name.
        if (event.endsWith(QStringLiteral(" 1 0")))
            order.append(event.section(' ', 0, 0));
    }
    QTEST(order, "order");
}

// Unchecking or removing a job that is being converted has no effect: it finishes, and the maximum
// stays at 200 throughout.
void TestConversionEngine::removingATakenJobChangesNothing()
{
    const CJobModel* a = job(QStringLiteral("a"), {QStringLiteral("convert: sleep 600")});
    const CJobModel* b = job(QStringLiteral("b"), {});
    startBatch({a, b});
    QTRY_COMPARE(a->mStatus, int(CJobModel::InProgress));
    mpEngine->setChecked(a->id(), false);
    mpEngine->removeJobs({a->id()});
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    QCOMPARE(a->mStatus, int(CJobModel::Complete));
    QCOMPARE(b->mStatus, int(CJobModel::Complete));
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("maximum")), QStringList{"200"});
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("progress")).last(), QStringLiteral("200"));
}

// The stop comes before the event loop has run, so both jobs go from Queued straight back to
// Ready. The batch must still end properly, with a single finished signal.
void TestConversionEngine::stopInTheSameTurnAsStartConvertsNothing()
{
    const QString record = mpDir->filePath(QStringLiteral("started.txt"));
    const CJobModel* a = job(QStringLiteral("a"), {"convert: record " + record});
    const CJobModel* b = job(QStringLiteral("b"), {"convert: record " + record});
    QSignalSpy finished(mpEngine.get(), &CConversionEngine::finished);
    startBatch({a, b});
    mpEngine->stop();
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(a->mStatus, int(CJobModel::Ready));
    QCOMPARE(b->mStatus, int(CJobModel::Ready));
    QVERIFY2(!QFile::exists(record), "an encoder was started");
    QCOMPARE(mpRecorder->events(),
             (QStringList{"job a 7 0", "job b 7 0", "maximum 200", "job a 0 0", "job b 0 0"}));
}

// Follows the number of running jobs through their status changes. The highest value must be
// exactly 2: more would break the limit, and less would mean that the jobs did not overlap.
void TestConversionEngine::runsUpToTheChosenNumberAtOnceInTableOrder()
{
    setSimultaneousConversions(2);
    JobList jobs;
    for (const char* name : {"a", "b", "c", "d"})
        jobs.append(job(QString::fromLatin1(name), {QStringLiteral("convert: sleep 300")}));
    QStringList order;
    int running = 0;
    int mostAtOnce = 0;
    connect(mpEngine.get(), &CConversionEngine::jobChanged, this, [&](quint64 aId) {
        const CJobModel* changed = mpEngine->job(aId);
        // In progress at 0 is the start of a job; later events of the same job carry a higher
        // progress and are not counted again.
        if (changed->mStatus == CJobModel::InProgress && changed->mProgress == 0) {
            order.append(mJobsByName.key(changed));
            mostAtOnce = std::max(mostAtOnce, ++running);
        } else if (changed->mStatus != CJobModel::InProgress &&
                   changed->mStatus != CJobModel::Queued) {
            // Whatever is neither Queued nor InProgress is an end here, as this test neither stops
            // nor pauses anything.
            --running;
        }
    });
    // Listed in reverse: the table's order decides.
    QVERIFY(runBatch({jobs.at(3), jobs.at(2), jobs.at(1), jobs.at(0)}));
    QCOMPARE(order, (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(mostAtOnce, 2);
    for (const CJobModel* converted : qAsConst(jobs))
        QCOMPARE(converted->mStatus, int(CJobModel::Complete));
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("progress")).last(), QStringLiteral("400"));
}

// Three of the four jobs run when the stop comes. Each of their encoders has to be ended and its
// file removed, while the fourth job is never started.
void TestConversionEngine::parallelStopLeavesNoEncoderAndNoFile()
{
    setSimultaneousConversions(3);
    JobList jobs;
    for (const char* name : {"a", "b", "c", "d"})
        jobs.append(
            job(QString::fromLatin1(name),
                QStringList{kDuration125} + reportInPolling("25") + QStringList{"convert: hang"}));
    const QStringList sources = folderContents(mpDir->path());
    startBatch(jobs);
    for (int i = 0; i < 3; ++i)
        QTRY_COMPARE(jobs.at(i)->mProgress, 20);
    mpEngine->stop();
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(jobs.at(i)->mStatus, int(CJobModel::Interrupted));
    QCOMPARE(jobs.at(3)->mStatus, int(CJobModel::Ready));
    QCOMPARE(folderContents(mpDir->path()), sources);
    QCOMPARE(runningChildProcesses(), 0);
}

void TestConversionEngine::stopNowKillsEveryEncoderAtOnce_data()
{
    QTest::addColumn<bool>("stopFirst");

    QTest::newRow("alone") << false;
    QTest::newRow("while a stop waits for the encoders") << true;
}

// The encoders ignore the request to finish, and the grace outlasts the test: only a kill ends
// them.
void TestConversionEngine::stopNowKillsEveryEncoderAtOnce()
{
    QFETCH(bool, stopFirst);
    // 100 times 20000 ms is far longer than the wait for the batch's end, so a grace that runs out
    // cannot be what ends the encoders.
    mpEngine->setStopGrace(100 * kBatchTimeoutMs);
    setSimultaneousConversions(2);
    JobList jobs;
    for (const char* name : {"a", "b", "c"})
        jobs.append(job(QString::fromLatin1(name),
                        QStringList{QStringLiteral("convert: deaf"), kDuration125} +
                            reportInPolling("25") +
                            QStringList{"convert: grow 3 10", "convert: hang"}));
    const QStringList sources = folderContents(mpDir->path());
    startBatch(jobs);
    for (int i = 0; i < 2; ++i)
        QTRY_COMPARE(jobs.at(i)->mProgress, 20);
    // The second row checks that stopNow() cuts short a stop that is already waiting out its
    // grace.
    if (stopFirst)
        mpEngine->stop();
    mpEngine->stopNow();
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(jobs.at(i)->mStatus, int(CJobModel::Interrupted));
        // No result path may stay on a job whose file was removed.
        QCOMPARE(jobs.at(i)->mOutputPath, QString());
    }
    QCOMPARE(jobs.at(2)->mStatus, int(CJobModel::Ready));
    // Only the two jobs that were running count as interrupted; the one still waiting does not.
    QCOMPARE(mpEngine->report().mInterrupted, 2);
    QCOMPARE(folderContents(mpDir->path()), sources);
    QCOMPARE(runningChildProcesses(), 0);
}

void TestConversionEngine::withdrawingTheNextJobKeepsItFromStarting()
{
    const QString record = mpDir->filePath(QStringLiteral("started.txt"));
    const CJobModel* a = job(QStringLiteral("a"), {QStringLiteral("convert: sleep 500")});
    const CJobModel* b = job(QStringLiteral("b"), {"convert: record " + record});
    const CJobModel* c = job(QStringLiteral("c"), {});
    startBatch({a, b, c});
    // Once a is running, b is the next in line, and unchecking it has to reach the batch that is
    // under way.
    QTRY_COMPARE(a->mStatus, int(CJobModel::InProgress));
    mpEngine->setChecked(b->id(), false);
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    QCOMPARE(a->mStatus, int(CJobModel::Complete));
    QCOMPARE(b->mStatus, int(CJobModel::Ready));
    QCOMPARE(c->mStatus, int(CJobModel::Complete));
    QVERIFY(!QFile::exists(record));
}

// Everything a batch needs is fixed when it starts. Job b begins only after all the settings have
// been changed, so its arguments and its output place show whether the engine still uses the old
// ones.
void TestConversionEngine::theBatchKeepsItsSnapshot()
{
    const QString record = mpDir->filePath(QStringLiteral("b.txt"));
    const CJobModel* a = job(QStringLiteral("a"), {QStringLiteral("convert: sleep 500")});
    const CJobModel* b = job(QStringLiteral("b"), {"convert: record " + record});
    mpEngine->setOptionArguments(QStringLiteral(" -s 16x16"));
    startBatch({a, b});
    // The changes below must come while a is running and b has not begun.
    QTRY_COMPARE(a->mStatus, int(CJobModel::InProgress));

    QTemporaryDir elsewhere;
    const CFormatInfo other(QStringLiteral("FLV"), QString(), QStringLiteral("flv"),
                            QStringLiteral("-f flv"));
    mpEngine->setOptionArguments(QStringLiteral("-s 32x32"));
    mpEngine->setFormat(&other);
    mpEngine->setOutputDirectory(elsewhere.path());
    setSimultaneousConversions(4, CBatchSettings::Skip);
    // Destroys the format the batch was started with, so the batch must not go back to the
    // engine's former pointer.
    mpFormat.reset();
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));

    const QStringList arguments = recordedArguments(record);
    // The first seven arguments hold both the old option and the old format.
    QCOMPARE(arguments.mid(0, 7),
             (QStringList{"-y", "-i", b->filePath(), "-s", "16x16", "-f", "avi"}));
    QCOMPARE(folderContents(mpDir->path()),
             (QStringList{"a.avi", "a.fake", "b.avi", "b.fake", "b.txt"}));
    // Neither job may write to the folder that was set during the batch.
    QVERIFY(folderContents(elsewhere.path()).isEmpty());
}

void TestConversionEngine::outputNames_data()
{
    QTest::addColumn<QStringList>("sources");  // one job each, in table order
    QTest::addColumn<QStringList>("existing"); // the user's own files, there before the batch
    QTest::addColumn<QString>("outputFolder"); // empty: beside each source
    QTest::addColumn<int>("policy");
    QTest::addColumn<QStringList>("outputs");  // each job's result; empty when it is skipped
    QTest::addColumn<QStringList>("replaced"); // existing files the batch may replace

    const int rename = CBatchSettings::Rename;
    const int skip = CBatchSettings::Skip;
    const int overwrite = CBatchSettings::Overwrite;
    // Without their extensions both sources are called clip, so the second result has to take a
    // number.
    QTest::newRow("one name, two extensions")
        << QStringList{"src/clip.fake", "src/clip.mkv"} << QStringList{} << "out" << rename
        << QStringList{"out/clip.avi", "out/clip (2).avi"} << QStringList{};
    // Only what follows the last dot is replaced, so the two parts keep different names and need
    // no number.
    QTest::newRow("dots in the name")
        << QStringList{"src/Family.Holiday.2019.part1.fake", "src/Family.Holiday.2019.part2.fake"}
        << QStringList{} << "out" << rename
        << QStringList{"out/Family.Holiday.2019.part1.avi", "out/Family.Holiday.2019.part2.avi"}
        << QStringList{};
    QTest::newRow("dots in a name taken twice")
        << QStringList{"one/Family.Holiday.2019.fake", "two/Family.Holiday.2019.fake"}
        << QStringList{} << "out" << rename
        << QStringList{"out/Family.Holiday.2019.avi", "out/Family.Holiday.2019 (2).avi"}
        << QStringList{};
    QTest::newRow("equal names from two folders")
        << QStringList{"one/clip.fake", "two/clip.fake"} << QStringList{} << "out" << rename
        << QStringList{"out/clip.avi", "out/clip (2).avi"} << QStringList{};
    QTest::newRow("one file added twice")
        << QStringList{"src/clip.fake", "src/clip.fake"} << QStringList{} << "out" << rename
        << QStringList{"out/clip.avi", "out/clip (2).avi"} << QStringList{};
    // a.avi would be the natural name for both results, but it is the first job's source.
    // Overwriting does not extend to sources, so the results become (2) and (3).
    QTest::newRow("another job's source, even when overwriting")
        << QStringList{"src/a.avi", "src/a.mp4"} << QStringList{} << "" << overwrite
        << QStringList{"src/a (2).avi", "src/a (3).avi"} << QStringList{};
    QTest::newRow("the user's file, rename")
        << QStringList{"src/report.fake"} << QStringList{"out/report.avi"} << "out" << rename
        << QStringList{"out/report (2).avi"} << QStringList{};
    // Only the job whose result already exists is skipped; the other one of the same batch is
    // converted.
    QTest::newRow("the user's file, skip")
        << QStringList{"src/report.fake", "src/other.fake"} << QStringList{"out/report.avi"}
        << "out" << skip << QStringList{"", "out/other.avi"} << QStringList{};
    QTest::newRow("the user's file, overwrite")
        << QStringList{"src/report.fake"} << QStringList{"out/report.avi"} << "out" << overwrite
        << QStringList{"out/report.avi"} << QStringList{"out/report.avi"};
    // The first job gets clip.avi. For the second that name is claimed and (2) is the user's file,
    // so it takes (3).
    QTest::newRow("a name another job claimed, and a numbered one that exists")
        << QStringList{"one/clip.fake", "two/clip.fake"} << QStringList{"out/clip (2).avi"} << "out"
        << rename << QStringList{"out/clip.avi", "out/clip (3).avi"} << QStringList{};
    // Overwriting applies to files from before the batch; a result of the same batch is not
    // replaced by a later one.
    QTest::newRow("jobs of one batch always rename")
        << QStringList{"one/clip.fake", "two/clip.fake", "three/clip.fake"} << QStringList{}
        << "out" << overwrite << QStringList{"out/clip.avi", "out/clip (2).avi", "out/clip (3).avi"}
        << QStringList{};
    QTest::newRow("skip concerns only files from before the batch")
        << QStringList{"one/clip.fake", "two/clip.fake"} << QStringList{} << "out" << skip
        << QStringList{"out/clip.avi", "out/clip (2).avi"} << QStringList{};
}

// Sets up the files of a row, runs the batch and then checks three things: each job's result and
// path, that every file not named in "replaced" is unchanged, and that the folder holds no file
// beyond the expected ones.
void TestConversionEngine::outputNames()
{
    QFETCH(QStringList, sources);
    QFETCH(QStringList, existing);
    QFETCH(QString, outputFolder);
    QFETCH(int, policy);
    QFETCH(QStringList, outputs);
    QFETCH(QStringList, replaced);
    const QDir root(mpDir->path());
    QMap<QString, QByteArray> before;
    for (const QString& path : sources + existing) {
        QVERIFY(root.mkpath(QFileInfo(path).path()));
        QFile file(root.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The path in the first line makes each file's content different, so a file that was
        // swapped or replaced shows. The rest is a working script for those files that serve as
        // sources.
        file.write("# the user's own " + path.toUtf8() + '\n' + kDurationUnknown.toUtf8() + '\n');
        file.close();
        // A map keyed by path: a source that is listed twice is held once.
        before.insert(path, contents(root.filePath(path)));
    }
    if (!outputFolder.isEmpty())
        QVERIFY(root.mkpath(outputFolder));
    JobList jobs;
    for (const QString& path : sources)
        jobs.append(jobOf(root.filePath(path)));
    // With two jobs at once, a name must be claimed before its file exists, or jobs with equal
    // names would choose the same one.
    setSimultaneousConversions(2, CBatchSettings::ExistingOutput(policy));
    mpEngine->setOutputDirectory(outputFolder.isEmpty() ? QString() : root.filePath(outputFolder));
    QVERIFY(runBatch(jobs));

    for (int i = 0; i < jobs.size(); ++i) {
        const CJobModel* converted = jobs.at(i);
        if (outputs.at(i).isEmpty()) {
            QCOMPARE(converted->mStatus, int(CJobModel::Skipped));
            // A skipped job gives its reason in the error text and names the file that stood in
            // the way.
            QCOMPARE(converted->errorText(), QFileInfo(converted->filePath()).completeBaseName() +
                                                 QStringLiteral(".avi already exists"));
            QCOMPARE(converted->mOutputPath, QString());
            continue;
        }
        QVERIFY2(converted->mStatus == CJobModel::Complete, qPrintable(converted->errorText()));
        QCOMPARE(contents(root.filePath(outputs.at(i))), QByteArray("fake result\n"));
        // What the job tells about its result is where the result is.
        QCOMPARE(converted->mOutputPath, QDir::toNativeSeparators(root.filePath(outputs.at(i))));
        // The result is readable for the group and for others, like an ordinary new file, and not
        // for its owner alone.
        QVERIFY(QFileInfo(root.filePath(outputs.at(i)))
                    .permissions()
                    .testFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    // Sources are not listed in "replaced" in any row, so they are compared in every case.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!replaced.contains(it.key()))
            QCOMPARE(contents(root.filePath(it.key())), it.value());
    }
    QStringList everything;
    // Hidden files are listed too, so a temporary file left in any subfolder would make the lists
    // differ.
    QDirIterator files(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        everything.append(root.relativeFilePath(files.next()));
    everything.sort();
    // An overwritten file appears both as existing and as output, and a skipped job gives an empty
    // name; both are tidied before the comparison.
    QStringList expected = QStringList(before.keys()) + outputs;
    expected.removeAll(QString());
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(everything, expected);
}

// Each row ends the encoder in another way short of a good result. Whatever it had written by then
// must be gone.
void TestConversionEngine::nothingIsLeftBehind_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("status");

    const QStringList running = QStringList{kDuration125} + reportInPolling("25");
    QTest::newRow("exit code") << QStringList{"convert: write partial", "convert: exit 1"} << false
                               << int(CJobModel::Failed);
    QTest::newRow("crash") << QStringList{"convert: grow 3 10", "convert: crash"} << false
                           << int(CJobModel::Failed);
    // The script holds no failure, crash or kill, and still the job must end as Failed, because it
    // brought no result.
    QTest::newRow("empty result") << QStringList{"convert: no-result"} << false
                                  << int(CJobModel::Failed);
    // This encoder answers the request to finish, so its file may be completed after the stop; it
    // is removed all the same.
    QTest::newRow("stopped, finishes its file")
        << running + QStringList{"convert: grow 3 10", "convert: hang"} << true
        << int(CJobModel::Interrupted);
    // A deaf encoder ignores the request, so it is ended only when the grace time is over.
    QTest::newRow("stopped, killed after the grace time")
        << QStringList{"convert: deaf"} + running + QStringList{"convert: hang"} << true
        << int(CJobModel::Interrupted);
}

void TestConversionEngine::nothingIsLeftBehind()
{
    QFETCH(QStringList, directives);
    QFETCH(bool, stop);
    const CJobModel* a = job(QStringLiteral("a"), directives);
    const QStringList sources = folderContents(mpDir->path());
    startBatch({a});
    if (stop) {
        // Stops only once the conversion is known to be under way.
        QTRY_COMPARE(a->mProgress, 20);
        mpEngine->stop();
    }
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    QTEST(a->mStatus, "status");
    QCOMPARE(folderContents(mpDir->path()), sources);
    QCOMPARE(runningChildProcesses(), 0);
}

void TestConversionEngine::silentEncoder_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<int>("stallLimitMs");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorText");

    // One line at the start and then silence: after a limit of 1000 ms without a sign of life the
    // job is given up.
    QTest::newRow("no line and no growth")
        << QStringList{"convert: stderr starting", "convert: hang"} << 1000
        << int(CJobModel::Failed) << "The encoder stopped responding.";
    // Each growth is a sign of life: the limit is far beyond any pause a busy machine puts
    // between two, and far short of the time the file takes to grow.
    QTest::newRow("no line, but the file grows")
        << QStringList{"convert: grow 120 100"} << 4000 << int(CJobModel::Complete) << QString();
}

void TestConversionEngine::silentEncoder()
{
    QFETCH(QStringList, directives);
    QFETCH(int, stallLimitMs);
    // Shortens the limit for this engine alone; the next test gets a new engine from init().
    mpEngine->setStallLimit(stallLimitMs);
    const CJobModel* a = job(QStringLiteral("a"), directives);
    QVERIFY(runBatch({a}));
    QTEST(a->mStatus, "status");
    QFETCH(QString, errorText);
    // The text may go on with lines of the encoder after the reason, so only its beginning is
    // compared.
    QVERIFY2(a->errorText().startsWith(errorText), qPrintable(a->errorText()));
    // An encoder given up as silent has to be ended as well, not just left behind.
    QCOMPARE(runningChildProcesses(), 0);
}

void TestConversionEngine::missingOutputFolderFailsPlainly()
{
    const QString record = mpDir->filePath(QStringLiteral("started.txt"));
    const CJobModel* a = job(QStringLiteral("a"), {"convert: record " + record});
    // Never created, and written with the platform's separators, as the message shows it.
    const QString missing = QDir::toNativeSeparators(mpDir->filePath(QStringLiteral("gone")));
    mpEngine->setOutputDirectory(missing);
    QVERIFY(runBatch({a}));
    QCOMPARE(a->mStatus, int(CJobModel::Failed));
    QCOMPARE(a->errorText(), QStringLiteral("The output folder %1 does not exist").arg(missing));
    // The folder is found missing before any encoder is started.
    QVERIFY(!QFile::exists(record));
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("progress")).last(), QStringLiteral("100"));
}

void TestConversionEngine::aFinishedJobRunsAgainUnderAFreeName()
{
    const CJobModel* a = job(QStringLiteral("a"), {});
    QVERIFY(runBatch({a}));
    QCOMPARE(a->mStatus, int(CJobModel::Complete));
    QFile first(mpDir->filePath(QStringLiteral("a.avi")));
    // Bytes added to the first result mark it, so that a second run writing over it would be
    // noticed.
    QVERIFY(first.open(QIODevice::Append));
    first.write("kept");
    first.close();
    // A finished job has to be put back before it can take part in another batch.
    mpEngine->requeue(a->id());
    QVERIFY(runBatch({a}));
    QCOMPARE(a->mStatus, int(CJobModel::Complete));
    QCOMPARE(contents(mpDir->filePath(QStringLiteral("a.avi"))), QByteArray("fake result\nkept"));
    // The first result counts as an existing file by now, so the rename policy gives the second
    // one a number.
    QCOMPARE(contents(mpDir->filePath(QStringLiteral("a (2).avi"))), QByteArray("fake result\n"));
}

void TestConversionEngine::startBeforeTheCapabilitiesAreRead_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("ways");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("videoEncoder"); // empty: the encoder never converted

    // The fake encoder's answers hold no muxer for avi, so the job must fail without a conversion
    // being tried.
    QTest::newRow("a format the encoder cannot write fails at once")
        << "avi" << QStringList{"-f avi"} << int(CJobModel::Failed)
        << "AVI: this ffmpeg has no muxer for AVI files" << QString();
    // The first way needs libx264, which this encoder lacks, so the second way with mpeg4 is used.
    QTest::newRow("the first way whose encoders exist")
        << "mp4"
        << QStringList{"-f mp4 -vcodec libx264 -acodec aac", "-f mp4 -vcodec mpeg4 -acodec aac"}
        << int(CJobModel::Complete) << QString() << "mpeg4";
}

// Knowing nothing, the engine would try every format with its first way.
void TestConversionEngine::startBeforeTheCapabilitiesAreRead()
{
    QFETCH(QString, extension);
    QFETCH(QStringList, ways);
    QFETCH(QString, videoEncoder);
    QList<CFormatAlternative> alternatives;
    for (const QString& way : std::as_const(ways))
        alternatives << CFormatAlternative(way, {}, {}, {});
    const CFormatInfo format(extension.toUpper(), QString(), extension, alternatives, QString(),
                             {});
    mpEngine->setFormat(&format);
    const QString record = mpDir->filePath(QStringLiteral("arguments.txt"));
    const CJobModel* a = job(QStringLiteral("a"), {kDuration125, "convert: record " + record});
    const QString gate = readCapabilitiesSlowly();
    QVERIFY(!gate.isEmpty());
    mpEngine->setCapabilities(mReading);
    QSignalSpy started(mpEngine.get(), &CConversionEngine::started);

    startBatch({a});
    // The batch counts as started at once, although it cannot convert before the reading has
    // ended.
    QCOMPARE(started.count(), 1);
    // The muxers are listed only once the gate exists.
    QVERIFY(!mReading.isFinished());
    // Lets the reading end while the batch waits for it.
    QVERIFY(QFile(gate).open(QIODevice::WriteOnly));
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));

    QTEST(a->mStatus, "status");
    QTEST(a->errorText(), "errorText");
    QStringList arguments = recordedArguments(record);
    // The arguments are recorded only by a conversion, so an empty list shows that there was none.
    if (videoEncoder.isEmpty())
        QVERIFY2(arguments.isEmpty(), "the encoder converted");
    else
        QCOMPARE(arguments.value(arguments.indexOf(QStringLiteral("-vcodec")) + 1), videoEncoder);

    // The next batch takes the reading that has ended.
    QFile::remove(record);
    // The old record is removed first, so arguments found now can come only from this job.
    const CJobModel* b = job(QStringLiteral("b"), {kDuration125, "convert: record " + record});
    QVERIFY(runBatch({b}));
    QTEST(b->mStatus, "status");
    arguments = recordedArguments(record);
    // Serves both rows: without a record indexOf() gives -1, so value(0) of the empty list is an
    // empty text, which equals the empty videoEncoder.
    QCOMPARE(arguments.value(arguments.indexOf(QStringLiteral("-vcodec")) + 1), videoEncoder);
}

// The batch has to end on the stop alone. The reading still waits for its gate, and cleanup()
// opens that afterwards.
void TestConversionEngine::stopWhileTheCapabilitiesAreReadConvertsNothing()
{
    const QString record = mpDir->filePath(QStringLiteral("started.txt"));
    const CJobModel* a = job(QStringLiteral("a"), {"convert: record " + record});
    QVERIFY(!readCapabilitiesSlowly().isEmpty());
    mpEngine->setCapabilities(mReading);
    QSignalSpy finished(mpEngine.get(), &CConversionEngine::finished);

    startBatch({a});
    mpEngine->stop();
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!mReading.isFinished());
    QCOMPARE(a->mStatus, int(CJobModel::Ready));
    QVERIFY2(!QFile::exists(record), "an encoder was started");
}

void TestConversionEngine::timeConvertedWithoutALength_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("convertedSeconds");
    QTest::addColumn<int>("progress");

    // 1 minute and 2.5 seconds give 62, as fractions of a second are cut off. The progress stays
    // at 50 because there is no length to compare with.
    QTest::newRow("no duration, no bitrate") << kDurationUnknown << "00:01:02.50" << 62 << 50;
    // 3600 + 120 + 5 seconds are 3725; the .90 is dropped, not rounded up.
    QTest::newRow("no duration, no bitrate, hours")
        << kDurationUnknown << "01:02:05.90" << 3725 << 50;
    // With a known length, 100 of 125 seconds give 80 percent, and the converted seconds stay at
    // 0.
    QTest::newRow("a duration: a percentage instead") << kDuration125 << "00:01:40.00" << 0 << 80;
}

void TestConversionEngine::timeConvertedWithoutALength()
{
    QFETCH(QString, probe);
    QFETCH(QString, time);
    QFETCH(int, convertedSeconds);
    QFETCH(int, progress);
    const QString gate = mpDir->filePath(QStringLiteral("go"));
    // The encoder waits for the gate after its report, so the values can be read while the job is
    // still running.
    const CJobModel* a = job(QStringLiteral("a"), {probe, report(time), "convert: wait " + gate});
    startBatch({a});
    // Either value differs from its start only once the report has been read.
    QTRY_VERIFY_WITH_TIMEOUT(a->mConvertedSeconds == convertedSeconds && a->mProgress == progress,
                             kBatchTimeoutMs);
    QCOMPARE(a->mStatus, int(CJobModel::InProgress));
    QVERIFY(QFile(gate).open(QIODevice::WriteOnly));
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    QCOMPARE(a->mStatus, int(CJobModel::Complete));
    // However far it had come before, 50 or 80, a converted job ends at 100.
    QCOMPARE(a->mProgress, 100);
}

// The log shows the order that matters: the hold comes before the first encoder runs, and the
// release comes once and before finished is announced, however the batch ends.
void TestConversionEngine::theMachineStaysAwakeForTheBatch_data()
{
    QTest::addColumn<QStringList>("directives"); // for each of the jobs
    QTest::addColumn<int>("jobs");
    QTest::addColumn<QString>("end"); // what happens to the batch on the way
    QTest::addColumn<QStringList>("log");

    const QStringList running = QStringList{kDuration125} + reportInPolling("25");
    // One hold for the whole batch, with the number of its files, and not one for each job.
    QTest::newRow("every job converts")
        << QStringList{} << 2 << QString()
        << QStringList{"hold 2", "running", "running", "release", "finished"};
    QTest::newRow("the job fails") << QStringList{"convert: exit 1"} << 1 << QString()
                                   << QStringList{"hold 1", "running", "release", "finished"};
    QTest::newRow("stopped") << running + QStringList{"convert: hang"} << 1 << "stop"
                             << QStringList{"hold 1", "running", "release", "finished"};
    QTest::newRow("stopped at once") << running + QStringList{"convert: hang"} << 1 << "stop now"
                                     << QStringList{"hold 1", "running", "release", "finished"};
    // The hold is taken by the start itself, so it must be given back even though no job ever ran.
    QTest::newRow("stopped in the same turn as the start")
        << QStringList{} << 2 << "stop at once" << QStringList{"hold 2", "release", "finished"};
    // No finished signal is expected here, but the release must still come.
    QTest::newRow("the engine destroyed")
        << running + QStringList{"convert: hang"} << 1 << "destroy"
        << QStringList{"hold 1", "running", "release"};
}

void TestConversionEngine::theMachineStaysAwakeForTheBatch()
{
    QFETCH(QStringList, directives);
    QFETCH(int, jobs);
    QFETCH(QString, end);
    QStringList log;
    mpEngine->setSleepInhibitor(std::make_unique<RecordingInhibitor>(log));
    // The engine may be the one being destroyed.
    CConversionEngine* engine = mpEngine.get();
    connect(engine, &CConversionEngine::jobChanged, this, [engine, &log](quint64 aId) {
        const CJobModel* changed = engine->job(aId);
        // Progress 0 picks out the start of a job, so later progress events add nothing to the
        // log.
        if (changed->mStatus == CJobModel::InProgress && changed->mProgress == 0)
            log.append(QStringLiteral("running"));
    });
    connect(mpEngine.get(), &CConversionEngine::finished, this,
            [&log] { log.append(QStringLiteral("finished")); });
    JobList batch;
    for (int i = 0; i < jobs; ++i)
        batch.append(job(QStringLiteral("job%1").arg(i), directives));
    startBatch(batch);
    if (end == QLatin1String("stop at once")) {
        mpEngine->stop();
    } else if (!end.isEmpty()) {
        // The remaining ways to end the batch need a running encoder; its first report proves that
        // there is one.
        QTRY_COMPARE(batch.first()->mProgress, 20);
        // Rows that get this far have a single job, so the log holds one hold and one start and no
        // early release.
        QCOMPARE(log, (QStringList{"hold 1", "running"}));
    }
    if (end == QLatin1String("stop"))
        mpEngine->stop();
    if (end == QLatin1String("stop now"))
        mpEngine->stopNow();
    if (end == QLatin1String("destroy")) {
        // The recorder reads the engine's jobs at each signal and must not be there for those of
        // the destruction.
        mpRecorder.reset();
        mpEngine.reset();
    } else {
        QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    }
    QTEST(log, "log");
}

void TestConversionEngine::failedJobKeepsTheEncodersOutput_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    // Progress lines replace each other as on a terminal, so of the reports at 10 and 20 seconds
    // only the last is kept, and the blank line is gone. Unlike errorText(), this output keeps the
    // address in the tag.
    QTest::newRow("failure, as a terminal shows it")
        << QStringList{kDuration125,
                       "convert: stderr Input #0, avi, from 'a.avi':",
                       "convert: stderr Stream mapping:",
                       report("00:00:10.00"),
                       "convert: sleep 200",
                       report("00:00:20.00"),
                       "convert: stderr ",
                       "convert: stderr [avi @ 0x1] Too many packets buffered",
                       "convert: stderr Conversion failed!",
                       "convert: exit 1"}
        << int(CJobModel::Failed)
        << "Input #0, avi, from 'a.avi':\nStream mapping:\nframe=  10 fps=0.0 q=2.0 size=  10kB "
           "time=00:00:20.00 bitrate= 1.0kbits/s speed=1x\n[avi @ 0x1] Too many packets "
           "buffered\nConversion failed!\n";
    QTest::newRow("crash") << QStringList{"convert: stderr Press [q] to stop", "convert: crash"}
                           << int(CJobModel::Failed) << "Press [q] to stop\n";
    QTest::newRow("silent failure")
        << QStringList{"convert: exit 1"} << int(CJobModel::Failed) << "";
    // The encoder did print a line, but only failed jobs hold on to their output.
    QTest::newRow("a converted job keeps none")
        << QStringList{"convert: stderr [aac @ 0x2] too many bits"} << int(CJobModel::Complete)
        << "";
}

void TestConversionEngine::failedJobKeepsTheEncodersOutput()
{
    QFETCH(QStringList, directives);
    const CJobModel* a = job(QStringLiteral("a"), directives);
    QVERIFY(runBatch({a}));
    QTEST(a->mStatus, "status");
    QTEST(a->encoderOutput(), "output");

    // Run again, the job holds only what its new run printed.
    mpEngine->requeue(a->id());
    // The encoder reads its script anew at each run, so a new file under the same name changes
    // what the second run does.
    QFile::remove(mpDir->filePath(QStringLiteral("a.fake")));
    QFile script(mpDir->filePath(QStringLiteral("a.fake")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // No "probe:" line is needed, since the job was described when it was added.
    script.write("convert: stderr second run\nconvert: exit 1\n");
    script.close();
    QVERIFY(runBatch({a}));
    // An exact comparison: anything left from the first run would show.
    QCOMPARE(a->encoderOutput(), QStringLiteral("second run\n"));
}

// Megabytes of output: the banner and the last words are kept, within the bound.
void TestConversionEngine::encoderOutputOfALongFailureIsBounded()
{
    // This line stands for the banner, which must survive at the very start of the kept text.
    QStringList directives{QStringLiteral("convert: stderr ffmpeg version 5.1")};
    // Lines such as "[mp4 @ 0x1] packet 12345" take 25 characters with their line break, so 40000
    // of them come to nearly a million.
    for (int line = 0; line < 40000; ++line)
        directives << QStringLiteral("convert: stderr [mp4 @ 0x1] packet %1").arg(line);
    directives << QStringLiteral("convert: stderr Conversion failed!")
               << QStringLiteral("convert: exit 1");
    const CJobModel* a = job(QStringLiteral("a"), directives);
    QVERIFY(runBatch({a}));
    QCOMPARE(a->mStatus, int(CJobModel::Failed));
    const QString output = a->encoderOutput();
    QVERIFY(output.startsWith(QStringLiteral("ffmpeg version 5.1\n[mp4 @ 0x1] packet 0\n")));
    QVERIFY(output.endsWith(QStringLiteral("packet 39999\nConversion failed!\n")));
    // The note about what was left out is followed by a whole line, so the kept tail begins at the
    // start of a line and not in the middle of one.
    QVERIFY(output.contains(QStringLiteral(" characters left out ...]\n[mp4 @ 0x1] packet ")));
    // The 100 on top of the two parts leaves room for that note.
    QVERIFY(output.size() <= CEncoderLog::kHeadLength + CEncoderLog::kTailLength + 100);
}

// Waits for the file that the script's "pid" directive writes. Gives 0 when the file does not
// appear or does not hold a number, so a caller has to check for a positive value.
qint64 TestConversionEngine::encoderOf(const QString& aName)
{
    QFile file(mpDir->filePath(aName + QStringLiteral(".pid")));
    if (!QTest::qWaitFor([&file] { return file.exists(); }, kBatchTimeoutMs) ||
        !file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLongLong();
}

void TestConversionEngine::pauseFreezesTheEncoderWhereItIs_data()
{
    QTest::addColumn<bool>("wholeBatch");

    QTest::newRow("one job") << false;
    QTest::newRow("the batch") << true;
}

// A paused job's encoder is frozen, not ended, and its time left stands still: once resumed it
// finishes the same file. A paused batch starts nothing further; beside a paused job the others
// go on.
void TestConversionEngine::pauseFreezesTheEncoderWhereItIs()
{
#ifdef Q_OS_LINUX
    QFETCH(bool, wholeBatch);
    // Two of the three jobs run at once, so c waits for a place.
    setSimultaneousConversions(2);
    const QString go = mpDir->filePath(QStringLiteral("go"));
    JobList jobs;
    for (const char* name : {"a", "b"}) {
        const QString pid = mpDir->filePath(QString::fromLatin1(name) + QStringLiteral(".pid"));
        // After its report each encoder waits for the "go" file. Nothing can finish before the
        // test has paused the jobs and looked at them.
        jobs.append(job(QString::fromLatin1(name),
                        QStringList{kDuration125, QStringLiteral("convert: pid ") + pid} +
                            reportInPolling("25") +
                            QStringList{QStringLiteral("convert: wait ") + go}));
    }
    jobs.append(job(QStringLiteral("c"), {QStringLiteral("convert: wait ") + go}));
    startBatch(jobs);
    const qint64 a = encoderOf(QStringLiteral("a"));
    const qint64 b = encoderOf(QStringLiteral("b"));
    QVERIFY(a > 0 && b > 0);
    // On a timeout the message shows the progress, the status and the process state of both jobs.
    QTRY_VERIFY2_WITH_TIMEOUT(jobs.at(0)->mProgress == 20 && jobs.at(1)->mProgress == 20,
                              qPrintable(QStringLiteral("%1 %2 %3 %4 %5 %6")
                                             .arg(jobs.at(0)->mProgress)
                                             .arg(jobs.at(1)->mProgress)
                                             .arg(jobs.at(0)->mStatus)
                                             .arg(jobs.at(1)->mStatus)
                                             .arg(QChar::fromLatin1(processState(a)))
                                             .arg(QChar::fromLatin1(processState(b)))),
                              kBatchTimeoutMs);
    // Taken just before the pause, to be compared with the value after a while of standing still.
    const int secondsLeft = jobs.at(0)->mSecondsLeft;
    if (wholeBatch)
        mpEngine->pauseBatch();
    else
        mpEngine->pause(jobs.at(0)->id());
    QVERIFY(mpEngine->isBatchPaused() == wholeBatch);
    QCOMPARE(jobs.at(0)->mStatus, int(CJobModel::Paused));
    QCOMPARE(jobs.at(1)->mStatus, int(wholeBatch ? CJobModel::Paused : CJobModel::InProgress));
    // 'T' is the state /proc gives for a stopped process. The stop takes effect a moment after the
    // call, hence the repeated look.
    QTRY_COMPARE(processState(a), 'T');
    // Compared as a yes or no: b must be frozen along with the batch, and must not be when only a
    // is paused.
    QTRY_COMPARE(processState(b) == 'T', wholeBatch);

    // Every encoder that is able to run may finish from here on; a frozen one cannot notice the
    // file.
    QFile(go).open(QIODevice::WriteOnly);
    if (!wholeBatch) {
        // The running job finishes, and the waiting one takes its place; the paused one keeps
        // its own.
        QTRY_COMPARE_WITH_TIMEOUT(jobs.at(2)->mStatus, int(CJobModel::Complete), kBatchTimeoutMs);
        // The paused job still holds one of the two places, so c could start only once b had
        // ended.
        QCOMPARE(jobs.at(1)->mStatus, int(CJobModel::Complete));
    }
    QCOMPARE(jobs.at(0)->mStatus, int(CJobModel::Paused));
    // The others may have finished in the meantime, yet the paused job's time left must be the
    // same as before.
    QCOMPARE(jobs.at(0)->mSecondsLeft, secondsLeft);
    QCOMPARE(processState(a), 'T');
    QVERIFY(mpEngine->isRunning());
    if (wholeBatch) {
        // The gate is open, so c would have run by now if a paused batch still started jobs.
        QCOMPARE(jobs.at(2)->mStatus, int(CJobModel::Queued));
        mpEngine->resumeBatch();
    } else {
        mpEngine->resume(jobs.at(0)->id());
    }
    // The status changes within the call to resume, before the event loop runs again.
    QCOMPARE(jobs.at(0)->mStatus, int(CJobModel::InProgress));
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    for (const CJobModel* converted : qAsConst(jobs))
        QCOMPARE(converted->mStatus, int(CJobModel::Complete));
#else
    // Without /proc there is no way here to tell a frozen process from a running one.
    QSKIP("reads the encoder's state from /proc");
#endif
}

// No application object of the window: the engine runs without one.
KALVENOR_GUILESS_TEST_MAIN(TestConversionEngine)
#include "tst_conversionengine.moc"
