/*
 * Runs real conversions with ffmpeg and examines the files they produce. Both tests put their
 * choices into the shared catalogue and then call convert(), which passes the format, options and
 * capabilities to a new engine, waits for the batch and probes the output. Preset rows compare the
 * streams of the result with expected prefixes. Loudness rows generate a sound, convert it to FLAC
 * and measure the result with a separate ffmpeg run. The catalogue must be loaded and the
 * capabilities read before either test, which initTestCase does.
 */
#include "BatchRecorder.h"
#include "KalvenorEngineTestMain.h"
#include "StreamSummary.h"
#include "TestMedia.h"
#include "app/CCatalogue.h"
#include "app/CMediaOption.h"
#include "app/CPresetStore.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "engine/presetRefusal.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two minutes for a whole batch, which in this test is a single job.
constexpr int kBatchTimeoutMs = 120000;

// The integrated loudness the encoder's own EBU R128 meter reads in aPath; NaN when none.
double integratedLoudness(const QString& aPath)
{
    QProcess meter;
    // The null output discards the decoded sound, as only the meter's report is wanted. ffmpeg
    // writes that report to standard error.
    meter.start(TestMedia::encoder(),
                {QStringLiteral("-hide_banner"), QStringLiteral("-i"), aPath, QStringLiteral("-af"),
                 QStringLiteral("ebur128"), QStringLiteral("-f"), QStringLiteral("null"),
                 QStringLiteral("-")});
    // This is also false when the encoder could not be started, so both cases give NaN.
    if (!meter.waitForFinished(60000))
        return qQNaN();
    const QString text = QString::fromUtf8(meter.readAllStandardError());
    // The summary comes last; its "I:" line is the whole programme's loudness.
    const QRegularExpression summary(QStringLiteral("Summary:\\s+Integrated loudness:\\s+I:\\s+"
                                                    "(-?[0-9.]+) LUFS"));
    // Anchoring on "Summary:" skips the running values that the meter prints under the same "I:"
    // label while it works.
    const QRegularExpressionMatch match = summary.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : qQNaN();
}

// One line for each stream, in the order of the facts, so an index here matches the "#0", "#1" of
// the expected rows.
QStringList summaries(const CSourceFacts& aFacts)
{
    QStringList lines;
    for (const CStreamFacts& stream : aFacts.streams())
        lines << streamSummary(stream);
    return lines;
}

} // namespace

// The shipped presets and the loudness correction, with the encoder users really have.
class TestPresetConversion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void presetConverts_data();
    void presetConverts();
    void loudnessReachesItsTarget_data();
    void loudnessReachesItsTarget();

private:
    // Converts aSource with the catalogue's current choices to aFormatName; the job as it ended.
    std::unique_ptr<CJobModel> convert(const QString& aSource, const QString& aFormatName,
                                       QString* apOutput);

    // Choices stay in the catalogue from one row to the next, so a test has to set what it depends
    // on before it calls convert().
    CCatalogue mCatalogue;
    QTemporaryDir mDir;
    QString mClip;
    CEncoderCapabilities mCapabilities;
};

// A failure here stops the whole test, so the rows can rely on a loaded catalogue, the clip and
// known capabilities.
void TestPresetConversion::initTestCase()
{
    mCatalogue.load();
    QVERIFY(mDir.isValid());
    QVERIFY2(!TestMedia::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    mClip = TestMedia::videoClip(mDir.path(), QStringLiteral("clip.mp4"), 1);
    QVERIFY(!mClip.isEmpty());
    mCapabilities = realCapabilities(mCatalogue);
    QVERIFY(mCapabilities.isKnown());
}

std::unique_ptr<CJobModel>
TestPresetConversion::convert(const QString& aSource, const QString& aFormatName, QString* apOutput)
{
    // A new engine for each call, so no job or setting is carried over from an earlier row.
    CConversionEngine engine;
    const QList<const CJobModel*> jobs = addDescribed(engine, {aSource});
    if (jobs.size() != 1)
        return nullptr;
    // Named after the data row, so rows that convert the same clip do not meet in one folder and
    // get numbered names.
    const QString folder = mDir.filePath(QStringLiteral("out-%1").arg(QTest::currentDataTag()));
    QDir().mkpath(folder);
    engine.setFormat(mCatalogue.outputFormat(aFormatName));
    engine.setOptionArguments(mCatalogue.optionArguments());
    engine.setCapabilities(mCapabilities);
    engine.setOutputDirectory(folder);
    if (!engine.start() || !waitForBatchEnd(engine, kBatchTimeoutMs))
        return nullptr;
    const CJobModel* job = engine.job(engine.jobIds().constFirst());
    *apOutput = job->mOutputPath;
    // The end of the encoder's output is logged because the caller sees just a null result.
    if (job->mStatus != CJobModel::Complete)
        qWarning() << job->mErrorText << job->mEncoderOutput.right(2000);
    // The engine and its jobs end with this function, so the job returned is a new one, probed
    // from the written file. Its facts therefore describe the output, not the source.
    return job->mStatus == CJobModel::Complete ? probedJob(job->mOutputPath) : nullptr;
}

void TestPresetConversion::presetConverts_data()
{
    QTest::addColumn<QString>("preset");
    // Pieces each stream line of the result must start with, in order.
    QTest::addColumn<QStringList>("streams");

    // The one video row with a new size: the clip is 160x120, as the copied stream in the archive
    // row shows, and the other video presets keep that.
    QTest::newRow("phone") << "Phone and web — MP4 H.264 720p"
                           << QStringList{"#0 video h264 1280x720", "#1 audio aac"};
    QTest::newRow("small") << "Small — MP4 H.265"
                           << QStringList{"#0 video hevc 160x120", "#1 audio aac"};
    QTest::newRow("web") << "Web — WebM VP9"
                         << QStringList{"#0 video vp9 160x120", "#1 audio opus"};
    // The source's own H.264 and AAC, copied.
    QTest::newRow("archive") << "Archive — MKV, streams copied where possible"
                             << QStringList{"#0 video h264 160x120", "#1 audio aac"};
    // The video is dropped, so the audio stream moves up to #0.
    QTest::newRow("mp3") << "Music — MP3 V0" << QStringList{"#0 audio mp3"};
    QTest::newRow("flac") << "Music — FLAC" << QStringList{"#0 audio flac"};
    QTest::newRow("podcast") << "Podcast — Opus 64k mono, loudness −16 LUFS"
                             << QStringList{"#0 audio opus 48000Hz 1ch"};
}

void TestPresetConversion::presetConverts()
{
    QFETCH(QString, preset);
    QFETCH(QStringList, streams);
    // Nothing is created at this path, so presets saved by the person running the test cannot take
    // part.
    const CPresetStore store(mCatalogue, mDir.filePath(QStringLiteral("no-user-presets")));
    const CPreset* chosen = store.find(preset);
    QVERIFY(chosen);
    // An empty text means the preset is accepted. Checking first reports the reason as text
    // instead of as a failed conversion.
    QCOMPARE(presetRefusal(*chosen, mCatalogue, mCapabilities), QString());
    // Must come before convert(), which reads the option arguments from the catalogue. The format
    // is not taken from there but passed by name.
    chosen->apply(mCatalogue);
    QString output;
    const std::unique_ptr<CJobModel> result = convert(mClip, chosen->formatName, &output);
    QVERIFY(result);
    const QStringList lines = summaries(result->mSourceFacts);
    // Catches extra or lost streams, and also keeps the index below within both lists.
    QCOMPARE(lines.size(), streams.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines.at(i).startsWith(streams.at(i)), qPrintable(lines.join(QLatin1Char('\n'))));
}

void TestPresetConversion::loudnessReachesItsTarget_data()
{
    QTest::addColumn<QString>("source"); // a lavfi audio source
    QTest::addColumn<QString>("target");

    // Bursts of a voice-like buzz with pauses between them, as speech has.
    const QString speech =
        QStringLiteral("aevalsrc=0.4*sin(2*PI*140*t)*sin(2*PI*3*t)*gt(sin(2*PI*0.7*t)\\,0)"
                       "+0.1*sin(2*PI*700*t)*gt(sin(2*PI*0.7*t)\\,0):s=44100:d=8");
    // Chords that swell and fade.
    const QString music =
        QStringLiteral("aevalsrc=(0.3*sin(2*PI*220*t)+0.2*sin(2*PI*277*t)+0.2*sin(2*PI*330*t))"
                       "*(0.6+0.4*sin(2*PI*0.25*t))|0.3*sin(2*PI*165*t)*(0.6+0.4*cos(2*PI*0.25*t))"
                       ":s=48000:d=8");
    // Far below every target.
    const QString quiet =
        QStringLiteral("sine=frequency=500:sample_rate=44100:duration=8,volume=-45dB");
    // Three sounds at three targets give nine rows. The targets stay text because they are looked
    // up among the option's values.
    for (const char* target : {"-23", "-16", "-14"}) {
        QTest::addRow("speech %s", target) << speech << target;
        QTest::addRow("music %s", target) << music << target;
        QTest::addRow("quiet %s", target) << quiet << target;
    }
}

void TestPresetConversion::loudnessReachesItsTarget()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    // The row name becomes the file name, with "speech -23" giving "speech_-23.wav".
    const QString path = TestMedia::generate(
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source},
        mDir.filePath(QStringLiteral("%1.wav").arg(
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), '_'))));
    QVERIFY(!path.isEmpty());
    // Goes through the video and audio options and sets them to -1, no choice, apart from
    // Loudness. Without this, choices left by the last preset would shape the result.
    for (CMediaOption* option : mCatalogue.videoOptions() + mCatalogue.audioOptions())
        option->selected =
            option->name == QLatin1String("Loudness") ? int(option->values.indexOf(target)) : -1;
    QString output;
    // FLAC is lossless, so the coding itself does not shift the loudness measured below.
    const std::unique_ptr<CJobModel> result = convert(path, QStringLiteral("FLAC"), &output);
    QVERIFY(result);
    const double loudness = integratedLoudness(output);
    // One unit either way is accepted, so -16 allows -17 to -15. If nothing could be measured the
    // value is NaN, the comparison is false and the row fails.
    QVERIFY2(qAbs(loudness - target.toDouble()) <= 1.0, qPrintable(QString::number(loudness)));
    // Brought back to the source's own rate, not left at the filter's 192 kHz.
    QVERIFY2(summaries(result->mSourceFacts)
                 .constFirst()
                 .contains(source.contains(QLatin1String("48000")) ? "48000Hz" : "44100Hz"),
             qPrintable(summaries(result->mSourceFacts).join(QLatin1Char('\n'))));
}

// No application object of the window: the engine runs without one.
KALVENOR_GUILESS_TEST_MAIN(TestPresetConversion)

#include "tst_presetconversion.moc"
