/*
 * Checks the skin's image resources: their sizes, the exact set of files, the window shapes cut
 * from the backgrounds, single pixels of the bar tiles, and whether the images of two states look
 * different. The skinEntries table drives both the size rows and the expected folder listing, so
 * an image is added or removed there and in the resources together. The shape tests take their
 * region from windowShape() and compare it with chosen rectangles, then with every pixel of the
 * background. The images are loaded afresh for each check, and no state passes from one test to
 * the next.
 */
#include "KalvenorTestMain.h"

#include <QBitmap>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QRegion>

namespace {

// Ends in a slash because skinImage() appends the bare file name.
const QString skinFolder = QStringLiteral(":/quorvex/images/video/");

// One image of the skin; size is that of the plain file in pixels, and the double-size file is
// derived from it.
struct SkinEntry
{
    const char* fileName;
    QSize size;
};

// The order is free, as the folder test sorts, but spelling and case must match the resource names
// exactly. An entry listed twice would make the expected listing longer than the folder.
const SkinEntry skinEntries[] = {
    {"MainBackround.png", {702, 590}},
    {"Add.png", {123, 30}},
    {"add_pressed.png", {123, 30}},
    {"AddFolder.png", {123, 30}},
    {"adddir_pressed.png", {123, 30}},
    {"Remove.png", {123, 30}},
    {"remove_pressed.png", {123, 30}},
    {"remove_disabled.png", {123, 30}},
    {"convert.png", {157, 36}},
    {"convert_pressed.png", {157, 36}},
    {"stop.png", {157, 36}},
    {"stop_pressed.png", {157, 36}},
    {"CloseWindow.png", {20, 20}},
    {"MinimizeWindow.png", {20, 20}},
    {"MaximizeWindow.png", {20, 20}},
    {"RestoreWindow.png", {20, 20}},
    {"AdvancedOptions.png", {142, 20}},
    {"OpenOutFolder.png", {32, 27}},
    {"help.png", {61, 24}},
    {"about.png", {153, 24}},
    {"batch_settings.png", {153, 24}},
    {"checkbox_unchecked.png", {12, 13}},
    {"checkbox_checked.png", {12, 13}},
    {"combo_arrow.png", {31, 26}},
    {"pb_bkg.png", {11, 23}},
    {"tv_checkbox_unchecked.png", {12, 13}},
    {"tv_checkbox_checked.png", {12, 13}},
    {"OptionsBackground.png", {495, 255}},
    {"options_apply.png", {128, 30}},
    {"options_apply_pressed.png", {128, 30}},
    {"options_cancel.png", {128, 30}},
    {"options_cancel_pressed.png", {128, 30}},
    {"options_reset.png", {128, 30}},
    {"options_reset_pressed.png", {128, 30}},
    {"options_combo_dropdown.png", {23, 18}},
    {"BatchSettingsBackground.png", {495, 390}},
    {"batch_browse.png", {30, 21}},
    {"batch_browse_pressed.png", {30, 21}},
    {"batch_clear.png", {30, 21}},
    {"batch_clear_pressed.png", {30, 21}},
    {"tv_pb_bkg.png", {7, 17}},
    {"tv_pb_chnk.png", {7, 17}},
    {"tv_pb_fail.png", {7, 17}},
    {"error.png", {14, 14}},
    {"AboutBackground.png", {440, 255}},
    {"MessageBackground.png", {440, 200}},
    {"about_close.png", {128, 30}},
    {"about_close_pressed.png", {128, 30}},
    {"glyph_check.png", {12, 12}},
    {"glyph_cross.png", {11, 11}},
    {"glyph_folder.png", {15, 15}},
    {"glyph_gear.png", {12, 12}},
    {"glyph_info.png", {13, 13}},
    {"glyph_minus.png", {12, 12}},
    {"glyph_play.png", {14, 14}},
    {"glyph_plus.png", {12, 12}},
    {"glyph_question.png", {13, 13}},
    {"glyph_reset.png", {12, 12}},
    {"glyph_sliders.png", {13, 13}},
    {"glyph_stop.png", {13, 13}},
    {"EncoderOutputBackground.png", {600, 400}},
};

// Gives a null pixmap when the file is missing or cannot be read.
QPixmap skinImage(const QString& aFileName)
{
    return QPixmap(skinFolder + aFileName);
}

// Every image is also drawn at twice the size for screens with a device pixel ratio of 2.
QString doubleSizeName(const char* apFileName)
{
    QString name = QString::fromLatin1(apFileName);
    return name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
}

// The window shape exactly as the windows compute it.
QRegion windowShape(const QString& aBackground)
{
    // The bits set in the mask become the region, so a point inside it belongs to the window.
    return QRegion(skinImage(aBackground).createHeuristicMask(true));
}

// Half-transparent pixels, alpha 1 to 254, answer false here and in isTransparent() too, so the
// shape test does not judge them.
bool isOpaque(QRgb aPixel)
{
    return qAlpha(aPixel) == 255;
}

bool isTransparent(QRgb aPixel)
{
    return qAlpha(aPixel) == 0;
}

// Counts the pixels chosen by aSelects whose place in the window shape is not the one aKept asks
// for. With isOpaque and true, for example, it counts the opaque pixels that the mask cut away. A
// background that fails to load has no pixels and counts 0; imageHasItsSize() is the test that
// reports it.
int pixelsWhereShapeDisagrees(const QString& aBackground, bool (*aSelects)(QRgb), bool aKept)
{
    const QImage face = skinImage(aBackground).toImage();
    const QRegion shape = windowShape(aBackground);
    int disagreeing = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            if (aSelects(face.pixel(x, y)) && shape.contains(QPoint(x, y)) != aKept)
                ++disagreeing;
        }
    }
    return disagreeing;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds; the
// slots without such a partner run once.
class TestSkin : public QObject
{
    Q_OBJECT

private slots:
    void imageHasItsSize_data();
    void imageHasItsSize();
    void folderHoldsExactlyTheSkin();
    void pathWithoutSlashAfterColonResolves();
    void shapeKeepsAndCuts_data();
    void shapeKeepsAndCuts();
    void shapeIsExactlyTheOpaqueFace_data();
    void shapeIsExactlyTheOpaqueFace();
    void barTilesAndErrorMark_data();
    void barTilesAndErrorMark();
    void stateImagesDiffer_data();
    void stateImagesDiffer();
};

void TestSkin::imageHasItsSize_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("size");
    for (const SkinEntry& entry : skinEntries) {
        QTest::newRow(entry.fileName) << QString::fromLatin1(entry.fileName) << entry.size;
        QTest::addRow("%s at 2x", entry.fileName)
            << doubleSizeName(entry.fileName) << entry.size * 2;
    }
}

void TestSkin::imageHasItsSize()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, size);
    const QPixmap image = skinImage(fileName);
    // Checked before the size, so that a missing file is reported by name and not as a wrong size.
    QVERIFY2(!image.isNull(), qPrintable(fileName));
    QCOMPARE(image.size(), size);
}

void TestSkin::folderHoldsExactlyTheSkin()
{
    QStringList expected;
    for (const SkinEntry& entry : skinEntries)
        expected << QString::fromLatin1(entry.fileName) << doubleSizeName(entry.fileName);
    QStringList present = QDir(skinFolder).entryList(QDir::Files);
    expected.sort();
    present.sort();
    // Equal sorted lists catch both directions: an entry without its plain or double-size file,
    // and a file in the folder that no entry names.
    QCOMPARE(present, expected);
}

// The table's painters name their tiles without a slash after the colon.
void TestSkin::pathWithoutSlashAfterColonResolves()
{
    // These paths are written out because skinImage() would put the slash in.
    for (const char* fileName :
         {"tv_pb_bkg.png", "tv_pb_chnk.png", "tv_pb_fail.png", "error.png"}) {
        const QImage image(QStringLiteral(":quorvex/images/video/") + QLatin1String(fileName));
        QVERIFY2(!image.isNull(), fileName);
    }
}

void TestSkin::shapeKeepsAndCuts_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QRect>("area");
    // True asks for the whole area inside the window shape, false for the whole area outside it.
    QTest::addColumn<bool>("kept");

    const QString main = QStringLiteral("MainBackround.png");
    // The corner squares follow from the image size: 702 x 590 puts the last 2 x 2 square at 700,
    // 588. A new background size moves them.
    QTest::newRow("main: top left corner") << main << QRect(0, 0, 2, 2) << false;
    QTest::newRow("main: top right corner") << main << QRect(700, 0, 2, 2) << false;
    QTest::newRow("main: bottom left corner") << main << QRect(0, 588, 2, 2) << false;
    QTest::newRow("main: bottom right corner") << main << QRect(700, 588, 2, 2) << false;
    // 341 + 10 and 285 + 10 give 351, 295, the middle of 702 x 590.
    QTest::newRow("main: centre") << main << QRect(341, 285, 20, 20) << true;
    QTest::newRow("main: title strip") << main << QRect(145, 0, 513, 69) << true;
    QTest::newRow("main: close button") << main << QRect(678, 5, 20, 20) << true;
    QTest::newRow("main: add and remove buttons") << main << QRect(313, 76, 377, 30) << true;
    QTest::newRow("main: table") << main << QRect(4, 117, 694, 323) << true;
    QTest::newRow("main: output controls") << main << QRect(15, 456, 484, 73) << true;
    QTest::newRow("main: convert button") << main << QRect(522, 474, 157, 36) << true;
    QTest::newRow("main: help, about and batch settings")
        << main << QRect(13, 552, 373, 24) << true;
    // The edge rows are one pixel thick and leave 12 pixels at each end for the cut corners: the
    // left one covers y 12 to 577 of 590, the bottom one x 12 to 689 of 702.
    QTest::newRow("main: left edge") << main << QRect(0, 12, 1, 566) << true;
    QTest::newRow("main: bottom edge") << main << QRect(12, 589, 678, 1) << true;

    const QString dialog = QStringLiteral("OptionsBackground.png");
    QTest::newRow("dialog: top left corner") << dialog << QRect(0, 0, 2, 2) << false;
    QTest::newRow("dialog: top right corner") << dialog << QRect(493, 0, 2, 2) << false;
    QTest::newRow("dialog: bottom left corner") << dialog << QRect(0, 253, 2, 2) << false;
    QTest::newRow("dialog: bottom right corner") << dialog << QRect(493, 253, 2, 2) << false;
    QTest::newRow("dialog: centre") << dialog << QRect(237, 117, 20, 20) << true;
    QTest::newRow("dialog: headings") << dialog << QRect(12, 3, 471, 30) << true;
    QTest::newRow("dialog: cancel and save") << dialog << QRect(224, 222, 261, 30) << true;
    QTest::newRow("dialog: reset") << dialog << QRect(10, 222, 128, 30) << true;

    // 495 x 390 puts the last corner square at 493, 388; the output dialog's 600 x 400 below puts
    // it at 598, 398.
    const QString batch = QStringLiteral("BatchSettingsBackground.png");
    QTest::newRow("batch: top left corner") << batch << QRect(0, 0, 2, 2) << false;
    QTest::newRow("batch: bottom right corner") << batch << QRect(493, 388, 2, 2) << false;
    QTest::newRow("batch: rows") << batch << QRect(12, 40, 471, 305) << true;
    QTest::newRow("batch: cancel and save") << batch << QRect(224, 357, 261, 30) << true;

    const QString output = QStringLiteral("EncoderOutputBackground.png");
    QTest::newRow("output: top left corner") << output << QRect(0, 0, 2, 2) << false;
    QTest::newRow("output: bottom right corner") << output << QRect(598, 398, 2, 2) << false;
    QTest::newRow("output: text field") << output << QRect(16, 44, 568, 306) << true;
    QTest::newRow("output: close") << output << QRect(456, 364, 128, 30) << true;
}

void TestSkin::shapeKeepsAndCuts()
{
    QFETCH(QString, background);
    QFETCH(QRect, area);
    QFETCH(bool, kept);
    const QRegion shape = windowShape(background);
    // Subtracting the shape leaves nothing only if each pixel of the area is kept.
    // QRegion::contains() with a rectangle would not do, as it is already true for a partial
    // overlap.
    if (kept)
        QVERIFY(QRegion(area).subtracted(shape).isEmpty());
    else
        QVERIFY(!shape.intersects(area));
}

// The heuristic mask cuts the corner colour from the edges inwards; a face pixel of that colour
// on an edge would be cut as well, and a transparent pocket inside would show the desktop.
void TestSkin::shapeIsExactlyTheOpaqueFace_data()
{
    QTest::addColumn<QString>("background");
    // Six backgrounds are compared pixel by pixel, including the about box and the message dialog,
    // which have no rows in shapeKeepsAndCuts_data().
    QTest::newRow("main window") << QStringLiteral("MainBackround.png");
    QTest::newRow("options dialog") << QStringLiteral("OptionsBackground.png");
    QTest::newRow("batch settings dialog") << QStringLiteral("BatchSettingsBackground.png");
    QTest::newRow("about box") << QStringLiteral("AboutBackground.png");
    QTest::newRow("encoder output dialog") << QStringLiteral("EncoderOutputBackground.png");
    QTest::newRow("message dialog") << QStringLiteral("MessageBackground.png");
}

void TestSkin::shapeIsExactlyTheOpaqueFace()
{
    QFETCH(QString, background);
    // The two counts cover both errors: the first finds holes cut into the face, the second
    // transparent pixels left in the window.
    QCOMPARE(pixelsWhereShapeDisagrees(background, isOpaque, true), 0);
    QCOMPARE(pixelsWhereShapeDisagrees(background, isTransparent, false), 0);
}

void TestSkin::barTilesAndErrorMark_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QPoint>("pixel");
    // A colour given as three numbers has alpha 255, so those rows also require the pixel to be
    // opaque.
    QTest::addColumn<QColor>("colour");

    const QString empty = QStringLiteral("tv_pb_bkg.png");
    const QString filled = QStringLiteral("tv_pb_chnk.png");
    QTest::newRow("empty segment: body") << empty << QPoint(2, 8) << QColor(59, 18, 83);
    QTest::newRow("filled segment: top") << filled << QPoint(2, 0) << QColor(142, 197, 73);
    QTest::newRow("filled segment: bottom of the shading")
        << filled << QPoint(2, 15) << QColor(29, 163, 73);
    QTest::newRow("failed segment: top")
        << QStringLiteral("tv_pb_fail.png") << QPoint(2, 0) << QColor(226, 88, 80);
    // Qt::transparent is black with alpha 0, so all four channels must be 0 here.
    QTest::newRow("error mark: transparent corner")
        << QStringLiteral("error.png") << QPoint(0, 0) << QColor(Qt::transparent);
}

void TestSkin::barTilesAndErrorMark()
{
    QFETCH(QString, fileName);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    // A pixmap may hold its colours multiplied by alpha; converting to plain ARGB32 gives a fixed
    // format to read the pixel from.
    const QImage image = skinImage(fileName).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.pixelColor(pixel).rgba(), colour.rgba());
}

void TestSkin::stateImagesDiffer_data()
{
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("other");
    // Besides the pressed faces this pairs the disabled remove button, the convert and stop faces,
    // and both kinds of checkbox. Each pair becomes a row named like "Add.png / add_pressed.png".
    const char* pairs[][2] = {
        {"Add.png", "add_pressed.png"},
        {"AddFolder.png", "adddir_pressed.png"},
        {"Remove.png", "remove_pressed.png"},
        {"Remove.png", "remove_disabled.png"},
        {"convert.png", "convert_pressed.png"},
        {"stop.png", "stop_pressed.png"},
        {"convert.png", "stop.png"},
        {"options_apply.png", "options_apply_pressed.png"},
        {"options_cancel.png", "options_cancel_pressed.png"},
        {"options_reset.png", "options_reset_pressed.png"},
        {"batch_browse.png", "batch_browse_pressed.png"},
        {"batch_clear.png", "batch_clear_pressed.png"},
        {"about_close.png", "about_close_pressed.png"},
        {"checkbox_unchecked.png", "checkbox_checked.png"},
        {"tv_checkbox_unchecked.png", "tv_checkbox_checked.png"},
    };
    for (const auto& pair : pairs) {
        QTest::addRow("%s / %s", pair[0], pair[1])
            << QString::fromLatin1(pair[0]) << QString::fromLatin1(pair[1]);
    }
}

// A state must be told apart at a glance, so the mean colour moves, not just a few pixels.
void TestSkin::stateImagesDiffer()
{
    QFETCH(QString, normal);
    QFETCH(QString, other);
    const auto meanColour = [](const QString& aFileName) {
        // Smooth scaling to a single pixel blends the whole image into one colour; the fast mode
        // would merely pick one of its pixels.
        const QImage image = skinImage(aFileName).toImage().scaled(1, 1, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation);
        return image.pixelColor(0, 0);
    };
    const QColor a = meanColour(normal);
    const QColor b = meanColour(other);
    // The sum of the three channel differences, 0 to 765, without alpha. Means of (100, 80, 60)
    // and (92, 72, 52) differ by 8 + 8 + 8 = 24 and just pass.
    const int distance =
        qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    QVERIFY2(distance >= 24, qPrintable(QStringLiteral("colour distance %1").arg(distance)));
}

KALVENOR_TEST_MAIN(TestSkin)
#include "tst_skin.moc"
