#include "BatchRecorder.h"
#include "app/CFormatInfo.h"
#include "engine/CBatchReport.h"
#include "engine/CConvertThread.h"
#include "engine/CEncoderLocator.h"
#include "engine/CJobModel.h"

#include <QTemporaryDir>
#include <QtTest>

// Runs with an empty search path and no encoder beside the test, so the encoder cannot start.
class TestMissingEncoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void probeLeavesOnlyTheSize();
    void noJobFailsAndTheBatchSaysWhyOnce();

private:
    QString source(const QString& aName);

    QTemporaryDir mDir;
};

void TestMissingEncoder::initTestCase()
{
    QVERIFY(mDir.isValid());
    qputenv("PATH", QDir::toNativeSeparators(mDir.path()).toLocal8Bit());
}

QString TestMissingEncoder::source(const QString& aName)
{
    QFile file(mDir.filePath(aName));
    return file.open(QIODevice::WriteOnly) ? file.fileName() : QString();
}

void TestMissingEncoder::probeLeavesOnlyTheSize()
{
    const CJobModel job(source(QStringLiteral("a.avi")), 0);
    QCOMPARE(job.mDuration, 0);
    QCOMPARE(job.sizeText(), QStringLiteral("0.00B"));
    QVERIFY(job.formatName().isEmpty());
}

void TestMissingEncoder::noJobFailsAndTheBatchSaysWhyOnce()
{
    CJobModel a(source(QStringLiteral("a.avi")), 0);
    CJobModel b(source(QStringLiteral("b.avi")), 1);
    CFormatInfo format(QStringLiteral("MPEG"), QString(), QStringLiteral("mpg"),
                       QStringLiteral("-f mpeg"));
    CConvertThread thread;
    thread.setFormat(&format);
    QSignalSpy status(&thread, &CConvertThread::jobStatusChanged);
    QSignalSpy progress(&thread, &CConvertThread::progress);
    thread.refreshJobs({&a, &b}, {}, false);
    thread.start();
    QVERIFY(waitForBatchEnd(thread, 20000));

    // Nothing about the files failed: they wait for an encoder.
    QCOMPARE(a.mStatus.load(), int(CJobModel::Ready));
    QCOMPARE(a.mProgress.load(), 0);
    QVERIFY(a.errorText().isEmpty());
    QCOMPARE(b.mStatus.load(), int(CJobModel::Ready));
    QCOMPARE(status.count(), 2); // taken, then back
    QCOMPARE(thread.report().mFailed, 0);
    QCOMPARE(thread.report().mStopReason, CEncoderLocator::missingText());
    QVERIFY(thread.report().mStopReason.contains(QStringLiteral("sudo apt install ffmpeg")));
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.first().first().toInt(), 0);

    // The job left Ready can be started again once it is queued again.
    QSignalSpy maximum(&thread, &CConvertThread::progressMaximumChanged);
    thread.refreshJobs({&b}, {}, false);
    QCOMPARE(maximum.first().first().toInt(), 100);
}

// No application object of the window: the engine runs without one.
QTEST_GUILESS_MAIN(TestMissingEncoder)
#include "tst_missingencoder.moc"
