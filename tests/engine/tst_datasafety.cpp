#include "BatchRecorder.h"
#include "ChildProcesses.h"
#include "KalvenorEngineTestMain.h"
#include "TestMedia.h"
#include "app/CBatchSettings.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CConversionEngine.h"
#include "engine/CFormatSupport.h"
#include "engine/CJobModel.h"
#include "engine/CNameComparison.h"
#include "engine/CPrivateFolder.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

// Platform spot: mounting a small file system, killing an encoder and setting a folder's sticky
// bit are Linux calls here.
#ifdef Q_OS_LINUX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

constexpr int kBatchTimeoutMs = 180000;
// A read-back duration is within this of the source's.
constexpr double kDurationTolerance = 0.5;
const QStringList kFormats{"AVI", "FLV", "MATROSKA", "MP4", "MPEG", "AU", "AIFF"};
// An account of the test's own, for what another local user can do to a conversion.
const QString kOtherUser = QStringLiteral("kalvenor-other");
constexpr int kLongestName = 255;
// A killed program's encoder ends within this.
constexpr int kOrphanLimitMs = 2000;

bool isRoot()
{
#ifdef Q_OS_LINUX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

// Runs a tool and says whether it ended with 0; its output goes into apOutput.
bool runTool(const QString& aProgram, const QStringList& aArguments, QString* apOutput = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(aProgram, aArguments);
    const bool ended = process.waitForFinished(60000);
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (apOutput)
        *apOutput = output.isEmpty() ? process.errorString() : output;
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Whether a process still runs: a zombie nobody reaps does not.
QList<qint64> childrenOf(qint64 aProcessId)
{
    QList<qint64> children;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(aProcessId));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/children")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& id : file.readAll().split(' ')) {
            if (!id.trimmed().isEmpty())
                children.append(id.trimmed().toLongLong());
        }
    }
    return children;
}

// The stem cut, one character at a time from its end, until stem and tail fit in a name.
QString cutToFit(QString aStem, const QString& aTail)
{
    while (QFile::encodeName(aStem + aTail).size() > kLongestName)
        aStem.chop(1);
    return aStem + aTail;
}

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
    QString mProblem;
};

// A folder that ignores letter case on a file system of its own, for as long as the object lives:
// ext4 with case folding where the kernel has it, else exFAT through FUSE on a loop device.
class CaseInsensitiveMount
{
public:
    CaseInsensitiveMount(const QString& aImage, const QString& aPath)
        : mPath(aPath)
    {
        QString ext4;
        QString exfat;
        if (!isRoot()) {
            mProblem = QStringLiteral("attaching a file system needs root");
            return;
        }
        if (!QFile(aImage).open(QIODevice::WriteOnly) || !QFile(aImage).resize(64 << 20)) {
            mProblem = QStringLiteral("cannot make the image");
            return;
        }
        if (runTool("mkfs.ext4", {"-q", "-F", "-O", "casefold", aImage}, &ext4) &&
            runTool("mount", {"-o", "loop", aImage, aPath}, &ext4)) {
            mMounted = true;
            if (runTool("chattr", {"+F", aPath}, &ext4))
                return;
            unmount();
        }
        if (runTool("losetup", {"-f", "--show", aImage}, &mDevice) &&
            runTool("mkfs.exfat", {mDevice}, &exfat) &&
            runTool("mount.exfat-fuse", {mDevice, aPath}, &exfat)) {
            mMounted = true;
            return;
        }
        mProblem = QStringLiteral("ext4 with case folding: %1; exFAT through FUSE: %2")
                       .arg(ext4.section('\n', -1), exfat.section('\n', -1));
    }
    ~CaseInsensitiveMount() { unmount(); }
    CaseInsensitiveMount(const CaseInsensitiveMount&) = delete;
    CaseInsensitiveMount& operator=(const CaseInsensitiveMount&) = delete;

    bool isMounted() const { return mMounted; }
    QString problem() const { return mProblem; }

private:
    void unmount()
    {
        if (mMounted && !runTool("umount", {mPath}))
            runTool("umount", {"-l", mPath});
        mMounted = false;
        if (mDevice.startsWith(QLatin1String("/dev/")))
            runTool("losetup", {"-d", mDevice});
        mDevice.clear();
    }

    QString mPath;
    QString mDevice;
    bool mMounted = false;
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
    void init();
    void cleanup();
    void everyJobWritesItsOwnFile_data();
    void everyJobWritesItsOwnFile();
    void nothingIsLeftBehind_data();
    void nothingIsLeftBehind();
    void outputProblemsAreNamedPlainly_data();
    void outputProblemsAreNamedPlainly();
    void namesDifferingInCaseKeepTwoResults_data();
    void namesDifferingInCaseKeepTwoResults();
    void longNamesAreCutBeforeTheEncoderStarts_data();
    void longNamesAreCutBeforeTheEncoderStarts();
    void anotherUserCannotRedirectTheResult_data();
    void anotherUserCannotRedirectTheResult();
    void killedProgramLeavesNoEncoderAndNextStartCleansUp();
    void cleanupTestCase();

private:
    const CJobModel* job(const QString& aPath);
    void prepare(const QString& aFormat, const QString& aOutputFolder,
                 CBatchSettings::ExistingOutput aPolicy);
    bool convert(const QString& aFormat, const QString& aOutputFolder,
                 CBatchSettings::ExistingOutput aPolicy = CBatchSettings::Rename);

    CCatalogue mCatalogue;
    CEncoderCapabilities mCapabilities;
    QTemporaryDir mClips;
    QString mLong;
    std::unique_ptr<QTemporaryDir> mpRoot;
    std::unique_ptr<CConversionEngine> mpEngine;
    QList<const CJobModel*> mJobs;
    // Go after the engine, whose encoders may still hold files on them.
    std::unique_ptr<ScratchMount> mpMount;
    std::unique_ptr<CaseInsensitiveMount> mpCaseMount;
    bool mMadeOtherUser = false;
};

void TestDataSafety::initTestCase()
{
    QVERIFY2(!TestMedia::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    mCatalogue.load();
    QList<const CFormatInfo*> formats;
    for (const QString& name : kFormats) {
        QVERIFY2(mCatalogue.outputFormat(name), qPrintable(name));
        formats.append(mCatalogue.outputFormat(name));
    }
    mCapabilities =
        CCapabilitiesReader::read(TestMedia::encoder(), CFormatSupport::muxersOf(formats),
                                  CFormatSupport::encodersOf(formats));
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
    mpEngine = std::make_unique<CConversionEngine>();
    mpEngine->setCapabilities(mCapabilities);
}

void TestDataSafety::cleanup()
{
    mJobs.clear();
    mpEngine.reset();
    mpMount.reset();
    mpCaseMount.reset();
    mpRoot.reset();
    QCOMPARE(runningChildProcesses(), 0);
}

const CJobModel* TestDataSafety::job(const QString& aPath)
{
    const QList<const CJobModel*> added = addDescribed(*mpEngine, {aPath});
    mJobs.append(added);
    return added.value(0);
}

void TestDataSafety::prepare(const QString& aFormat, const QString& aOutputFolder,
                             CBatchSettings::ExistingOutput aPolicy)
{
    CBatchSettings settings;
    settings.mExistingOutput = aPolicy;
    mpEngine->setBatchSettings(settings);
    mpEngine->setFormat(mCatalogue.outputFormat(aFormat));
    mpEngine->setOutputDirectory(aOutputFolder);
}

bool TestDataSafety::convert(const QString& aFormat, const QString& aOutputFolder,
                             CBatchSettings::ExistingOutput aPolicy)
{
    prepare(aFormat, aOutputFolder, aPolicy);
    return mpEngine->start() && waitForBatchEnd(*mpEngine, kBatchTimeoutMs);
}

void TestDataSafety::everyJobWritesItsOwnFile_data()
{
    QTest::addColumn<QStringList>("sources");  // a job each, in order; a repeated name: added twice
    QTest::addColumn<QStringList>("existing"); // the user's own files, there before the batch
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("outputFolder"); // empty: beside each source
    QTest::addColumn<int>("policy");
    QTest::addColumn<QStringList>("outputs");  // each job's file; empty: the job is skipped
    QTest::addColumn<QStringList>("replaced"); // the user's files the policy lets go

    const int rename = CBatchSettings::Rename;
    const int skip = CBatchSettings::Skip;
    const int overwrite = CBatchSettings::Overwrite;
    QTest::newRow("one name, two extensions")
        << QStringList{"src/clip.avi", "src/clip.mkv"} << QStringList{} << "MP4"
        << "out" << rename << QStringList{"out/clip.mp4", "out/clip (2).mp4"} << QStringList{};
    QTest::newRow("dots in the names")
        << QStringList{"src/holiday.part1.avi", "src/holiday.part2.avi"} << QStringList{}
        << "MATROSKA"
        << "out" << rename << QStringList{"out/holiday.part1.mkv", "out/holiday.part2.mkv"}
        << QStringList{};
    QTest::newRow("equal names from two folders")
        << QStringList{"one/clip.mp4", "two/clip.mp4"} << QStringList{} << "FLV"
        << "out" << rename << QStringList{"out/clip.flv", "out/clip (2).flv"} << QStringList{};
    QTest::newRow("equal names from two folders, overwrite chosen")
        << QStringList{"one/clip.mp4", "two/clip.mp4"} << QStringList{} << "FLV"
        << "out" << overwrite << QStringList{"out/clip.flv", "out/clip (2).flv"} << QStringList{};
    QTest::newRow("a name another job reserved, and a numbered file there")
        << QStringList{"one/clip.mp4", "two/clip.mp4"} << QStringList{"out/clip (2).flv"} << "FLV"
        << "out" << rename << QStringList{"out/clip.flv", "out/clip (3).flv"} << QStringList{};
    QTest::newRow("one file added twice")
        << QStringList{"src/clip.mp4", "src/clip.mp4"} << QStringList{} << "FLV"
        << "out" << rename << QStringList{"out/clip.flv", "out/clip (2).flv"} << QStringList{};
    QTest::newRow("another job's source, to AVI")
        << QStringList{"src/a.avi", "src/a.mp4"} << QStringList{} << "AVI"
        << "" << rename << QStringList{"src/a (2).avi", "src/a (3).avi"} << QStringList{};
    QTest::newRow("another job's source, to MP4")
        << QStringList{"src/a.avi", "src/a.mp4"} << QStringList{} << "MP4"
        << "" << rename << QStringList{"src/a (2).mp4", "src/a (3).mp4"} << QStringList{};
    QTest::newRow("another job's source, overwrite chosen")
        << QStringList{"src/a.avi", "src/a.mp4"} << QStringList{} << "AVI"
        << "" << overwrite << QStringList{"src/a (2).avi", "src/a (3).avi"} << QStringList{};
    QTest::newRow("the user's file, rename")
        << QStringList{"src/report.mp4"} << QStringList{"out/report.mpg"} << "MPEG"
        << "out" << rename << QStringList{"out/report (2).mpg"} << QStringList{};
    QTest::newRow("the user's file, skip")
        << QStringList{"src/report.mp4"} << QStringList{"out/report.mpg"} << "MPEG"
        << "out" << skip << QStringList{QString()} << QStringList{};
    QTest::newRow("the user's file, overwrite")
        << QStringList{"src/report.mp4"} << QStringList{"out/report.mpg"} << "MPEG"
        << "out" << overwrite << QStringList{"out/report.mpg"} << QStringList{"out/report.mpg"};
    // A folder is never overwritten, whatever the policy: the result takes the next free name.
    QTest::newRow("a folder named like the result, overwrite")
        << QStringList{"src/report.mp4"} << QStringList{"out/report.mpg/inside.txt"} << "MPEG"
        << "out" << overwrite << QStringList{"out/report (2).mpg"} << QStringList{};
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
        if (!replaced.contains(path))
            kept.insert(path, sha256(root.filePath(path)));
    }
    for (const QString& path : sources)
        job(root.filePath(path));
    if (!outputFolder.isEmpty())
        QVERIFY(root.mkpath(outputFolder));
    QVERIFY(convert(format, outputFolder.isEmpty() ? QString() : root.filePath(outputFolder),
                    CBatchSettings::ExistingOutput(policy)));

    QStringList expected = kept.keys() + outputs;
    for (int i = 0; i < int(mJobs.size()); ++i) {
        const CJobModel* converted = mJobs.at(i);
        const QString output = outputs.at(i);
        if (output.isEmpty()) {
            QCOMPARE(converted->mStatus, int(CJobModel::Skipped));
            QCOMPARE(
                converted->errorText(),
                QStringLiteral("%1 already exists").arg(QFileInfo(existing.first()).fileName()));
            continue;
        }
        QVERIFY2(converted->mStatus == CJobModel::Complete, qPrintable(converted->errorText()));
        const auto readBack = probedJob(root.filePath(output));
        QVERIFY2(qAbs(readBack->mDuration - converted->mDuration) <= kDurationTolerance,
                 qPrintable(output + QLatin1Char(' ') + readBack->durationText() + " for " +
                            converted->durationText()));
    }
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QVERIFY2(sha256(root.filePath(it.key())) == it.value(), qPrintable(it.key()));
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
    const CJobModel* converted = job(mLong);
    // The job is gone with its engine: its last word is kept here.
    int status = -1;
    QString errorText;
    CConversionEngine* engine = mpEngine.get();
    connect(engine, &CConversionEngine::jobChanged, this, [&, engine](quint64 aId) {
        status = engine->job(aId)->mStatus;
        errorText = engine->job(aId)->errorText();
    });
    mpEngine->setOptionArguments(options);
    prepare(format, out, CBatchSettings::Rename);
    QVERIFY(mpEngine->start());
    if (!end.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(converted->mProgress > 0, kBatchTimeoutMs);
        QCOMPARE(converted->mStatus, int(CJobModel::InProgress));
    }
    if (end == QLatin1String("stop")) {
        mpEngine->stop();
    } else if (end == QLatin1String("stop now")) {
        mpEngine->stopNow();
    } else if (end == QLatin1String("destroy")) {
        mJobs.clear();
        mpEngine.reset();
    } else if (end == QLatin1String("kill")) {
#ifdef Q_OS_LINUX
        const QList<qint64> children = runningChildProcessIds();
        QCOMPARE(children.size(), 1);
        QCOMPARE(::kill(pid_t(children.first()), SIGKILL), 0);
#endif
    }
    if (mpEngine)
        QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));
    QTEST(status, "status");
    QVERIFY2(!mpEngine || converted->mStatus == status, qPrintable(errorText));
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
    if (!mpMount->isMounted())
        QSKIP(qPrintable("cannot mount a small file system here: " + mpMount->problem()));
    const CJobModel* converted = job(mLong);
    QVERIFY(convert(QStringLiteral("AVI"), out));
    QFETCH(QString, reason);
    const QString expected = reason.replace(QLatin1String("FOLDER"), QDir::toNativeSeparators(out))
                                 .replace(QLatin1String("NAME"), QLatin1String("long.avi"));
    QCOMPARE(converted->mStatus, int(CJobModel::Failed));
    QVERIFY2(converted->errorText().startsWith(expected), qPrintable(converted->errorText()));
    QCOMPARE(filesUnder(out), QStringList());
}

void TestDataSafety::cleanupTestCase()
{
    if (mMadeOtherUser)
        runTool("userdel", {kOtherUser});
}

void TestDataSafety::namesDifferingInCaseKeepTwoResults_data()
{
    QTest::addColumn<int>("policy");

    QTest::newRow("rename") << int(CBatchSettings::Rename);
    QTest::newRow("skip") << int(CBatchSettings::Skip);
    QTest::newRow("overwrite") << int(CBatchSettings::Overwrite);
}

// On a folder that ignores case, A.mp4 and a.mp4 are one file: the second job must not take or
// replace the first one's result.
void TestDataSafety::namesDifferingInCaseKeepTwoResults()
{
    QFETCH(int, policy);
    const QString out = mpRoot->filePath(QStringLiteral("caseless"));
    QVERIFY(QDir().mkpath(out));
    mpCaseMount = std::make_unique<CaseInsensitiveMount>(
        mpRoot->filePath(QStringLiteral("caseless.img")), out);
    if (!mpCaseMount->isMounted())
        QSKIP(qPrintable("no case-insensitive folder here: " + mpCaseMount->problem()));
    QVERIFY(CNameComparison::detect(out).ignoresCase());
    const QString sources = mpRoot->filePath(QStringLiteral("src"));
    QVERIFY(QDir().mkpath(sources));
    // Each lasts its own time, so that a read-back tells whose result it is.
    const CJobModel* upper = job(TestMedia::videoClip(sources, QStringLiteral("A.avi"), 1));
    const CJobModel* lower = job(TestMedia::videoClip(sources, QStringLiteral("a.mkv"), 3));
    QVERIFY(convert(QStringLiteral("MP4"), out, CBatchSettings::ExistingOutput(policy)));

    const QStringList expected{"A.mp4", "a (2).mp4"};
    QStringList written =
        QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    written.removeAll(QStringLiteral("lost+found"));
    written.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(written, sorted);
    const QList<const CJobModel*> jobs{upper, lower};
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(jobs.at(i)->mStatus == CJobModel::Complete, qPrintable(jobs.at(i)->errorText()));
        QCOMPARE(QFileInfo(jobs.at(i)->mOutputPath).fileName(), expected.at(i));
        const auto readBack = probedJob(QDir(out).filePath(expected.at(i)));
        QVERIFY2(qAbs(readBack->mDuration - jobs.at(i)->mDuration) <= kDurationTolerance,
                 qPrintable(expected.at(i) + QLatin1Char(' ') + readBack->durationText()));
    }
}

void TestDataSafety::longNamesAreCutBeforeTheEncoderStarts_data()
{
    QTest::addColumn<int>("length"); // of the source's name, in bytes
    QTest::addColumn<QString>("format");

    // Their extensions are shorter than the source's, as long, and longer.
    for (const char* format : {"AU", "MP4", "AIFF"}) {
        for (int length = 250; length <= kLongestName; ++length)
            QTest::addRow("%d bytes, to %s", length, format) << length << format;
    }
}

// The same source twice: the second result needs " (2)". Both names fit, keep their extension
// and number, and every encode that ran is kept.
void TestDataSafety::longNamesAreCutBeforeTheEncoderStarts()
{
    QFETCH(int, length);
    QFETCH(QString, format);
    const QString sources = mpRoot->filePath(QStringLiteral("src"));
    const QString out = mpRoot->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(sources) && QDir().mkpath(out));
    // Two-byte letters at the end, where the cut falls.
    const QString tail = QString(5, QChar(0x00e9));
    const QString extension = QStringLiteral(".mp4");
    const QString stem =
        QString(length - int(QFile::encodeName(tail + extension).size()), QLatin1Char('a')) + tail;
    QCOMPARE(int(QFile::encodeName(stem + extension).size()), length);
    const QString source = TestMedia::videoClip(sources, stem + extension, 1);
    QVERIFY(!source.isEmpty());
    job(source);
    job(source);
    QVERIFY(convert(format, out));

    const QString outputExtension = QLatin1Char('.') + mCatalogue.outputFormat(format)->extention;
    const QStringList expected{cutToFit(stem, outputExtension),
                               cutToFit(stem, QStringLiteral(" (2)") + outputExtension)};
    for (int i = 0; i < 2; ++i) {
        const CJobModel* converted = mJobs.at(i);
        QVERIFY2(converted->mStatus == CJobModel::Complete, qPrintable(converted->errorText()));
        QCOMPARE(QFileInfo(converted->mOutputPath).fileName(), expected.at(i));
    }
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(filesUnder(out), sorted);
}

void TestDataSafety::anotherUserCannotRedirectTheResult_data()
{
    QTest::addColumn<int>("mode"); // of the shared output folder
    QTest::addColumn<QString>("attack");
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("linkPlanted"); // the folder's mode lets the attack leave its link

    // Each as the other user, in sh: $1 the output folder, $2 the victim's folder.
    const QString linkAtFinalName =
        QStringLiteral("rm -f \"$1/long.mp4\"; ln -s \"$2/planted.mp4\" \"$1/long.mp4\"");
    const QString linkForTemporary =
        QStringLiteral("for f in \"$1\"/.kalvenor-*/*; do rm -f \"$f\"; "
                       "ln -s \"$2/precious.txt\" \"$f\"; done");
    const QString folderSwapped =
        QStringLiteral("for d in \"$1\"/.kalvenor-*; do mv \"$d\" \"$1/.moved\" && "
                       "ln -s \"$2\" \"$d\"; done");
    for (const int mode : {01777, 0777}) {
        const bool sticky = mode == 01777;
        QTest::addRow("%o, a link at the final name", mode)
            << mode << linkAtFinalName << (sticky ? "long.mp4" : "long (2).mp4") << !sticky;
        // The private folder lets no one else in, whatever the output folder's mode.
        QTest::addRow("%o, the unfinished file swapped for a link", mode)
            << mode << linkForTemporary << "long.mp4" << false;
        QTest::addRow("%o, the private folder moved, a link in its place", mode)
            << mode << folderSwapped << "long.mp4" << !sticky;
    }
}

// Another local user who may write to the output folder tries, while the job converts, to make
// the program write where they choose. Nothing outside the output folder is created or changed.
void TestDataSafety::anotherUserCannotRedirectTheResult()
{
    QFETCH(int, mode);
    QFETCH(QString, attack);
    QFETCH(QString, published);
    QFETCH(bool, linkPlanted);
    if (!isRoot())
        QSKIP("needs root to make a second local account");
    QString problem;
    if (!mMadeOtherUser && !runTool("id", {kOtherUser})) {
        if (!runTool("useradd", {"--system", "--no-create-home", "--shell", "/bin/sh", kOtherUser},
                     &problem))
            QSKIP(qPrintable("cannot make a second account: " + problem));
        mMadeOtherUser = true;
    }
#ifdef Q_OS_LINUX
    QVERIFY(::chmod(QFile::encodeName(mpRoot->path()).constData(), 0755) == 0);
    const QString out = mpRoot->filePath(QStringLiteral("shared"));
    const QString victim = mpRoot->filePath(QStringLiteral("victim"));
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(victim));
    QVERIFY(::chmod(QFile::encodeName(out).constData(), mode_t(mode)) == 0);
    QFile precious(QDir(victim).filePath(QStringLiteral("precious.txt")));
    QVERIFY(precious.open(QIODevice::WriteOnly));
    precious.write("the victim's own");
    precious.close();
    QMap<QString, QByteArray> before;
    for (const QString& path : filesUnder(mpRoot->path()))
        before.insert(path, sha256(mpRoot->filePath(path)));

    const CJobModel* converted = job(mLong);
    prepare(QStringLiteral("MP4"), out, CBatchSettings::Rename);
    QVERIFY(mpEngine->start());
    QTRY_VERIFY_WITH_TIMEOUT(converted->mProgress > 0, kBatchTimeoutMs);
    QVERIFY(converted->mStatus == CJobModel::InProgress);
    // The attack may fail, as the folder's mode allows; whatever it did, the job goes on.
    runTool("runuser", {"-u", kOtherUser, "--", "sh", "-c", attack, "sh", out, victim});
    QVERIFY(waitForBatchEnd(*mpEngine, kBatchTimeoutMs));

    QMap<QString, QByteArray> after;
    for (const QString& path : filesUnder(mpRoot->path())) {
        if (!path.startsWith(QLatin1String("shared/")))
            after.insert(path, sha256(mpRoot->filePath(path)));
    }
    QCOMPARE(after, before);
    QVERIFY(!QFileInfo::exists(QDir(victim).filePath(QStringLiteral("planted.mp4"))));
    QVERIFY2(converted->mStatus == CJobModel::Complete, qPrintable(converted->errorText()));
    const QFileInfo result(converted->mOutputPath);
    QCOMPARE(result.fileName(), published);
    QCOMPARE(result.absolutePath(), out);
    QVERIFY(result.isFile() && !result.isSymLink());
    const auto readBack = probedJob(result.filePath());
    QVERIFY(qAbs(readBack->mDuration - converted->mDuration) <= kDurationTolerance);
    // Nothing of ours is left in the shared folder, wherever it was moved.
    bool planted = false;
    for (const QString& name : QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot)) {
        const QFileInfo left(QDir(out).filePath(name));
        planted = planted || left.isSymLink();
        QVERIFY2(name == published || left.isSymLink() || left.ownerId() != 0, qPrintable(name));
    }
    QCOMPARE(planted, linkPlanted);
#else
    Q_UNUSED(mode)
    Q_UNUSED(attack)
    Q_UNUSED(published)
    Q_UNUSED(linkPlanted)
#endif
}

// However the program ends, its encoders end with it, and the next start removes what the dead
// session left.
void TestDataSafety::killedProgramLeavesNoEncoderAndNextStartCleansUp()
{
#ifdef Q_OS_LINUX
    const QString out = mpRoot->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Only how the program ends is tested here: under ThreadSanitizer, the races it reports in
    // Qt's own uninstrumented thread pool must not end the program first.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("TSAN_OPTIONS")))
        environment.insert(QStringLiteral("TSAN_OPTIONS"),
                           environment.value(QStringLiteral("TSAN_OPTIONS")) +
                               QStringLiteral(" report_bugs=0"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KALVENOR_PROGRAM),
                  {"--convert", "--format", "MP4", "--output", out, mLong});
    QVERIFY(program.waitForStarted());
    // Under way: the encoder runs and its unfinished file has grown.
    qint64 encoder = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QList<qint64> children = childrenOf(program.processId());
            encoder = children.isEmpty() ? 0 : children.first();
            const QStringList unfinished = filesUnder(out).filter(QStringLiteral(".kalvenor-"));
            return encoder > 0 && !unfinished.isEmpty() &&
                   std::any_of(unfinished.cbegin(), unfinished.cend(),
                               [&out](const QString& aPath) {
                                   return aPath.endsWith(QLatin1String(".mp4")) &&
                                          QFileInfo(QDir(out).filePath(aPath)).size() > 0;
                               });
        }() ||
            program.state() == QProcess::NotRunning,
        kBatchTimeoutMs);
    QVERIFY2(program.state() == QProcess::Running, "the program ended before it converted");
    QCOMPARE(::kill(pid_t(program.processId()), SIGKILL), 0);
    QVERIFY(program.waitForFinished());
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(!isProcessRunning(encoder), kOrphanLimitMs);
    qInfo("the killed program's encoder ended %lld ms after the kill", clock.elapsed());
    // The dead session's folder and its placeholder at the final name are still there.
    QVERIFY(!QDir(out).entryList({".kalvenor-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    QVERIFY(QFileInfo::exists(QDir(out).filePath(QStringLiteral("long.mp4"))));
    QCOMPARE(CPrivateFolder::removeStale({out}), 1);
    QCOMPARE(
        QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList());
#else
    QSKIP("reads the program's children from /proc");
#endif
}

KALVENOR_GUILESS_TEST_MAIN(TestDataSafety)
#include "tst_datasafety.moc"
