/*
 * Drives the real program through its two unattended modes, moving converted sources to the trash
 * and watching a folder, and checks messages, exit codes and files on disk. initTestCase()
 * prepares the home folder first, and environment() points each program run at it. Both tests
 * share that home but work in separate folders beside it.
 */
#include "TestMedia.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#if defined(Q_OS_UNIX)
#include <csignal>
#endif

namespace {

constexpr int kRunTimeoutMs = 120000;
const QString kProgram = QStringLiteral(KALVENOR_PROGRAM);

} // namespace

// The trash and the watch folder as scripts use them: the real program with the real encoder,
// in a home of the test's own, whose trash and data folder it then reads.
class TestTrashAndWatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void trashSourcesMovesAVerifiedSource();
    void watchConvertsWhatArrivesUntilInterrupted();

private:
    QProcessEnvironment environment() const;

    QTemporaryDir mDir;
    QString mHome;
};

void TestTrashAndWatch::initTestCase()
{
    QVERIFY(mDir.isValid());
    QVERIFY2(!TestMedia::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    mHome = mDir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(mHome + QStringLiteral("/.local/share")));
}

// Both variables are set because a data folder named by XDG_DATA_HOME takes precedence over the
// one below HOME. A value inherited from the user's session would otherwise lead the program to
// the user's real trash and data.
QProcessEnvironment TestTrashAndWatch::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), mHome);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), mHome + QStringLiteral("/.local/share"));
    return environment;
}

void TestTrashAndWatch::trashSourcesMovesAVerifiedSource()
{
    const QString folder = mDir.filePath(QStringLiteral("convert"));
    QVERIFY(QDir().mkpath(folder));
    const QString source = TestMedia::videoClip(folder, QStringLiteral("clip.mp4"), 2);
    QVERIFY(!source.isEmpty());
    QProcess program;
    program.setProcessEnvironment(environment());
    // No output folder is given, so the result is expected beside the source, as clip.mkv in the
    // same folder.
    program.start(kProgram,
                  {QStringLiteral("--convert"), QStringLiteral("--format"),
                   QStringLiteral("matroska"), QStringLiteral("--trash-sources"), source});
    QVERIFY(program.waitForFinished(kRunTimeoutMs));
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(err.contains(QStringLiteral("clip.mkv (Source moved to the trash)")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("1 converted, 1 source moved to the trash")),
             qPrintable(err));
    // The source must be gone from its folder and present in the trash. Checking only the first
    // would also accept a deleted file.
    QVERIFY(!QFileInfo::exists(source));
    QVERIFY(QFileInfo::exists(mHome + QStringLiteral("/.local/share/Trash/files/clip.mp4")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/clip.mkv")));
}

#if defined(Q_OS_UNIX)
// A file copied in while the program watches is converted once; Ctrl+C on an idle watch ends
// it well, and what it converted is remembered in the program's data folder.
void TestTrashAndWatch::watchConvertsWhatArrivesUntilInterrupted()
{
    const QString watched = mDir.filePath(QStringLiteral("watched"));
    QVERIFY(QDir().mkpath(watched + QStringLiteral("/out")));
    // Made outside the watched folder, so that nothing is there to convert until the copy below.
    const QString clip = TestMedia::audioClip(mDir.path(), QStringLiteral("tone.wav"), 2);
    QVERIFY(!clip.isEmpty());
    QProcess program;
    program.setProcessEnvironment(environment());
    program.start(kProgram, {QStringLiteral("--watch"), watched, QStringLiteral("--format"),
                             QStringLiteral("mp3"), QStringLiteral("--output"),
                             watched + QStringLiteral("/out")});
    QVERIFY(program.waitForStarted());
    QString err;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Reading empties the process's buffer, and a message can arrive in pieces, so the
            // pieces are joined in err before the search. qWaitFor() handles events between its
            // tries, which lets new output come in.
            err += QString::fromLocal8Bit(program.readAllStandardError());
            return err.contains(QStringLiteral("Watching"));
        },
        kRunTimeoutMs));
    // Copied only after the program has said it is watching, so the file counts as a new arrival
    // and not as one found at the start.
    QVERIFY(QFile::copy(clip, watched + QStringLiteral("/tone.wav")));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     err += QString::fromLocal8Bit(program.readAllStandardError());
                     return err.contains(QStringLiteral("tone.wav: converted"));
                 },
                 kRunTimeoutMs),
             qPrintable(err));
    // The output folder lies inside the watched one, and it must hold exactly this one MP3.
    QCOMPARE(QDir(watched + QStringLiteral("/out")).entryList({QStringLiteral("*.mp3")}),
             QStringList{"tone.mp3"});
    ::kill(pid_t(program.processId()), SIGINT);
    QVERIFY(program.waitForFinished(kRunTimeoutMs));
    // Qt reports a process ended by a signal as a crash, so a normal exit shows that the program
    // handled SIGINT and finished by itself.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // The search covers the whole home, so the test doesn't depend on the exact subfolder. Hidden
    // is needed to get into .local, whose name starts with a dot.
    QDirIterator record(mHome, {QStringLiteral("watched.json")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
    QVERIFY(record.hasNext());
}
#else
void TestTrashAndWatch::watchConvertsWhatArrivesUntilInterrupted()
{
    // The slot is declared on every platform and so needs a body here too. It is reported as
    // skipped, not as passed.
    QSKIP("Ctrl+C is sent as a signal here");
}
#endif

QTEST_GUILESS_MAIN(TestTrashAndWatch)
#include "tst_trashandwatch.moc"
