/*
 * Runs real conversions with the ffmpeg found on the search path and checks what is on disk
 * afterwards. Test clips become jobs, prepare() hands those jobs and the chosen settings to a
 * CConvertThread, and the tests then compare job status, error text, file digests and folder
 * listings with the values in their data rows. The encoder capabilities and a one-minute clip are
 * made once and shared, while the working folder, engine, jobs and optional small mount belong to
 * a single row. Jobs must be added before prepare(), and cleanup() takes things down in a fixed
 * order because the engine holds raw pointers to the jobs.
 */
#include "BatchRecorder.h"
#include "ChildProcesses.h"
#include "TestMedia.h"
#include "app/CBatchSettings.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CConvertThread.h"
#include "engine/CFormatSupport.h"
#include "engine/CJobModel.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

// Platform spot: mounting a small file system and killing an encoder are Linux calls here.
#ifdef Q_OS_LINUX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/types.h>
#endif

namespace {

// Three minutes, used both for the wait for first progress and for the wait for the end of a
// batch.
constexpr int kBatchTimeoutMs = 180000;
// A read-back duration is within this of the source's.
constexpr double kDurationTolerance = 0.5;
// The capabilities are read once for the muxers of these formats, so a format used in a data row
// has to be listed here too.
const QStringList kFormats{"AVI", "FLV", "MATROSKA", "MP4", "MPEG"};

// Gives the digest as hex text, or an empty array if the file cannot be opened. A file that
// vanished during a batch therefore differs from the 64 digits stored before it.
QByteArray sha256(const QString& aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// Every file under aRoot, hidden ones too, relative to it and sorted.
QStringList filesUnder(const QString& aRoot)
{
    QStringList files;
    const QDir root(aRoot);
    QDirIterator it(aRoot, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(root.relativeFilePath(it.next()));
    // The iterator promises no order, and the lists are compared element by element.
    files.sort();
    return files;
}

// A small tmpfs of its own over a folder, for as long as the object lives; detached if it is
// still busy then.
class ScratchMount
{
public:
    // Failure is not thrown: the caller asks isMounted() and reads problem(). The folder must
    // already exist, because mounting does not create it. A size of 512 * 1024 becomes the option
    // "size=524288".
    ScratchMount(const QString& aPath, qint64 aBytes, bool aReadOnly)
        : mPath(QFile::encodeName(aPath))
    {
#ifdef Q_OS_LINUX
        const QByteArray options = "size=" + QByteArray::number(aBytes);
        const unsigned long flags = aReadOnly ? MS_RDONLY : 0;
        // Mounting normally needs administrator rights, so failure is an ordinary outcome here.
        // errno is read straight after the call, before anything else can change it.
        if (::mount("kalvenor-test", mPath.constData(), "tmpfs", flags, options.constData()) == 0)
            mMounted = true;
        else
            mProblem = QString::fromLocal8Bit(std::strerror(errno));
#else
        Q_UNUSED(aBytes)
        Q_UNUSED(aReadOnly)
        mProblem = QStringLiteral("no tmpfs on this platform");
#endif
    }
    ~ScratchMount()
    {
#ifdef Q_OS_LINUX
        // A plain unmount fails while a file on the mount is open. The detach then takes it out of
        // the folder tree at once, and the kernel frees it when the last user lets go.
        if (mMounted && ::umount(mPath.constData()) != 0)
            ::umount2(mPath.constData(), MNT_DETACH);
#endif
    }
    // A copy would unmount the same folder a second time.
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool isMounted() const
    {
        return mMounted;
    }
    QString problem() const
    {
        return mProblem;
    }

private:
    QByteArray mPath;
    bool mMounted = false;
    // Stays empty when the mount succeeded.
    QString mProblem;
};

} // namespace

// The user's files with the encoder users really have: nothing is overwritten, nothing broken is
// left behind, and a failure to write says why.
class TestDataSafety : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row, not just around each test function,
    // so no row sees another's files or jobs.
    void init();
    void cleanup();
    // Qt Test pairs a slot with its data by name: the slot ending in _data fills the table, and
    // the test runs once per row.
    void everyJobWritesItsOwnFile_data();
    void everyJobWritesItsOwnFile();
    void nothingIsLeftBehind_data();
    void nothingIsLeftBehind();
    void outputProblemsAreNamedPlainly_data();
    void outputProblemsAreNamedPlainly();

private:
    // The pointer is owned by mJobs and is valid until cleanup().
    CJobModel* job(const QString& aPath);
    void prepare(const QString& aFormat, const QString& aOutputFolder,
                 CBatchSettings::ExistingOutput aPolicy);
    bool convert(const QString& aFormat, const QString& aOutputFolder,
                 CBatchSettings::ExistingOutput aPolicy = CBatchSettings::Rename);

    CCatalogue mCatalogue;
    CEncoderCapabilities mCapabilities;
    // Holds the long clip for the whole run; outputs go under mpRoot instead.
    QTemporaryDir mClips;
    QString mLong;
    std::unique_ptr<QTemporaryDir> mpRoot;
    std::unique_ptr<CConvertThread> mpThread;
    // Held by pointer, so a job keeps its address when the vector grows; the engine and the tests
    // keep raw pointers.
    std::vector<std::unique_ptr<CJobModel>> mJobs;
    // Goes after the engine, whose encoders may still hold files on it.
    std::unique_ptr<ScratchMount> mpMount;
};

void TestDataSafety::initTestCase()
{
    // A failed check in initTestCase() keeps the test functions from running at all.
    QVERIFY2(!TestMedia::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    mCatalogue.load();
    QList<const CFormatInfo*> formats;
    for (const QString& name : kFormats) {
        QVERIFY2(mCatalogue.outputFormat(name), qPrintable(name));
        formats.append(mCatalogue.outputFormat(name));
    }
    mCapabilities =
        CCapabilitiesReader::read(TestMedia::encoder(), CFormatSupport::muxersOf(formats));
    QVERIFY(mCapabilities.isKnown());
    QVERIFY(mClips.isValid());
    // Long enough to be caught converting, and to need more than a small disk.
    mLong = TestMedia::videoClip(mClips.path(), QStringLiteral("long.mp4"), 60,
                                 QStringLiteral("640x480"));
    QVERIFY(!mLong.isEmpty());
}

void TestDataSafety::init()
{
    mpRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(mpRoot->isValid());
    mpThread = std::make_unique<CConvertThread>();
    mpThread->setCapabilities(mCapabilities);
}

void TestDataSafety::cleanup()
{
    // The order matters. The engine goes first, since it refers to the jobs and its encoders may
    // have files open. The mount goes before mpRoot, because it sits on a folder inside it that
    // cannot be deleted while mounted. Resetting an empty pointer does nothing, so rows that
    // already destroyed the engine or never mounted anything are fine.
    mpThread.reset();
    mpMount.reset();
    mJobs.clear();
    mpRoot.reset();
    // Checked last, so an encoder that outlives its engine fails the row.
    QCOMPARE(runningChildProcesses(), 0);
}

CJobModel* TestDataSafety::job(const QString& aPath)
{
    // The index is taken before the job is added: the first job gets 0, the second 1.
    mJobs.push_back(std::make_unique<CJobModel>(aPath, int(mJobs.size())));
    return mJobs.back().get();
}

void TestDataSafety::prepare(const QString& aFormat, const QString& aOutputFolder,
                             CBatchSettings::ExistingOutput aPolicy)
{
    CBatchSettings settings;
    settings.mExistingOutput = aPolicy;
    mpThread->setBatchSettings(settings);
    mpThread->setFormat(mCatalogue.outputFormat(aFormat));
    mpThread->setOutputDirectory(aOutputFolder);
    QList<CJobModel*> jobs;
    // Takes the jobs in the order they were added; one added after this call is not in the batch.
    for (const auto& converted : mJobs)
        jobs.append(converted.get());
    mpThread->refreshJobs(jobs, {}, false);
}

bool TestDataSafety::convert(const QString& aFormat, const QString& aOutputFolder,
                             CBatchSettings::ExistingOutput aPolicy)
{
    prepare(aFormat, aOutputFolder, aPolicy);
    mpThread->start();
    // True means that the batch ended, not that it succeeded: rows with failing or skipped jobs
    // pass this too, so callers check each job's status.
    return waitForBatchEnd(*mpThread, kBatchTimeoutMs);
}

void TestDataSafety::everyJobWritesItsOwnFile_data()
{
    QTest::addColumn<QStringList>("sources");  // a job each, in order; a repeated name: added twice
    QTest::addColumn<QStringList>("existing"); // the user's own files, there before the batch
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("outputFolder"); // empty: beside each source
    // Carried as an int and cast back to the enum in the test.
    QTest::addColumn<int>("policy");
    QTest::addColumn<QStringList>("outputs");  // each job's file; empty: the job is skipped
    QTest::addColumn<QStringList>("replaced"); // the user's files the policy lets go

    const int rename = CBatchSettings::Rename;
    const int skip = CBatchSettings::Skip;
    const int overwrite = CBatchSettings::Overwrite;
    QTest::newRow("one name, two extensions")
        << QStringList{"src/clip.avi", "src/clip.mkv"} << QStringList{} << "MP4"
        << "out" << rename << QStringList{"out/clip.mp4", "out/clip (2).mp4"} << QStringList{};
    // Only the last extension is replaced. Cutting at the first dot would turn both names into
    // holiday.mkv.
    QTest::newRow("dots in the names")
        << QStringList{"src/holiday.part1.avi", "src/holiday.part2.avi"} << QStringList{}
        << "MATROSKA"
        << "out" << rename << QStringList{"out/holiday.part1.mkv", "out/holiday.part2.mkv"}
        << QStringList{};
    QTest::newRow("equal names from two folders")
        << QStringList{"one/clip.mp4", "two/clip.mp4"} << QStringList{} << "FLV"
        << "out" << rename << QStringList{"out/clip.flv", "out/clip (2).flv"} << QStringList{};
    // Overwrite covers files that were there before the batch, not the output of another job in
    // it, so the second job is still numbered.
    QTest::newRow("equal names from two folders, overwrite chosen")
        << QStringList{"one/clip.mp4", "two/clip.mp4"} << QStringList{} << "FLV"
        << "out" << overwrite << QStringList{"out/clip.flv", "out/clip (2).flv"} << QStringList{};
    // The first job takes clip.flv and the user's file holds number 2, so the second job moves on
    // to 3.
    QTest::newRow("a name another job reserved, and a numbered file there")
        << QStringList{"one/clip.mp4", "two/clip.mp4"} << QStringList{"out/clip (2).flv"} << "FLV"
        << "out" << rename << QStringList{"out/clip.flv", "out/clip (3).flv"} << QStringList{};
    QTest::newRow("one file added twice")
        << QStringList{"src/clip.mp4", "src/clip.mp4"} << QStringList{} << "FLV"
        << "out" << rename << QStringList{"out/clip.flv", "out/clip (2).flv"} << QStringList{};
    // Both jobs want src/a.avi, which is the first job's source. Neither may have it, so numbering
    // starts at 2 for the first job and gives 3 to the second.
    QTest::newRow("another job's source, to AVI")
        << QStringList{"src/a.avi", "src/a.mp4"} << QStringList{} << "AVI"
        << "" << rename << QStringList{"src/a (2).avi", "src/a (3).avi"} << QStringList{};
    QTest::newRow("another job's source, to MP4")
        << QStringList{"src/a.avi", "src/a.mp4"} << QStringList{} << "MP4"
        << "" << rename << QStringList{"src/a (2).mp4", "src/a (3).mp4"} << QStringList{};
    // Overwrite does not extend to sources: the names are the same as with rename.
    QTest::newRow("another job's source, overwrite chosen")
        << QStringList{"src/a.avi", "src/a.mp4"} << QStringList{} << "AVI"
        << "" << overwrite << QStringList{"src/a (2).avi", "src/a (3).avi"} << QStringList{};
    QTest::newRow("the user's file, rename")
        << QStringList{"src/report.mp4"} << QStringList{"out/report.mpg"} << "MPEG"
        << "out" << rename << QStringList{"out/report (2).mpg"} << QStringList{};
    // A list with one empty entry, not an empty list, because the test looks up an output for each
    // job index.
    QTest::newRow("the user's file, skip")
        << QStringList{"src/report.mp4"} << QStringList{"out/report.mpg"} << "MPEG"
        << "out" << skip << QStringList{QString()} << QStringList{};
    // The same path is both output and replaced: it must exist afterwards, but its old digest is
    // not checked.
    QTest::newRow("the user's file, overwrite")
        << QStringList{"src/report.mp4"} << QStringList{"out/report.mpg"} << "MPEG"
        << "out" << overwrite << QStringList{"out/report.mpg"} << QStringList{"out/report.mpg"};
}

void TestDataSafety::everyJobWritesItsOwnFile()
{
    QFETCH(QStringList, sources);
    QFETCH(QStringList, existing);
    QFETCH(QString, format);
    QFETCH(QString, outputFolder);
    QFETCH(int, policy);
    QFETCH(QStringList, outputs);
    QFETCH(QStringList, replaced);
    const QDir root(mpRoot->path());
    // Each source lasts its own time, so that a read-back duration tells whose output it is.
    QMap<QString, QByteArray> kept;
    for (const QString& path : sources) {
        if (kept.contains(path))
            continue;
        QVERIFY(root.mkpath(QFileInfo(path).path()));
        // Gives 1, 3, 5 seconds and so on. Neighbours differ by 2 seconds, well beyond the 0.5
        // tolerance, so swapped outputs are noticed. Only sources are in the map at this point.
        const int seconds = 1 + 2 * int(kept.size());
        QVERIFY(!TestMedia::videoClip(root.filePath(QFileInfo(path).path()),
                                      QFileInfo(path).fileName(), seconds)
                     .isEmpty());
        kept.insert(path, sha256(root.filePath(path)));
    }
    for (const QString& path : existing) {
        QVERIFY(root.mkpath(QFileInfo(path).path()));
        QFile file(root.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own " + path.toUtf8());
        file.close();
        // What remains in the map must come through the batch byte for byte.
        if (!replaced.contains(path))
            kept.insert(path, sha256(root.filePath(path)));
    }
    // Goes through the repeats as well, so a source listed twice becomes two jobs and job i
    // matches outputs.at(i).
    for (const QString& path : sources)
        job(root.filePath(path));
    if (!outputFolder.isEmpty())
        QVERIFY(root.mkpath(outputFolder));
    QVERIFY(convert(format, outputFolder.isEmpty() ? QString() : root.filePath(outputFolder),
                    CBatchSettings::ExistingOutput(policy)));

    QStringList expected = kept.keys() + outputs;
    for (int i = 0; i < int(mJobs.size()); ++i) {
        const CJobModel* converted = mJobs.at(i).get();
        const QString output = outputs.at(i);
        if (output.isEmpty()) {
            QCOMPARE(converted->mStatus.load(), int(CJobModel::Skipped));
            // The text names the existing file, for example "report.mpg already exists", so a row
            // that expects a skip must list one.
            QCOMPARE(
                converted->errorText(),
                QStringLiteral("%1 already exists").arg(QFileInfo(existing.first()).fileName()));
            continue;
        }
        QVERIFY2(converted->mStatus == CJobModel::Complete, qPrintable(converted->errorText()));
        // A fresh model measures the output in the same way as the source was measured.
        const CJobModel readBack(root.filePath(output), 0);
        QVERIFY2(qAbs(readBack.mDuration - converted->mDuration) <= kDurationTolerance,
                 qPrintable(output + QLatin1Char(' ') + readBack.durationText() + " for " +
                            converted->durationText()));
    }
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QVERIFY2(sha256(root.filePath(it.key())) == it.value(), qPrintable(it.key()));
    // A skipped job contributed an empty string, which names no file. In the skip row this leaves
    // out/report.mpg and src/report.mp4.
    expected.removeAll(QString());
    expected.removeDuplicates();
    expected.sort();
    // Nothing else: no temporary file, no file under another name.
    QCOMPARE(filesUnder(root.path()), expected);
}

void TestDataSafety::nothingIsLeftBehind_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("end");     // how the job ends once it is under way
    QTest::addColumn<QString>("options"); // what the user chose in the options
    QTest::addColumn<int>("status");

    // Five endings for each format on Linux, four elsewhere, where the killed encoder is left out.
    for (const char* format : {"MP4", "FLV", "MATROSKA", "MPEG"}) {
        QTest::addRow("%s, stopped", format)
            << format << "stop" << QString() << int(CJobModel::Interrupted);
        QTest::addRow("%s, stopped at once", format)
            << format << "stop now" << QString() << int(CJobModel::Interrupted);
        QTest::addRow("%s, engine destroyed", format)
            << format << "destroy" << QString() << int(CJobModel::Interrupted);
#ifdef Q_OS_LINUX
        QTest::addRow("%s, encoder killed", format)
            << format << "kill" << QString() << int(CJobModel::Failed);
#endif
        // The source has no subtitle stream to map: every encoder generation refuses the job.
        QTest::addRow("%s, the encoder fails", format)
            << format << QString() << "-map 0:s" << int(CJobModel::Failed);
    }
}

void TestDataSafety::nothingIsLeftBehind()
{
    QFETCH(QString, format);
    QFETCH(QString, end);
    QFETCH(QString, options);
    const QString out = mpRoot->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    CJobModel* converted = job(mLong);
    mpThread->setOptionArguments(options);
    prepare(format, out, CBatchSettings::Rename);
    mpThread->start();
    // With no ending given, the encoder fails by itself and may never report progress, so waiting
    // for it could run into the timeout.
    if (!end.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(converted->mProgress > 0, kBatchTimeoutMs);
        // Makes sure the job has not finished already; otherwise the ending below would interrupt
        // nothing.
        QCOMPARE(converted->mStatus.load(), int(CJobModel::InProgress));
    }
    if (end == QLatin1String("stop")) {
        mpThread->stop();
    } else if (end == QLatin1String("stop now")) {
        mpThread->stopNow();
    } else if (end == QLatin1String("destroy")) {
        // No stop is requested first, so the engine's destructor has to end the encoder and clear
        // its file. The job belongs to mJobs, so its status can still be read afterwards.
        mpThread.reset();
    } else if (end == QLatin1String("kill")) {
#ifdef Q_OS_LINUX
        const QList<qint64> children = runningChildProcessIds();
        // Exactly one child means that the signal below reaches this job's encoder.
        QCOMPARE(children.size(), 1);
        // SIGKILL cannot be caught, so the encoder gets no chance to tidy up and removing the
        // partial file is left to the engine.
        QCOMPARE(::kill(pid_t(children.first()), SIGKILL), 0);
#endif
    }
    // After "destroy" there is no engine to wait for, and the result must already be in place.
    if (mpThread)
        QVERIFY(waitForBatchEnd(*mpThread, kBatchTimeoutMs));
    QFETCH(int, status);
    QVERIFY2(converted->mStatus == status, qPrintable(converted->errorText()));
    QCOMPARE(filesUnder(out), QStringList());
    QCOMPARE(runningChildProcesses(), 0);
}

void TestDataSafety::outputProblemsAreNamedPlainly_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason"); // FOLDER and NAME: the output's

    QTest::newRow("full disk") << false << "No space left on device while writing NAME";
    QTest::newRow("read-only folder") << true << "Cannot write to FOLDER: permission denied";
}

void TestDataSafety::outputProblemsAreNamedPlainly()
{
    QFETCH(bool, readOnly);
    const QString out = mpRoot->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(out));
    // Far less than the minute of video needs.
    mpMount = std::make_unique<ScratchMount>(out, 512 * 1024, readOnly);
    // A machine that does not allow the mount skips the row instead of failing it.
    if (!mpMount->isMounted())
        QSKIP(qPrintable("cannot mount a small file system here: " + mpMount->problem()));
    CJobModel* converted = job(mLong);
    QVERIFY(convert(QStringLiteral("AVI"), out));
    QFETCH(QString, reason);
    // For the full disk this gives "No space left on device while writing long.avi". Each row uses
    // one placeholder, and the other replacement changes nothing.
    const QString expected = reason.replace(QLatin1String("FOLDER"), QDir::toNativeSeparators(out))
                                 .replace(QLatin1String("NAME"), QLatin1String("long.avi"));
    QCOMPARE(converted->mStatus.load(), int(CJobModel::Failed));
    // Only the start is compared, so the message may go on with further detail.
    QVERIFY2(converted->errorText().startsWith(expected), qPrintable(converted->errorText()));
    // Must run while the mount is in place: once it is gone, the path shows the empty folder
    // underneath and the check would prove nothing.
    QCOMPARE(filesUnder(out), QStringList());
}

// Starts a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestDataSafety)
#include "tst_datasafety.moc"
