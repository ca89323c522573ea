/*
 * Drives the real ffmpeg through the conversion engine, on clips generated into a temporary
 * directory, and checks what probing reads and what converting leaves behind. initTestCase makes
 * three clips that the later tests find by path or file name. A conversion test gets an engine of
 * its own from jobsFor, attaches a BatchRecorder where it needs the events, and then calls
 * convert, which starts the batch and waits for its end. The outcome is read afterwards from the
 * jobs, the recorder and the files on disk.
 */
#include "BatchRecorder.h"
#include "KalvenorEngineTestMain.h"
#include "TestMedia.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "engine/CConversionEngine.h"
#include "engine/CEncoderOutput.h"
#include "engine/CJobModel.h"
#include "engine/CMediaInfo.h"
#include "engine/COutputLine.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Covers a whole batch, so the three-clip test has these 90 seconds for all its jobs together.
constexpr int kBatchTimeoutMs = 90000;

} // namespace

// With the encoder users really have, on clips the test makes itself.
class TestRealEncoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void probe_data();
    void probe();
    void batchOfThreeToTwoFormats_data();
    void batchOfThreeToTwoFormats();
    void longClipPassesThroughSeveralPercentages();
    void failures_data();
    void failures();

private:
    // The engine sits on the heap, so a Batch can be returned by value without the engine changing
    // its address. The raw pointers own nothing: keep the Batch alive while its jobs are read.
    struct Batch
    {
        std::unique_ptr<CConversionEngine> engine;
        QList<const CJobModel*> pointers;
    };
    Batch jobsFor(const QStringList& aSources);
    // True means that the batch started and ended in time, not that its jobs succeeded: failures()
    // expects true together with a Failed job.
    bool convert(Batch& aBatch, CFormatInfo* apFormat, const QString& aOutputDirectory);

    CCatalogue mCatalogue;
    // QTemporaryDir deletes the directory when the test object goes, and the clips and converted
    // files with it.
    QTemporaryDir mDir;
    QString mVideo;
    QString mSmallVideo;
    QString mAudio;
};

// If a check fails here, Qt Test runs none of the test functions, so they may take the three clips
// for granted.
void TestRealEncoder::initTestCase()
{
    mCatalogue.load();
    QVERIFY(mDir.isValid());
    QVERIFY2(!TestMedia::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    mVideo = TestMedia::videoClip(mDir.path(), QStringLiteral("video.mp4"), 3);
    // Differs from the first clip in container, length and picture size, so that probing cannot
    // pass by giving the same answer for both.
    mSmallVideo =
        TestMedia::videoClip(mDir.path(), QStringLiteral("small.mkv"), 2, QStringLiteral("96x64"));
    mAudio = TestMedia::audioClip(mDir.path(), QStringLiteral("tone.wav"), 3);
    QVERIFY(!mVideo.isEmpty());
    QVERIFY(!mSmallVideo.isEmpty());
    QVERIFY(!mAudio.isEmpty());
}

// A new engine for each call keeps the jobs and settings of one test or data row out of the next.
TestRealEncoder::Batch TestRealEncoder::jobsFor(const QStringList& aSources)
{
    Batch batch;
    batch.engine = std::make_unique<CConversionEngine>();
    batch.pointers = addDescribed(*batch.engine, aSources);
    return batch;
}

bool TestRealEncoder::convert(Batch& aBatch, CFormatInfo* apFormat, const QString& aOutputDirectory)
{
    aBatch.engine->setFormat(apFormat);
    aBatch.engine->setOutputDirectory(aOutputDirectory);
    // A refused start returns false at once, without waiting out the time limit for a batch that
    // never began.
    return aBatch.engine->start() && waitForBatchEnd(*aBatch.engine, kBatchTimeoutMs);
}

// The file names must match those made in initTestCase, since probe() looks them up in the same
// directory.
void TestRealEncoder::probe_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("durationStart"); // the fraction depends on the audio codec
    QTest::addColumn<double>("duration");       // within a tenth of a second
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<QString>("resolution");

    QTest::newRow("H.264 in MP4, bt709") << "video.mp4"
                                         << "00:00:03." << 3.0 << "mov"
                                         << "160x120";
    QTest::newRow("Matroska") << "small.mkv"
                              << "00:00:02." << 2.0 << "matroska"
                              << "96x64";
    // Sound has no picture size, so the resolution must be an empty text.
    QTest::newRow("audio only") << "tone.wav"
                                << "00:00:03." << 3.0 << "wav"
                                << "";
}

void TestRealEncoder::probe()
{
    QFETCH(QString, fileName);
    const auto probed = probedJob(mDir.filePath(fileName));
    const CJobModel& job = *probed;
    QFETCH(QString, durationStart);
    // Stricter than the number below: 2.95 s is within a tenth of 3.0, but its text would start
    // with 00:00:02 and fail.
    QVERIFY2(job.durationText().startsWith(durationStart), qPrintable(job.durationText()));
    QFETCH(double, duration);
    QVERIFY2(qAbs(job.mDuration - duration) < 0.1, qPrintable(QString::number(job.mDuration)));
    QTEST(job.formatName(), "formatName");
    QTEST(job.resolution(), "resolution");
    QVERIFY2(job.bitrate().endsWith(QStringLiteral(" kb/s")), qPrintable(job.bitrate()));
    // Takes the expected text from the same formatter, so this compares the size of the file
    // itself; the next line pins the unit.
    QCOMPARE(job.sizeText(), CMediaInfo::sizeText(QFileInfo(job.filePath()).size()));
    QVERIFY(job.sizeText().endsWith(QStringLiteral("KB")));
}

void TestRealEncoder::batchOfThreeToTwoFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("AVI") << "AVI";
    QTest::newRow("MP3") << "MP3";
}

void TestRealEncoder::batchOfThreeToTwoFormats()
{
    QFETCH(QString, format);
    CFormatInfo* record = mCatalogue.outputFormat(format);
    QVERIFY(record);
    const QString outputDirectory = mDir.filePath(format);
    QVERIFY(QDir().mkpath(outputDirectory));
    Batch batch = jobsFor({mVideo, mSmallVideo, mAudio});
    // Attached before the start, so that it sees the batch from its first event.
    BatchRecorder recorder(*batch.engine);
    QVERIFY(convert(batch, record, outputDirectory));

    // The batch's progress adds up the percentages of its jobs: three finished jobs give 3 x 100 =
    // 300.
    QCOMPARE(recorder.eventsOf(QStringLiteral("progress")).last(), QStringLiteral("300"));
    for (const CJobModel* job : qAsConst(batch.pointers)) {
        QVERIFY2(job->mStatus == CJobModel::Complete, qPrintable(job->errorText()));
        QCOMPARE(job->mProgress, 100);
        // The output keeps the source's base name and takes the format's extension: video.mp4
        // becomes video.avi. The three base names differ, so no output lands on another in the
        // shared directory.
        const QString output =
            QDir(outputDirectory)
                .filePath(QFileInfo(job->filePath()).completeBaseName() + '.' + record->extention);
        QVERIFY2(QFileInfo::exists(output), qPrintable(output));
        const auto converted = probedJob(output);
        // Looser than in probe(), because another codec or container can shift the length
        // slightly; a 3 s clip cut to under 2 s still fails.
        QVERIFY2(qAbs(converted->mDuration - job->mDuration) <= 1,
                 qPrintable(converted->durationText()));
    }
}

void TestRealEncoder::longClipPassesThroughSeveralPercentages()
{
    // The encoder reports twice a second of its own time, so the clip must keep even a fast
    // encoder busy for seconds: about ten reports on today's machines, and still several on
    // one three times as fast.
    const QString source = TestMedia::videoClip(mDir.path(), QStringLiteral("long.mp4"), 120,
                                                QStringLiteral("640x480"));
    QVERIFY(!source.isEmpty());
    Batch batch = jobsFor({source});
    QVERIFY(qAbs(batch.pointers.first()->mDuration - 120) < 0.1);
    BatchRecorder recorder(*batch.engine);
    // With an empty output directory the result is expected beside its source, which is where the
    // last check looks for long.mpg.
    QVERIFY(convert(batch, mCatalogue.outputFormat(QStringLiteral("MPEG")), QString()));

    QCOMPARE(batch.pointers.first()->mStatus, int(CJobModel::Complete));
    const QList<int> values = recorder.jobProgress(QStringLiteral("long"));
    QCOMPARE(values.first(), 0);
    QCOMPARE(values.last(), 100);
    // Leaves out the 0 at the start and the 100 at the end: 0, 35, 70, 100 gives 4 - 2 = 2, just
    // enough.
    const qsizetype between = values.size() - 2;
    QVERIFY2(between >= 2, qPrintable(recorder.eventsOf(QStringLiteral("job")).join(", ")));
    // Equal neighbours pass; a step backwards does not.
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY(QFileInfo::exists(mDir.filePath(QStringLiteral("long.mpg"))));
}

void TestRealEncoder::failures_data()
{
    // Each encoder generation words the cause its own way; these words are in all of them.
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("keyWords");

    // Without the encoder's capabilities the engine tries every format, so these reach it.
    QTest::newRow("no muxer for the extension")
        << QString() << "fli" << QStringList{"output format", "video.fli"};
    // Without an AMR encoder the audio stream gets none; with one, it refuses the source's rate.
    // Either way the reason names the AMR codec.
    QTest::newRow("the muxer's default AMR audio fails") << "-f 3gp"
                                                         << "3gp" << QStringList{"amr"};
}

void TestRealEncoder::failures()
{
    QFETCH(QString, switches);
    QFETCH(QString, extension);
    QFETCH(QStringList, keyWords);
    const QString outputDirectory = mDir.filePath(extension);
    QVERIFY(QDir().mkpath(outputDirectory));
    Batch batch = jobsFor({mVideo});
    // Built by hand instead of taken from the catalogue, with the extension serving as the name
    // too. The engine gets the address of this local, which outlives the wait in convert.
    CFormatInfo format(extension, QString(), extension, switches);
    QVERIFY(convert(batch, &format, outputDirectory));

    const CJobModel* job = batch.pointers.first();
    QCOMPARE(job->mStatus, int(CJobModel::Failed));
    const QString errorText = job->errorText();
    for (const QString& word : keyWords)
        QVERIFY2(errorText.contains(word, Qt::CaseInsensitive), qPrintable(errorText));
    const QStringList lines = errorText.split(QLatin1Char('\n'));
    // The reason must stay short and hold nothing but messages: a blank line, or a line that
    // COutputLine sorts as another kind, fails the row.
    QVERIFY(lines.size() <= CEncoderOutput::kMaxLines);
    for (const QString& line : lines) {
        QVERIFY2(!line.trimmed().isEmpty(), qPrintable(errorText));
        QVERIFY2(COutputLine::kind(line) == COutputLine::Message, qPrintable(line));
    }
}

// No application object of the window: the engine runs without one.
KALVENOR_GUILESS_TEST_MAIN(TestRealEncoder)
#include "tst_realencoder.moc"
