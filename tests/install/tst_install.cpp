/*
 * Runs the install step of a build and checks the result as other programs would find it.
 * initTestCase installs into a temporary folder once, and the test functions then only read from
 * that folder, so they depend on the install having succeeded but not on one another. External
 * commands go through run(), which hands back an exit code and the merged output for use in
 * failure messages.
 */
#include "KalvenorTestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kAppId = QStringLiteral("org.orbanel.Kalvenor");

struct Run
{
    // -1 stands for a program that failed to start, timed out or crashed, so comparing with 0
    // covers these cases as well.
    int exitCode = -1;
    QString output;
};

Run run(const QString& aProgram, const QStringList& aArguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(aProgram, aArguments);
    // waitForFinished() is also false when the program can't be started, not only after 60
    // seconds. The second wait lets a killed process end before the QProcess is destroyed, and the
    // Run returned carries -1 and no output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {exitCode, QString::fromLocal8Bit(process.readAll())};
}

} // namespace

// Installs the build into a folder of its own, as `cmake --install` does for users and the
// package, and checks what the desktop and the package tools read.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installsItsFiles_data();
    void installsItsFiles();
    void desktopEntryIsValid();
    void appStreamDataIsValid();
    void appStreamDataCarriesTheVersion();

private:
    QTemporaryDir mPrefix;
};

void TestInstall::initTestCase()
{
    QVERIFY(mPrefix.isValid());
    const Run install = run(QStringLiteral(KALVENOR_CMAKE),
                            {QStringLiteral("--install"), QStringLiteral(KALVENOR_BUILD_DIR),
                             QStringLiteral("--prefix"), mPrefix.path()});
    // A failure in initTestCase makes Qt Test skip the test functions, so none runs against a
    // half-filled folder.
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

void TestInstall::installsItsFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << QStringLiteral("bin/kalvenor");
    QTest::newRow("desktop entry") << QStringLiteral("share/applications/%1.desktop").arg(kAppId);
    QTest::newRow("AppStream data") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId);
    // One arg() replaces %1 in both places, so size 16 gives
    // share/icons/hicolor/16x16/apps/org.orbanel.Kalvenor.png.
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512})
        QTest::addRow("icon %d", size)
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId);
    QTest::newRow("licence") << QStringLiteral("share/doc/kalvenor/LICENSE");
    QTest::newRow("user guide") << QStringLiteral("share/doc/kalvenor/user-guide.html");
    QTest::newRow("a picture of the guide")
        << QStringLiteral("share/doc/kalvenor/docs/screenshots/main-idle.png");
    QTest::newRow("README") << QStringLiteral("share/doc/kalvenor/README.md");
}

void TestInstall::installsItsFiles()
{
    QFETCH(QString, path);
    const QFileInfo file(QDir(mPrefix.path()).filePath(path));
    QVERIFY2(file.isFile(), qPrintable(path));
    QVERIFY(file.size() > 0);
}

void TestInstall::desktopEntryIsValid()
{
    const QString entry =
        mPrefix.filePath(QStringLiteral("share/applications/%1.desktop").arg(kAppId));
    const Run check = run(QStringLiteral("desktop-file-validate"), {entry});
    // Warnings can come with exit code 0, so the output has to be empty too.
    QVERIFY2(check.exitCode == 0 && check.output.isEmpty(), qPrintable(check.output));
}

void TestInstall::appStreamDataIsValid()
{
    const QString data =
        mPrefix.filePath(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId));
    const Run check =
        run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                             QStringLiteral("--explain"), data});
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
}

void TestInstall::appStreamDataCarriesTheVersion()
{
    QFile data(mPrefix.filePath(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId)));
    QVERIFY(data.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(data.readAll());
    // The pattern stops after the version's closing quote, so further attributes may follow. It is
    // a plain text match: version must be the first attribute, and a release entry anywhere in the
    // file will do.
    QVERIFY(text.contains(QStringLiteral("<release version=\"%1\"").arg(KALVENOR_VERSION)));
    QVERIFY(text.contains(QLatin1String("<project_license>GPL-3.0-or-later</project_license>")));
}

KALVENOR_TEST_MAIN(TestInstall)
#include "tst_install.moc"
