/*
 * Checks where an encoder program is looked for: beside the running test program first, then on
 * the search path, unless a chosen file is given, which is then either used or refused with a
 * reason. The tests plant small shell scripts in these places and compare what CEncoderLocator
 * answers. The PATH variable is changed once for the whole run, with a temporary folder put in
 * front, while the planted programs are removed after every test, so that no test finds what an
 * earlier one left behind.
 */
#include "engine/CEncoderLocator.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// An unlikely name, because the real PATH stays in force behind the test folder and must not
// supply a program of the same name.
const QString kProgram = QStringLiteral("kalvenor-locator-check");

// Returns the absolute path of the planted program, or an empty string if the file cannot be
// opened, which the callers check first.
QString makeProgram(const QString& aDirectory)
{
    const QString path = QDir(aDirectory).filePath(CEncoderLocator::platformProgramName(kProgram));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    // A new file has no execute permission on Unix, and a search for programs would pass over it.
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return QFileInfo(path).absoluteFilePath();
}

const QByteArray kAnswersAsFfmpeg =
    "#!/bin/sh\necho 'ffmpeg version 9.9-test Copyright (c) the testers'\n";

// Replaces a script already at this path, which lets a test change a program in place. Without
// aExecutable the content is the same but the file cannot be run.
bool writeScript(const QString& aPath, const QByteArray& aScript, bool aExecutable)
{
    QFile file(aPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(aScript) < 0)
        return false;
    // Closing writes the script out and gives up the write handle; Linux refuses to run a file
    // that is still open for writing.
    file.close();
    return !aExecutable ||
           file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

} // namespace

class TestEncoderLocator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void besideTheProgramWinsOverTheSearchPath();
    void fallsBackToTheSearchPath();
    void missingEverywhereIsNotFound();
    void chosenEncoder_data();
    void chosenEncoder();
    void changedEncoderIsJudgedAgain();
    void platformSpelling();

private:
    QTemporaryDir mPathDir;
    QString mBeside;
};

void TestEncoderLocator::initTestCase()
{
    QVERIFY(mPathDir.isValid());
    // The old PATH is kept at the end because the test scripts themselves call yes and sleep by
    // name.
    qputenv("PATH", QDir::toNativeSeparators(mPathDir.path()).toLocal8Bit() +
                        QDir::listSeparator().toLatin1() + qgetenv("PATH"));
    mBeside = QDir(QCoreApplication::applicationDirPath())
                  .filePath(CEncoderLocator::platformProgramName(kProgram));
}

// Qt Test calls this after each test and after each data row. Removing a file that was not planted
// merely returns false.
void TestEncoderLocator::cleanup()
{
    QFile::remove(mBeside);
    QFile::remove(QDir(mPathDir.path()).filePath(CEncoderLocator::platformProgramName(kProgram)));
}

void TestEncoderLocator::besideTheProgramWinsOverTheSearchPath()
{
    QVERIFY(!makeProgram(mPathDir.path()).isEmpty());
    const QString beside = makeProgram(QCoreApplication::applicationDirPath());
    QVERIFY(!beside.isEmpty());
    QCOMPARE(CEncoderLocator::locate(kProgram), beside);
    // A name that already ends in .exe has to lead to the same file, whether the platform uses
    // that ending or not.
    QCOMPARE(CEncoderLocator::locate(kProgram + QStringLiteral(".exe")), beside);
}

void TestEncoderLocator::fallsBackToTheSearchPath()
{
    const QString onPath = makeProgram(mPathDir.path());
    QVERIFY(!onPath.isEmpty());
    // Both sides are resolved because a temporary folder may be reached through a symbolic link,
    // which gives one file two spellings.
    QCOMPARE(QFileInfo(CEncoderLocator::locate(kProgram)).canonicalFilePath(),
             QFileInfo(onPath).canonicalFilePath());
}

void TestEncoderLocator::missingEverywhereIsNotFound()
{
    QCOMPARE(CEncoderLocator::locate(kProgram), QString());

    // The empty result goes straight to QProcess, which must report a failed start and not run
    // something else.
    QProcess process;
    process.start(CEncoderLocator::locate(kProgram), {QStringLiteral("-i"), QStringLiteral("x")});
    QVERIFY(!process.waitForStarted(5000));
}

void TestEncoderLocator::chosenEncoder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("ffmpeg wins over beside and the search path") << "ffmpeg"
                                                                 << "";
    QTest::newRow("a program that is not ffmpeg") << "other"
                                                  << "does not answer as ffmpeg";
    QTest::newRow("a shell") << "shell"
                             << "does not answer as ffmpeg";
    // This script prints the word ffmpeg without end, so neither the word alone nor a flood of
    // output may count as an answer.
    QTest::newRow("a program that talks on and on") << "chatter"
                                                    << "does not answer as ffmpeg";
    QTest::newRow("a program that never answers") << "silent"
                                                  << "does not answer as ffmpeg";
    QTest::newRow("a file that cannot run") << "plain"
                                            << "not a program";
    QTest::newRow("a missing file") << "missing"
                                    << "no such file";
    QTest::newRow("a folder") << "folder"
                              << "not a file";
    QTest::newRow("a relative path") << "relative"
                                     << "not a full path";
}

// Never another encoder in place of the chosen one, though one lies beside and on the path; and
// nothing but ffmpeg is started for every added file.
void TestEncoderLocator::chosenEncoder()
{
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
#ifdef Q_OS_WIN
    QSKIP("The chosen programs here are shell scripts");
#endif
    // These two decoys would be found by an ordinary lookup, so a refused choice that fell back to
    // one of them would show in the locate check below.
    QVERIFY(!makeProgram(mPathDir.path()).isEmpty());
    QVERIFY(!makeProgram(QCoreApplication::applicationDirPath()).isEmpty());
    QTemporaryDir chosenDir;
    QVERIFY(chosenDir.isValid());
    QString chosen = chosenDir.filePath(QStringLiteral("my-encoder"));
    const QMap<QString, QByteArray> scripts{
        {QStringLiteral("ffmpeg"), kAnswersAsFfmpeg},
        {QStringLiteral("relative"), kAnswersAsFfmpeg},
        {QStringLiteral("other"), "#!/bin/sh\necho 'other version 1.0'\n"},
        {QStringLiteral("chatter"), "#!/bin/sh\nexec yes ffmpeg\n"},
        {QStringLiteral("silent"), "#!/bin/sh\nexec sleep 60\n"},
        {QStringLiteral("plain"), kAnswersAsFfmpeg}};
    // The plain file holds the accepted script and lacks only the execute permission, so nothing
    // else can be the cause of its refusal.
    if (scripts.contains(kind))
        QVERIFY(writeScript(chosen, scripts.value(kind), kind != QLatin1String("plain")));
    if (kind == QLatin1String("shell"))
        chosen = QStringLiteral("/bin/sh");
    else if (kind == QLatin1String("missing"))
        chosen = chosenDir.filePath(QStringLiteral("gone/my-encoder"));
    else if (kind == QLatin1String("folder"))
        chosen = chosenDir.path();
    else if (kind == QLatin1String("relative"))
        QVERIFY(QDir::setCurrent(chosenDir.path()));
    // The current folder now holds a working encoder of this name, so the refusal comes from the
    // form of the path and not from a missing file.
    if (kind == QLatin1String("relative"))
        chosen = QStringLiteral("my-encoder");

    QVERIFY2(CEncoderLocator::refusal(chosen).contains(refusal),
             qPrintable(CEncoderLocator::refusal(chosen)));
    // Any text contains an empty one, so the check above cannot fail for an accepted program; this
    // one demands that its refusal is really empty.
    QCOMPARE(CEncoderLocator::refusal(chosen).isEmpty(), refusal.isEmpty());
    QCOMPARE(CEncoderLocator::locate(kProgram, chosen), refusal.isEmpty() ? chosen : QString());
    QCOMPARE(CEncoderLocator::missingText(chosen).contains(QDir::toNativeSeparators(chosen)),
             !refusal.isEmpty());
    // Leaves the temporary folder before chosenDir deletes it at the end of the scope.
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
}

// The verdict is kept only while the file stays as it was.
void TestEncoderLocator::changedEncoderIsJudgedAgain()
{
#ifdef Q_OS_WIN
    QSKIP("The chosen programs here are shell scripts");
#endif
    QTemporaryDir chosenDir;
    QVERIFY(chosenDir.isValid());
    const QString chosen = chosenDir.filePath(QStringLiteral("my-encoder"));
    // This script runs and ends well but prints nothing, so the first verdict is a refusal. The
    // second script is longer, so the file size changes even if both writes get the same time
    // stamp.
    QVERIFY(writeScript(chosen, "#!/bin/sh\nexit 0\n", true));
    QVERIFY(!CEncoderLocator::refusal(chosen).isEmpty());
    QVERIFY(writeScript(chosen, kAnswersAsFfmpeg, true));
    QCOMPARE(CEncoderLocator::refusal(chosen), QString());
}

// The ending is added on Windows only where it is absent, and taken off elsewhere.
void TestEncoderLocator::platformSpelling()
{
#ifdef Q_OS_WIN
    QCOMPARE(CEncoderLocator::platformProgramName(QStringLiteral("ffmpeg")),
             QStringLiteral("ffmpeg.exe"));
    QCOMPARE(CEncoderLocator::platformProgramName(QStringLiteral("ffmpeg.exe")),
             QStringLiteral("ffmpeg.exe"));
#else
    QCOMPARE(CEncoderLocator::platformProgramName(QStringLiteral("ffmpeg")),
             QStringLiteral("ffmpeg"));
    QCOMPARE(CEncoderLocator::platformProgramName(QStringLiteral("ffmpeg.exe")),
             QStringLiteral("ffmpeg"));
#endif
}

QTEST_GUILESS_MAIN(TestEncoderLocator)
#include "tst_encoderlocator.moc"
