#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/CMediaOption.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"
#include "ui/COptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

using namespace UiTest;

// Takes the pictures of the window and the options dialog from a real X server. They are
// written to the directory named by KALVENOR_SCREENSHOT_DIR, and only when it is set.
class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void idleWindow();

private:
    QImage grabFromScreen(QWidget* apWindow);
    void save(const QImage& aImage, const QString& aName);

    QTemporaryDir mMedia;
    QString mOutputDirectory;
};

void TestScreenshots::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(mMedia.isValid());
    mOutputDirectory = qEnvironmentVariable("KALVENOR_SCREENSHOT_DIR");
}

// What the X server shows inside the window's outline, transparent outside it.
QImage TestScreenshots::grabFromScreen(QWidget* apWindow)
{
    QTest::qWait(300); // let the window manager-less server finish exposing and painting
    const QRect area = apWindow->geometry();
    const QPixmap screen =
        apWindow->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    QImage shot(area.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    painter.setClipRegion(apWindow->mask());
    painter.drawPixmap(0, 0, screen);
    return shot;
}

void TestScreenshots::save(const QImage& aImage, const QString& aName)
{
    if (mOutputDirectory.isEmpty())
        return;
    QVERIFY(aImage.save(QDir(mOutputDirectory).filePath(aName)));
}

void TestScreenshots::idleWindow()
{
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QImage shot = grabFromScreen(&window);
    save(shot, QStringLiteral("main-idle.png"));
}

KALVENOR_TEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
