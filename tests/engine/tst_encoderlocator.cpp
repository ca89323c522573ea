#include "engine/CEncoderLocator.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kProgram = QStringLiteral("kalvenor-locator-check");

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
    void platformSpelling();

private:
    QTemporaryDir mPathDir;
    QString mBeside;
};

void TestEncoderLocator::initTestCase()
{
    QVERIFY(mPathDir.isValid());
    qputenv("PATH", QDir::toNativeSeparators(mPathDir.path()).toLocal8Bit() +
                        QDir::listSeparator().toLatin1() + qgetenv("PATH"));
    mBeside = QDir(QCoreApplication::applicationDirPath())
                  .filePath(CEncoderLocator::platformProgramName(kProgram));
}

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
    QCOMPARE(CEncoderLocator::locate(kProgram + QStringLiteral(".exe")), beside);
}

void TestEncoderLocator::fallsBackToTheSearchPath()
{
    const QString onPath = makeProgram(mPathDir.path());
    QVERIFY(!onPath.isEmpty());
    QCOMPARE(QFileInfo(CEncoderLocator::locate(kProgram)).canonicalFilePath(),
             QFileInfo(onPath).canonicalFilePath());
}

void TestEncoderLocator::missingEverywhereIsNotFound()
{
    QCOMPARE(CEncoderLocator::locate(kProgram), QString());

    QProcess process;
    process.start(CEncoderLocator::locate(kProgram), {QStringLiteral("-i"), QStringLiteral("x")});
    QVERIFY(!process.waitForStarted(5000));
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

QTEST_GUILESS_MAIN(TestEncoderLocator)
#include "tst_encoderlocator.moc"
