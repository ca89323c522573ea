#include "engine/CTimeLeftEstimator.h"

#include <QtTest>

#include <cmath>

namespace {

// A job of a scripted batch: its length, when it starts and ends, and how fast it converts.
struct ScriptedJob
{
    double mLength;
    double mStartsAt;
    double mSpeed; // seconds of media a second
};

// Drives an estimator with a clock of its own, a tenth of a second at a time, as an engine does
// with its encoders' reports.
class ScriptedBatch
{
public:
    ScriptedBatch(const QList<ScriptedJob>& aJobs, int aEncoders)
        : mJobs(aJobs)
        , mEstimator([this] { return mNowMs; })
    {
        mEstimator.setEncoders(aEncoders);
        for (int id = 0; id < mJobs.size(); ++id)
            mEstimator.addJob(id, mJobs.at(id).mLength);
    }

    // Runs to aSeconds on the clock.
    void runTo(double aSeconds)
    {
        for (;;) {
            for (int id = 0; id < mJobs.size(); ++id)
                step(id);
            if (mNowMs >= std::lround(aSeconds * 1000))
                return;
            mNowMs += 100;
        }
    }

    // When the last job ends on the script.
    double endsAt() const
    {
        double end = 0;
        for (const ScriptedJob& job : mJobs)
            end = std::max(end, job.mStartsAt + job.mLength / job.mSpeed);
        return end;
    }

    double now() const { return mNowMs / 1000.0; }
    CTimeLeftEstimator& estimator() { return mEstimator; }

private:
    void step(int aId)
    {
        const ScriptedJob& job = mJobs.at(aId);
        const double ran = now() - job.mStartsAt;
        if (ran < 0 || mEnded.contains(aId))
            return;
        if (!mStarted.contains(aId)) {
            mStarted.insert(aId);
            mEstimator.jobStarted(aId);
        }
        const double done = std::min(job.mLength, ran * job.mSpeed);
        mEstimator.jobProgress(aId, done);
        if (done >= job.mLength) {
            mEnded.insert(aId);
            mEstimator.jobEnded(aId);
        }
    }

    QList<ScriptedJob> mJobs;
    qint64 mNowMs = 0;
    QSet<int> mStarted;
    QSet<int> mEnded;
    CTimeLeftEstimator mEstimator;
};

} // namespace

class TestTimeLeftEstimator : public QObject
{
    Q_OBJECT

private slots:
    void jobEstimatesOnlyAfterItsWarmUp();
    void jobEstimateComesFromItsOwnSpeed_data();
    void jobEstimateComesFromItsOwnSpeed();
    void batchEstimateSharesTheWorkAmongTheEncoders_data();
    void batchEstimateSharesTheWorkAmongTheEncoders();
    void batchIsNeverShorterThanItsLongestRunningJob();
    void estimatesDoNotJump();
    void jobOfUnknownLengthCountsAsATypicalOne();
    void removedJobNoLongerCounts();
    void endedJobLendsNoSpeed_data();
    void endedJobLendsNoSpeed();
    void pausedJobsClockStandsStill();
};

void TestTimeLeftEstimator::jobEstimatesOnlyAfterItsWarmUp()
{
    ScriptedBatch batch({{60, 0, 1}}, 1);
    batch.runTo(1.9);
    QCOMPARE(batch.estimator().jobSecondsLeft(0), CTimeLeftEstimator::kUnknown);
    QCOMPARE(batch.estimator().batchSecondsLeft(), CTimeLeftEstimator::kUnknown);
    batch.runTo(2.0);
    QCOMPARE(batch.estimator().jobSecondsLeft(0), 58);
    QCOMPARE(batch.estimator().batchSecondsLeft(), 58);
    // Not running: no estimate of its own.
    QCOMPARE(batch.estimator().jobSecondsLeft(7), CTimeLeftEstimator::kUnknown);
}

void TestTimeLeftEstimator::jobEstimateComesFromItsOwnSpeed_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("at");
    QTest::addColumn<int>("left");
    QTest::newRow("real time") << 30.0 << 1.0 << 5.0 << 25;
    QTest::newRow("four times faster") << 120.0 << 4.0 << 10.0 << 20;
    QTest::newRow("half speed") << 10.0 << 0.5 << 4.0 << 16;
}

void TestTimeLeftEstimator::jobEstimateComesFromItsOwnSpeed()
{
    QFETCH(double, length);
    QFETCH(double, speed);
    QFETCH(double, at);
    QFETCH(int, left);
    ScriptedBatch batch({{length, 0, speed}}, 1);
    batch.runTo(at);
    QCOMPARE(batch.estimator().jobSecondsLeft(0), left);
}

void TestTimeLeftEstimator::batchEstimateSharesTheWorkAmongTheEncoders_data()
{
    QTest::addColumn<int>("jobs");
    QTest::addColumn<int>("encoders");
    // Equal jobs of 10 s at real time: n jobs on k encoders end after ceil(n / k) * 10 s.
    QTest::newRow("4 jobs, 1 encoder") << 4 << 1;
    QTest::newRow("4 jobs, 2 encoders") << 4 << 2;
    QTest::newRow("6 jobs, 3 encoders") << 6 << 3;
    QTest::newRow("2 jobs, 4 encoders") << 2 << 4;
}

void TestTimeLeftEstimator::batchEstimateSharesTheWorkAmongTheEncoders()
{
    QFETCH(int, jobs);
    QFETCH(int, encoders);
    QList<ScriptedJob> script;
    for (int job = 0; job < jobs; ++job)
        script.append({10, double(job / encoders * 10), 1});
    ScriptedBatch batch(script, encoders);
    for (const double at : {3.0, 7.0, 12.0}) {
        batch.runTo(at);
        if (at < batch.endsAt())
            QCOMPARE(batch.estimator().batchSecondsLeft(), int(std::lround(batch.endsAt() - at)));
    }
}

// Two encoders: a long job at real time beside short fast ones. The work left, shared out, would
// say the batch ends long before the long job can.
void TestTimeLeftEstimator::batchIsNeverShorterThanItsLongestRunningJob()
{
    ScriptedBatch batch({{100, 0, 1}, {40, 0, 10}, {40, 4, 10}}, 2);
    for (const double at : {2.0, 3.0, 5.0, 9.0, 20.0}) {
        batch.runTo(at);
        const int job = batch.estimator().jobSecondsLeft(0);
        QCOMPARE(job, int(std::lround(100 - at)));
        QVERIFY2(batch.estimator().batchSecondsLeft() >= job, qPrintable(QString::number(at)));
    }
}

// The job converts fast for ten seconds, then at a tenth of that speed: its raw estimate leaps,
// the shown one may move only a few seconds a second off a plain count-down.
void TestTimeLeftEstimator::estimatesDoNotJump()
{
    qint64 nowMs = 0;
    CTimeLeftEstimator estimator([&nowMs] { return nowMs; });
    estimator.setEncoders(1);
    estimator.addJob(1, 300);
    estimator.addJob(2, 300);
    estimator.jobStarted(1);
    double done = 0;
    int shownJob = CTimeLeftEstimator::kUnknown;
    int shownBatch = CTimeLeftEstimator::kUnknown;
    while (nowMs < 60000) {
        nowMs += 250;
        done += nowMs <= 10000 ? 2.5 : 0.25;
        estimator.jobProgress(1, done);
        const int job = estimator.jobSecondsLeft(1);
        const int batch = estimator.batchSecondsLeft();
        if (shownJob != CTimeLeftEstimator::kUnknown) {
            // A quarter of a second: at most a second's drift, beyond the count-down, and
            // rounding.
            QVERIFY2(std::abs(job - shownJob) <= 2, qPrintable(QString::number(nowMs)));
            QVERIFY2(std::abs(batch - shownBatch) <= 2, qPrintable(QString::number(nowMs)));
        }
        shownJob = job;
        shownBatch = batch;
    }
    // And it follows: by the end it shows what the speed so far says, 150 s left at 2.5 a second.
    QCOMPARE(shownJob, 60);
}

void TestTimeLeftEstimator::jobOfUnknownLengthCountsAsATypicalOne()
{
    ScriptedBatch batch({{20, 0, 1}, {0.001, 20, 1}}, 1);
    batch.estimator().addJob(1, 0);
    batch.runTo(4);
    QCOMPARE(batch.estimator().batchSecondsLeft(), 36);
}

void TestTimeLeftEstimator::removedJobNoLongerCounts()
{
    ScriptedBatch batch({{20, 0, 1}, {20, 20, 1}}, 1);
    batch.runTo(4);
    QCOMPARE(batch.estimator().batchSecondsLeft(), 36);
    batch.estimator().removeJob(1);
    // The drop shows gradually.
    batch.runTo(5);
    QCOMPARE(batch.estimator().batchSecondsLeft(), 33);
    batch.runTo(20);
    QCOMPARE(batch.estimator().batchSecondsLeft(), 0);
}

void TestTimeLeftEstimator::endedJobLendsNoSpeed_data()
{
    QTest::addColumn<int>("ranMs");
    QTest::addColumn<double>("converted");
    QTest::newRow("refused before its encoder ran") << -1 << 0.0;
    QTest::newRow("failed after a second") << 1000 << 1.0;
}

// Two jobs of 20 s at real time on one encoder; the first ends early, the second runs. Only what
// was converted in the time it took makes the speed: 17 s are left of the second after 3 s.
void TestTimeLeftEstimator::endedJobLendsNoSpeed()
{
    QFETCH(int, ranMs);
    QFETCH(double, converted);
    qint64 nowMs = 0;
    CTimeLeftEstimator estimator([&nowMs] { return nowMs; });
    estimator.addJob(1, 20);
    estimator.addJob(2, 20);
    if (ranMs >= 0) {
        estimator.jobStarted(1);
        nowMs = ranMs;
        estimator.jobProgress(1, converted);
    }
    estimator.jobEnded(1);
    estimator.jobStarted(2);
    nowMs += 3000;
    estimator.jobProgress(2, 3);
    QCOMPARE(estimator.jobSecondsLeft(2), 17);
    QCOMPARE(estimator.batchSecondsLeft(), 17);
}

// A job of 20 s at real time, held for 10 s after 4 s: 16 s are left of it all the while, and
// after a further second's work 15 s.
void TestTimeLeftEstimator::pausedJobsClockStandsStill()
{
    qint64 nowMs = 0;
    CTimeLeftEstimator estimator([&nowMs] { return nowMs; });
    estimator.addJob(1, 20);
    estimator.jobStarted(1);
    nowMs = 4000;
    estimator.jobProgress(1, 4);
    QCOMPARE(estimator.jobSecondsLeft(1), 16);
    QCOMPARE(estimator.batchSecondsLeft(), 16);
    estimator.jobPaused(1);
    nowMs = 14000;
    QCOMPARE(estimator.jobSecondsLeft(1), 16);
    QCOMPARE(estimator.batchSecondsLeft(), 16);
    estimator.jobResumed(1);
    nowMs = 15000;
    estimator.jobProgress(1, 5);
    QCOMPARE(estimator.jobSecondsLeft(1), 15);
    QCOMPARE(estimator.batchSecondsLeft(), 15);
}

QTEST_GUILESS_MAIN(TestTimeLeftEstimator)
#include "tst_timeleftestimator.moc"
