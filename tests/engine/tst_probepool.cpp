#include "ChildProcesses.h"
#include "KalvenorEngineTestMain.h"
#include "TestMedia.h"
#include "engine/CJobModel.h"
#include "engine/CProbePool.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

const QStringList kDescription{
    QStringLiteral("stderr Input #0, avi, from 'clip.avi':"),
    QStringLiteral("stderr   Duration: 00:01:23.45, start: 0.000000, bitrate: 1152 kb/s"),
    QStringLiteral("stderr     Stream #0:0: Video: h264 (High), yuv420p(tv, bt709, progressive), "
                   "640x360 [SAR 1:1 DAR 16:9], 25 fps"),
    QStringLiteral("stderr At least one output file must be specified")};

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

private:
    QString script(const QString& aName, const QStringList& aDirectives);
    CJobModel* job(const QString& aName, const QStringList& aDirectives);

    QTemporaryDir mDir;
    std::vector<std::unique_ptr<CJobModel>> mJobs;
};

void TestProbePool::initTestCase()
{
    QVERIFY(mDir.isValid());
}

QString TestProbePool::script(const QString& aName, const QStringList& aDirectives)
{
    const QString path = mDir.filePath(aName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(aDirectives.join(QLatin1Char('\n')).toUtf8());
    return path;
}

CJobModel* TestProbePool::job(const QString& aName, const QStringList& aDirectives)
{
    mJobs.push_back(std::make_unique<CJobModel>(script(aName, aDirectives), int(mJobs.size()),
                                                CJobModel::Probe::Later));
    return mJobs.back().get();
}

void TestProbePool::outcomes_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("timeLimitMs");

    QTest::newRow("described") << kDescription << int(CJobModel::Ready) << "avi"
                               << "" << 60000;
    QTest::newRow("unreadable")
        << QStringList{"stderr Invalid data found when processing input"} << int(CJobModel::Failed)
        << ""
        << "This file cannot be read as media: Invalid data found when processing input" << 60000;
    QTest::newRow("unreadable, newer encoder's exit code")
        << QStringList{"stderr [in#0 @ 0x1] Error opening input: Invalid data found when "
                       "processing input",
                       "stderr Error opening input file a.avi.",
                       "stderr Error opening input files: Invalid data found when processing input",
                       "exit 183"}
        << int(CJobModel::Failed) << ""
        << "This file cannot be read as media: Invalid data found when processing input" << 60000;
    // A probe that goes wrong says nothing about the file: the job stays convertible.
    QTest::newRow("odd exit code without a word")
        << QStringList{"exit 183"} << int(CJobModel::Ready) << ""
        << "" << 60000;
    QTest::newRow("crash") << kDescription + QStringList{"crash"} << int(CJobModel::Ready) << ""
                           << "" << 60000;
    QTest::newRow("exit 0") << kDescription + QStringList{"exit 0"} << int(CJobModel::Ready) << ""
                            << "" << 60000;
    // Only a hang may meet the limit; the other rows must never, however loaded the machine.
    QTest::newRow("past its bound") << QStringList{"hang"} << int(CJobModel::Ready) << ""
                                    << "" << 500;
}

void TestProbePool::outcomes()
{
    QFETCH(QStringList, directives);
    QFETCH(int, timeLimitMs);
    CProbePool pool;
    pool.setWorker(QString(), {});
    pool.setTimeLimit(timeLimitMs);
    QSignalSpy probed(&pool, &CProbePool::probed);
    CJobModel* probing = job(QString::fromLatin1(QTest::currentDataTag()), directives);
    QCOMPARE(probing->mStatus.load(), int(CJobModel::Probing));

    pool.probe(probing);

    QTRY_COMPARE_WITH_TIMEOUT(probed.count(), 1, 80000);
    QCOMPARE(probed.at(0).at(0).value<CJobModel*>(), probing);
    QTEST(probing->mStatus.load(), "status");
    QTEST(probing->formatName(), "format");
    QTEST(probing->errorText(), "reason");
    QCOMPARE(probing->durationText().isEmpty(), probing->formatName().isEmpty());
    QVERIFY(pool.isIdle());
    QTRY_COMPARE(runningChildProcesses(), 0);
}

void TestProbePool::limitBoundsTheProbesRunningAtOnce()
{
    CProbePool pool;
    pool.setWorker(QString(), {});
    pool.setLimit(2);
    QSignalSpy probed(&pool, &CProbePool::probed);
    QList<CJobModel*> hanging;
    for (int i = 0; i < 3; ++i)
        hanging << job(QStringLiteral("hang%1").arg(i), {QStringLiteral("hang")});
    CJobModel* quick = job(QStringLiteral("quick"), kDescription);

    for (CJobModel* probing : hanging + QList<CJobModel*>{quick})
        pool.probe(probing);
    QTRY_COMPARE(pool.runningCount(), 2);

    // Each end lets exactly one waiting probe start.
    pool.cancel(hanging.at(0));
    QTRY_COMPARE(pool.runningCount(), 2);
    // The quick probe that starts now may end before any look at the count: its report and the
    // one probe left running show that it started.
    pool.cancel(hanging.at(1));
    QTRY_COMPARE_WITH_TIMEOUT(probed.count(), 1, 20000);
    QCOMPARE(probed.at(0).at(0).value<CJobModel*>(), quick);
    QCOMPARE(pool.runningCount(), 1);
    QCOMPARE(hanging.at(2)->mStatus.load(), int(CJobModel::Probing));
}

void TestProbePool::cancelledProbeEndsAndNeverReports()
{
    CProbePool pool;
    pool.setWorker(QString(), {});
    QSignalSpy probed(&pool, &CProbePool::probed);
    CJobModel* waiting = job(QStringLiteral("cancelled"), {QStringLiteral("hang")});
    pool.probe(waiting);
    QTRY_COMPARE(pool.runningCount(), 1);
    QCOMPARE(runningChildProcesses(), 1);

    pool.cancel(waiting);

    QCOMPARE(pool.runningCount(), 0);
    QCOMPARE(runningChildProcesses(), 0);
    QVERIFY(pool.isIdle());
    QCoreApplication::processEvents();
    QCOMPARE(probed.count(), 0);
    QCOMPARE(waiting->mStatus.load(), int(CJobModel::Probing));
}

void TestProbePool::cancelAllEndsEveryProbe()
{
    auto pool = std::make_unique<CProbePool>();
    pool->setWorker(QString(), {});
    pool->setLimit(4);
    for (int i = 0; i < 6; ++i)
        pool->probe(job(QStringLiteral("closing%1").arg(i), {QStringLiteral("hang")}));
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
    pool.setLimit(1);
    QSignalSpy probed(&pool, &CProbePool::probed);
    QList<CJobModel*> jobs;
    for (const QString& path : {clip, script(QStringLiteral("crash.bin"), {"crash"}), clip}) {
        mJobs.push_back(
            std::make_unique<CJobModel>(path, int(mJobs.size()), CJobModel::Probe::Later));
        jobs << mJobs.back().get();
        pool.probe(jobs.last());
    }

    QTRY_COMPARE_WITH_TIMEOUT(probed.count(), 3, 80000);
    QCOMPARE(jobs.at(0)->mStatus.load(), int(CJobModel::Ready));
    QCOMPARE(jobs.at(0)->resolution(), QStringLiteral("160x120"));
    QCOMPARE(jobs.at(1)->mStatus.load(), int(CJobModel::Failed));
    QCOMPARE(jobs.at(1)->errorText(), QStringLiteral("crash.bin makes the media reader crash"));
    QCOMPARE(jobs.at(1)->durationText(), QString());
    QCOMPARE(jobs.at(2)->mStatus.load(), int(CJobModel::Ready));
    QCOMPARE(jobs.at(2)->resolution(), QStringLiteral("160x120"));
}

// No application object of the window: the engine runs without one.
KALVENOR_GUILESS_TEST_MAIN(TestProbePool)
#include "tst_probepool.moc"
