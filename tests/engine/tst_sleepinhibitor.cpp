// Platform spot, built on Linux only: the inhibitor asks systemd-logind there; here a stand-in for
// logind answers on a private bus that the test starts as the system bus.
#include "BatchRecorder.h"
#include "KalvenorEngineTestMain.h"
#include "StandInLogind.h"
#include "app/CFormatInfo.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "engine/CSleepInhibitor.h"

#include <QDBusContext>
#include <QDBusError>
#include <QDBusUnixFileDescriptor>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int kBatchTimeoutMs = 20000;

// Answers Inhibit as logind does: with the writing end of a pipe, whose lock lasts until every
// copy of that end is closed, which the reading end then shows.
class FakeLogin1 : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    ~FakeLogin1() override { closeReadEnd(); }

    // Makes Inhibit answer with an error instead of a lock; init() resets it before each test.
    bool mRefuse = false;
    // One entry for each Inhibit call, refused ones included, with the arguments in the order
    // what, who, why, mode.
    QList<QStringList> mCalls;

    // Whether the lock handed out last is still held by someone.
    bool lockHeld() const
    {
        // Nothing is ever written to the pipe, so poll() returns 0 while a writing end is open.
        // Once the last one is closed it reports a hang-up and returns 1. The zero timeout keeps
        // the check from blocking.
        pollfd watched{mReadEnd, POLLIN, 0};
        return mReadEnd >= 0 && ::poll(&watched, 1, 0) == 0;
    }

public slots:
    // Called over the bus and run by the event loop of the test's own thread, so a test gets its
    // answer only while it waits in wait() or a QTRY macro.
    QDBusUnixFileDescriptor Inhibit(const QString& aWhat, const QString& aWho, const QString& aWhy,
                                    const QString& aMode)
    {
        mCalls.append({aWhat, aWho, aWhy, aMode});
        if (mRefuse) {
            // The error is the reply to the caller; the empty descriptor returned after it is not
            // sent.
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not allowed"));
            return {};
        }
        int ends[2];
        if (::pipe(ends) != 0)
            return {};
        // Only the newest lock is watched, so the reading end of the one before is closed first.
        closeReadEnd();
        mReadEnd = ends[0];
        // The wrapper keeps its own duplicate of the descriptor, so the original has to be closed
        // here. Left open, it would keep the pipe alive in this process and lockHeld() would stay
        // true after the inhibitor let go.
        const QDBusUnixFileDescriptor lock(ends[1]);
        ::close(ends[1]);
        return lock;
    }

private:
    void closeReadEnd()
    {
        if (mReadEnd >= 0)
            ::close(mReadEnd);
        // Marks the end as closed, so a second call does nothing and lockHeld() returns false.
        mReadEnd = -1;
    }

    int mReadEnd = -1;
};

} // namespace

// The inhibitor against a stand-in for the system's sleep manager.
class TestSleepInhibitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void heldUntilReleased();
    void aRefusalLeavesNothingHeld();
    void anAnswerAfterTheReleaseIsLetGo();
    void theEngineHoldsTheLockForItsBatch();

private:
    std::unique_ptr<FakeLogin1> mpLogin1;
    StandInLogind mLogind;
};

void TestSleepInhibitor::initTestCase()
{
    if (!StandInLogind::daemonFound())
        QSKIP("no dbus-daemon here to run a private bus");
    mpLogin1 = std::make_unique<FakeLogin1>();
    const QString problem = mLogind.serve(mpLogin1.get());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestSleepInhibitor::cleanupTestCase()
{
    mLogind.stop();
    mpLogin1.reset();
}

void TestSleepInhibitor::init()
{
    mpLogin1->mCalls.clear();
    mpLogin1->mRefuse = false;
}

void TestSleepInhibitor::heldUntilReleased()
{
    CSleepInhibitor inhibitor;
    QSignalSpy answered(&inhibitor, &CSleepInhibitor::answered);
    inhibitor.hold(3);
    // A second hold() while the first is unanswered sends no new request: the single recorded call
    // still speaks of 3 files.
    inhibitor.hold(4);
    QVERIFY(answered.wait());
    QCOMPARE(answered.first().first().toBool(), true);
    QCOMPARE(mpLogin1->mCalls,
             (QList<QStringList>{{"sleep:idle", "Kalvenor", "Converting 3 files", "block"}}));
    QVERIFY(inhibitor.isGranted());
    QVERIFY(mpLogin1->lockHeld());

    inhibitor.release();
    QVERIFY(!inhibitor.isGranted());
    // isGranted() changes at once, while the closing of the pipe is given time to show.
    QTRY_VERIFY(!mpLogin1->lockHeld());

    // After a release the next hold() asks again, now with the singular wording for one file.
    inhibitor.hold(1);
    QVERIFY(answered.wait());
    QCOMPARE(mpLogin1->mCalls.last().at(2), QStringLiteral("Converting 1 file"));
    QVERIFY(mpLogin1->lockHeld());
}

void TestSleepInhibitor::aRefusalLeavesNothingHeld()
{
    mpLogin1->mRefuse = true;
    CSleepInhibitor inhibitor;
    QSignalSpy answered(&inhibitor, &CSleepInhibitor::answered);
    inhibitor.hold(2);
    QVERIFY(answered.wait());
    QCOMPARE(answered.first().first().toBool(), false);
    QCOMPARE(mpLogin1->mCalls.size(), 1);
    QVERIFY(!inhibitor.isGranted());
    // A release after a refusal has no lock to give back and must simply pass.
    inhibitor.release();
}

void TestSleepInhibitor::anAnswerAfterTheReleaseIsLetGo()
{
    CSleepInhibitor inhibitor;
    QSignalSpy answered(&inhibitor, &CSleepInhibitor::answered);
    inhibitor.hold(2);
    // No event loop has run since hold(), so the answer can only arrive after this release.
    inhibitor.release();
    QTRY_COMPARE(mpLogin1->mCalls.size(), 1);
    // The lock handed out after the release is closed as soon as it arrives.
    QTRY_VERIFY(!mpLogin1->lockHeld());
    QVERIFY(!inhibitor.isGranted());
    // An answer that comes too late is not announced either.
    QCOMPARE(answered.count(), 0);
}

void TestSleepInhibitor::theEngineHoldsTheLockForItsBatch()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A script for the fake encoder beside the test: a conversion that runs until it is stopped.
    const QString source = folder.filePath(QStringLiteral("a.fake"));
    QFile script(source);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("probe: stderr Input #0, avi, from 'a.avi':\n"
                 "probe: stderr   Duration: N/A, bitrate: N/A\n"
                 "convert: hang\n");
    script.close();
    const CFormatInfo format(QStringLiteral("AVI"), QStringLiteral("AVI format"),
                             QStringLiteral("avi"), QStringLiteral("-f avi"));
    CConversionEngine engine;
    const QList<const CJobModel*> jobs = addDescribed(engine, {source});
    QCOMPARE(jobs.size(), 1);
    engine.setFormat(&format);
    QVERIFY(engine.start());
    QTRY_COMPARE(jobs.first()->mStatus, int(CJobModel::InProgress));
    QTRY_VERIFY(mpLogin1->lockHeld());
    QCOMPARE(mpLogin1->mCalls,
             (QList<QStringList>{{"sleep:idle", "Kalvenor", "Converting 1 file", "block"}}));
    engine.stop();
    QVERIFY(waitForBatchEnd(engine, kBatchTimeoutMs));
    QTRY_VERIFY(!mpLogin1->lockHeld());
}

KALVENOR_GUILESS_TEST_MAIN(TestSleepInhibitor)
#include "tst_sleepinhibitor.moc"
