#include "engine/CStallWatchdog.h"

#include <QtTest>

#include <map>

namespace {

constexpr int kLimitMs = 120000;
// Far past any expected end: a watchdog that has not spoken by then never will.
constexpr qint64 kHorizonMs = 2000000;

// A timeline of what the encoder did, played against the watchdog at its own look interval.
struct Timeline
{
    QList<int> mOutputs; // when the encoder printed something
    QList<int> mGrowths; // when its file grew
    int mPauseAt = -1;
    int mResumeAt = -1;
};

// When the watchdog said stalled, or -1.
qint64 playUntilStalled(const Timeline& aTimeline)
{
    qint64 now = 0;
    qint64 size = 0;
    CStallWatchdog watchdog(kLimitMs, [&size] { return size; });
    watchdog.setClock([&now] { return now; });
    QSignalSpy stalled(&watchdog, &CStallWatchdog::stalled);
    watchdog.start();
    watchdog.stop(); // the test looks for the watchdog, at the watchdog's own interval
    enum Event
    {
        Output,
        Growth,
        Pause,
        Resume,
        Look
    };
    std::multimap<qint64, Event> events;
    for (const int at : aTimeline.mOutputs)
        events.emplace(at, Output);
    for (const int at : aTimeline.mGrowths)
        events.emplace(at, Growth);
    if (aTimeline.mPauseAt >= 0)
        events.emplace(aTimeline.mPauseAt, Pause);
    if (aTimeline.mResumeAt >= 0)
        events.emplace(aTimeline.mResumeAt, Resume);
    for (qint64 at = watchdog.checkIntervalMs(); at < kHorizonMs; at += watchdog.checkIntervalMs())
        events.emplace(at, Look);
    for (const auto& [at, event] : events) {
        now = at;
        switch (event) {
        case Output:
            watchdog.signOfLife();
            break;
        case Growth:
            ++size;
            break;
        case Pause:
            watchdog.pause();
            break;
        case Resume:
            watchdog.resume();
            break;
        case Look:
            watchdog.check();
            break;
        }
        if (!stalled.isEmpty())
            return at;
    }
    return -1;
}

} // namespace

// A silent encoder is ended once its limit has passed since its last sign of life, output or
// growth, measured once from that sign; time paused does not count.
class TestStallWatchdog : public QObject
{
    Q_OBJECT

private slots:
    void endsAtTheLimitAfterTheLastSign_data();
    void endsAtTheLimitAfterTheLastSign();
    void looksOftenEnough();
};

void TestStallWatchdog::endsAtTheLimitAfterTheLastSign_data()
{
    QTest::addColumn<QList<int>>("outputs");
    QTest::addColumn<QList<int>>("growths");
    QTest::addColumn<int>("pauseAt");
    QTest::addColumn<int>("resumeAt");
    QTest::addColumn<qint64>("lastSign"); // counted without the time paused; -1: never ends

    QTest::newRow("silent from the start") << QList<int>{} << QList<int>{} << -1 << -1 << 0ll;
    QTest::newRow("printed, then frozen")
        << QList<int>{1000, 30500} << QList<int>{} << -1 << -1 << 30500ll;
    // The file grows while the encoder prints: the growth seen late is no new sign.
    QTest::newRow("printed and grew, then frozen")
        << QList<int>{1000, 2500} << QList<int>{1000, 2500} << -1 << -1 << 2500ll;
    QTest::newRow("grew without printing, then frozen")
        << QList<int>{} << QList<int>{5000, 60000} << -1 << -1 << 60000ll;
    QTest::newRow("grew after the last line")
        << QList<int>{10000} << QList<int>{50000} << -1 << -1 << 50000ll;
    QTest::newRow("paused far past the limit, never resumed")
        << QList<int>{0} << QList<int>{} << 100000 << -1 << -1ll;
    // 100 s of silence before the pause, so 20 s are left after it.
    QTest::newRow("paused and resumed")
        << QList<int>{0} << QList<int>{} << 100000 << 1000000 << 0ll;
}

void TestStallWatchdog::endsAtTheLimitAfterTheLastSign()
{
    QFETCH(QList<int>, outputs);
    QFETCH(QList<int>, growths);
    QFETCH(int, pauseAt);
    QFETCH(int, resumeAt);
    QFETCH(qint64, lastSign);
    const qint64 paused = resumeAt >= 0 ? resumeAt - pauseAt : 0;
    const qint64 stalledAt = playUntilStalled({outputs, growths, pauseAt, resumeAt});
    if (lastSign < 0) {
        QCOMPARE(stalledAt, -1);
        return;
    }
    const qint64 expected = lastSign + kLimitMs + paused;
    // Growth is only seen when the watchdog looks: within one look of the limit, never a
    // second limit.
    QVERIFY2(
        stalledAt >= expected && stalledAt <= expected + 1000,
        qPrintable(QStringLiteral("ended at %1 ms, expected %2 ms").arg(stalledAt).arg(expected)));
}

void TestStallWatchdog::looksOftenEnough()
{
    const CStallWatchdog normal(kLimitMs, [] { return 0; });
    QCOMPARE(normal.checkIntervalMs(), 1000);
    const CStallWatchdog short_(200, [] { return 0; });
    QCOMPARE(short_.checkIntervalMs(), 10);
}

QTEST_GUILESS_MAIN(TestStallWatchdog)
#include "tst_stallwatchdog.moc"
