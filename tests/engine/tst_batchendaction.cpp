// Platform spot, built on Linux only: the end-of-batch action asks systemd-logind there; here a
// stand-in for logind answers on a private bus that the test starts as the system bus.
#include "StandInLogind.h"
#include "app/CCountdown.h"
#include "engine/CBatchEndAction.h"

#include <QDBusContext>
#include <QDBusError>
#include <QtTest>

#include <memory>

namespace {

// The bound for one reply over the private bus; a reply that comes sooner ends the wait.
constexpr int kAnswerTimeoutMs = 20000;

// Records what it is asked, as logind's manager would be; refuses when told to.
class FakeLogin1 : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    bool mRefuse = false;
    QStringList mCalls;

public slots:
    void Suspend(bool aInteractive) { take(QStringLiteral("Suspend"), aInteractive); }
    void PowerOff(bool aInteractive) { take(QStringLiteral("PowerOff"), aInteractive); }

private:
    // Notes the call before it may refuse, so a refused call is counted in mCalls as well. The
    // argument is kept in the text, which lets a test see that no interactive confirmation was
    // asked for.
    void take(const QString& aMethod, bool aInteractive)
    {
        mCalls << QStringLiteral("%1 interactive=%2")
                      .arg(aMethod,
                           aInteractive ? QStringLiteral("true") : QStringLiteral("false"));
        // The error reply belongs to the D-Bus call being handled, which QDBusContext knows only
        // while the slot runs.
        if (mRefuse)
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Interactive authentication "
                                                                    "required."));
    }
};

} // namespace

// The countdown on a clock the test moves, and the call it ends in.
class TestBatchEndAction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void countdownCountsWholeSecondsOnItsClock();
    void theCountdownEndsInTheCall_data();
    void theCountdownEndsInTheCall();
    void aCancelledCountdownCallsNothing();
    void aRefusalIsTold();
    void quitAsksNoSystem();

private:
    CCountdown::Clock clock()
    {
        // Reads the member at each call, so a countdown sees every later change of mNowMs.
        return [this] { return mNowMs; };
    }
    // Moving the clock alone tells the countdown nothing; check() makes it look at the new time at
    // once, without waiting for real time to pass.
    void advance(CBatchEndAction& aAction, qint64 aMs)
    {
        mNowMs += aMs;
        aAction.countdown().check();
    }

    std::unique_ptr<FakeLogin1> mpLogin1;
    // Declared after the manager object, so it is destroyed first and the service has left the bus
    // before its object goes.
    StandInLogind mLogind;
    // Carried on from test to test without a reset; the countdowns measure from their own start.
    qint64 mNowMs = 0;
};

void TestBatchEndAction::initTestCase()
{
    // A skip here skips every test of the class, so init() does not meet an empty mpLogin1.
    if (!StandInLogind::daemonFound())
        QSKIP("no dbus-daemon here to run a private bus");
    mpLogin1 = std::make_unique<FakeLogin1>();
    const QString problem = mLogind.serve(mpLogin1.get());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestBatchEndAction::cleanupTestCase()
{
    // The service goes before the object it exports.
    mLogind.stop();
    mpLogin1.reset();
}

void TestBatchEndAction::init()
{
    mpLogin1->mCalls.clear();
    mpLogin1->mRefuse = false;
}

// Seconds are rounded up: 999 ms into three seconds still shows 3, 1000 ms shows 2, 2500 ms shows
// 1 and 3000 ms shows 0. The check 5000 ms later must add neither a tick nor a second elapsed
// signal.
void TestBatchEndAction::countdownCountsWholeSecondsOnItsClock()
{
    CCountdown countdown(3, clock());
    QSignalSpy ticked(&countdown, &CCountdown::ticked);
    QSignalSpy elapsed(&countdown, &CCountdown::elapsed);
    countdown.start();
    mNowMs += 999;
    countdown.check();
    mNowMs += 1;
    countdown.check();
    mNowMs += 1500;
    countdown.check();
    QCOMPARE(elapsed.count(), 0);
    QVERIFY(countdown.isRunning());
    mNowMs += 500;
    countdown.check();
    mNowMs += 5000;
    countdown.check();
    QList<int> seconds;
    for (const QList<QVariant>& tick : qAsConst(ticked))
        seconds << tick.first().toInt();
    QCOMPARE(seconds, (QList<int>{3, 2, 1, 0}));
    QCOMPARE(elapsed.count(), 1);
    QVERIFY(!countdown.isRunning());
}

void TestBatchEndAction::theCountdownEndsInTheCall_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("call");
    QTest::newRow("sleep") << int(CBatchSettings::Sleep) << "Going to sleep in 60 s"
                           << "Suspend interactive=false";
    QTest::newRow("shut down") << int(CBatchSettings::ShutDown) << "Shutting down in 60 s"
                               << "PowerOff interactive=false";
}

// Nothing is asked before the minute is over; then one call, which nobody has to confirm.
void TestBatchEndAction::theCountdownEndsInTheCall()
{
    QFETCH(int, action);
    CBatchEndAction end(clock());
    QSignalSpy answered(&end, &CBatchEndAction::answered);
    end.begin(CBatchSettings::BatchEnd(action));
    QVERIFY(end.isCounting());
    QTEST(end.countdownText(), "text");
    // One millisecond is left of the 60000, which still counts as one second.
    advance(end, 59999);
    QCOMPARE(end.countdown().secondsLeft(), 1);
    QVERIFY(answered.isEmpty());
    QVERIFY(mpLogin1->mCalls.isEmpty());
    advance(end, 1);
    QVERIFY(!end.isCounting());
    // The reply arrives through the event loop, so the call is over only after this wait.
    QVERIFY(answered.wait(kAnswerTimeoutMs));
    // An empty text stands for success.
    QCOMPARE(answered.first().first().toString(), QString());
    QTEST(mpLogin1->mCalls.join(QLatin1Char('|')), "call");
}

void TestBatchEndAction::aCancelledCountdownCallsNothing()
{
    CBatchEndAction end(clock());
    QSignalSpy elapsed(&end.countdown(), &CCountdown::elapsed);
    QSignalSpy cancelled(&end.countdown(), &CCountdown::cancelled);
    end.begin(CBatchSettings::ShutDown);
    advance(end, 30000);
    QCOMPARE(end.countdownText(), QStringLiteral("Shutting down in 30 s"));
    end.cancel();
    QCOMPARE(cancelled.count(), 1);
    // The clock now stands at 90 s, well past the end of the cancelled minute.
    advance(end, 60000);
    QCOMPARE(elapsed.count(), 0);
    QVERIFY(!end.isCounting());
    // Begun again, it counts the whole minute anew.
    end.begin(CBatchSettings::Sleep);
    QCOMPARE(end.countdown().secondsLeft(), CBatchEndAction::kCountdownSeconds);
    end.cancel();
    QVERIFY(mpLogin1->mCalls.isEmpty());
}

void TestBatchEndAction::aRefusalIsTold()
{
    mpLogin1->mRefuse = true;
    CBatchEndAction end(clock());
    QSignalSpy answered(&end, &CBatchEndAction::answered);
    end.begin(CBatchSettings::ShutDown);
    advance(end, 60000);
    QVERIFY(answered.wait(kAnswerTimeoutMs));
    // The text of the bus error must reach the receiver of answered().
    QVERIFY2(answered.first().first().toString().contains(QStringLiteral("authentication")),
             qPrintable(answered.first().first().toString()));
    QCOMPARE(mpLogin1->mCalls.size(), 1);
}

void TestBatchEndAction::quitAsksNoSystem()
{
    CBatchEndAction end(clock());
    QSignalSpy quit(&end, &CBatchEndAction::quitRequested);
    end.begin(CBatchSettings::DoNothing);
    // DoNothing starts no countdown, so the same object can begin another action next.
    QVERIFY(!end.isCounting());
    end.begin(CBatchSettings::Quit);
    QCOMPARE(end.countdownText(), QStringLiteral("Quitting Kalvenor in 60 s"));
    advance(end, 60000);
    // Quitting needs no reply from the bus, so the signal is there as soon as advance() returns.
    QCOMPARE(quit.count(), 1);
    QVERIFY(mpLogin1->mCalls.isEmpty());
}

QTEST_GUILESS_MAIN(TestBatchEndAction)
#include "tst_batchendaction.moc"
