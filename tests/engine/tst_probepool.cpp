/*
 * Runs the pool of background probes on small text files whose lines tell a fake encoder what to
 * print and how to end. A test queues files under ids of its own, and the pool answers with a
 * signal carrying the id, the outcome, the media facts and a reason, which a spy collects. An
 * empty worker program leaves the reading to the encoder alone; the last two tests set a worker to
 * check how the two readers share the work. Running counts and child processes are checked as
 * well, since a probe that was cancelled or has ended must leave no process behind.
 */
#include "ChildProcesses.h"
#include "KalvenorEngineTestMain.h"
#include "TestMedia.h"
#include "engine/CMediaInfo.h"
#include "engine/CMediaProbe.h"
#include "engine/CProbePool.h"
#include "engine/CProbeRunner.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A description as the encoder prints it, ending with its usual complaint about a missing output
// file. It names avi as the format, which the tests use to recognise the encoder's reading.
const QStringList kDescription{
    QStringLiteral("stderr Input #0, avi, from 'clip.avi':"),
    QStringLiteral("stderr   Duration: 00:01:23.45, start: 0.000000, bitrate: 1152 kb/s"),
    QStringLiteral("stderr     Stream #0:0: Video: h264 (High), yuv420p(tv, bt709, progressive), "
                   "640x360 [SAR 1:1 DAR 16:9], 25 fps"),
    QStringLiteral("stderr At least one output file must be specified")};

// Generous: only a probe that hangs on purpose reaches it, however busy the machine.
constexpr int kPatientLimitMs = 60000;

} // namespace

// The background probes with the encoder alone, against the fake encoder beside the test (the
// probe workers have tests of their own).
class TestProbePool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outcomes_data();
    void outcomes();
    void limitBoundsTheProbesRunningAtOnce();
    void cancelledProbeEndsAndNeverReports();
    void cancelAllEndsEveryProbe();
    void readerCrashFailsOnlyItsJob();
    void streamlessGuessOfTheLibraryIsLeftToTheEncoder();

private:
    QString script(const QString& aName, const QStringList& aDirectives);

    // Shared by all tests of the class, so each script needs a name of its own unless it is meant
    // to be overwritten.
    QTemporaryDir mDir;
};

void TestProbePool::initTestCase()
{
    QVERIFY(mDir.isValid());
}

// Writes one directive per line and returns the path, or an empty string if the file cannot be
// opened. The file is closed on return, so a probe started with the path sees all of it.
QString TestProbePool::script(const QString& aName, const QStringList& aDirectives)
{
    const QString path = mDir.filePath(aName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(aDirectives.join(QLatin1Char('\n')).toUtf8());
    return path;
}

void TestProbePool::outcomes_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<int>("timeLimitMs");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("reason");

    // The signal carries the outcome as an int, so the column holds ints as well.
    const int described = CMediaProbe::Described;
    const int unreadable = CMediaProbe::Unreadable;
    const int notDescribed = CMediaProbe::NotDescribed;
    QTest::newRow("described") << kDescription << kPatientLimitMs << described << "avi"
                               << "";
    QTest::newRow("unreadable")
        << QStringList{"stderr Invalid data found when processing input"} << kPatientLimitMs
        << unreadable << ""
        << "This file cannot be read as media: Invalid data found when processing input";
    // The reason is the bare message: the bracketed prefix, the repeated "Error opening input" and
    // the file name do not reach the user, so both unreadable rows expect the same text.
    QTest::newRow("unreadable, newer encoder's exit code")
        << QStringList{"stderr [in#0 @ 0x1] Error opening input: Invalid data found when "
                       "processing input",
                       "stderr Error opening input file a.avi.",
                       "stderr Error opening input files: Invalid data found when processing input",
                       "exit 183"}
        << kPatientLimitMs << unreadable << ""
        << "This file cannot be read as media: Invalid data found when processing input";
    // A probe that goes wrong says nothing about the file.
    QTest::newRow("odd exit code without a word")
        << QStringList{"exit 183"} << kPatientLimitMs << notDescribed << ""
        << "";
    // The full description is printed before the crash, yet it must not count, because the way the
    // program ends decides too. The row after it shows the same for an exit code of 0.
    QTest::newRow("crash") << kDescription + QStringList{"crash"} << kPatientLimitMs << notDescribed
                           << ""
                           << "";
    QTest::newRow("exit 0") << kDescription + QStringList{"exit 0"} << kPatientLimitMs
                            << notDescribed << ""
                            << "";
    // The one row meant to meet its time limit, so the limit is short.
    QTest::newRow("past its bound") << QStringList{"hang"} << 500 << notDescribed << ""
                                    << "";
}

void TestProbePool::outcomes()
{
    QFETCH(QStringList, directives);
    QFETCH(int, timeLimitMs);
    CProbePool pool;
    // No worker program: the encoder reads every file.
    pool.setWorker(QString(), {});
    pool.setTimeLimit(timeLimitMs);
    QSignalSpy probed(&pool, &CProbePool::probed);

    // The id is arbitrary and must come back unchanged. The row's name serves as the file name, so
    // each row has its own script.
    pool.probe(7, script(QString::fromLatin1(QTest::currentDataTag()), directives));

    // Waits 10 seconds longer than the longest limit, so a probe that runs into its limit still
    // gets to report: 70 seconds against 60.
    QTRY_COMPARE_WITH_TIMEOUT(probed.count(), 1, kPatientLimitMs + 10000);
    QCOMPARE(probed.at(0).at(0).toULongLong(), 7ULL);
    QTEST(probed.at(0).at(1).toInt(), "outcome");
    const auto info = probed.at(0).at(2).value<CMediaInfo>();
    // A probe that went wrong gives no facts worth checking. Otherwise format and duration text
    // are either both present or both empty.
    if (probed.at(0).at(1).toInt() != CMediaProbe::NotDescribed) {
        QTEST(info.mFormatName, "format");
        QCOMPARE(info.mDurationText.isEmpty(), info.mFormatName.isEmpty());
    }
    QTEST(probed.at(0).at(3).toString(), "reason");
    QVERIFY(pool.isIdle());
    // The count of child processes is polled, since the process may take a moment longer to go
    // than its report takes to arrive.
    QTRY_COMPARE(runningChildProcesses(), 0);
}

void TestProbePool::limitBoundsTheProbesRunningAtOnce()
{
    CProbePool pool;
    pool.setWorker(QString(), {});
    pool.setLimit(2);
    QSignalSpy probed(&pool, &CProbePool::probed);
    // Probes start in the order they were queued: with a limit of 2, ids 1 and 2 run while 3 and 4
    // wait. Cancelling 1 starts 3, and cancelling 2 starts 4.
    for (quint64 id = 1; id <= 3; ++id)
        pool.probe(id, script(QStringLiteral("hang%1").arg(id), {QStringLiteral("hang")}));
    pool.probe(4, script(QStringLiteral("quick"), kDescription));
    QTRY_COMPARE(pool.runningCount(), 2);

    // Each end lets exactly one waiting probe start.
    pool.cancel(1);
    QTRY_COMPARE(pool.runningCount(), 2);
    // The quick probe that starts now may end before any look at the count: its report and the
    // one probe left running show that it started.
    pool.cancel(2);
    QTRY_COMPARE_WITH_TIMEOUT(probed.count(), 1, 20000);
    QCOMPARE(probed.at(0).at(0).toULongLong(), 4ULL);
    // Probe 3 still hangs here. It is never cancelled, so the pool's destruction has to end it.
    QCOMPARE(pool.runningCount(), 1);
    QVERIFY(!pool.isIdle());
}

void TestProbePool::cancelledProbeEndsAndNeverReports()
{
    CProbePool pool;
    pool.setWorker(QString(), {});
    QSignalSpy probed(&pool, &CProbePool::probed);
    pool.probe(1, script(QStringLiteral("cancelled"), {QStringLiteral("hang")}));
    QTRY_COMPARE(pool.runningCount(), 1);
    // Proves that the child is counted while it runs; without this the zero after the cancel would
    // mean nothing.
    QCOMPARE(runningChildProcesses(), 1);

    pool.cancel(1);

    // Compared at once, without polling: cancel() may return only when the process is gone.
    QCOMPARE(pool.runningCount(), 0);
    QCOMPARE(runningChildProcesses(), 0);
    QVERIFY(pool.isIdle());
    // Delivers any report still queued, so that a late one would be caught.
    QCoreApplication::processEvents();
    QCOMPARE(probed.count(), 0);
}

void TestProbePool::cancelAllEndsEveryProbe()
{
    auto pool = std::make_unique<CProbePool>();
    pool->setWorker(QString(), {});
    pool->setLimit(4);
    for (quint64 id = 1; id <= 6; ++id)
        pool->probe(id, script(QStringLiteral("closing%1").arg(id), {QStringLiteral("hang")}));
    // Four of the six run and two wait. Destroying the pool must end the running ones and must not
    // start the waiting ones.
    QTRY_COMPARE(pool->runningCount(), 4);
    QCOMPARE(runningChildProcesses(), 4);

    pool.reset();

    QCOMPARE(runningChildProcesses(), 0);
}

// The library's reader in a worker that crashes on one file: only that job fails, with the
// reason, and the files after it are described.
void TestProbePool::readerCrashFailsOnlyItsJob()
{
    const QString clip = TestMedia::videoClip(mDir.path(), QStringLiteral("clip.mp4"), 1);
    QVERIFY2(!clip.isEmpty(), "no real encoder on the search path to make the clip with");
    CProbePool pool;
    pool.setWorker(QStringLiteral(KALVENOR_FAKE_PROBE_WORKER), {});
    pool.setTimeLimit(60000);
    // One job at a time, so the crash falls between the two good files.
    pool.setLimit(1);
    QSignalSpy probed(&pool, &CProbePool::probed);
    quint64 id = 0;
    // The ids are 1 for the clip, 2 for the crashing file and 3 for the clip again. The good file
    // goes first because a crash before anything was described is put down to the worker, not to
    // the file.
    for (const QString& path : {clip, script(QStringLiteral("crash.bin"), {"crash"}), clip})
        pool.probe(++id, path);

    QTRY_COMPARE_WITH_TIMEOUT(probed.count(), 3, 80000);
    // Filed by id, so the checks do not depend on the order of the reports.
    QMap<quint64, QList<QVariant>> reports;
    for (const QList<QVariant>& report : qAsConst(probed))
        reports.insert(report.at(0).toULongLong(), report);
    for (const quint64 described : {1ULL, 3ULL}) {
        QCOMPARE(reports.value(described).at(1).toInt(), int(CMediaProbe::Described));
        QCOMPARE(reports.value(described).at(2).value<CMediaInfo>().mResolution,
                 QStringLiteral("160x120"));
    }
    QCOMPARE(reports.value(2).at(1).toInt(), int(CMediaProbe::ReaderFailed));
    QCOMPARE(reports.value(2).at(3).toString(),
             QStringLiteral("crash.bin makes the media reader crash"));
}

// No application object of the window: the engine runs without one.
// Text whose 'G's fall 188 bytes apart looks like a transport stream's sync bytes to the media
// library, which then finds a container without a stream: the encoder's reading describes it.
void TestProbePool::streamlessGuessOfTheLibraryIsLeftToTheEncoder()
{
    QStringList directives = kDescription;
    // Each line is a 'G' padded to 187 characters; its line break makes it 188 bytes.
    for (int packet = 0; packet < 20; ++packet)
        directives << QStringLiteral("G").leftJustified(187, QLatin1Char('-'));
    // Only the path is wanted here. The file is written again below, because its first part needs
    // padding that script() does not give.
    const QString path = script(QStringLiteral("sync.bin"), {});
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Each directive ends a 188-byte packet that begins with the 'G' of the next one.
    const QByteArray head = directives.mid(0, kDescription.size()).join(QLatin1Char('\n')).toUtf8();
    // Pads the description with spaces so that it ends, line break included, on a multiple of 188.
    // If it had 300 bytes, 300 % 188 is 112, so 75 spaces and the break would make 376, which is 2
    // * 188, and the first 'G' would follow there.
    file.write(head + QByteArray(187 - head.size() % 188, ' ') + '\n');
    for (const QString& packet : directives.mid(kDescription.size()))
        file.write(packet.toUtf8() + '\n');
    // Flushes the text before another process reads the file.
    file.close();
    CProbePool pool;
    pool.setWorker(CProbeRunner::defaultWorker(), {});
    pool.setTimeLimit(kPatientLimitMs);
    QSignalSpy probed(&pool, &CProbePool::probed);
    pool.probe(1, path);
    QTRY_COMPARE_WITH_TIMEOUT(probed.count(), 1, kPatientLimitMs + 10000);
    QCOMPARE(probed.at(0).at(1).toInt(), int(CMediaProbe::Described));
    // The format named in the script, which proves that the answer came from the encoder's text
    // and not from the library's guess.
    QCOMPARE(probed.at(0).at(2).value<CMediaInfo>().mFormatName, QStringLiteral("avi"));
}

KALVENOR_GUILESS_TEST_MAIN(TestProbePool)
#include "tst_probepool.moc"
