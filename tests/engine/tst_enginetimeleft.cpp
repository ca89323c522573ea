#include "BatchRecorder.h"
#include "FakeQueries.h"
#include "KalvenorEngineTestMain.h"
#include "app/CBatchSettings.h"
#include "app/CFormatInfo.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int kTimeoutMs = 20000;

const QString kDuration10 =
    QStringLiteral("probe: stderr Input #0, avi, from 'a.avi':\\n  Duration: 00:00:10.00, start: "
                   "0.000000, bitrate: 1152 kb/s");

QString report(const QString& aTime)
{
    return QStringLiteral("convert: report frame=  10 fps=0.0 q=2.0 size=  10kB time=%1 "
                          "bitrate= 1.0kbits/s speed=1x")
        .arg(aTime);
}

} // namespace

// The time left that the engine shows for its rows and its batch, with the fake encoder's
// reports arriving at scripted times on a clock of the test's own.
class TestEngineTimeLeft : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsAndBatchFollowTheSpeedShown();

private:
    QString gate(const char* apName) const { return mpDir->filePath(QLatin1String(apName)); }
    void open(const QString& aGate) const;
    const CJobModel* addJob(const QString& aName, const QStringList& aDirectives);

    std::unique_ptr<QTemporaryDir> mpDir;
    std::unique_ptr<CFormatInfo> mpFormat;
    std::unique_ptr<CConversionEngine> mpEngine;
    qint64 mNowMs = 0;
};

void TestEngineTimeLeft::init()
{
    mpDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mpDir->isValid());
    mpFormat = std::make_unique<CFormatInfo>(QStringLiteral("AVI"), QStringLiteral("AVI format"),
                                             QStringLiteral("avi"), QStringLiteral("-f avi"));
    mpEngine = std::make_unique<CConversionEngine>();
    mpEngine->setFormat(mpFormat.get());
    CBatchSettings settings;
    settings.mSimultaneousConversions = 1;
    mpEngine->setBatchSettings(settings);
    mNowMs = 0;
    mpEngine->setTimeLeftClock([this] { return mNowMs; });
}

void TestEngineTimeLeft::cleanup()
{
    for (const char* name : {"first half", "first end", "second end"})
        open(gate(name));
    QVERIFY(waitForBatchEnd(*mpEngine, kTimeoutMs));
    mpEngine.reset();
    mpDir.reset();
}

void TestEngineTimeLeft::open(const QString& aGate) const
{
    QFile file(aGate);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

const CJobModel* TestEngineTimeLeft::addJob(const QString& aName, const QStringList& aDirectives)
{
    const QString path = mpDir->filePath(aName + QStringLiteral(".fake"));
    if (!FakeQueries::writeScript(path, QStringList{kDuration10} + aDirectives))
        return nullptr;
    const QList<const CJobModel*> jobs = addDescribed(*mpEngine, {path}, kTimeoutMs);
    return jobs.isEmpty() ? nullptr : jobs.constFirst();
}

// Two jobs of 10 s on one encoder. The first converts 5 s in its first 4 s: 4 s are left of it,
// and of the batch 15 s of media at 1.25 a second, 12 s. A second on, with no new report, the
// batch's speed so far is 1 (15 s left), which the shown value approaches by at most 2 s a second
// off its count-down: 13 s.
void TestEngineTimeLeft::rowsAndBatchFollowTheSpeedShown()
{
    const CJobModel* first =
        addJob(QStringLiteral("first"), {report(QStringLiteral("00:00:01.00")),
                                         QStringLiteral("convert: wait ") + gate("first half"),
                                         report(QStringLiteral("00:00:05.00")),
                                         QStringLiteral("convert: wait ") + gate("first end")});
    const CJobModel* second =
        addJob(QStringLiteral("second"), {report(QStringLiteral("00:00:01.00")),
                                          QStringLiteral("convert: wait ") + gate("second end")});
    QVERIFY(first && second);
    QVERIFY(mpEngine->start());
    // The encoder starts at 0 on the clock.
    QTRY_COMPARE_WITH_TIMEOUT(int(first->mStatus), int(CJobModel::InProgress), kTimeoutMs);

    mNowMs = 1000;
    QTRY_COMPARE_WITH_TIMEOUT(first->mProgress, 10, kTimeoutMs);
    // Not yet 2 s into the job: estimating, the row and the batch.
    QCOMPARE(first->mSecondsLeft, -1);
    QCOMPARE(mpEngine->secondsLeft(), -1);

    mNowMs = 4000;
    open(gate("first half"));
    QTRY_COMPARE_WITH_TIMEOUT(first->mProgress, 50, kTimeoutMs);
    QCOMPARE(first->mSecondsLeft, 4);
    QCOMPARE(mpEngine->secondsLeft(), 12);

    mNowMs = 5000;
    QCOMPARE(mpEngine->secondsLeft(), 13);

    // The second job has a speed of its own only after its own 2 s; the batch keeps its estimate.
    open(gate("first end"));
    QTRY_COMPARE_WITH_TIMEOUT(int(first->mStatus), int(CJobModel::Complete), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(second->mProgress, 10, kTimeoutMs);
    QCOMPARE(second->mSecondsLeft, -1);
    QVERIFY(mpEngine->secondsLeft() >= 0);
}

KALVENOR_GUILESS_TEST_MAIN(TestEngineTimeLeft)
#include "tst_enginetimeleft.moc"
