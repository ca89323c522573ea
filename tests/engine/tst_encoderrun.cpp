#include "ChildProcesses.h"
#include "FakeQueries.h"
#include "engine/CEncoderRun.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Platform spot: freezing a process from outside, and reading whether it is frozen, are Linux
// calls here.
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/types.h>
#endif

namespace {

constexpr int kLimitMs = 120000;
constexpr int kGraceMs = 5000;
constexpr int kEndTimeoutMs = 20000;

} // namespace

// The encoder's process as the engine drives it: paused and resumed where it is, ended by the
// watchdog once it is frozen for its limit, never while the user paused it.
class TestEncoderRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pausedRunIsNeverEndedByTheWatchdog();
    void frozenRunIsEndedAtItsLimit();
    void pausedRunStopsWhenAsked();

private:
    void startHanging();
    void passTime(qint64 aMs);
    void expectEndedOnlyAtTheLimit();

    QTemporaryDir mDir;
    QString mScript;
    qint64 mNow = 0;
    std::unique_ptr<CEncoderRun> mpRun;
};

void TestEncoderRun::initTestCase()
{
#ifndef Q_OS_LINUX
    QSKIP("reads the encoder's state from /proc");
#endif
    QVERIFY(mDir.isValid());
    mScript = mDir.filePath(QStringLiteral("hang.fake"));
    // Its file grows before its last line, as a real encoder's does.
    QVERIFY(FakeQueries::writeScript(
        mScript, {"convert: grow 3 1", "convert: stderr frame=1", "convert: hang"}));
}

void TestEncoderRun::init()
{
    mNow = 0;
    mpRun = std::make_unique<CEncoderRun>(kLimitMs, kGraceMs);
    mpRun->watchdog().setClock([this] { return mNow; });
}

void TestEncoderRun::cleanup()
{
    mpRun.reset();
    QCOMPARE(runningChildProcesses(), 0);
}

void TestEncoderRun::startHanging()
{
    const QString output = mDir.filePath(QStringLiteral("out.avi"));
    QSignalSpy started(mpRun.get(), &CEncoderRun::started);
    mpRun->start(QCoreApplication::applicationDirPath() + QStringLiteral("/ffmpeg"),
                 {"-y", "-i", mScript, output}, output);
    QVERIFY(started.wait(kEndTimeoutMs));
    QTRY_VERIFY(mpRun->log().text().contains(QLatin1String("frame=1")));
}

// The watchdog's own looks are replaced by the test's, on the test's clock.
void TestEncoderRun::passTime(qint64 aMs)
{
    const qint64 end = mNow + aMs;
    while (mNow < end) {
        mNow += mpRun->watchdog().checkIntervalMs();
        mpRun->watchdog().check();
    }
}

// Two seconds short of the limit the run goes on; one second past it, it is ended as stalled.
void TestEncoderRun::expectEndedOnlyAtTheLimit()
{
    QSignalSpy ended(mpRun.get(), &CEncoderRun::ended);
    passTime(kLimitMs - 2000);
    QCoreApplication::processEvents();
    QCOMPARE(mpRun->outcome(), CEncoderRun::Running);
    passTime(3000);
    QVERIFY(ended.wait(kEndTimeoutMs));
    QCOMPARE(mpRun->outcome(), CEncoderRun::Stalled);
}

void TestEncoderRun::pausedRunIsNeverEndedByTheWatchdog()
{
    startHanging();
    const QList<qint64> children = runningChildProcessIds();
    QCOMPARE(children.size(), 1);
    QVERIFY(mpRun->pause());
    QVERIFY(mpRun->isPaused());
    QTRY_COMPARE(processState(children.first()), 'T');
    passTime(10 * kLimitMs);
    QCoreApplication::processEvents();
    QCOMPARE(mpRun->outcome(), CEncoderRun::Running);
    QVERIFY(mpRun->resume());
    QVERIFY(!mpRun->isPaused());
    QTRY_VERIFY(processState(children.first()) != 'T');
    // Silence starts counting again where it stopped.
    expectEndedOnlyAtTheLimit();
}

// Frozen by someone else, the encoder is silent, and ended at the limit: the one measured from
// its last line, not a second one after its file had grown.
void TestEncoderRun::frozenRunIsEndedAtItsLimit()
{
    startHanging();
    const QList<qint64> children = runningChildProcessIds();
    QCOMPARE(children.size(), 1);
#ifdef Q_OS_LINUX
    QCOMPARE(::kill(pid_t(children.first()), SIGSTOP), 0);
#endif
    expectEndedOnlyAtTheLimit();
    QVERIFY(!mpRun->isPaused());
}

void TestEncoderRun::pausedRunStopsWhenAsked()
{
    startHanging();
    QVERIFY(mpRun->pause());
    QSignalSpy ended(mpRun.get(), &CEncoderRun::ended);
    mpRun->requestStop();
    // The fake encoder finishes on "q" as the real one does: only a resumed one can read it.
    QVERIFY(ended.wait(kEndTimeoutMs));
    QCOMPARE(mpRun->outcome(), CEncoderRun::Exited);
    QVERIFY(mpRun->stopRequested());
}

QTEST_GUILESS_MAIN(TestEncoderRun)
#include "tst_encoderrun.moc"
