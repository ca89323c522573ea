/*
 * Shows the main window once and compares its place with the available area of the screen it
 * opened on. Both tests share that window and only read it, so either can run without the other.
 * The first checks the outer frame, the second the global rectangles of the visible controls
 * inside it.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "ui/CMainWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTableView>

using namespace UiTest;

// Runs on screens that are small for the window in device-independent pixels: 1920x1080 at twice
// the scale (960x540) and 1366x768 at 125 % (1093x614). The window must open wholly on the screen,
// shrunk to it, with every control where the user can reach it.
class TestFitsScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowOpensWhollyOnItsScreen();
    void everyControlIsOnTheScreen();

private:
    // Qt Test runs no test function when initTestCase() fails, so the tests use this pointer
    // without a null check.
    std::unique_ptr<CMainWindow> mpWindow;
};

void TestFitsScreen::initTestCase()
{
    KALVENOR_SKIP_WITHOUT_X_SERVER();
    resetSettings();
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    mpWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
}

void TestFitsScreen::windowOpensWhollyOnItsScreen()
{
    const QRect screen = mpWindow->screen()->availableGeometry();
    // frameGeometry() includes a frame added by the window manager, while the size in the message
    // leaves it out.
    QVERIFY2(screen.contains(mpWindow->frameGeometry()),
             qPrintable(QStringLiteral("window %1x%2 at %3,%4 on a screen of %5x%6")
                            .arg(mpWindow->width())
                            .arg(mpWindow->height())
                            .arg(mpWindow->x())
                            .arg(mpWindow->y())
                            .arg(screen.width())
                            .arg(screen.height())));
}

void TestFitsScreen::everyControlIsOnTheScreen()
{
    const QRect screen = mpWindow->screen()->availableGeometry();
    QList<QWidget*> controls;
    for (QWidget* child : mpWindow->findChildren<QWidget*>()) {
        const bool isControl = qobject_cast<QAbstractButton*>(child) ||
                               qobject_cast<QComboBox*>(child) || qobject_cast<QLineEdit*>(child) ||
                               qobject_cast<QProgressBar*>(child) ||
                               qobject_cast<QTableView*>(child);
        // Controls on a hidden page are left out, and so are those in a popup or dialog, which is
        // a window with a place of its own.
        if (isControl && child->isVisibleTo(mpWindow.get()) && child->window() == mpWindow.get())
            controls.append(child);
    }
    // Without this check an empty list would let the loop below pass without testing anything.
    QVERIFY(controls.size() > 5);
    for (const QWidget* control : qAsConst(controls)) {
        const QRect area(control->mapToGlobal(QPoint(0, 0)), control->size());
        QVERIFY2(screen.contains(area),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 leaves the screen %6x%7")
                                .arg(control->objectName())
                                .arg(area.x())
                                .arg(area.y())
                                .arg(area.width())
                                .arg(area.height())
                                .arg(screen.width())
                                .arg(screen.height())));
    }
}

KALVENOR_TEST_MAIN(TestFitsScreen)
#include "tst_fitsscreen.moc"
