/*
 * Tests when a converted source may be moved to the trash, from the single rules up to a whole
 * batch. The tables for tolerance, decodedSeconds and refusal feed static functions of
 * CSourceCleanup with plain numbers and text. The two later tests make real clips, run first a
 * CSourceCleanup alone and then a CConversionEngine, and judge the outcome by the files on disk as
 * well as by the texts reported. They rely on initTestCase having pointed the home and data
 * folders into the shared temporary directory, because that is where trashedPath looks for a
 * trashed clip.
 */
#include "BatchRecorder.h"
#include "KalvenorEngineTestMain.h"
#include "TestMedia.h"
#include "app/CBatchSettings.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "engine/CBatchReport.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "engine/CSourceCleanup.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An upper limit, not a delay: the waits return as soon as their signal or the end of the batch
// comes. It has to leave room for real encoder runs on a slow machine.
constexpr int kBatchTimeoutMs = 90000;

// Where the desktop's trash keeps what it was given.
QString trashedPath(const QString& aDataHome, const QString& aSource)
{
    // Only the file name is kept, not the folder: clips3/3-source.mp4 is looked for as
    // Trash/files/3-source.mp4. Two sources of one name would therefore be confused here, which
    // the numbering in freshClip prevents.
    return aDataHome + QStringLiteral("/Trash/files/") + QFileInfo(aSource).fileName();
}

} // namespace

// A source goes to the trash only after its result decoded whole and as long as the source,
// with the real encoder on clips the test makes.
class TestVerifiedCleanup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tolerance_data();
    void tolerance();
    void decodedSeconds_data();
    void decodedSeconds();
    void refusal_data();
    void refusal();
    void aResultThatIsNotWholeKeepsItsSource_data();
    void aResultThatIsNotWholeKeepsItsSource();
    void onlyAVerifiedConversionTrashesItsSource_data();
    void onlyAVerifiedConversionTrashesItsSource();

private:
    QString freshClip(const QString& aName, int aSeconds);

    CCatalogue mCatalogue;
    QTemporaryDir mDir;
    // Must stay the folder that XDG_DATA_HOME names, since trashedPath builds on it.
    QString mDataHome;
    // Counts on through all tests and rows and is never set back, as one trash serves them all.
    int mClips = 0;
};

void TestVerifiedCleanup::initTestCase()
{
    mCatalogue.load();
    QVERIFY(mDir.isValid());
    QVERIFY2(!TestMedia::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    // The trash of a home of the test's own, on the same file system as the sources.
    mDataHome = mDir.filePath(QStringLiteral("home/.local/share"));
    // Creates the home folder too, which is a parent of this one, so both variables below name
    // folders that exist.
    QVERIFY(QDir().mkpath(mDataHome));
    // XDG_DATA_HOME decides where the trash is, and HOME is the fallback when it is unset; both
    // lead to the same folder here. They must be set before the first file is trashed.
    qputenv("HOME", mDir.filePath(QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", mDataHome.toLocal8Bit());
}

// Gives each call a folder and a file name of its own: the first call for source.mp4 makes
// clips1/1-source.mp4. Callers check the returned path for being empty before they use it.
QString TestVerifiedCleanup::freshClip(const QString& aName, int aSeconds)
{
    // Named apart, so that the trash holds each under its own name.
    const QString folder = mDir.filePath(QStringLiteral("clips%1").arg(++mClips));
    QDir().mkpath(folder);
    return TestMedia::videoClip(folder, QStringLiteral("%1-%2").arg(mClips).arg(aName), aSeconds);
}

void TestVerifiedCleanup::tolerance_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("tolerance");
    // The rows pin down half a percent of the length, held between 0.5 and 5 seconds. 100 s gives
    // exactly 0.5, 600 s gives 3.0, and 7200 s would give 36 but is cut to 5. An unknown length,
    // passed as 0, gets the lower bound.
    QTest::newRow("unknown") << 0.0 << 0.5;
    QTest::newRow("a short clip: half a second") << 20.0 << 0.5;
    QTest::newRow("where half a percent takes over") << 100.0 << 0.5;
    QTest::newRow("ten minutes") << 600.0 << 3.0;
    QTest::newRow("a film: at most five seconds") << 7200.0 << 5.0;
}

void TestVerifiedCleanup::tolerance()
{
    QFETCH(double, seconds);
    // Doubles are compared with a small relative margin here, so the product need not match to the
    // last bit.
    QTEST(CSourceCleanup::tolerance(seconds), "tolerance");
}

void TestVerifiedCleanup::decodedSeconds_data()
{
    QTest::addColumn<QString>("progress");
    QTest::addColumn<double>("seconds");
    // Progress is reported again and again, so an earlier time must not win: the result is 1 ×
    // 3600 + 2 × 60 + 3.5 = 3723.5, not 1.
    QTest::newRow("the last report counts")
        << "out_time=00:00:01.000000\nprogress=continue\nout_time=01:02:03.500000\n"
           "progress=end\n"
        << 3723.5;
    // -1 stands for no usable time, which keeps it apart from a length of 0. The same value goes
    // into refusal below as a missing decoded length.
    QTest::newRow("nothing decoded") << "out_time=N/A\nprogress=end\n" << -1.0;
    // What 4.1 prints before the first frame.
    QTest::newRow("before any time") << "out_time=-577014:32:22.775808\n" << -1.0;
    QTest::newRow("no report") << "" << -1.0;
}

void TestVerifiedCleanup::decodedSeconds()
{
    QFETCH(QString, progress);
    QTEST(CSourceCleanup::decodedSeconds(progress), "seconds");
}

void TestVerifiedCleanup::refusal_data()
{
    QTest::addColumn<double>("source");
    QTest::addColumn<double>("decoded");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("refusal"); // its start; empty: the source may go
    // For a 10 s source the tolerance is the lower bound of 0.5 s, since half a percent would be
    // only 0.05 s.
    QTest::newRow("whole") << 10.0 << 10.04 << ""
                           << "";
    // The difference is exactly the tolerance, so the limit itself still passes; the next row, 0.6
    // s short, does not.
    QTest::newRow("just within") << 10.0 << 9.5 << ""
                                 << "";
    QTest::newRow("just outside") << 10.0 << 9.4 << ""
                                  << "the result lasts 9.4 s, the source 10.0 s";
    // Short by 4.5 s, within the upper bound of 5 s; the next row is short by 6 s.
    QTest::newRow("a film within five seconds") << 7200.0 << 7195.5 << ""
                                                << "";
    QTest::newRow("a film short by six") << 7200.0 << 7194.0 << ""
                                         << "the result lasts";
    // The lengths agree, so the error text alone must be enough to refuse, and the refusal quotes
    // it.
    QTest::newRow("one decoding error")
        << 10.0 << 10.0 << "[h264 @ 0x1] error while decoding MB 3 4\n"
        << "the result does not decode cleanly: [h264 @ 0x1] error while decoding MB 3 4";
    // A length that is not known on either side refuses: nothing can be compared, so the source
    // stays.
    QTest::newRow("unknown source length") << 0.0 << 10.0 << ""
                                           << "the source's length";
    QTest::newRow("no decoded length") << 10.0 << -1.0 << ""
                                       << "the result's length";
}

void TestVerifiedCleanup::refusal()
{
    QFETCH(double, source);
    QFETCH(double, decoded);
    QFETCH(QString, errors);
    QFETCH(QString, refusal);
    const QString found = CSourceCleanup::refusal(source, decoded, errors);
    // Every string starts with the empty one, so startsWith would accept a refusal where none is
    // expected. The empty case needs the exact comparison.
    if (refusal.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.startsWith(refusal), qPrintable(found));
}

void TestVerifiedCleanup::aResultThatIsNotWholeKeepsItsSource_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << "whole"
                           << "Source moved to the trash";
    QTest::newRow("half as long as the source") << "short"
                                                << "Source kept: the result lasts";
    // The text stops early on purpose: a truncated file may be refused for its length or for its
    // decoding errors, and both messages begin this way.
    QTest::newRow("cut short in a copy") << "truncated"
                                         << "Source kept: the result";
    QTest::newRow("not there") << "missing"
                               << "Source kept: the result";
}

// Read by the real decoder, as the engine has it read.
void TestVerifiedCleanup::aResultThatIsNotWholeKeepsItsSource()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    // Four seconds, so the two-second result of the "short" kind misses by 2 s, well beyond the
    // 0.5 s tolerance.
    const QString source = freshClip(QStringLiteral("source.mp4"), 4);
    QVERIFY(!source.isEmpty());
    const QString folder = QFileInfo(source).absolutePath();
    // Stays as it is for the "missing" kind: a path at which nothing is ever made.
    QString result = folder + QStringLiteral("/missing.mkv");
    if (kind == QLatin1String("whole"))
        result = TestMedia::videoClip(folder, QStringLiteral("result.mkv"), 4);
    else if (kind == QLatin1String("short"))
        result = TestMedia::videoClip(folder, QStringLiteral("result.mkv"), 2);
    else if (kind == QLatin1String("truncated"))
        result = TestMedia::truncated(TestMedia::videoClip(folder, QStringLiteral("whole.mp4"), 4),
                                      QStringLiteral("result.mp4"), 60);
    // Catches a clip that could not be made. The missing path passes, as it is a name without a
    // file and not an empty string.
    QVERIFY(!result.isEmpty());

    CSourceCleanup cleanup(TestMedia::encoder());
    QSignalSpy finished(&cleanup, &CSourceCleanup::finished);
    cleanup.start(result, source, 4.0);
    // Holds even when the result is missing: the refusal comes later through finished. A signal
    // sent from within start would not end the wait below, which counts only signals that arrive
    // while it waits.
    QVERIFY(cleanup.isRunning());
    QVERIFY(finished.wait(kBatchTimeoutMs));
    QVERIFY2(cleanup.text().startsWith(text), qPrintable(cleanup.text()));
    const bool trashed = kind == QLatin1String("whole");
    // The flag, the source's absence and the file in the trash are checked separately, so a source
    // that was deleted instead of moved fails the test.
    QCOMPARE(cleanup.trashed(), trashed);
    QCOMPARE(QFileInfo::exists(source), !trashed);
    QCOMPARE(QFileInfo::exists(trashedPath(mDataHome, source)), trashed);
}

void TestVerifiedCleanup::onlyAVerifiedConversionTrashesItsSource_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("trashChosen");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("converted") << "converted" << true << int(CJobModel::Complete)
                               << "Source moved to the trash";
    QTest::newRow("converted, sources kept")
        << "converted" << false << int(CJobModel::Complete) << "";
    QTest::newRow("failed") << "failed" << true << int(CJobModel::Failed) << "";
    QTest::newRow("skipped") << "skipped" << true << int(CJobModel::Skipped) << "";
    QTest::newRow("interrupted") << "interrupted" << true << int(CJobModel::Interrupted) << "";
}

// Through the engine, which decides when a job is done: only a Complete job without a warning
// goes on to the decode, and the row and the report say what became of the source.
void TestVerifiedCleanup::onlyAVerifiedConversionTrashesItsSource()
{
    QFETCH(QString, ending);
    QFETCH(bool, trashChosen);
    const QString source = freshClip(QStringLiteral("clip.mp4"), 3);
    QVERIFY(!source.isEmpty());
    const QString folder = QFileInfo(source).absolutePath();
    CBatchSettings settings;
    settings.mTrashSources = trashChosen;
    // Skip applies only together with the file made below; in the other rows Rename keeps an
    // existing file from deciding the ending.
    settings.mExistingOutput =
        ending == QLatin1String("skipped") ? CBatchSettings::Skip : CBatchSettings::Rename;
    if (ending == QLatin1String("skipped")) {
        // An empty file under the name the result would get, the source's base name with .mkv, is
        // enough to have the job skipped.
        QFile taken(folder + QLatin1Char('/') + QFileInfo(source).completeBaseName() +
                    QStringLiteral(".mkv"));
        QVERIFY(taken.open(QIODevice::WriteOnly));
    }
    // Without capabilities every format is tried: the encoder runs and has no muxer for it.
    CFormatInfo refusing(QStringLiteral("fli"), QString(), QStringLiteral("fli"), QString());
    // Declared before the engine, which is given its address, so that it is destroyed after it.
    CConversionEngine engine;
    engine.setCatalogue(&mCatalogue);
    const QList<const CJobModel*> jobs = addDescribed(engine, {source});
    QCOMPARE(jobs.size(), 1);
    engine.setFormat(ending == QLatin1String("failed") ? &refusing
                                                       : mCatalogue.outputFormat("MATROSKA"));
    engine.setBatchSettings(settings);
    // Stopped as the job begins, which it then ends Interrupted, however fast the encoder.
    if (ending == QLatin1String("interrupted"))
        connect(&engine, &CConversionEngine::jobChanged, &engine, [&engine, &jobs] {
            // Changes in any other status are let pass, so the stop falls on a job that has begun.
            if (jobs.first()->mStatus == CJobModel::InProgress)
                engine.stop();
        });
    QVERIFY(engine.start());
    QVERIFY(waitForBatchEnd(engine, kBatchTimeoutMs));

    const CJobModel& job = *jobs.first();
    QTEST(job.mStatus, "status");
    // Only a Complete job's text is compared, and in full. The other endings may carry messages of
    // their own, which this table leaves open by expecting an empty text.
    QTEST(job.mStatus == CJobModel::Complete ? job.errorText() : QString(), "text");
    const bool trashed = ending == QLatin1String("converted") && trashChosen;
    QCOMPARE(QFileInfo::exists(source), !trashed);
    QCOMPARE(QFileInfo::exists(trashedPath(mDataHome, source)), trashed);
    // The report must agree with the disk: one source counted when it was moved, none in the other
    // rows.
    QCOMPARE(engine.report().mTrashed, trashed ? 1 : 0);
    if (trashed)
        QVERIFY2(
            engine.report().summaryText().contains(QStringLiteral("1 source moved to the trash")),
            qPrintable(engine.report().summaryText()));
}

KALVENOR_GUILESS_TEST_MAIN(TestVerifiedCleanup)
#include "tst_verifiedcleanup.moc"
