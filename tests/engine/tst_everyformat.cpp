/*
 * Converts three one-second sources to each output format of the catalogue, using the ffmpeg found
 * on the search path. The catalogue, the sources and the encoder's capabilities are prepared once
 * and shared by the data rows, one per format; each row has its own engine and output folder.
 * CFormatSupport, given the same capabilities as the engine, predicts for each job either a
 * written file or a refusal text, and the job must match that prediction.
 */
#include "BatchRecorder.h"
#include "KalvenorEngineTestMain.h"
#include "TestMedia.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CConversionEngine.h"
#include "engine/CFormatSupport.h"
#include "engine/CJobModel.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Covers the whole batch of one format, not a single job.
constexpr int kBatchTimeoutMs = 120000;

} // namespace

// Every offered format, with the encoder installed here: it converts, or the job fails at once
// with the plain reason the window shows, without the encoder being started.
class TestEveryFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void convertsOrSaysWhy_data();
    void convertsOrSaysWhy();

private:
    QList<const CFormatInfo*> offeredFormats() const;

    CCatalogue mCatalogue;
    QTemporaryDir mDir;
    QStringList mSources;
    CEncoderCapabilities mCapabilities;
};

QList<const CFormatInfo*> TestEveryFormat::offeredFormats() const
{
    QList<const CFormatInfo*> formats;
    for (const QString& name : mCatalogue.outputFormatNames())
        formats << mCatalogue.outputFormat(name);
    return formats;
}

void TestEveryFormat::initTestCase()
{
    // Must come first: offeredFormats() reads the catalogue, and its formats decide which muxers
    // and encoders are asked about below.
    mCatalogue.load();
    QVERIFY(mDir.isValid());
    QVERIFY2(!TestMedia::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    // The sources differ in their streams: the lavfi picture has no sound, so one format can
    // accept one source and refuse another. Their base names differ too, because the outputs are
    // named after them.
    mSources << TestMedia::videoClip(mDir.path(), QStringLiteral("both.mp4"), 1)
             << TestMedia::audioClip(mDir.path(), QStringLiteral("tone.wav"), 1)
             << TestMedia::generate(
                    QStringLiteral("-f lavfi -i testsrc2=size=320x180:rate=30:duration=1 -c:v "
                                   "mpeg4")
                        .split(QLatin1Char(' ')),
                    mDir.filePath(QStringLiteral("silent.avi")));
    for (const QString& source : mSources)
        QVERIFY(!source.isEmpty());
    mCapabilities =
        CCapabilitiesReader::read(TestMedia::encoder(), CFormatSupport::muxersOf(offeredFormats()),
                                  CFormatSupport::encodersOf(offeredFormats()));
    QVERIFY(mCapabilities.isKnown());
}

void TestEveryFormat::convertsOrSaysWhy_data()
{
    QTest::addColumn<QString>("format");
    // Qt Test runs initTestCase() before this, so the catalogue is already loaded.
    for (const CFormatInfo* format : offeredFormats())
        QTest::newRow(qPrintable(format->name)) << format->name;
}

void TestEveryFormat::convertsOrSaysWhy()
{
    QFETCH(QString, format);
    CFormatInfo* offered = mCatalogue.outputFormat(format);
    const QString output = mDir.filePath(format);
    // A folder per format keeps formats with the same extension apart; a file left by one would
    // upset the checks of another.
    QVERIFY(QDir().mkpath(output));
    CConversionEngine engine;
    const QList<const CJobModel*> batch = addDescribed(engine, mSources);
    QCOMPARE(batch.size(), mSources.size());
    engine.setFormat(offered);
    engine.setOutputDirectory(output);
    engine.setCapabilities(mCapabilities);
    QSignalSpy finished(&engine, &CConversionEngine::finished);
    QVERIFY(engine.start());
    // The wait counts only a signal emitted after it begins, so even a fully refused batch has to
    // finish from the event loop.
    QVERIFY(finished.wait(kBatchTimeoutMs));

    const QString unwritable = CFormatSupport::unwritableReason(*offered, mCapabilities);
    for (const CJobModel* job : batch) {
        const QString source = QFileInfo(job->mFilePath).fileName();
        QString refusal = unwritable;
        // A format that cannot be written is refused for all sources alike; only otherwise does
        // the reason depend on the job's own streams.
        if (refusal.isEmpty())
            refusal =
                CFormatSupport::missingStreamReason(*offered, job->mSourceFacts, job->mFilePath);
        // For example, both.mp4 with the extension avi gives both.avi.
        const QString written = QDir(output).filePath(QFileInfo(job->mFilePath).baseName() +
                                                      QLatin1Char('.') + offered->extention);
        if (refusal.isEmpty()) {
            QVERIFY2(job->mStatus == CJobModel::Complete,
                     qPrintable(source + QLatin1Char(':') + job->errorText()));
            // The size is 0 for a missing file as well as an empty one.
            QVERIFY2(QFileInfo(written).size() > 0, qPrintable(source));
        } else {
            QCOMPARE(job->mStatus, int(CJobModel::Failed));
            QCOMPARE(job->errorText(), refusal);
            QVERIFY2(!QFileInfo::exists(written), qPrintable(source));
        }
    }
}

KALVENOR_GUILESS_TEST_MAIN(TestEveryFormat)
#include "tst_everyformat.moc"
