#include "ContactSheet.h"

#include "SkinCatalogue.h"
#include "SkinDrawing.h"

#include <QBitmap>
#include <QHash>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <iterator>

namespace {

constexpr int sheetWidth = 1500;
constexpr int margin = 16;
constexpr int captionHeight = 18;
// An image whose longer side is below 64 pixels is shown four times as large: 63 becomes 252,
// while 64 stays as it is.
constexpr int smallImageLimit = 64;
constexpr int zoom = 4;
// Keeps room for the caption, which is often wider than the image above it.
constexpr int minimumSampleWidth = 210;

// The file name is the key into the images, and the position is the image's top left corner within
// the window's face. A name that isn't among the images yields a null image, which paints nothing.
struct Placement
{
    const char* fileName;
    QPoint position;
};

// Where the windows' layouts put the widgets, for the assembled previews only.
const Placement mainWindowPlacements[] = {
    {"CloseWindow.png", {678, 5}},     {"MaximizeWindow.png", {654, 5}},
    {"MinimizeWindow.png", {630, 5}},  {"Add.png", {313, 76}},
    {"AddFolder.png", {440, 76}},      {"remove_disabled.png", {567, 76}},
    {"OpenOutFolder.png", {208, 481}}, {"checkbox_checked.png", {15, 511}},
    {"combo_arrow.png", {467, 482}},   {"AdvancedOptions.png", {260, 509}},
    {"convert.png", {522, 474}},       {"help.png", {13, 552}},
    {"about.png", {74, 552}},
};
const Placement dialogPlacements[] = {
    {"options_cancel.png", {224, 222}},
    {"options_apply.png", {357, 222}},
};

void fillCheckerboard(QPainter& aPainter, const QRect& aRect)
{
    aPainter.fillRect(aRect, QColor(200, 200, 200));
    for (int y = aRect.top(); y < aRect.bottom(); y += 8) {
        // Every second row of squares starts 8 pixels further right, which makes the pattern: with
        // the top at 100, the row at 108 gives 8 / 8 % 2 = 1 and so a shift of 8.
        for (int x = aRect.left() + ((y - aRect.top()) / 8 % 2) * 8; x < aRect.right(); x += 16) {
            // Squares that stick out at the right or lower edge are cut to the rectangle.
            aPainter.fillRect(QRect(x, y, 8, 8).intersected(aRect), QColor(232, 232, 232));
        }
    }
}

void drawMockText(QPainter& aPainter, const QRect& aRect, const QString& aText,
                  const QColor& aColour, int aPixels, int aFlags = Qt::AlignLeft | Qt::AlignVCenter)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Sized in pixels, not points, so the text fits the fixed rectangles at any screen resolution.
    font.setPixelSize(aPixels);
    font.setBold(true);
    aPainter.setFont(font);
    aPainter.setPen(aColour);
    aPainter.drawText(aRect, aFlags, aText);
}

// Stand-ins for the widgets that paint themselves (table, fields, labels), so that the images can
// be judged in their surroundings.
void drawMainWindowWidgets(QPainter& aPainter, const QHash<QString, QImage>& aImages)
{
    using namespace SkinDrawing;
    const QRect header(4, 117, 694, 27);
    aPainter.fillRect(header, verticalGradient(header, Colour::white, QColor(196, 196, 196)));
    drawMockText(aPainter, header.adjusted(40, 0, 0, 0), QStringLiteral("Name"), Colour::labelGrey,
                 12);
    const QImage empty = aImages.value(QStringLiteral("tv_pb_bkg.png"));
    const QImage filled = aImages.value(QStringLiteral("tv_pb_chnk.png"));
    // The progress column takes the last 132 pixels of the table: 4 + 694 - 132 = 566.
    const int progressLeft = 4 + 694 - 132;
    for (int row = 0; row < 4; ++row) {
        const QRect line(4, 144 + 30 * row, 694, 30);
        aPainter.fillRect(line, row % 2 ? Colour::tableAlternate : Colour::tableBase);
        // QRect::bottom() is the last pixel row inside the rectangle, so the grid line belongs to
        // its own row: 173 for the row that starts at 144.
        aPainter.fillRect(QRect(line.left(), line.bottom(), line.width(), 1), Colour::tableGrid);
        aPainter.fillRect(QRect(progressLeft - 1, line.top(), 1, line.height()), Colour::tableGrid);
        aPainter.drawImage(QPoint(14, line.top() + 8),
                           aImages.value(row == 2 ? QStringLiteral("tv_checkbox_unchecked.png")
                                                  : QStringLiteral("tv_checkbox_checked.png")));
        drawMockText(aPainter, line.adjusted(40, 0, 0, 0), QStringLiteral("clip_%1.avi").arg(row),
                     Colour::white, 11);
        // The four rows show 0, 45, 90 and 135, which fill 0, 4, 9 and all 10 segments. The last
        // value overshoots, so the label is capped at 100%.
        const int progress = row * 45;
        for (int segment = 0; segment < 10; ++segment) {
            aPainter.drawImage(QPoint(progressLeft + 5 + segment * empty.width(), line.top() + 5),
                               segment < progress / 10 ? filled : empty);
        }
        drawMockText(aPainter, QRect(progressLeft + 79, line.top() + 6, 40, 17),
                     QStringLiteral("%1%").arg(std::min(progress, 100)), Colour::white, 11);
    }
    // The error mark goes in the fourth row, just left of the progress column.
    aPainter.drawImage(QPoint(progressLeft - 21, 144 + 30 * 3 + 7),
                       aImages.value(QStringLiteral("error.png")));

    drawMockText(aPainter, QRect(15, 456, 225, 25), QStringLiteral("Output Directory:"),
                 Colour::labelGrey, 13);
    drawMockText(aPainter, QRect(260, 456, 239, 25), QStringLiteral("Output Format:"),
                 Colour::labelGrey, 13);
    aPainter.fillRect(QRect(15, 481, 193, 27), Colour::editGrey);
    drawMockText(aPainter, QRect(19, 481, 189, 27), QStringLiteral("/home/user/Videos"),
                 Colour::white, 11);
    aPainter.fillRect(QRect(260, 481, 239, 28), Colour::editGrey);
    // The text is 203 pixels wide so that it ends at 264 + 203 = 467, where the placements put
    // combo_arrow.png.
    drawMockText(aPainter, QRect(264, 481, 203, 28), QStringLiteral("MP4 (MPEG-4 Part 14)"),
                 Colour::white, 11);
    drawMockText(aPainter, QRect(31, 508, 209, 20),
                 QStringLiteral("Save in the input file directory"), Colour::labelGrey, 12);
}

void drawDialogWidgets(QPainter& aPainter, const QHash<QString, QImage>& aImages)
{
    for (int row = 0; row < 3; ++row) {
        for (const int left : {26, 273}) {
            // Three rows 36 pixels apart in two columns: the boxes start at 110 and 357 across and
            // at 51, 87 and 123 down.
            const QRect combo(left + 84, 51 + 36 * row, 106, 21);
            drawMockText(aPainter, QRect(left, combo.top(), 80, 21),
                         QStringLiteral("Option %1 :").arg(row + 1), SkinDrawing::Colour::white,
                         12);
            aPainter.fillRect(combo, QColor(22, 9, 30));
            drawMockText(aPainter, combo.adjusted(4, 0, 0, 0), QStringLiteral("No change"),
                         SkinDrawing::Colour::white, 11);
            aPainter.drawImage(QPoint(combo.right() - 23, combo.top() + 1),
                               aImages.value(QStringLiteral("options_combo_dropdown.png")));
        }
    }
}

using WidgetMock = void (*)(QPainter&, const QHash<QString, QImage>&);

// The window as the program shows it: the face cut by its heuristic mask, with widgets on top.
QImage assembleWindow(const QImage& aFace, const QHash<QString, QImage>& aImages,
                      const Placement* aBegin, const Placement* aEnd, WidgetMock aWidgets)
{
    QImage window(aFace.size(), QImage::Format_ARGB32_Premultiplied);
    // Magenta stays visible wherever the mask cuts the face away, so a wrong outline catches the
    // eye.
    window.fill(QColor(255, 0, 255));
    QPainter painter(&window);
    // The clip stays on for everything painted below, so widgets are cut by the outline as well.
    // Going through QPixmap means that a QGuiApplication must exist.
    painter.setClipRegion(QRegion(QPixmap::fromImage(aFace).createHeuristicMask(true)));
    painter.drawImage(0, 0, aFace);
    aWidgets(painter, aImages);
    for (const Placement* placement = aBegin; placement != aEnd; ++placement) {
        painter.drawImage(placement->position, aImages.value(QLatin1String(placement->fileName)));
    }
    return window;
}

void drawSample(QPainter& aPainter, QPoint aTopLeft, const QString& aCaption, const QImage& aImage)
{
    const QRect frame(aTopLeft, aImage.size());
    fillCheckerboard(aPainter, frame);
    aPainter.drawImage(aTopLeft, aImage);
    aPainter.setPen(QColor(40, 40, 40));
    aPainter.setFont(SkinDrawing::skinFont(11, false));
    // The baseline lies 14 pixels below the image's last row, within the captionHeight of 18 that
    // the caller leaves free.
    aPainter.drawText(QPoint(aTopLeft.x(), frame.bottom() + 14), aCaption);
}

} // namespace

// The two lists run in parallel: aImages holds the picture of the catalogue entry at the same
// index and must be at least as long. Returns the finished sheet, cut to its content.
QImage composeContactSheet(const QList<SkinImage>& aCatalogue, const QList<QImage>& aImages)
{
    QHash<QString, QImage> byName;
    for (qsizetype index = 0; index < aCatalogue.size(); ++index) {
        // If a file name occurs twice, the previews use the later image, while the rows below
        // still show both.
        byName.insert(aCatalogue.at(index).fileName, aImages.at(index));
    }
    const QImage mainWindow = assembleWindow(byName.value(QStringLiteral("MainBackround.png")),
                                             byName, std::begin(mainWindowPlacements),
                                             std::end(mainWindowPlacements), drawMainWindowWidgets);
    const QImage dialog =
        assembleWindow(byName.value(QStringLiteral("OptionsBackground.png")), byName,
                       std::begin(dialogPlacements), std::end(dialogPlacements), drawDialogWidgets);

    // 3200 is only the height to paint on. It has to hold the whole catalogue, as anything painted
    // lower is lost.
    QImage sheet(sheetWidth, 3200, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(250, 250, 250));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawSample(painter, QPoint(margin, margin), QStringLiteral("main window (assembled, masked)"),
               mainWindow);
    drawSample(painter, QPoint(2 * margin + mainWindow.width(), margin),
               QStringLiteral("options dialog (assembled, masked)"), dialog);

    // The rows start below the main window's caption. Only that window's height counts, so the
    // dialog beside it must not be the taller one.
    QPoint cursor(margin, 2 * margin + mainWindow.height() + captionHeight);
    int rowHeight = 0;
    for (qsizetype index = 0; index < aCatalogue.size(); ++index) {
        const QImage& image = aImages.at(index);
        const bool small = std::max(image.width(), image.height()) < smallImageLimit;
        // The fast transformation repeats pixels instead of blending them, so single pixels can be
        // judged: 20x10 becomes 80x40 with hard edges.
        const QImage shown =
            small ? image.scaled(image.size() * zoom, Qt::KeepAspectRatio, Qt::FastTransformation)
                  : image;
        const int width = std::max(shown.width(), minimumSampleWidth);
        // A sample has to end by 1500 - 16 = 1484. Samples of the minimum width start at 16, 242,
        // 468 and so on up to 1146; a seventh would reach 1582 and opens a new row.
        if (cursor.x() + width > sheetWidth - margin) {
            // The new row clears the tallest sample of the one before, its caption and a margin.
            cursor = QPoint(margin, cursor.y() + rowHeight + captionHeight + margin);
            rowHeight = 0;
        }
        // The caption gives the image's real size, not the enlarged one.
        drawSample(painter, cursor,
                   QStringLiteral("%1 %2x%3")
                       .arg(aCatalogue.at(index).fileName)
                       .arg(image.width())
                       .arg(image.height()),
                   shown);
        cursor.rx() += width + margin;
        rowHeight = std::max(rowHeight, shown.height());
    }
    // Painting has to end before the sheet is copied.
    painter.end();
    return sheet.copy(0, 0, sheetWidth, cursor.y() + rowHeight + captionHeight + margin);
}
