/*
 * Runs real conversions with the installed ffmpeg and checks what the engine makes of a result
 * after the encoder has exited. initTestCase() must come first: it generates the sources, damages
 * two of them and reads the encoder's capabilities, which the later tests share. convert() takes
 * one source through a fresh engine and returns a snapshot of the job and the batch report. The
 * tests then compare status, texts, leftover files and file dates, and the last one restores an
 * interrupted job from a queue entry without converting.
 */
#include "BatchRecorder.h"
#include "KalvenorEngineTestMain.h"
#include "TestMedia.h"
#include "app/CBatchSettings.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "engine/CBatchReport.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CConversionEngine.h"
#include "engine/CFormatSupport.h"
#include "engine/CJobModel.h"
#include "engine/CQueueFile.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Upper limit for one batch, in milliseconds; a conversion that hangs ends as a failed test after
// two minutes.
constexpr int kBatchTimeoutMs = 120000;
// Length of the "clip" source. The expected text "the source is 5.0 s" and the restored queue
// entry depend on it, so a change here must reach that text as well.
constexpr int kClipSeconds = 5;

// Every file in a folder, hidden ones too: what a user would find there.
QStringList filesIn(const QString& aFolder)
{
    // Without the hidden and system flags a leftover temporary file with a leading dot would go
    // unnoticed.
    return QDir(aFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A copy that the test may date and change as it likes.
QString copyOf(const QString& aSource, const QString& aFolder)
{
    // The copy keeps its file name. QFile::copy does not overwrite, so a second call for the same
    // folder returns a null string, as does a folder that cannot be made.
    const QString copy = QDir(aFolder).filePath(QFileInfo(aSource).fileName());
    return QDir().mkpath(aFolder) && QFile::copy(aSource, copy) ? copy : QString();
}

} // namespace

// What happens once the encoder has exited well: the result is read back against its source
// before it is called done, what it lacks is said, and it takes its source's date.
class TestFinishing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resultIsCheckedBeforeItIsDone_data();
    void resultIsCheckedBeforeItIsDone();
    void resultTakesTheSourcesDate_data();
    void resultTakesTheSourcesDate();
    void resultInPlaceAtRestoreIsComplete_data();
    void resultInPlaceAtRestoreIsComplete();

private:
    // What is left of a conversion once its engine is gone. mStatus stays -1 when convert() gave
    // up before the job ended, which shows apart from a job that ran and failed.
    struct Outcome
    {
        int mStatus = -1;
        QString mError;
        QString mWarning;
        QString mOutput;
        CBatchReport mReport;
    };
    Outcome convert(const QString& aSource, const QString& aFormat, const QString& aOptions,
                    const QString& aFolder, const CBatchSettings& aSettings = CBatchSettings());

    CCatalogue mCatalogue;
    // Holds sources and results; the folder is removed with its contents when the test object is
    // destroyed.
    QTemporaryDir mDir;
    // Read once, because asking the encoder means starting it; the engines made by convert() share
    // the answer.
    CEncoderCapabilities mCapabilities;
    QHash<QString, QString> mSources; // by the name the rows give them
};

void TestFinishing::initTestCase()
{
    mCatalogue.load();
    QVERIFY(mDir.isValid());
    // A missing ffmpeg fails the run rather than skipping it, as nothing here can be checked
    // without one.
    QVERIFY2(!TestMedia::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    const QString folder = mDir.filePath(QStringLiteral("sources"));
    QVERIFY(QDir().mkpath(folder));
    mSources.insert("clip", TestMedia::videoClip(folder, "clip.mkv", kClipSeconds));
    mSources.insert("short clip", TestMedia::videoClip(folder, "short.mkv", 1));
    mSources.insert("two languages", TestMedia::twoLanguageMkv(folder, "languages.mkv"));
    // Cut short in a copy: the header promises the whole length, 40 % of the bytes are there.
    const QString whole = TestMedia::videoClip(folder, "whole.mkv", 3 * kClipSeconds);
    mSources.insert("cut video", TestMedia::truncated(whole, "cut.mkv", 40));
    // Three times the clip length, 15 s, so that cutting the file to 40 % leaves a clear gap
    // between the promised and the present length.
    const QString tone = TestMedia::audioClip(folder, "tone.wav", 3 * kClipSeconds);
    mSources.insert("cut sound", TestMedia::truncated(tone, "cut.wav", 40));
    // The results are checked together: an empty path means a source could not be made, and the
    // message names which.
    for (auto it = mSources.cbegin(); it != mSources.cend(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));

    // Capabilities are asked for the whole catalogue, so a row can use another output format
    // without a change here.
    QList<const CFormatInfo*> formats;
    for (const QString& name : mCatalogue.outputFormatNames())
        formats << mCatalogue.outputFormat(name);
    mCapabilities =
        CCapabilitiesReader::read(TestMedia::encoder(), CFormatSupport::muxersOf(formats),
                                  CFormatSupport::encodersOf(formats));
    QVERIFY(mCapabilities.isKnown());
}

// Adds the source, starts the batch and waits for its end, with an engine of its own so that no
// state passes between rows. Failing at any step before the batch has ended returns the default
// Outcome.
TestFinishing::Outcome TestFinishing::convert(const QString& aSource, const QString& aFormat,
                                              const QString& aOptions, const QString& aFolder,
                                              const CBatchSettings& aSettings)
{
    Outcome outcome;
    CFormatInfo* format = mCatalogue.outputFormat(aFormat);
    if (!format || !QDir().mkpath(aFolder))
        return outcome;
    CConversionEngine engine;
    engine.setFormat(format);
    engine.setOutputDirectory(aFolder);
    engine.setOptionArguments(aOptions);
    engine.setBatchSettings(aSettings);
    engine.setCapabilities(mCapabilities);
    const QList<const CJobModel*> jobs = addDescribed(engine, {aSource});
    // The order matters: the job must be added before start(), and short-circuiting keeps the wait
    // from running for a batch that did not start.
    if (jobs.size() != 1 || !engine.start() || !waitForBatchEnd(engine, kBatchTimeoutMs))
        return outcome;
    // The values are copied out because the engine is local and ends with this function.
    const CJobModel& job = *jobs.first();
    outcome.mStatus = job.mStatus;
    outcome.mError = job.errorText();
    outcome.mWarning = job.warningText();
    outcome.mOutput = job.mOutputPath;
    outcome.mReport = engine.report();
    return outcome;
}

void TestFinishing::resultIsCheckedBeforeItIsDone_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("status");
    // How the row's text begins: the warning of a Complete job, the reason of a Failed one.
    QTest::addColumn<QString>("text");

    QTest::newRow("faithful") << "clip"
                              << "MATROSKA" << QString() << int(CJobModel::Complete) << QString();
    // "-t 1" makes the encoder stop after one second and still exit well. One second of five is a
    // failure, though the encoder reported none.
    QTest::newRow("a second of five")
        << "clip"
        << "MATROSKA"
        << "-t 1" << int(CJobModel::Failed) << "The result is 1.0 s long; the source is 5.0 s.";
    // The source itself is incomplete, so a short result is the best that can be had: the job is
    // Complete with a warning, not Failed. Just the start of the text is compared.
    QTest::newRow("video cut short, to Matroska")
        << "cut video"
        << "MATROSKA" << QString() << int(CJobModel::Complete) << "The source ";
    QTest::newRow("video cut short, to AVI")
        << "cut video"
        << "AVI" << QString() << int(CJobModel::Complete) << "The source ";
    QTest::newRow("sound cut short, to MP3")
        << "cut sound"
        << "MP3" << QString() << int(CJobModel::Complete) << "The source ";
    // AVI takes one of the two audio tracks here, and the warning must name the track that is
    // missing, with its language and title.
    QTest::newRow("a language AVI cannot hold")
        << "two languages"
        << "AVI" << QString() << int(CJobModel::Complete) << "Audio track 2 (ger, Deutsch)";
}

void TestFinishing::resultIsCheckedBeforeItIsDone()
{
    QFETCH(QString, source);
    QFETCH(QString, format);
    QFETCH(QString, options);
    QFETCH(int, status);
    QFETCH(QString, text);
    // A folder per row, named after its tag, so that the file listing shows the leavings of this
    // conversion alone.
    const QString folder = mDir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    const Outcome outcome = convert(mSources.value(source), format, options, folder);

    QVERIFY2(outcome.mStatus == status, qPrintable(outcome.mError + outcome.mWarning));
    const CBatchReport& report = outcome.mReport;
    if (status == CJobModel::Failed) {
        QVERIFY2(outcome.mError.startsWith(text), qPrintable(outcome.mError));
        // A rejected result must be removed, along with temporary files, so that nobody takes it
        // for a good one.
        QVERIFY2(filesIn(folder).isEmpty(), qPrintable(filesIn(folder).join(", ")));
        QCOMPARE(report.mFailed, 1);
        return;
    }
    QVERIFY2(QFileInfo(outcome.mOutput).size() > 0, qPrintable(outcome.mOutput));
    // Exactly the result and nothing beside it, again including hidden files.
    QCOMPARE(filesIn(folder), QStringList{QFileInfo(outcome.mOutput).fileName()});
    // An empty text stands for a plain Complete: no warning, and counted as converted.
    if (text.isEmpty()) {
        QVERIFY2(outcome.mWarning.isEmpty(), qPrintable(outcome.mWarning));
        QCOMPARE(report.mConverted, 1);
        return;
    }
    // Never a plain Complete: the row, and the batch's summary, say what is amiss.
    QVERIFY2(outcome.mWarning.startsWith(text), qPrintable(outcome.mWarning));
    // The two counters exclude each other: a job with a warning is not counted as converted too.
    QCOMPARE(report.mConverted, 0);
    QCOMPARE(report.mConvertedWithWarnings, 1);
    QVERIFY2(report.summaryText().startsWith(QStringLiteral("1 converted with warnings")),
             qPrintable(report.summaryText()));
}

void TestFinishing::resultTakesTheSourcesDate_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("kept") << true;
    QTest::newRow("not kept") << false;
}

void TestFinishing::resultTakesTheSourcesDate()
{
    QFETCH(bool, keep);
    const QString folder =
        mDir.filePath(keep ? QStringLiteral("dated") : QStringLiteral("undated"));
    // The test changes the date, so it works on a copy and leaves the shared source as it was.
    const QString source = copyOf(mSources.value("short clip"), folder);
    QVERIFY(!source.isEmpty());
    // A whole second, years in the past, so it survives coarse file times and cannot be mistaken
    // for the time of the conversion.
    const QDateTime recorded(QDate(2020, 5, 1), QTime(10, 0), Qt::UTC);
    {
        // setFileTime() needs an open file, and the block closes it again before the encoder reads
        // it.
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(recorded, QFileDevice::FileModificationTime));
    }
    CBatchSettings settings;
    settings.mKeepSourceDate = keep;
    // Two seconds of slack, since some file systems round modification times down.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-2);
    // The result goes to a sibling folder, away from the dated source.
    const Outcome outcome = convert(source, "MP4", QString(), folder + "-out", settings);
    QVERIFY2(outcome.mStatus == CJobModel::Complete, qPrintable(outcome.mError));

    const QDateTime written = QFileInfo(outcome.mOutput).lastModified().toUTC();
    if (keep)
        QCOMPARE(written, recorded);
    else
        QVERIFY2(written >= before, qPrintable(written.toString(Qt::ISODate)));
}

void TestFinishing::resultInPlaceAtRestoreIsComplete_data()
{
    // What the final name holds when the program comes back: the conversion of "clip" finished
    // and was published just before the program stopped, or it was not.
    QTest::addColumn<QString>("held");
    QTest::addColumn<bool>("complete");
    // The "held" column names the source copied to the final name; a null string stands for an
    // empty file.
    QTest::newRow("the finished result") << "clip" << true;
    QTest::newRow("the empty placeholder") << QString() << false;
    QTest::newRow("a result a second long") << "short clip" << false;
}

// Restores a job saved as InProgress and checks that the engine judges it by the file found under
// its reserved name, not by its saved status.
void TestFinishing::resultInPlaceAtRestoreIsComplete()
{
    QFETCH(QString, held);
    QFETCH(bool, complete);
    const QString folder = mDir.filePath(QStringLiteral("restore ") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString reserved = QDir(folder).filePath(QStringLiteral("clip.mkv"));
    if (held.isEmpty()) {
        // Opening for writing creates the file with no content, and it is closed at the end of
        // this block.
        QFile placeholder(reserved);
        QVERIFY(placeholder.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QFile::copy(mSources.value(held), reserved));
    }
    // The entry a stopped program would leave behind. The clip's five seconds are what the file in
    // place is measured against, so the one-second clip does not count as finished.
    CQueueFile::Entry entry;
    entry.mPath = mSources.value("clip");
    entry.mStatus = CJobModel::InProgress;
    entry.mReservedPath = reserved;
    entry.mDuration = kClipSeconds;
    entry.mExpectedSeconds = kClipSeconds;
    CConversionEngine engine;
    const QList<quint64> ids = engine.restoreJobs({entry});
    QCOMPARE(ids.size(), 1);

    // The status is read right after restoreJobs(), without waiting for events, so the decision
    // must have been made during that call.
    const CJobModel& job = *engine.job(ids.first());
    if (complete) {
        QCOMPARE(job.mStatus, int(CJobModel::Complete));
        QCOMPARE(job.mOutputPath, reserved);
        QCOMPARE(job.mProgress, 100);
    } else {
        // An unfinished job starts over with probing its source, and it must not claim the file in
        // place as its output.
        QCOMPARE(job.mStatus, int(CJobModel::Probing));
        QVERIFY(job.mOutputPath.isEmpty());
    }
}

KALVENOR_GUILESS_TEST_MAIN(TestFinishing)
#include "tst_finishing.moc"
