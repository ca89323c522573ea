/*
 * Checks which executable an encoder name resolves to: a chosen encoder first, then one in the
 * test program's own directory, then one on PATH. Tests plant small shell scripts in those places,
 * ask the locator, and compare the absolute path it returns or expect an empty string. The choice
 * and the planted files outlive a single test, so the cleanup after each test or data row resets
 * the one and deletes the others.
 */
#include "engine/CEncoderLocator.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kProgram = QStringLiteral("kalvenor-locator-check");

// Returns an empty string when the file cannot be opened, which callers check before relying on
// the script. The executable bit matters where permissions decide what can run.
QString makeProgram(const QString& aDirectory)
{
    const QString path = QDir(aDirectory).filePath(CEncoderLocator::platformProgramName(kProgram));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return QFileInfo(path).absoluteFilePath();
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
    void platformSpelling();

private:
    QTemporaryDir mPathDir;
    QString mBeside;
};

void TestEncoderLocator::initTestCase()
{
    QVERIFY(mPathDir.isValid());
    // The temporary directory goes in front of the inherited PATH, so its script is found before a
    // same-named program further along.
    qputenv("PATH", QDir::toNativeSeparators(mPathDir.path()).toLocal8Bit() +
                        QDir::listSeparator().toLatin1() + qgetenv("PATH"));
    mBeside = QDir(QCoreApplication::applicationDirPath())
                  .filePath(CEncoderLocator::platformProgramName(kProgram));
}

void TestEncoderLocator::cleanup()
{
    CEncoderLocator::setChosenEncoder(QString());
    // Removing a file that was not planted merely returns false, so this also suits tests that
    // created nothing.
    QFile::remove(mBeside);
    QFile::remove(QDir(mPathDir.path()).filePath(CEncoderLocator::platformProgramName(kProgram)));
}

void TestEncoderLocator::besideTheProgramWinsOverTheSearchPath()
{
    QVERIFY(!makeProgram(mPathDir.path()).isEmpty());
    const QString beside = makeProgram(QCoreApplication::applicationDirPath());
    QVERIFY(!beside.isEmpty());
    QCOMPARE(CEncoderLocator::locate(kProgram), beside);
    // Callers may add the Windows suffix on any platform and still reach the same file.
    QCOMPARE(CEncoderLocator::locate(kProgram + QStringLiteral(".exe")), beside);
}

void TestEncoderLocator::fallsBackToTheSearchPath()
{
    const QString onPath = makeProgram(mPathDir.path());
    QVERIFY(!onPath.isEmpty());
    // Canonical paths are compared because a temporary directory can be reached through a symbolic
    // link, giving two spellings of one file.
    QCOMPARE(QFileInfo(CEncoderLocator::locate(kProgram)).canonicalFilePath(),
             QFileInfo(onPath).canonicalFilePath());
}

void TestEncoderLocator::missingEverywhereIsNotFound()
{
    QCOMPARE(CEncoderLocator::locate(kProgram), QString());

    // An empty program name makes QProcess fail to start, so the result of a failed search can be
    // passed straight to start().
    QProcess process;
    process.start(CEncoderLocator::locate(kProgram), {QStringLiteral("-i"), QStringLiteral("x")});
    QVERIFY(!process.waitForStarted(5000));
}

void TestEncoderLocator::chosenEncoder_data()
{
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("found");
    QTest::newRow("an executable wins over beside and the search path")
        << QStringLiteral("my-encoder") << true << true;
    QTest::newRow("a file that cannot run is not found")
        << QStringLiteral("my-encoder") << false << false;
    // The slash tells the test body not to create the file; its parent directory does not exist
    // either.
    QTest::newRow("a missing file is not found")
        << QStringLiteral("gone/my-encoder") << false << false;
}

// Never another encoder in place of the chosen one, though one lies beside and on the path.
void TestEncoderLocator::chosenEncoder()
{
    QFETCH(QString, chosenName);
    QFETCH(bool, executable);
    QFETCH(bool, found);
    QVERIFY(!makeProgram(mPathDir.path()).isEmpty());
    QVERIFY(!makeProgram(QCoreApplication::applicationDirPath()).isEmpty());
    QTemporaryDir chosenDir;
    QVERIFY(chosenDir.isValid());
    const QString chosen = chosenDir.filePath(CEncoderLocator::platformProgramName(chosenName));
    if (!chosenName.contains(QLatin1Char('/'))) {
#ifdef Q_OS_WIN
        if (!executable)
            QSKIP("Windows tells programs by their suffix, not by a permission");
#endif
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        if (executable)
            QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser));
    }
    CEncoderLocator::setChosenEncoder(chosen);
    QCOMPARE(CEncoderLocator::chosenEncoder(), chosen);
    QCOMPARE(CEncoderLocator::locate(kProgram),
             found ? QFileInfo(chosen).absoluteFilePath() : QString());
}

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

// applicationDirPath() needs a QCoreApplication, which this macro creates without a GUI.
QTEST_GUILESS_MAIN(TestEncoderLocator)
#include "tst_encoderlocator.moc"
