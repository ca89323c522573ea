#include "BatchRecorder.h"
#include "KalvenorEngineTestMain.h"
#include "app/CFormatInfo.h"
#include "engine/CBatchReport.h"
#include "engine/CConversionEngine.h"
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

// Opening for writing creates an empty file, which the QFile closes on return; a file that cannot
// be created gives an empty path.
QString TestMissingEncoder::source(const QString& aName)
{
    QFile file(mDir.filePath(aName));
    return file.open(QIODevice::WriteOnly) ? file.fileName() : QString();
}

void TestMissingEncoder::probeLeavesOnlyTheSize()
{
    CConversionEngine engine;
    const QList<const CJobModel*> jobs = addDescribed(engine, {source(QStringLiteral("a.avi"))});
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first()->mStatus, int(CJobModel::Ready));
    QCOMPARE(jobs.first()->mDuration, 0);
    QCOMPARE(jobs.first()->sizeText(), QStringLiteral("0.00B"));
    QVERIFY(jobs.first()->formatName().isEmpty());
}

void TestMissingEncoder::noJobFailsAndTheBatchSaysWhyOnce()
{
    CConversionEngine engine;
    const QList<const CJobModel*> jobs =
        addDescribed(engine, {source(QStringLiteral("a.avi")), source(QStringLiteral("b.avi"))});
    QCOMPARE(jobs.size(), 2);
    const CJobModel& a = *jobs.at(0);
    const CJobModel& b = *jobs.at(1);
    CFormatInfo format(QStringLiteral("MPEG"), QString(), QStringLiteral("mpg"),
                       QStringLiteral("-f mpeg"));
    engine.setFormat(&format);
    QSignalSpy status(&engine, &CConversionEngine::jobChanged);
    QSignalSpy progress(&engine, &CConversionEngine::progress);
    QVERIFY(engine.start());
    QVERIFY(waitForBatchEnd(engine, 20000));

    // Nothing about the files failed: they wait for an encoder.
    QCOMPARE(a.mStatus, int(CJobModel::Ready));
    QCOMPARE(a.mProgress, 0);
    QVERIFY(a.errorText().isEmpty());
    QCOMPARE(b.mStatus, int(CJobModel::Ready));
    // Both queued, a taken and back, b back.
    QCOMPARE(status.count(), 5);
    QCOMPARE(engine.report().mFailed, 0);
    QCOMPARE(engine.report().mStopReason, CEncoderLocator::missingText());
    QVERIFY(engine.report().mStopReason.contains(QStringLiteral("sudo apt install ffmpeg")));
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.first().first().toInt(), 0);

    // The jobs left Ready can be started again, both of them.
    QSignalSpy maximum(&engine, &CConversionEngine::progressMaximumChanged);
    QVERIFY(engine.start());
    QCOMPARE(maximum.first().first().toInt(), 200);
    QVERIFY(waitForBatchEnd(engine, 20000));
}

// No application object of the window: the engine runs without one.
KALVENOR_GUILESS_TEST_MAIN(TestMissingEncoder)
#include "tst_missingencoder.moc"
