/*
 * Checks the about dialog through the texts of its labels, found by object name, and the search
 * for documents that ship with the program. The dialog tests build a fresh CAboutDialog and need
 * init() to return 0 before they read a label; the string given to the constructor decides whether
 * links to the maker show. The encoder text depends on PATH, which one test changes for its own
 * duration. The document tests lay out small directory trees in a temporary folder and compare the
 * path found.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "engine/CEncoderLocator.h"
#include "ui/CAboutDialog.h"
#include "ui/installedDocument.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace UiTest;

namespace {

QString labelText(const CAboutDialog& aBox, const char* apName)
{
    return widget<QLabel>(&aBox, apName)->text();
}

// Creates the parent directories first, since open() does not. One byte is enough: the tests
// compare paths, not contents.
bool writeFile(const QString& aPath)
{
    if (!QDir().mkpath(QFileInfo(aPath).path()))
        return false;
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void namesProgramVersionQtAndLicence();
    void namesTheEncoderAndItsVersion();
    void saysWhenNoEncoderIsFound();
    void linksTheMakerOnlyWhenASiteIsSet_data();
    void linksTheMakerOnlyWhenASiteIsSet();
    void closeButtonCloses();
    void findsInstalledDocuments_data();
    void findsInstalledDocuments();
};

void TestAboutBox::namesProgramVersionQtAndLicence()
{
    // Braces, because CAboutDialog box(QString()) would declare a function.
    CAboutDialog box{QString()};
    QCOMPARE(box.init(), 0);
    QCOMPARE(labelText(box, "mpNameLabel"), QStringLiteral("Kalvenor %1").arg(KALVENOR_VERSION));
    QVERIFY(labelText(box, "mpQtLabel").contains(QString::fromLatin1(qVersion())));
    QVERIFY(labelText(box, "mpLicenceLabel")
                .contains(QLatin1String("GNU General Public License, version 3 or later")));
}

// The encoder answers from the event loop; the box shows the path at once and the version then.
void TestAboutBox::namesTheEncoderAndItsVersion()
{
    const QString encoder = CEncoderLocator::encoder();
    QVERIFY(!encoder.isEmpty());
    CAboutDialog box{QString()};
    QCOMPARE(box.init(), 0);
    // The label shows the path with the platform's own separators, so the expected text is
    // converted alike.
    const QString path = QDir::toNativeSeparators(encoder);
    QVERIFY(labelText(box, "mpEncoderLabel").contains(path));
    QTRY_VERIFY(labelText(box, "mpEncoderLabel").contains(QLatin1String("ffmpeg version ")));
    // Checked again because the version must join the path, not replace it.
    QVERIFY(labelText(box, "mpEncoderLabel").contains(path));
}

void TestAboutBox::saysWhenNoEncoderIsFound()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    // A failing check returns from the test at once, so a guard puts PATH back; otherwise later
    // tests would search the empty directory for the encoder.
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    QVERIFY(CEncoderLocator::encoder().isEmpty());

    CAboutDialog box{QString()};
    QCOMPARE(box.init(), 0);
    QCOMPARE(labelText(box, "mpEncoderLabel"), QStringLiteral("Encoder: not found"));
}

void TestAboutBox::linksTheMakerOnlyWhenASiteIsSet_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("no site") << QString() << QStringList();
    QTest::newRow("a site") << QStringLiteral("https://www.orbanel.example")
                            << QStringList{
                                   QStringLiteral("https://www.orbanel.example/kalvenor.php"),
                                   QStringLiteral("https://www.orbanel.example/contact-us.php")};
}

void TestAboutBox::linksTheMakerOnlyWhenASiteIsSet()
{
    QFETCH(QString, site);
    QFETCH(QStringList, pages);
    CAboutDialog box(site);
    QCOMPARE(box.init(), 0);
    // A label in a window that is not shown reports isVisible() as false whatever its own state,
    // so the box is shown first.
    box.show();
    const QLabel* links = widget<QLabel>(&box, "mpSiteLabel");
    QCOMPARE(links->isVisible(), !pages.isEmpty());
    for (const QString& page : pages)
        QVERIFY2(links->text().contains(QStringLiteral("href=\"%1\"").arg(page)),
                 qPrintable(links->text()));
}

void TestAboutBox::closeButtonCloses()
{
    CAboutDialog box{QString()};
    QCOMPARE(box.init(), 0);
    // open() returns at once, where exec() would block before the click.
    box.open();
    QVERIFY(box.isVisible());
    widget<QPushButton>(&box, "mpCloseButton")->click();
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

void TestAboutBox::findsInstalledDocuments_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");
    // The literals around the macro join into one path at compile time, relative to the temporary
    // root.
    const QString installed = QStringLiteral("bin/" KALVENOR_DOCDIR_FROM_PROGRAM "/LICENSE");
    const QString built = QStringLiteral("bin/doc/LICENSE");
    QTest::newRow("installed") << QStringList{installed} << installed;
    QTest::newRow("in the build tree") << QStringList{built} << built;
    QTest::newRow("both: the installed one") << QStringList{installed, built} << installed;
    // A file right beside the program is no match, so this row expects an empty path.
    QTest::newRow("neither") << QStringList{QStringLiteral("bin/LICENSE")} << QString();
}

void TestAboutBox::findsInstalledDocuments()
{
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
    for (const QString& file : present)
        QVERIFY(writeFile(root.filePath(file)));
    const QString found =
        installedDocument(root.filePath(QStringLiteral("bin")), QStringLiteral("LICENSE"));
    QCOMPARE(found, expected.isEmpty() ? QString()
                                       : QFileInfo(root.filePath(expected)).absoluteFilePath());
}

KALVENOR_TEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
