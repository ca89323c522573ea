/*
 * Exercises the conversion thread from queue to final status, with small scripts in place of media
 * files. job() writes directives into a temporary source file, and the probe and encoder processes
 * that the engine starts act them out: printing output, sleeping, hanging, crashing or exiting
 * with a code. runBatch() queues the jobs, starts the thread and waits for it to end. After that a
 * test reads the job's status, progress and error text, and the ordered event list that the
 * recorder gathered from the thread. init() and cleanup() give each run its own directory, format,
 * thread and recorder.
 */
#include "BatchRecorder.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "app/CMediaOption.h"
#include "engine/CConvertThread.h"
#include "engine/CJobModel.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Upper bound for one batch. A worker that never ends makes wait() return false and fails the test
// instead of blocking the whole run.
constexpr int kBatchTimeoutMs = 20000;

// 125 seconds, the base of the percentages below: 62.5 s gives 50 and 25 s gives 20. The doubled
// backslash keeps the line break as two characters, because a real one would split the directive
// when job() writes one directive per line.
const QString kDuration125 =
    QStringLiteral("probe: stderr Input #0, avi, from 'a.avi':\\n  Duration: 00:02:05.00, start: "
                   "0.000000, bitrate: 1152 kb/s");
// A probe answer without a usable length, so no percentage can be worked out from a report's time.
const QString kDurationUnknown =
    QStringLiteral("probe: stderr Input #0, avi, from 'a.avi':\\n  Duration: N/A, bitrate: N/A");

// Builds a directive for one progress line of the encoder. The time is inserted as given, so
// callers can pass clock form (00:01:02.50) or plain seconds (62.50).
QString report(const QString& aTime)
{
    return QStringLiteral("convert: report frame=  10 fps=0.0 q=2.0 size=  10kB time=%1 "
                          "bitrate= 1.0kbits/s speed=1x")
        .arg(aTime);
}

// A report that the worker reads while the encoder still runs.
QStringList reportInPolling(const QString& aTime)
{
    // The sleep keeps the encoder alive after the report. Without it the process could end first,
    // and the report would be read with the remaining output, where it causes no progress event.
    return {report(aTime), QStringLiteral("convert: sleep 400")};
}

using JobList = QList<CJobModel*>;

} // namespace

// Qt Test runs each private slot as a test, apart from init, cleanup and the _data slots. It calls
// init and cleanup around every data row too, so rows share no jobs or thread.
class TestConvertThread : public QObject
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
    void crashMidJobLetsTheBatchGoOn();
    void stopInterruptsTheJobAndEndsTheBatch();
    void stopJustAfterAFinalStatusKeepsIt();
    void interruptedJobIsNotWrittenAgain();
    void destroyingARunningThreadStopsIt();
    void commandLine();
    void emptyOutputDirectoryMeansBesideTheSource();
    void outputThatIsTheSourceIsRefused();
    void noFormatChangesNothing();
    void queue_data();
    void queue();
    void removingATakenJobChangesNothing();

private:
    // Returns a pointer that stays owned by mJobs, or null if the script can't be written.
    CJobModel* job(const QString& aName, const QStringList& aDirectives);
    // Returns false when the batch outlasts the timeout. Calling it again in the same test starts
    // the same thread object anew.
    bool runBatch(const JobList& aJobs);

    std::unique_ptr<QTemporaryDir> mpDir;
    // Handed to the thread as a raw pointer, so it has to exist for as long as a batch may use it.
    std::unique_ptr<CFormatInfo> mpFormat;
    std::unique_ptr<CConvertThread> mpThread;
    std::unique_ptr<BatchRecorder> mpRecorder;
    // Owns the jobs. Holding them through unique_ptr keeps their addresses stable while the vector
    // grows, which matters because tests and the thread keep raw pointers.
    std::vector<std::unique_ptr<CJobModel>> mJobs;
    // Non-owning lookup by the name given to job(), used where data rows can only name their jobs
    // as text.
    QMap<QString, CJobModel*> mJobsByName;
};

// The warning pattern is set here, and not once for the whole class, because Qt Test drops it
// after each test function.
void TestConvertThread::init()
{
    // Every encoder the engine starts is ended and reaped before its process object goes.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Destroyed while process")));
    mpDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mpDir->isValid());
    mpFormat = std::make_unique<CFormatInfo>(QStringLiteral("AVI"), QStringLiteral("AVI format"),
                                             QStringLiteral("avi"), QStringLiteral("-f avi"));
    mpThread = std::make_unique<CConvertThread>();
    mpThread->setFormat(mpFormat.get());
    mpRecorder = std::make_unique<BatchRecorder>(*mpThread);
}

void TestConvertThread::cleanup()
{
    // Order matters: the recorder refers to the thread, the thread holds pointers to the jobs, and
    // the processes use scripts in the directory. Each goes before what it depends on, even when a
    // failed test leaves the thread running.
    mpRecorder.reset();
    mpThread.reset();
    mJobs.clear();
    mJobsByName.clear();
    mpDir.reset();
}

CJobModel* TestConvertThread::job(const QString& aName, const QStringList& aDirectives)
{
    const QString path = mpDir->filePath(aName + QStringLiteral(".fake"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return nullptr;
    // The file is closed before the job exists, so the complete script is on disk by the time a
    // process opens it.
    script.write(aDirectives.join(QLatin1Char('\n')).toUtf8() + '\n');
    script.close();
    // The size is read before the push, so jobs are numbered 0, 1, 2 in order of creation.
    mJobs.push_back(std::make_unique<CJobModel>(path, static_cast<int>(mJobs.size())));
    mJobsByName.insert(aName, mJobs.back().get());
    return mJobs.back().get();
}

bool TestConvertThread::runBatch(const JobList& aJobs)
{
    // Queues the jobs with nothing to remove and without a reset, then starts the worker. Once
    // wait() has returned true, jobs and recorder can be read without racing the worker.
    mpThread->refreshJobs(aJobs, {}, false);
    mpThread->start();
    return mpThread->wait(kBatchTimeoutMs);
}

void TestConvertThread::emptyQueue()
{
    QSignalSpy started(mpThread.get(), &QThread::started);
    QSignalSpy finished(mpThread.get(), &QThread::finished);
    // With nothing to do the thread still starts and finishes once. The only event is the maximum
    // of 0 that refreshJobs announces, with no progress event after it.
    QVERIFY(runBatch({}));
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(mpRecorder->events(), QStringList{QStringLiteral("maximum 0")});
}

void TestConvertThread::progress_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<QStringList>("events");

    // The events when a job is taken up. A job event holds the name, the status and the
    // percentage, so "a 1 0" is job a, in progress, at 0.
    const QStringList taken{"job a 1 0", "progress 0", "fresh"};
    // The events when a job ends below 100: progress is topped up while the job is still in
    // progress, and only then does the status become complete. In this top-up the batch total
    // comes before the job event, whereas for a report the job event comes first.
    const QStringList ended{"progress 100", "job a 1 100", "job a 2 100"};
    QTest::newRow("clock time") << QStringList{kDuration125} + reportInPolling("00:01:02.50")
                                << QStringList{"maximum 100"} + taken +
                                       QStringList{"job a 1 50", "progress 50"} + ended;
    QTest::newRow("decimal time") << QStringList{kDuration125} + reportInPolling("62.50")
                                  << QStringList{"maximum 100"} + taken +
                                         QStringList{"job a 1 50", "progress 50"} + ended;
    // 130 of 125 seconds would be 104 percent; the value is capped at 100. As the job is then
    // already at 100, only the status change follows.
    QTest::newRow("past the duration")
        << QStringList{kDuration125} + reportInPolling("130")
        << QStringList{"maximum 100"} + taken +
               QStringList{"job a 1 100", "progress 100", "job a 2 100"};
    // 62.50 s is 50.0 percent and 62.90 s is 50.32. Both become 50, so the second report emits
    // nothing.
    QTest::newRow("same percentage twice emits once")
        << QStringList{kDuration125} + reportInPolling("62.50") + reportInPolling("62.90")
        << QStringList{"maximum 100"} + taken + QStringList{"job a 1 50", "progress 50"} + ended;
    QTest::newRow("reaching 100 needs no top-up")
        << QStringList{kDuration125} + reportInPolling("125.00")
        << QStringList{"maximum 100"} + taken +
               QStringList{"job a 1 100", "progress 100", "job a 2 100"};
    QTest::newRow("unknown duration shows 50")
        << QStringList{kDurationUnknown} + reportInPolling("62.50")
        << QStringList{"maximum 100"} + taken + QStringList{"job a 1 50", "progress 50"} + ended;
    // No sleep follows the report, so the encoder is gone before a polling round sees it. The 50
    // percent step is missing and progress goes straight from 0 to 100.
    QTest::newRow("report in the tail only")
        << QStringList{kDuration125, report("62.50")} << QStringList{"maximum 100"} + taken + ended;
}

void TestConvertThread::progress()
{
    QFETCH(QStringList, directives);
    CJobModel* a = job(QStringLiteral("a"), directives);
    QVERIFY(runBatch({a}));
    QTEST(mpRecorder->events(), "events");
    QCOMPARE(a->mStatus.load(), int(CJobModel::Complete));
}

void TestConvertThread::errorText_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorText");

    const QString tagged =
        QStringLiteral("[NULL @ 0x5654] Unable to find a suitable output format");
    // The untagged second line is expected too: text after a tagged message belongs to the error,
    // in its original order.
    QTest::newRow("ends before the first round: the tail has it")
        << QStringList{"convert: stderr " + tagged, "convert: stderr x.fli: Invalid argument",
                       "convert: exit 1"}
        << int(CJobModel::Failed) << tagged + "\nx.fli: Invalid argument";
    // The sleep splits the messages over two reads. The lines from before it must still be there
    // when the exit code finally marks the job as failed.
    QTest::newRow("cause in a read without a progress report")
        << QStringList{kDuration125,
                       "convert: stderr [h261 @ 0x1] size not valid",
                       "convert: stderr Valid sizes are 176x144, 352x288",
                       "convert: sleep 400",
                       "convert: stderr [out#0/h261 @ 0x2] Nothing was written",
                       "convert: exit 1"}
        << int(CJobModel::Failed)
        << "[h261 @ 0x1] size not valid\nValid sizes are 176x144, 352x288\n[out#0/h261 @ 0x2] "
           "Nothing was written";
    // mid(16) cuts off the leading "convert: report " (16 characters) and leaves the bare progress
    // text. A carriage return, not a newline, separates it from the message, so dropping the whole
    // read as progress would lose the error.
    QTest::newRow("error right after a progress report is kept")
        << QStringList{kDuration125,
                       "convert: write " + report("10").mid(16) + "\\r[mp4 @ 0x1] kept\\n",
                       "convert: sleep 400", "convert: exit 1"}
        << int(CJobModel::Failed) << "[mp4 @ 0x1] kept";
    // The encoder also writes tagged lines when it succeeds, so tagged output alone must not
    // produce an error text.
    QTest::newRow("complete carries no error text")
        << QStringList{"convert: stderr [aac @ 0x2] too many bits",
                       "convert: stderr [out#0/mp4 @ 0x3] video:1KiB audio:1KiB subtitle:0KiB"}
        << int(CJobModel::Complete) << QString();
    // With no tagged line to start from, the input description, its indented lines and the blank
    // line are left out. The three remaining lines form the error text.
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
        << "Automatic encoder selection failed for output stream #0:1.\nError "
           "selecting an encoder for stream 0:1\nConversion failed!";
    QTest::newRow("UTF-8 file names")
        << QStringList{QString::fromUtf8("convert: stderr [NULL @ 0x1] café–ø.avi: Invalid data"),
                       "convert: exit 1"}
        << int(CJobModel::Failed) << QString::fromUtf8("[NULL @ 0x1] café–ø.avi: Invalid data");
    QTest::newRow("crash before any output")
        << QStringList{"convert: crash"} << int(CJobModel::Failed) << QString();
}

void TestConvertThread::errorText()
{
    QFETCH(QStringList, directives);
    CJobModel* a = job(QStringLiteral("a"), directives);
    QVERIFY(runBatch({a}));
    QTEST(a->mStatus.load(), "status");
    QTEST(a->errorText(), "errorText");
    // Holds for failed jobs as well as complete ones: a job that ran to its end counts as fully
    // done in the batch progress.
    QCOMPARE(a->mProgress.load(), 100);
}

void TestConvertThread::crashMidJobLetsTheBatchGoOn()
{
    // 25 of 125 seconds puts the job at 20 percent before the crash, which gives the 0, 20, 100
    // sequence checked below.
    CJobModel* a = job(QStringLiteral("a"), QStringList{kDuration125} + reportInPolling("25") +
                                                QStringList{"convert: crash"});
    CJobModel* b = job(QStringLiteral("b"), {QStringLiteral("convert: exit 3")});
    CJobModel* c = job(QStringLiteral("c"), {});
    QVERIFY(runBatch({a, b, c}));
    QCOMPARE(a->mStatus.load(), int(CJobModel::Failed));
    QCOMPARE(b->mStatus.load(), int(CJobModel::Failed));
    QCOMPARE(c->mStatus.load(), int(CJobModel::Complete));
    QCOMPARE(mpRecorder->jobProgress(QStringLiteral("a")), (QList<int>{0, 20, 100}));
    // Three jobs at 100 each. The two failures count in full, otherwise the total would stop short
    // of the announced maximum.
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("progress")).last(), QStringLiteral("300"));
}

void TestConvertThread::stopInterruptsTheJobAndEndsTheBatch()
{
    CJobModel* a = job(QStringLiteral("a"), QStringList{kDuration125} + reportInPolling("25") +
                                                QStringList{"convert: hang"});
    CJobModel* b = job(QStringLiteral("b"), {});
    mpThread->refreshJobs({a, b}, {}, false);
    mpThread->start();
    // Waiting for 20 percent makes sure that the stop hits a running encoder, which then hangs and
    // can't end by itself.
    QTRY_COMPARE(a->mProgress.load(), 20);
    mpThread->stop();
    QVERIFY(mpThread->wait(kBatchTimeoutMs));
    QCOMPARE(a->mStatus.load(), int(CJobModel::Interrupted));
    // Unlike a failed job, an interrupted one keeps the percentage it had reached and gets no
    // error text.
    QCOMPARE(a->mProgress.load(), 20);
    QVERIFY(a->errorText().isNull());
    QCOMPARE(b->mStatus.load(), int(CJobModel::Ready));

    mpRecorder->clear();
    QVERIFY(runBatch({b}));
    QCOMPARE(b->mStatus.load(), int(CJobModel::Complete));
    // The maximum of 100 shows that the interrupted job has left the count and that b, passed to
    // refreshJobs a second time, counts once.
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("maximum")), QStringList{"100"});
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("progress")).last(), QStringLiteral("100"));
}

void TestConvertThread::stopJustAfterAFinalStatusKeepsIt()
{
    CJobModel* a = job(QStringLiteral("a"), {});
    CJobModel* b = job(QStringLiteral("b"), {});
    // Raised on the worker thread while it announces the final status, before its next check.
    connect(
        mpThread.get(), &CConvertThread::jobStatusChanged, this,
        [this](CJobModel* apJob) {
            // The stop arrives when a is already complete, so a must not turn into interrupted.
            // The request still counts for the queue: b is never taken and stays ready.
            if (apJob->mStatus == CJobModel::Complete)
                mpThread->stop();
        },
        Qt::DirectConnection);
    QVERIFY(runBatch({a, b}));
    QCOMPARE(a->mStatus.load(), int(CJobModel::Complete));
    QCOMPARE(b->mStatus.load(), int(CJobModel::Ready));
}

void TestConvertThread::interruptedJobIsNotWrittenAgain()
{
    // Once a job is no longer In progress the window may remove and delete it at any moment; the
    // sanitizer build catches any later write.
    job(QStringLiteral("a"),
        QStringList{kDuration125} + reportInPolling("25") + QStringList{"convert: hang"});
    // Ownership moves out of mJobs so that the lambda below can delete the job in the middle of
    // the batch.
    std::unique_ptr<CJobModel> removed = std::move(mJobs.back());
    mJobs.pop_back();
    CJobModel* const a = removed.get();
    // The recorder also follows the job signals, so it goes before a job can be deleted under it.
    mpRecorder.reset();
    // Atomic because the lambda runs on the emitting thread. It holds the address only while the
    // job exists.
    std::atomic<const CJobModel*> shown{a};
    connect(
        mpThread.get(), &CConvertThread::jobStatusChanged, this,
        [&](CJobModel* apJob) {
            // The address is compared before the job is read. After the deletion shown is null, so
            // a further signal carrying the old address stops at the comparison and never touches
            // freed memory.
            if (apJob == shown && apJob->mStatus == CJobModel::Interrupted) {
                shown = nullptr;
                removed.reset();
            }
        },
        Qt::DirectConnection);
    mpThread->refreshJobs({a}, {}, false);
    mpThread->start();
    QTRY_COMPARE(a->mProgress.load(), 20);
    mpThread->stop();
    QVERIFY(mpThread->wait(kBatchTimeoutMs));
    // Checked after wait(), when the worker can no longer run the lambda. It proves that the job
    // really was deleted during the batch, without which the test would show nothing.
    QVERIFY(!removed);
}

void TestConvertThread::destroyingARunningThreadStopsIt()
{
    CJobModel* a = job(QStringLiteral("a"), {QStringLiteral("convert: hang")});
    mpThread->refreshJobs({a}, {}, false);
    mpThread->start();
    // The job has to be in progress first; otherwise the thread might be destroyed before it has
    // taken anything.
    QTRY_COMPARE(a->mStatus.load(), int(CJobModel::InProgress));
    mpRecorder.reset();
    mpThread.reset();
    // Reading the final status directly after the reset shows that the destructor waits for the
    // worker to settle the job, and doesn't merely ask it to stop.
    QCOMPARE(a->mStatus.load(), int(CJobModel::Interrupted));
}

void TestConvertThread::commandLine()
{
    const QString record = mpDir->filePath(QStringLiteral("arguments.txt"));
    // The record directive leaves the encoder's arguments in a file, one per line. The second dot
    // in the source name "clip.part1.fake" is deliberate: the output is named after the part
    // before the first dot, giving clip.avi.
    CJobModel* a = job(QStringLiteral("clip.part1"), {"convert: record " + record});
    CCatalogue catalogue;
    catalogue.load();
    catalogue.videoOptions().first()->selected = 0;
    catalogue.audioOptions().last()->selected = 0;
    const QStringList options = catalogue.optionArguments().simplified().split(' ');
    const QString outputDirectory = mpDir->filePath(QStringLiteral("out"));
    mpThread->setOutputDirectory(outputDirectory);
    mpThread->setOptionArguments(catalogue.optionArguments());
    QVERIFY(runBatch({a}));

    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // Makes sure that the selected video and audio option really add words. With an empty option
    // string the comparison below would pass without testing their position.
    QCOMPARE(options.size(), 4);
    // Expected order: overwrite flag, source, chosen options, the format's own arguments, and the
    // output path last.
    const QStringList expected =
        QStringList{"-y", "-i", a->filePath()} + options +
        QStringList{"-f", "avi", QDir::toNativeSeparators(outputDirectory + "/clip.avi")};
    QCOMPARE(arguments, expected);
}

void TestConvertThread::emptyOutputDirectoryMeansBesideTheSource()
{
    const QString record = mpDir->filePath(QStringLiteral("arguments.txt"));
    CJobModel* a = job(QStringLiteral("a"), {"convert: record " + record});
    mpThread->setOutputDirectory(QStringLiteral(""));
    QVERIFY(runBatch({a}));
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(arguments.last(), QDir::toNativeSeparators(mpDir->filePath(QStringLiteral("a.avi"))));
}

void TestConvertThread::outputThatIsTheSourceIsRefused()
{
    // The extension equals that of the scripts, so a.fake would be converted to a.fake. The object
    // is local, which works because runBatch() waits for the worker before the function returns.
    CFormatInfo same(QStringLiteral("FAKE"), QString(), QStringLiteral("fake"), QString());
    mpThread->setFormat(&same);
    // Names the source's own directory by another text, which only a canonical comparison sees.
    mpThread->setOutputDirectory(mpDir->path() + QStringLiteral("/./"));
    const QString record = mpDir->filePath(QStringLiteral("started.txt"));
    CJobModel* a = job(QStringLiteral("a"), {"convert: record " + record});
    // Its output "b.fake" is not its source "b.x.fake": that job is converted.
    CJobModel* b = job(QStringLiteral("b.x"), {});
    QVERIFY(runBatch({a, b}));
    // A missing record file proves that the job was refused before any encoder ran, not that an
    // encoder failed later.
    QVERIFY2(!QFile::exists(record), "the encoder was started on its own source");
    QCOMPARE(a->mStatus.load(), int(CJobModel::Failed));
    QCOMPARE(a->mProgress.load(), 100);
    QVERIFY2(a->errorText().contains(QStringLiteral("replace the source file")),
             qPrintable(a->errorText()));
    QCOMPARE(b->mStatus.load(), int(CJobModel::Complete));
    // The refused job also adds its full 100, so the batch still reaches its maximum of 200.
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("progress")).last(), QStringLiteral("200"));
}

void TestConvertThread::noFormatChangesNothing()
{
    CJobModel* a = job(QStringLiteral("a"), {});
    mpThread->setFormat(nullptr);
    QVERIFY(runBatch({a}));
    QCOMPARE(a->mStatus.load(), int(CJobModel::Ready));
    // The maximum comes from refreshJobs, before the worker looks at the format. No job event
    // follows, so the job was never taken.
    QCOMPARE(mpRecorder->events(), QStringList{"maximum 100"});
    QVERIFY(runBatch({}));
    // The second batch announces 0, so the job skipped for lack of a format isn't carried over
    // into the next count.
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("maximum")), (QStringList{"100", "0"}));
}

void TestConvertThread::queue_data()
{
    QTest::addColumn<QStringList>("first"); // added before
    QTest::addColumn<QStringList>("add");   // then refreshJobs with these
    QTest::addColumn<QStringList>("remove");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QStringList>("maximums"); // announced by the two calls
    QTest::addColumn<QStringList>("order");    // jobs converted by the batch

    QTest::newRow("add") << QStringList{"a"} << QStringList{"b", "c"} << QStringList{} << false
                         << QStringList{"100", "300"} << QStringList{"a", "b", "c"};
    QTest::newRow("remove") << QStringList{"a", "b", "c"} << QStringList{} << QStringList{"b"}
                            << false << QStringList{"300", "200"} << QStringList{"a", "c"};
    QTest::newRow("remove a job not queued")
        << QStringList{"a"} << QStringList{} << QStringList{"c"} << false
        << QStringList{"100", "100"} << QStringList{"a"};
    // Removal takes effect before adding: a leaves the front of the queue and is appended again,
    // so the order becomes b, a and the count stays at two.
    QTest::newRow("both lists, queued before")
        << QStringList{"a", "b"} << QStringList{"a"} << QStringList{"a"} << false
        << QStringList{"200", "200"} << QStringList{"b", "a"};
    // Removing b does nothing as it isn't queued yet, and the add that follows still puts it in.
    QTest::newRow("both lists, not queued before")
        << QStringList{"a"} << QStringList{"b"} << QStringList{"b"} << false
        << QStringList{"100", "200"} << QStringList{"a", "b"};
    // Duplicates are ignored: neither the maximum nor the original order changes.
    QTest::newRow("already queued")
        << QStringList{"a", "b"} << QStringList{"b", "a"} << QStringList{} << false
        << QStringList{"200", "200"} << QStringList{"a", "b"};
    // Reset restarts the count, not the queue. Only c counts for the new maximum of 100, yet a and
    // b are still converted ahead of it.
    QTest::newRow("reset") << QStringList{"a", "b"} << QStringList{"c"} << QStringList{} << true
                           << QStringList{"200", "100"} << QStringList{"a", "b", "c"};
}

void TestConvertThread::queue()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, add);
    QFETCH(QStringList, remove);
    QFETCH(bool, reset);
    // All three jobs are created for every row, so a row can also name one that it never queues.
    for (const char* name : {"a", "b", "c"})
        job(QString::fromLatin1(name), {});
    const auto jobs = [this](const QStringList& aNames) {
        JobList list;
        for (const QString& name : aNames)
            list.append(mJobsByName.value(name));
        return list;
    };
    // Attached before the first refreshJobs, since each of the two calls announces a maximum.
    QSignalSpy maximum(mpThread.get(), &CConvertThread::progressMaximumChanged);
    mpThread->refreshJobs(jobs(first), {}, false);
    mpThread->refreshJobs(jobs(add), jobs(remove), reset);
    QStringList maximums;
    for (const QList<QVariant>& arguments : qAsConst(maximum))
        maximums.append(arguments.at(0).toString());
    QTEST(maximums, "maximums");

    mpThread->start();
    QVERIFY(mpThread->wait(kBatchTimeoutMs));
    QStringList order;
    const QStringList events = mpRecorder->eventsOf(QStringLiteral("job"));
    for (const QString& event : events) {
        // A job is announced with status 1 and progress 0 when it is taken, so these events give
        // the conversion order. For example, "b 1 0" yields "b".
        if (event.endsWith(QStringLiteral(" 1 0")))
            order.append(event.section(' ', 0, 0));
    }
    QTEST(order, "order");
}

void TestConvertThread::removingATakenJobChangesNothing()
{
    // The sleep leaves time to call refreshJobs while a is still being converted.
    CJobModel* a = job(QStringLiteral("a"), {QStringLiteral("convert: sleep 600")});
    CJobModel* b = job(QStringLiteral("b"), {});
    mpThread->refreshJobs({a, b}, {}, false);
    mpThread->start();
    QTRY_COMPARE(a->mStatus.load(), int(CJobModel::InProgress));
    // By now a has left the queue for the worker, so the removal finds nothing. The maximum is
    // announced again as 200, a still completes, and the total still reaches 200.
    mpThread->refreshJobs({}, {a}, false);
    QVERIFY(mpThread->wait(kBatchTimeoutMs));
    QCOMPARE(a->mStatus.load(), int(CJobModel::Complete));
    QCOMPARE(b->mStatus.load(), int(CJobModel::Complete));
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("maximum")), (QStringList{"200", "200"}));
    QCOMPARE(mpRecorder->eventsOf(QStringLiteral("progress")).last(), QStringLiteral("200"));
}

// No application object of the window: the engine runs without one.
QTEST_GUILESS_MAIN(TestConvertThread)
#include "tst_convertthread.moc"
