/*
 * Installs the finished build once into a temporary prefix and then inspects the tree that
 * results. initTestCase runs the install; if it fails, Qt Test runs none of the other test
 * functions, so they can take the tree as given. They read from the prefix without changing it and
 * do not depend on one another. The desktop entry, the AppStream data and the compressed manual
 * page go through outside tools, which run() starts by bare name, so these must be on the search
 * path.
 */
#include "KalvenorTestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kAppId = QStringLiteral("org.orbanel.Kalvenor");

// The defaults describe a program that gave no usable result: -1 is not a code that the checks
// here accept.
struct Run
{
    int exitCode = -1;
    QString output;
};

// Waits up to a minute for the program. A program that cannot be started ends the wait as a
// timeout does, so both come back as exit code -1 with no output.
Run run(const QString& aProgram, const QStringList& aArguments)
{
    QProcess process;
    // Standard error joins the output, so a failed check can print the tool's own messages.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(aProgram, aArguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        // The killed process is waited for, because a QProcess must not be destroyed while its
        // program still runs.
        process.waitForFinished();
        return {};
    }
    // After a crash exitCode() means nothing, so -1 takes its place.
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
    void desktopEntryOffersEveryKindOfInput_data();
    void desktopEntryOffersEveryKindOfInput();
    void desktopEntryNamesTheWindow();
    void manualPageIsTheHelp();
    void appStreamDataIsValid();
    void appStreamDataCarriesTheVersion();

private:
    QMap<QString, QString> desktopEntry() const;

    // The folder and the installed files are deleted together with the test object.
    QTemporaryDir mPrefix;
};

void TestInstall::initTestCase()
{
    QVERIFY(mPrefix.isValid());
    const Run install = run(QStringLiteral(KALVENOR_CMAKE),
                            {QStringLiteral("--install"), QStringLiteral(KALVENOR_BUILD_DIR),
                             QStringLiteral("--prefix"), mPrefix.path()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

void TestInstall::installsItsFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << QStringLiteral("bin/kalvenor");
#ifdef KALVENOR_INSTALLED_PROBE_WORKER
    // This row exists only in a build that defines where the probe worker is installed.
    QTest::newRow("probe worker") << QStringLiteral(KALVENOR_INSTALLED_PROBE_WORKER);
#endif
    QTest::newRow("desktop entry") << QStringLiteral("share/applications/%1.desktop").arg(kAppId);
    QTest::newRow("AppStream data") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId);
    // Both %1 marks take the size and %2 the application's id, so 16 gives
    // share/icons/hicolor/16x16/apps/org.orbanel.Kalvenor.png.
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512})
        QTest::addRow("icon %d", size)
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId);
    QTest::newRow("licence") << QStringLiteral("share/doc/kalvenor/LICENSE");
    QTest::newRow("user guide") << QStringLiteral("share/doc/kalvenor/user-guide.html");
    QTest::newRow("a picture of the guide")
        << QStringLiteral("share/doc/kalvenor/docs/screenshots/main-idle.png");
    QTest::newRow("README") << QStringLiteral("share/doc/kalvenor/README.md");
    QTest::newRow("copyright") << QStringLiteral("share/doc/kalvenor/copyright");
    QTest::newRow("changelog") << QStringLiteral("share/doc/kalvenor/changelog.gz");
    QTest::newRow("manual page") << QStringLiteral("share/man/man1/kalvenor.1.gz");
}

void TestInstall::installsItsFiles()
{
    QFETCH(QString, path);
    const QFileInfo file(QDir(mPrefix.path()).filePath(path));
    QVERIFY2(file.isFile(), qPrintable(path));
    // An empty file would still pass as a file, so the size is checked as well.
    QVERIFY(file.size() > 0);
}

void TestInstall::desktopEntryIsValid()
{
    const QString entry =
        mPrefix.filePath(QStringLiteral("share/applications/%1.desktop").arg(kAppId));
    const Run check = run(QStringLiteral("desktop-file-validate"), {entry});
    // The validator can print warnings and still exit with 0, so its output must be empty too.
    QVERIFY2(check.exitCode == 0 && check.output.isEmpty(), qPrintable(check.output));
}

void TestInstall::desktopEntryOffersEveryKindOfInput_data()
{
    QTest::addColumn<QString>("type");
    for (const char* type : {"video/mp4", "video/x-matroska", "video/webm", "video/mp2t",
                             "video/ogg", "audio/mpeg", "audio/flac", "audio/x-wav", "audio/mp4"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

void TestInstall::desktopEntryOffersEveryKindOfInput()
{
    QFETCH(QString, type);
    // The list is separated by semicolons and may end with one; the empty part after it is
    // dropped.
    const QStringList types = desktopEntry()
                                  .value(QStringLiteral("MimeType"))
                                  .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVERIFY2(types.contains(type), qPrintable(types.join(QLatin1Char(' '))));
    // A Qt Linguist file is a ".ts" too.
    QVERIFY(!types.contains(QStringLiteral("text/vnd.trolltech.linguist")));
}

// Qt names an X11 window's class after the application, so the launcher's StartupWMClass must
// be that name for the desktop to group the window with its launcher.
void TestInstall::desktopEntryNamesTheWindow()
{
    QCOMPARE(desktopEntry().value(QStringLiteral("StartupWMClass")), QStringLiteral("Kalvenor"));
    QCOMPARE(desktopEntry().value(QStringLiteral("Icon")), kAppId);
}

void TestInstall::manualPageIsTheHelp()
{
    const Run page = run(
        QStringLiteral("gzip"),
        {QStringLiteral("-dc"), mPrefix.filePath(QStringLiteral("share/man/man1/kalvenor.1.gz"))});
    QCOMPARE(page.exitCode, 0);
    // Manual page source writes a literal hyphen as a backslash and a hyphen, so the option
    // --convert has to be looked for in that form.
    for (const char* text :
         {"\\-\\-convert", "\\-\\-verbose", "KALVENOR_LANGUAGE", "KALVENOR_STOP_GRACE_MS", "130"})
        QVERIFY2(page.output.contains(QLatin1String(text)), text);
}

// Reads the entry into a map of keys and values. Group headings are not kept, so a key repeated in
// a later group replaces the earlier value. A file that cannot be opened gives an empty map, on
// which the callers' checks fail.
QMap<QString, QString> TestInstall::desktopEntry() const
{
    QFile entry(mPrefix.filePath(QStringLiteral("share/applications/%1.desktop").arg(kAppId)));
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QString> keys;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
        // The first equals sign divides the line, so a value may hold more of them: "Exec=a --b=c"
        // gives the key "Exec" and the value "a --b=c". Lines without one, or starting with one,
        // are passed over.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

void TestInstall::appStreamDataIsValid()
{
    const QString data =
        mPrefix.filePath(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId));
    // Without network access the result does not depend on whether linked pages can be reached.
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
    // The closing quote is part of the search, so version 1.2 is not found in an entry for 1.20.
    QVERIFY(text.contains(QStringLiteral("<release version=\"%1\"").arg(KALVENOR_VERSION)));
    QVERIFY(text.contains(QLatin1String("<project_license>GPL-3.0-or-later</project_license>")));
}

KALVENOR_TEST_MAIN(TestInstall)
#include "tst_install.moc"
