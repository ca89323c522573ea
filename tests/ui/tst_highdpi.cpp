/*
 * Checks at a device pixel ratio of 2 that the skin is drawn from double-size pictures and that
 * windows keep their shape and stay within reach. One main window, shown in initTestCase(), serves
 * all the tests, so a test that changes it must put it back. Most checks compare what a widget
 * shows with what skinPixmap() returns for the same file. Widget geometry and masks count
 * device-independent pixels, while the compared images count device pixels, twice as many each
 * way.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/skinPixmap.h"
#include "ui/CAboutDialog.h"
#include "ui/CMainWindow.h"
#include "ui/COptionsDialog.h"
#include "ui/CSkinButton.h"

#include <QBitmap>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>

using namespace UiTest;

namespace {

// Brings both sides of a comparison to one pixel format and to ratio 1, so that only size and
// colours can differ. The alpha channel is dropped.
QImage asRgb(const QImage& aImage)
{
    QImage rgb = aImage.convertToFormat(QImage::Format_RGB32);
    rgb.setDevicePixelRatio(1.0);
    return rgb;
}

// The device pixels of aArea (in device-independent pixels) of a picture drawn at ratio 2.
QImage devicePixels(const QImage& aImage, const QRect& aArea)
{
    // copy() counts the image's own pixels, hence the doubling: an area at 8,4 of 107x22 is cut
    // out at 16,8 with 214x44.
    return asRgb(aImage).copy(QRect(aArea.topLeft() * 2, aArea.size() * 2));
}

// The result is in the same coordinates as a screen's geometry, so the two can be compared
// directly.
QRect globalArea(const QWidget* apWidget)
{
    return QRect(apWidget->mapToGlobal(QPoint(0, 0)), apWidget->size());
}

} // namespace

// Runs at a scale factor of 2 on a 1366x768 screen, smaller than the window's 1404x1180 device
// pixels.
class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void skinPixmapIsDrawnForTheScreen_data();
    void skinPixmapIsDrawnForTheScreen();
    void windowStaysWithinReach();
    void windowShapeIsTheOutlineAtItsOwnSize_data();
    void windowShapeIsTheOutlineAtItsOwnSize();
    void windowShowsTheSharpSkin_data();
    void windowShowsTheSharpSkin();
    void buttonIconsAreSharp_data();
    void buttonIconsAreSharp();

private:
    std::unique_ptr<CMainWindow> mpWindow;
};

void TestHighDpi::initTestCase()
{
    KALVENOR_SKIP_WITHOUT_X_SERVER();
    // The scale and the screen come from the environment. At ratio 1 the plain pictures would do,
    // so a wrong setup must fail here.
    QCOMPARE(qGuiApp->devicePixelRatio(), 2.0);
    // The window face is 590 high. A screen of 768 device pixels has a height of 384 at ratio 2,
    // so the window cannot open at full size.
    QVERIFY(QGuiApplication::primaryScreen()->geometry().height() < 590);
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    mpWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
}

void TestHighDpi::skinPixmapIsDrawnForTheScreen_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("size");
    // The sizes are those of the plain pictures at ratio 1; the sharp ones must have twice the
    // width and height, here 1404x1180.
    QTest::newRow("window face") << QStringLiteral("MainBackround.png") << QSize(702, 590);
    QTest::newRow("icon") << QStringLiteral("CloseWindow.png") << QSize(20, 20);
    QTest::newRow("tile") << QStringLiteral("tv_pb_chnk.png") << QSize(7, 17);
}

void TestHighDpi::skinPixmapIsDrawnForTheScreen()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, size);
    // With no ratio given the picture is made for the screen, at ratio 2 here. Its
    // device-independent size stays that of the plain picture, so layouts do not change with the
    // scale.
    const QPixmap sharp = skinPixmap(fileName);
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(sharp.size(), size * 2);
    QCOMPARE(sharp.deviceIndependentSize().toSize(), size);
    const QPixmap plain = skinPixmap(fileName, 1.0);
    QCOMPARE(plain.devicePixelRatio(), 1.0);
    QCOMPARE(plain.size(), size);
}

// The window is larger than the screen: its title band, by which it is dragged, and the close
// cross at the band's right end must still be on the screen.
void TestHighDpi::windowStaysWithinReach()
{
    const QRect screen = mpWindow->screen()->availableGeometry();
    QCOMPARE(mpWindow->frameGeometry().top(), screen.top());
    const auto* close = widget<QPushButton>(mpWindow.get(), "mpCloseButton");
    QVERIFY(close->isVisible());
    QVERIFY2(screen.contains(globalArea(close)),
             qPrintable(QStringLiteral("close cross at %1,%2 on a screen %3 wide")
                            .arg(globalArea(close).x())
                            .arg(globalArea(close).y())
                            .arg(screen.width())));
    const QRect band = globalArea(widget<QLabel>(mpWindow.get(), "mpTitleImageLabel"));
    // The band may run past the screen, but half its width must remain to drag the window by.
    QVERIFY(band.intersected(screen).width() >= band.width() / 2);
    QVERIFY(screen.contains(band.intersected(screen)));
}

void TestHighDpi::windowShapeIsTheOutlineAtItsOwnSize_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("main");
    QTest::newRow("options dialog") << QStringLiteral("options");
    QTest::newRow("about box") << QStringLiteral("about");
}

// A mask cut from the double-size drawing would come out twice too large.
void TestHighDpi::windowShapeIsTheOutlineAtItsOwnSize()
{
    QFETCH(QString, window);
    COptionsDialog dialog;
    QCOMPARE(dialog.init(), 0);
    CAboutDialog about{QString()};
    QCOMPARE(about.init(), 0);
    // The map holds plain pointers to the two dialogs on the stack and to the shared window, so it
    // must not outlive this function. A name that is not a key would give a null widget, so the
    // data rows must use these three.
    const QMap<QString, std::pair<const QWidget*, QString>> windows{
        {QStringLiteral("main"), {mpWindow.get(), QStringLiteral("MainBackround.png")}},
        {QStringLiteral("options"), {&dialog, QStringLiteral("OptionsBackground.png")}},
        {QStringLiteral("about"), {&about, QStringLiteral("AboutBackground.png")}},
    };
    const auto [shaped, face] = windows.value(window);
    // createHeuristicMask() takes the background colour from a corner and removes it inwards from
    // the edges; what is left is the outline. It is cut from the plain picture because a widget's
    // mask counts device-independent pixels.
    const QRegion outline(skinPixmap(face, 1.0).createHeuristicMask(true));
    if (shaped == mpWindow.get()) {
        // The main window computes its outline for the size it has, here shrunk to the screen:
        // its corners are cut as the face's are (but for their edge pixels), its edges are whole.
        const QRect area(QPoint(0, 0), shaped->size());
        const QRect corner(0, 0, 8, 8);
        int differing = 0;
        // xored() keeps the pixels that lie in just one of the two shapes. A region's rectangles
        // do not overlap, so their areas add up to the number of such pixels: 3x1 and 1x2 make 5.
        // Up to 8 of the corner's 64 may differ.
        for (const QRect& rect :
             shaped->mask().intersected(corner).xored(outline.intersected(corner)))
            differing += rect.width() * rect.height();
        QVERIFY2(differing <= 8, qPrintable(QString::number(differing)));
        // QRect's corner points are the last pixels inside it, so these three must be cut away.
        // The top left corner was compared with the face above.
        for (const QPoint point : {area.topRight(), area.bottomLeft(), area.bottomRight()})
            QVERIFY(!shaped->mask().contains(point));
        QVERIFY(shaped->mask().contains(area.center()));
    } else {
        QCOMPARE(shaped->mask(), outline);
    }
    // The shape must reach all four sides of the widget and not go beyond them, which a mask of
    // double size would do.
    QCOMPARE(shaped->mask().boundingRect(), QRect(QPoint(0, 0), shaped->size()));
}

void TestHighDpi::windowShowsTheSharpSkin_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QString>("widgetName");

    // An empty widget name means the window itself. The areas are in device-independent pixels of
    // the widget, whose picture is drawn from its top left corner.
    QTest::newRow("product name on the window face")
        << QStringLiteral("MainBackround.png") << QRect(70, 15, 200, 45) << QString();
    QTest::newRow("add file button")
        << QStringLiteral("Add.png") << QRect(8, 4, 107, 22) << QStringLiteral("mpAddFileButton");
    QTest::newRow("convert button")
        << QStringLiteral("convert.png") << QRect(8, 4, 141, 28) << QStringLiteral("mpStartButton");
}

// The window's painting at ratio 2 holds the double-size drawing pixel for pixel, not the plain
// image enlarged. A button's face is compared without the caption it draws over it.
void TestHighDpi::windowShowsTheSharpSkin()
{
    QFETCH(QString, fileName);
    QFETCH(QRect, area);
    QFETCH(QString, widgetName);
    // The cast gives both branches the same type, which the conditional operator needs here.
    QWidget* painted = widgetName.isEmpty()
                           ? static_cast<QWidget*>(mpWindow.get())
                           : widget<QWidget>(mpWindow.get(), qPrintable(widgetName));
    QVERIFY(painted);
    auto* button = qobject_cast<CSkinButton*>(painted);
    // Caption and glyph are kept and put back because later tests use the same window. This
    // happens before the first comparison: a failing QCOMPARE leaves the function at once and
    // would otherwise leave the button blank.
    const QString caption = button ? button->text() : QString();
    const QString glyph = button ? button->glyph() : QString();
    if (button) {
        button->setText(QString());
        button->setGlyph(QString());
    }
    const QImage shown = painted->grab().toImage();
    if (button) {
        button->setText(caption);
        button->setGlyph(glyph);
    }
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    const QImage drawn = skinPixmap(fileName).toImage();
    QCOMPARE(devicePixels(shown, area), devicePixels(drawn, area));
}

void TestHighDpi::buttonIconsAreSharp_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("close") << QStringLiteral("mpCloseButton") << QStringLiteral("CloseWindow.png");
    QTest::newRow("options") << QStringLiteral("mpOptionsButton")
                             << QStringLiteral("AdvancedOptions.png");
    QTest::newRow("output folder")
        << QStringLiteral("mpOpenFolderButton") << QStringLiteral("OpenOutFolder.png");
    QTest::newRow("help") << QStringLiteral("mpHelpButton") << QStringLiteral("help.png");
    QTest::newRow("about") << QStringLiteral("mpAboutButton") << QStringLiteral("about.png");
}

void TestHighDpi::buttonIconsAreSharp()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, fileName);
    const auto* button = widget<QPushButton>(mpWindow.get(), qPrintable(buttonName));
    QVERIFY(button);
    // QIcon does not enlarge a picture beyond its own size. An icon holding just the plain 20x20
    // drawing would give 20x20 here instead of 40x40 and fail the size check.
    const QPixmap shown = button->icon().pixmap(button->iconSize(), 2.0);
    QCOMPARE(shown.size(), button->iconSize() * 2);
    QCOMPARE(asRgb(shown.toImage()), asRgb(skinPixmap(fileName).toImage()));
}

KALVENOR_TEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
