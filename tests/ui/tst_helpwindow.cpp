#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/installTranslations.h"
#include "ui/CHelpWindow.h"
#include "ui/CMainWindow.h"
#include "ui/CSkinButton.h"

#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

using namespace UiTest;

// The user guide inside the program, in the language the program speaks (this test runs in
// English and in German), with the words the window shows.
class TestHelpWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTheGuideOfItsLanguage();
    void guideShowsItsPictures();
    void guideUsesTheWindowsWords();
    void helpOpensOneWindow();

private:
    QTextBrowser* browser(CHelpWindow& aWindow);
    bool mGerman = false;
};

void TestHelpWindow::initTestCase()
{
    installTranslations(translationLocale());
    mGerman = translationLocale().language() == QLocale::German;
}

QTextBrowser* TestHelpWindow::browser(CHelpWindow& aWindow)
{
    return widget<QTextBrowser>(&aWindow, "mpGuideBrowser");
}

void TestHelpWindow::showsTheGuideOfItsLanguage()
{
    CHelpWindow window;
    QCOMPARE(window.init(), 0);
    const QString text = browser(window)->toPlainText();
    QVERIFY2(text.contains(mGerman ? QLatin1String("Kalvenor benutzen")
                                   : QLatin1String("Using Kalvenor")),
             qPrintable(text.left(400)));
    // A language without a guide of its own gets the English one.
    QCOMPARE(CHelpWindow::guideFor(QLocale(QLocale::Japanese)),
             QStringLiteral(":/guide/user-guide.html"));
}

void TestHelpWindow::guideShowsItsPictures()
{
    CHelpWindow window;
    QCOMPARE(window.init(), 0);
    QTextDocument* document = browser(window)->document();
    int pictures = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl picture(format.toImageFormat().name());
            const QVariant image = browser(window)->loadResource(
                QTextDocument::ImageResource, browser(window)->source().resolved(picture));
            QVERIFY2(image.isValid() && !image.value<QByteArray>().isEmpty(),
                     qPrintable(picture.toString()));
            ++pictures;
        }
    }
    QVERIFY(pictures > 0);
}

// The guide once said "press Start" where the button said Convert: every button of the window
// is named in the guide as the window names it.
void TestHelpWindow::guideUsesTheWindowsWords()
{
    resetSettings();
    CMainWindow main;
    QCOMPARE(main.init(), 0);
    CHelpWindow window;
    QCOMPARE(window.init(), 0);
    const QString guide = browser(window)->toPlainText();
    for (const char* name :
         {"mpAddFileButton", "mpAddFolderButton", "mpOptionsButton", "mpStartButton",
          "mpBatchSettingsButton", "mpHelpButton", "mpAboutButton"}) {
        const QString words = widget<CSkinButton>(&main, name)->text();
        QVERIFY2(guide.contains(words), qPrintable(QStringLiteral("%1: %2").arg(name, words)));
    }
    QVERIFY(!guide.contains(QLatin1String("press Start")));
}

void TestHelpWindow::helpOpensOneWindow()
{
    QWidget owner;
    CHelpWindow::showGuide(&owner);
    CHelpWindow::showGuide(&owner);
    const QList<CHelpWindow*> open = owner.findChildren<CHelpWindow*>();
    QCOMPARE(open.size(), 1);
    QVERIFY(open.constFirst()->isVisible());
    QPointer<CHelpWindow> window = open.constFirst();
    window->close();
    // Closed, it goes away; the next Help makes a new one.
    QTRY_VERIFY(window.isNull());
    CHelpWindow::showGuide(&owner);
    QCOMPARE(owner.findChildren<CHelpWindow*>().size(), 1);
}

KALVENOR_TEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
