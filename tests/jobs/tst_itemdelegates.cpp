/*
 * Paints the job table's delegates into plain images, without a view, and compares the pixels with
 * the skin's pictures or with a reference painting. init rebuilds a one-row model before each test
 * function and data row; a test then changes the roles it is about through cell(), and render()
 * hands the index to a delegate. Event tests call editorEvent() directly with events made by hand.
 * Two tests use a shown QTableView instead, to check that the same behaviour survives when a view
 * routes the input.
 */
#include "KalvenorTestMain.h"
#include "engine/CJobModel.h"
#include "jobs/CCheckableItemDelegate.h"
#include "jobs/CJobsTableModel.h"
#include "jobs/CProgressItemDelegate.h"
#include "jobs/CStatusItemDelegate.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>

#include <memory>

namespace {

// Neither isGreen() nor isRed() accepts this colour, so a place left unpainted is not counted as a
// bar segment.
const QColor Background(250, 240, 200);
// Larger than the cells below on all sides, so that painting outside a cell shows up in a
// comparison of whole images.
const QSize ImageSize(200, 70);
const QRect ProgressCell(10, 20, 132, 27);
const QRect StatusCell(15, 12, 120, 30);
const QRect CheckCell(10, 20, 100, 27);

// A missing picture gives a null image, which initTestCase() rules out for the four used here. The
// format is the one render() paints in, because images of different formats do not compare equal.
QImage skinImage(const char* aFileName)
{
    return QImage(QStringLiteral(":quorvex/images/video/") + QLatin1String(aFileName))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// With a ratio of 2 the image has 400 by 140 pixels, yet a painter still works in 200 by 70
// logical units. The cell rectangles therefore hold at both ratios.
QImage blankImage(qreal aDevicePixelRatio = 1.0)
{
    QImage image(ImageSize * aDevicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(aDevicePixelRatio);
    image.fill(Background);
    return image;
}

// Stands in for the option that a view would prepare. The enabled state is set whatever the caller
// passes, so a disabled cell can be told by its item's flags but not by this option.
QStyleOptionViewItem cellOption(const QRect& aRect, QStyle::State aState)
{
    QStyleOptionViewItem option;
    option.rect = aRect;
    option.state = aState | QStyle::State_Enabled;
    option.palette = QApplication::palette();
    option.font = QApplication::font();
    // The metrics must belong to the option's font, or text would be measured for one font and
    // drawn in another.
    option.fontMetrics = QFontMetrics(option.font);
    return option;
}

// Each call starts from a blank image, so two renderings differ just by what the delegate, the
// model or the state changed.
QImage render(const QAbstractItemDelegate& aDelegate, const QModelIndex& aIndex, const QRect& aRect,
              QStyle::State aState = QStyle::State_None, qreal aDevicePixelRatio = 1.0)
{
    QImage image = blankImage(aDevicePixelRatio);
    QPainter painter(&image);
    aDelegate.paint(&painter, cellOption(aRect, aState), aIndex);
    return image;
}

// Builds the expected picture from a painting without a cross. The image is taken by value, so the
// caller's stays as it was. In StatusCell, whose right edge is 134 and top 12, the cross covers
// (114, 19) to (127, 32).
QImage withError(QImage aImage, const QRect& aCell, const char* aFileName = "error.png")
{
    QPainter painter(&aImage);
    painter.drawImage(QRect(aCell.right() - 20, aCell.top() + 7, 14, 14), skinImage(aFileName));
    return aImage;
}

// The bounding box of the pixels where two renderings differ.
QRect differenceBox(const QImage& aImage, const QImage& aReference)
{
    // Starts as a null rectangle, which a union ignores, so the first differing pixel sets the box
    // and equal images leave it empty. Both images must have the same size.
    QRect box;
    for (int y = 0; y < aImage.height(); ++y) {
        for (int x = 0; x < aImage.width(); ++x) {
            if (aImage.pixel(x, y) != aReference.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The leading channel must win by a clear margin, so greys and pale tints count neither as green
// nor as red.
bool isGreen(const QColor& aColour)
{
    return aColour.green() > aColour.red() + 30 && aColour.green() > aColour.blue() + 30;
}

bool isRed(const QColor& aColour)
{
    return aColour.red() > aColour.green() + 60 && aColour.red() > aColour.blue() + 40;
}

// How far a colour lies from another, 0 to 765.
int distance(const QColor& aColour, const QColor& aOther)
{
    return qAbs(aColour.red() - aOther.red()) + qAbs(aColour.green() - aOther.green()) +
           qAbs(aColour.blue() - aOther.blue());
}

// The mean distance of a region's pixels from a colour.
int meanDistance(const QImage& aImage, const QRect& aRegion, const QColor& aColour)
{
    // The sum is kept in 64 bits and the mean is rounded down. The region must hold at least one
    // pixel, since its area is the divisor.
    qint64 total = 0;
    for (int y = aRegion.top(); y <= aRegion.bottom(); ++y) {
        for (int x = aRegion.left(); x <= aRegion.right(); ++x)
            total += distance(aImage.pixelColor(x, y), aColour);
    }
    return int(total / (qint64(aRegion.width()) * aRegion.height()));
}

// The greatest distance of a region's pixels from a colour: text drawn there stands out by it.
int greatestDistance(const QImage& aImage, const QRect& aRegion, const QColor& aColour)
{
    // A single pixel decides the result, which suits thin strokes of text: a mean would be diluted
    // by the background around them.
    int greatest = 0;
    for (int y = aRegion.top(); y <= aRegion.bottom(); ++y) {
        for (int x = aRegion.left(); x <= aRegion.right(); ++x)
            greatest = qMax(greatest, distance(aImage.pixelColor(x, y), aColour));
    }
    return greatest;
}

// On a release the left button is named as the cause but no longer counts as held, as in a real
// event. Tests vary the local position, while the global one stays the same.
std::unique_ptr<QMouseEvent> mouseEvent(QEvent::Type aType, const QPoint& aPosition)
{
    return std::make_unique<QMouseEvent>(
        aType, QPointF(aPosition), QPointF(300, 200), Qt::LeftButton,
        aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
}

} // namespace

// The model and the four delegates live as long as the test object. init() resets the model but
// not the delegates, so a test must not leave state behind in a delegate.
class TestItemDelegates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void progressSegments_data();
    void progressSegments();
    void progressPaintsNothingBeyondBarAndText();
    void progressTextTellsTheTimeLeft_data();
    void progressTextTellsTheTimeLeft();
    void timeConvertedReplacesTheBar_data();
    void timeConvertedReplacesTheBar();
    void barShowsHowTheJobEnded_data();
    void barShowsHowTheJobEnded();
    void percentageReadableOnEveryRow_data();
    void percentageReadableOnEveryRow();
    void errorCross_data();
    void errorCross();
    void errorCrossIsDrawnForTheDevice_data();
    void errorCrossIsDrawnForTheDevice();
    void neverAFocusFrame_data();
    void neverAFocusFrame();
    void checkIndicatorIsCentred();
    void checkEvents_data();
    void checkEvents();
    void checkToggledThroughTheView();
    void statusEvents_data();
    void statusEvents();
    void clickOnTheCrossSelectsAndShowsTheError();

private:
    // Both helpers look at row 0, the one row there is: cell() gives the item to change, index()
    // what a delegate is handed.
    QStandardItem* cell(int aColumn) { return mModel.item(0, aColumn); }
    QModelIndex index(int aColumn) const { return mModel.index(0, aColumn); }

    QStandardItemModel mModel;
    // Serves as the reference too: the error cross tests take its painting of a status cell as the
    // one without a cross.
    CNoFocusItemDelegate mNoFocus;
    CCheckableItemDelegate mCheckable;
    CStatusItemDelegate mStatus;
    CProgressItemDelegate mProgress;
};

// Checks what the pixel comparisons rest on. The two bar tiles must be equally large, since the
// tests place filled and empty segments by the empty tile's size, and they must differ, or a
// filled segment could not be told from an empty one.
void TestItemDelegates::initTestCase()
{
    for (const char* name : {"tv_pb_bkg.png", "tv_pb_chnk.png", "error.png", "error@2x.png"})
        QVERIFY2(!skinImage(name).isNull(), name);
    const QImage empty = skinImage("tv_pb_bkg.png");
    QCOMPARE(skinImage("tv_pb_chnk.png").size(), empty.size());
    QVERIFY(skinImage("tv_pb_chnk.png") != empty);
}

// One row shaped like a job row: source, check box, status, progress.
void TestItemDelegates::init()
{
    // A tip left over from the row before would make the next check for a visible tip pass
    // wrongly. Hiding may take a moment, so it is waited for.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // Clearing also removes the rows and columns, so both counts have to be set again before items
    // go in.
    mModel.clear();
    mModel.setColumnCount(CJobsTableModel::ColumnCount);
    mModel.setRowCount(1);
    for (int column = 0; column < CJobsTableModel::ColumnCount; ++column)
        mModel.setItem(0, column, new QStandardItem);
    cell(CJobsTableModel::SourceColumn)->setText(QStringLiteral("clip.avi"));
    cell(CJobsTableModel::CheckColumn)->setCheckable(true);
    cell(CJobsTableModel::CheckColumn)->setCheckState(Qt::Checked);
    cell(CJobsTableModel::StatusColumn)->setText(QStringLiteral("Failed"));
    // The same role means different things by column: here it is the error text, in the progress
    // column the percentage.
    cell(CJobsTableModel::StatusColumn)->setData(QStringLiteral("Conversion failed!"), JobDataRole);
    // Tests that do not set a percentage of their own rely on this 45.
    cell(CJobsTableModel::ProgressColumn)->setData(45, JobDataRole);
}

void TestItemDelegates::progressSegments_data()
{
    // A segment stands for a full ten per cent: 9 fills none, 10 fills one and 45 fills four.
    // Values outside 0 to 100 fill ten or none.
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("filled");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("9") << 9 << 0;
    QTest::newRow("10") << 10 << 1;
    QTest::newRow("45") << 45 << 4;
    QTest::newRow("100") << 100 << 10;
    QTest::newRow("150") << 150 << 10;
    QTest::newRow("negative") << -15 << 0;
}

void TestItemDelegates::progressSegments()
{
    QFETCH(int, progress);
    QFETCH(int, filled);
    cell(CJobsTableModel::ProgressColumn)->setData(progress, JobDataRole);

    const QImage image = render(mProgress, index(CJobsTableModel::ProgressColumn), ProgressCell);

    const QImage empty = skinImage("tv_pb_bkg.png");
    const QImage chunk = skinImage("tv_pb_chnk.png");
    // The bar starts 5 pixels in from the cell's left and top, at (15, 25).
    const QPoint barOrigin = ProgressCell.topLeft() + QPoint(5, 5);
    for (int segment = 0; segment < 10; ++segment) {
        const QRect tile(barOrigin + QPoint(segment * empty.width(), 0), empty.size());
        // Each tile must equal its picture pixel for pixel, which also proves that the bar fills
        // from the left without gaps.
        QCOMPARE(image.copy(tile), segment < filled ? chunk : empty);
    }

    // The text begins 4 pixels after the bar's last pixel. It shows the number as it was given:
    // 150 fills ten segments but reads 150%.
    const QRect text(barOrigin.x() + 10 * empty.width() - 1 + 4, barOrigin.y() + 1, 30,
                     empty.height());
    QImage expected = blankImage();
    QPainter painter(&expected);
    painter.drawText(text, QStringLiteral("%1%").arg(progress), QTextOption());
    painter.end();
    // Makes sure that the reference has text inside this rectangle; otherwise the next comparison
    // could pass on two blank areas.
    QVERIFY(expected.copy(text) != blankImage().copy(text));
    QCOMPARE(image.copy(text), expected.copy(text));
}

// A selected cell is filled with the selection's colour (see percentageReadableOnEveryRow).
void TestItemDelegates::progressPaintsNothingBeyondBarAndText()
{
    // The focus state is set on purpose, so a focus frame would be found here as well.
    const QImage image = render(mProgress, index(CJobsTableModel::ProgressColumn), ProgressCell,
                                QStyle::State_HasFocus);

    const QSize tile = skinImage("tv_pb_bkg.png").size();
    const QRect bar(ProgressCell.topLeft() + QPoint(5, 5), QSize(10 * tile.width(), tile.height()));
    const QRect text(bar.right() + 4, bar.top() + 1, 30, tile.height());
    // With the bar and the text painted over, a single stray pixel anywhere in the image makes it
    // differ from a blank one.
    QImage masked = image;
    QPainter painter(&masked);
    painter.fillRect(bar, Background);
    painter.fillRect(text, Background);
    painter.end();
    QCOMPARE(masked, blankImage());
}

void TestItemDelegates::progressTextTellsTheTimeLeft_data()
{
    // 80 seconds read as 1:20. An estimate of -1 means there is none yet, which a running job says
    // in words and a job in another state leaves out.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("secondsLeft");
    QTest::addColumn<QString>("text");
    QTest::newRow("running, estimated") << int(CJobModel::InProgress) << 80 << "45% 1:20";
    QTest::newRow("running, no estimate yet")
        << int(CJobModel::InProgress) << -1 << "45% estimating…";
    QTest::newRow("waiting") << int(CJobModel::Ready) << -1 << "45%";
    QTest::newRow("interrupted") << int(CJobModel::Interrupted) << -1 << "45%";
}

void TestItemDelegates::progressTextTellsTheTimeLeft()
{
    QFETCH(int, status);
    QFETCH(int, secondsLeft);
    QFETCH(QString, text);
    QStandardItem* item = cell(CJobsTableModel::ProgressColumn);
    item->setData(status, JobStatusRole);
    item->setData(secondsLeft, SecondsLeftRole);
    // The text comes from a static function that needs just the index, so it is checked without
    // painting.
    QCOMPARE(CProgressItemDelegate::text(index(CJobsTableModel::ProgressColumn)), text);
}

void TestItemDelegates::timeConvertedReplacesTheBar_data()
{
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The row with 0 shows that the value being
    // present replaces the bar, not its size.
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("none yet") << 0 << "0:00:00 converted";
    QTest::newRow("a minute") << 62 << "0:01:02 converted";
    QTest::newRow("hours") << 3725 << "1:02:05 converted";
}

// With no length to measure against, a bar would only show a made-up share.
void TestItemDelegates::timeConvertedReplacesTheBar()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    // The percentage of 45 from init() is still in the cell and must be ignored once this role is
    // set.
    cell(CJobsTableModel::ProgressColumn)->setData(seconds, ConvertedSecondsRole);
    QCOMPARE(CProgressItemDelegate::text(index(CJobsTableModel::ProgressColumn)), text);

    const QImage image = render(mProgress, index(CJobsTableModel::ProgressColumn), ProgressCell);

    const QSize tile = skinImage("tv_pb_bkg.png").size();
    // The whole image is compared, not just the text's area, so a bar drawn as well would fail the
    // test. The text may use the cell from 5 pixels in to its right edge.
    QImage expected = blankImage();
    QPainter painter(&expected);
    painter.drawText(QRect(ProgressCell.left() + 5, ProgressCell.top() + 6,
                           ProgressCell.width() - 5, tile.height()),
                     text, QTextOption());
    painter.end();
    QCOMPARE(image, expected);
}

void TestItemDelegates::barShowsHowTheJobEnded_data()
{
    // A failed job fills all ten segments in red and has no percentage, whether it stopped at 0 or
    // at 100. Interrupted and skipped jobs keep the green share they reached, but dimmed.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("green");   // segments
    QTest::addColumn<int>("red");     // segments
    QTest::addColumn<bool>("dimmed"); // filled segments stand out less from the cell
    QTest::addColumn<QString>("text");
    QTest::newRow("ready") << int(CJobModel::Ready) << 0 << 0 << 0 << false << "0%";
    QTest::newRow("in progress") << int(CJobModel::InProgress) << 45 << 4 << 0 << false << "45%";
    QTest::newRow("complete") << int(CJobModel::Complete) << 100 << 10 << 0 << false << "100%";
    QTest::newRow("failed at its end") << int(CJobModel::Failed) << 100 << 0 << 10 << false << "";
    QTest::newRow("failed when read") << int(CJobModel::Failed) << 0 << 0 << 10 << false << "";
    QTest::newRow("interrupted") << int(CJobModel::Interrupted) << 45 << 4 << 0 << true << "45%";
    QTest::newRow("skipped") << int(CJobModel::Skipped) << 100 << 10 << 0 << true << "100%";
    QTest::newRow("no status") << -1 << 60 << 6 << 0 << false << "60%";
}

void TestItemDelegates::barShowsHowTheJobEnded()
{
    QFETCH(int, status);
    QFETCH(int, progress);
    QFETCH(int, green);
    QFETCH(int, red);
    QFETCH(bool, dimmed);
    QFETCH(QString, text);
    QStandardItem* item = cell(CJobsTableModel::ProgressColumn);
    item->setData(progress, JobDataRole);
    // An invalid value leaves the role unset, as in a cell that was never given a status; the bar
    // then follows the percentage alone.
    item->setData(status < 0 ? QVariant() : QVariant(status), JobStatusRole);

    const QImage image = render(mProgress, index(CJobsTableModel::ProgressColumn), ProgressCell);

    const QSize tile = skinImage("tv_pb_bkg.png").size();
    const QPoint barOrigin = ProgressCell.topLeft() + QPoint(5, 5);
    int greenSegments = 0;
    int redSegments = 0;
    for (int segment = 0; segment < 10; ++segment) {
        // One pixel judges a segment: 2 pixels in from the tile's left edge and halfway down,
        // inside its coloured body.
        const QPoint body = barOrigin + QPoint(segment * tile.width() + 2, tile.height() / 2);
        greenSegments += isGreen(image.pixelColor(body)) ? 1 : 0;
        redSegments += isRed(image.pixelColor(body)) ? 1 : 0;
    }
    QCOMPARE(greenSegments, green);
    QCOMPARE(redSegments, red);

    if (green > 0) {
        const QRect first(barOrigin, tile - QSize(1, 1));
        // Measures how far the first segment stands out from the cell. Undimmed it must match the
        // skin's tile exactly; dimmed it must stay under half. At an opacity of 0.4, as for the
        // text below, a full distance of 200 would come down to about 80, well below the limit of
        // 100.
        const int shown = meanDistance(image, first, Background);
        const int full = meanDistance(skinImage("tv_pb_chnk.png"),
                                      QRect(QPoint(0, 0), tile - QSize(1, 1)), Background);
        QVERIFY2(dimmed ? shown < full / 2 : shown == full, qPrintable(QString::number(shown)));
    }

    const QRect textRect(barOrigin.x() + 10 * tile.width() + 3, barOrigin.y() + 1, 30,
                         tile.height());
    // Stays blank for an empty text, so a failed job is also checked for having nothing beside its
    // bar.
    QImage expected = blankImage();
    if (!text.isEmpty()) {
        QPainter painter(&expected);
        if (dimmed)
            painter.setOpacity(0.4);
        painter.drawText(textRect, text, QTextOption());
    }
    QCOMPARE(image.copy(textRect), expected.copy(textRect));
}

// The table's own colours: white text on purple rows, black text on a white selection.
void TestItemDelegates::percentageReadableOnEveryRow_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("status");
    // The running job of unknown length gets its own row for each selection state, because its
    // text lies where the bar would be.
    QTest::addColumn<bool>("unknownLength"); // the time converted in place of the bar
    for (const bool selected : {false, true}) {
        const char* selection = selected ? "selected" : "not selected";
        for (const int status :
             {int(CJobModel::Ready), int(CJobModel::InProgress), int(CJobModel::Complete)})
            QTest::addRow("%s, %s", selection, qPrintable(CJobsTableModel::statusText(status)))
                << selected << status << false;
        QTest::addRow("%s, of unknown length", selection)
            << selected << int(CJobModel::InProgress) << true;
    }
}

void TestItemDelegates::percentageReadableOnEveryRow()
{
    QFETCH(bool, selected);
    QFETCH(int, status);
    QFETCH(bool, unknownLength);
    cell(CJobsTableModel::ProgressColumn)->setData(status, JobStatusRole);
    // Without this role the delegate draws the bar, so the other rows must not set it at all.
    if (unknownLength)
        cell(CJobsTableModel::ProgressColumn)->setData(62, ConvertedSecondsRole);
    const QColor row(103, 55, 131);
    const QColor selection(Qt::white);
    QStyleOptionViewItem option =
        cellOption(ProgressCell, selected ? QStyle::State_Selected : QStyle::State_None);
    // The option carries the table's colours, so the result does not depend on the palette of the
    // desktop that runs the tests.
    option.palette.setColor(QPalette::Text, Qt::white);
    option.palette.setColor(QPalette::Highlight, selection);
    option.palette.setColor(QPalette::HighlightedText, Qt::black);
    const QSize tile = skinImage("tv_pb_bkg.png").size();
    // The two layouts put their text in different places: at the cell's left edge in place of the
    // bar, or 3 pixels beyond the ten segments.
    const QRect text =
        unknownLength ? QRect(ProgressCell.left() + 5, ProgressCell.top() + 6, 60, tile.height())
                      : QRect(ProgressCell.left() + 5 + 10 * tile.width() + 3,
                              ProgressCell.top() + 6, 30, tile.height());
    // What the view leaves under the cell differs between styles: a selected row may already be
    // white there, or still purple.
    const QList<QColor> underneath = selected ? QList<QColor>{row, selection} : QList<QColor>{row};
    // Each colour gets a fresh image filled with it. A selected cell must come out white over
    // both, so the delegate has to fill the cell itself instead of relying on the view.
    for (const QColor& under : underneath) {
        QImage image(ImageSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(under);
        QPainter painter(&image);
        mProgress.paint(&painter, option, index(CJobsTableModel::ProgressColumn));
        // The painter has to be finished before the image's pixels are read.
        painter.end();

        // Above the bar and the text.
        const QColor cellColour =
            image.pixelColor(QPoint(ProgressCell.right() - 2, ProgressCell.top() + 2));
        QCOMPARE(cellColour, selected ? selection : under);
        // White on the purple row lies 152 + 200 + 124 = 476 away and black on white 765, so both
        // pass 400. Text in the wrong colour would not: black on purple reaches 103 + 55 + 131 =
        // 289, and white on white 0.
        QVERIFY2(greatestDistance(image, text, cellColour) > 400,
                 qPrintable(QString::number(greatestDistance(image, text, cellColour))));
    }
}

void TestItemDelegates::errorCross_data()
{
    // A cross needs both the status "Failed" and an error with something other than white space in
    // it. Spaces and line breaks around a real message do not matter.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QVariant>("error");
    QTest::addColumn<bool>("cross");
    QTest::newRow("failed with error") << "Failed" << QVariant("Conversion failed!") << true;
    QTest::newRow("failed, padded error")
        << "Failed" << QVariant("\n  moov atom not found ") << true;
    QTest::newRow("failed, empty error") << "Failed" << QVariant("") << false;
    QTest::newRow("failed, blank error") << "Failed" << QVariant(" \t\n ") << false;
    QTest::newRow("failed, null error") << "Failed" << QVariant(QString()) << false;
    QTest::newRow("failed, no error data") << "Failed" << QVariant() << false;
    QTest::newRow("complete with error") << "Complete" << QVariant("Conversion failed!") << false;
    QTest::newRow("interrupted with error") << "Interrupted" << QVariant("stopped") << false;
}

void TestItemDelegates::errorCross()
{
    QFETCH(QString, status);
    QFETCH(QVariant, error);
    QFETCH(bool, cross);
    // The status reaches the delegate as the cell's text here; the status role stays unset.
    cell(CJobsTableModel::StatusColumn)->setText(status);
    cell(CJobsTableModel::StatusColumn)->setData(error, JobDataRole);
    const QModelIndex statusIndex = index(CJobsTableModel::StatusColumn);

    const QImage image = render(mStatus, statusIndex, StatusCell);
    // The same cell painted by the plain delegate gives the background and text to which the cross
    // is added.
    const QImage plain = render(mNoFocus, statusIndex, StatusCell);

    // Guards the comparison below: if the cross left no mark on the image, the rows with and
    // without it could not be told apart.
    QVERIFY(withError(plain, StatusCell) != plain);
    QCOMPARE(image, cross ? withError(plain, StatusCell) : plain);
}

void TestItemDelegates::errorCrossIsDrawnForTheDevice_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain screen") << 1.0 << "error.png";
    QTest::newRow("dense screen") << 2.0 << "error@2x.png";
}

// On a dense screen the cross is its own double-size drawing, not the plain one enlarged.
void TestItemDelegates::errorCrossIsDrawnForTheDevice()
{
    QFETCH(qreal, ratio);
    QFETCH(QString, fileName);
    cell(CJobsTableModel::StatusColumn)->setText(QStringLiteral("Failed"));
    cell(CJobsTableModel::StatusColumn)->setData(QStringLiteral("Conversion failed!"), JobDataRole);
    const QModelIndex statusIndex = index(CJobsTableModel::StatusColumn);

    const QImage image = render(mStatus, statusIndex, StatusCell, QStyle::State_None, ratio);
    const QImage plain = render(mNoFocus, statusIndex, StatusCell, QStyle::State_None, ratio);
    // The picture is drawn into the same 14 by 14 logical units at both ratios, which are 28 by 28
    // pixels on the dense screen.
    QCOMPARE(image, withError(plain, StatusCell, qPrintable(fileName)));
    // The plain picture enlarged must look different from what was painted. At ratio 1 both names
    // mean the same file, so the check would contradict the one above.
    if (ratio > 1.0)
        QVERIFY(image != withError(plain, StatusCell));
}

void TestItemDelegates::neverAFocusFrame_data()
{
    // The delegate is named by a string, which the test turns into one of its members.
    QTest::addColumn<QString>("delegate");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("selected");
    for (bool selected : {false, true}) {
        const char* suffix = selected ? ", selected" : "";
        QTest::addRow("text%s", suffix)
            << "noFocus" << int(CJobsTableModel::SourceColumn) << selected;
        QTest::addRow("check%s", suffix)
            << "checkable" << int(CJobsTableModel::CheckColumn) << selected;
        QTest::addRow("status%s", suffix)
            << "status" << int(CJobsTableModel::StatusColumn) << selected;
        QTest::addRow("progress%s", suffix)
            << "progress" << int(CJobsTableModel::ProgressColumn) << selected;
    }
}

void TestItemDelegates::neverAFocusFrame()
{
    QFETCH(QString, delegate);
    QFETCH(int, column);
    QFETCH(bool, selected);
    // The names must match those in the data table: for an unknown one value() gives a null
    // pointer, which is dereferenced below.
    const QMap<QString, const QAbstractItemDelegate*> delegates{{"noFocus", &mNoFocus},
                                                                {"checkable", &mCheckable},
                                                                {"status", &mStatus},
                                                                {"progress", &mProgress}};
    const QStyle::State state = selected ? QStyle::State_Selected : QStyle::State_None;
    const QRect rect(10, 20, 132, 27);

    // With a text in the cell the toolkit's own painting shows a focus frame, so its absence
    // from the delegates' painting means something.
    if (cell(column)->text().isEmpty())
        cell(column)->setText(QStringLiteral("45%"));
    QItemDelegate toolkit;
    // A control on the test itself: if the toolkit showed no frame for this cell, the comparison
    // below would pass whatever the delegate did.
    QVERIFY(render(toolkit, index(column), rect, state | QStyle::State_HasFocus) !=
            render(toolkit, index(column), rect, state));

    const QAbstractItemDelegate& tested = *delegates.value(delegate);
    // The two paintings differ in the focus state alone, so equal images mean that it had no
    // effect.
    QCOMPARE(render(tested, index(column), rect, state | QStyle::State_HasFocus),
             render(tested, index(column), rect, state));
}

// Finds the box without knowing how the style draws it: the cell is painted with and without a
// check state, and the pixels that change are the box.
void TestItemDelegates::checkIndicatorIsCentred()
{
    const QModelIndex check = index(CJobsTableModel::CheckColumn);
    for (QStyle::State state :
         {QStyle::State(QStyle::State_None), QStyle::State(QStyle::State_Selected)}) {
        const QImage withBox = render(mCheckable, check, CheckCell, state);
        // An invalid value removes the check state altogether. Setting it to unchecked would still
        // draw an empty box.
        cell(CJobsTableModel::CheckColumn)->setData(QVariant(), Qt::CheckStateRole);
        const QImage withoutBox = render(mCheckable, check, CheckCell, state);
        // Puts the state back, since the next round of the loop paints the box again.
        cell(CJobsTableModel::CheckColumn)->setCheckState(Qt::Checked);

        const QRect box = differenceBox(withBox, withoutBox);
        QVERIFY(!box.isEmpty());
        QVERIFY(CheckCell.contains(box));
        // One pixel of tolerance covers rounding when a box and a cell cannot share an exact
        // centre. For CheckCell the centre is x = (10 + 109) / 2 = 59 and y = 33.
        QVERIFY2(qAbs(box.center().x() - CheckCell.center().x()) <= 1,
                 qPrintable(QString::number(box.center().x())));
        QVERIFY(qAbs(box.center().y() - CheckCell.center().y()) <= 1);
    }
}

void TestItemDelegates::checkEvents_data()
{
    // Either a key's name or a kind of mouse event followed by a place. The column "handled" is
    // what editorEvent() must return, and an event that is not handled must leave the check state
    // alone.
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("after");
    const int checked = Qt::Checked;
    const int unchecked = Qt::Unchecked;
    const int partial = Qt::PartiallyChecked;
    QTest::newRow("release on the box") << "release centre" << checked << true << true << unchecked;
    QTest::newRow("release on an unchecked box")
        << "release centre" << unchecked << true << true << checked;
    // A partial state counts as not yet checked, so a click completes it instead of clearing it.
    QTest::newRow("release on a partial box")
        << "release centre" << partial << true << true << checked;
    QTest::newRow("release at the cell's left")
        << "release left" << checked << true << false << checked;
    QTest::newRow("release in the cell's corner")
        << "release corner" << checked << true << false << checked;
    // The change comes with the release. If the press counted too, one click would toggle the box
    // twice and leave it as it was.
    QTest::newRow("press on the box") << "press centre" << checked << true << false << checked;
    QTest::newRow("double click on the box")
        << "double click centre" << checked << true << false << checked;
    QTest::newRow("space") << "Space" << checked << true << true << unchecked;
    QTest::newRow("select key") << "Select" << unchecked << true << true << checked;
    QTest::newRow("return key") << "Return" << checked << true << false << checked;
    QTest::newRow("release on a disabled box")
        << "release centre" << checked << false << false << checked;
    QTest::newRow("space on a disabled box") << "Space" << checked << false << false << checked;
}

void TestItemDelegates::checkEvents()
{
    QFETCH(QString, event);
    QFETCH(int, before);
    QFETCH(bool, enabled);
    QFETCH(bool, handled);
    QFETCH(int, after);
    QStandardItem* box = cell(CJobsTableModel::CheckColumn);
    box->setCheckState(static_cast<Qt::CheckState>(before));
    box->setEnabled(enabled);
    // "left" is at (19, 33), on the same height as the centre (59, 33), so it misses the box
    // sideways only.
    const QMap<QString, QPoint> positions{{"centre", CheckCell.center()},
                                          {"left", CheckCell.topLeft() + QPoint(9, 13)},
                                          {"corner", CheckCell.topLeft() + QPoint(1, 1)}};
    const QMap<QString, QEvent::Type> mouseTypes{{"release", QEvent::MouseButtonRelease},
                                                 {"press", QEvent::MouseButtonPress},
                                                 {"double click", QEvent::MouseButtonDblClick}};
    const QMap<QString, int> keys{
        {"Space", Qt::Key_Space}, {"Select", Qt::Key_Select}, {"Return", Qt::Key_Return}};
    std::unique_ptr<QEvent> sent;
    if (keys.contains(event)) {
        sent = std::make_unique<QKeyEvent>(QEvent::KeyPress, keys.value(event), Qt::NoModifier);
    } else {
        // The last space divides the text, because a kind may hold a space itself: "double click
        // centre" gives "double click" and "centre".
        const int split = event.lastIndexOf(QLatin1Char(' '));
        sent =
            mouseEvent(mouseTypes.value(event.left(split)), positions.value(event.mid(split + 1)));
    }

    // The option says enabled even in the disabled rows, so the delegate has to heed the item's
    // flags to refuse those events.
    const bool result =
        mCheckable.editorEvent(sent.get(), &mModel, cellOption(CheckCell, QStyle::State_None),
                               index(CJobsTableModel::CheckColumn));

    QCOMPARE(result, handled);
    QCOMPARE(int(box->checkState()), after);
}

// The box starts checked, the space key clears it, a click on its centre checks it again and a
// click near the cell's corner changes nothing.
void TestItemDelegates::checkToggledThroughTheView()
{
    QTableView view;
    view.setModel(&mModel);
    view.setItemDelegate(&mNoFocus);
    view.setItemDelegateForColumn(CJobsTableModel::CheckColumn, &mCheckable);
    view.setColumnWidth(CJobsTableModel::CheckColumn, 100);
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QModelIndex check = index(CJobsTableModel::CheckColumn);
    QStandardItem* box = cell(CJobsTableModel::CheckColumn);

    // The view sends a key to its current cell, so the check cell has to become current first.
    view.setCurrentIndex(check);
    QTest::keyClick(&view, Qt::Key_Space);
    QCOMPARE(box->checkState(), Qt::Unchecked);

    const QRect cellRect = view.visualRect(check);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellRect.center());
    QCOMPARE(box->checkState(), Qt::Checked);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellRect.topLeft() + QPoint(6, 6));
    QCOMPARE(box->checkState(), Qt::Checked);
    // The view does not own its delegates; they are members that later tests go on using.
    view.setItemDelegate(nullptr);
    view.setItemDelegateForColumn(CJobsTableModel::CheckColumn, nullptr);
}

void TestItemDelegates::statusEvents_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("tip");
    // Spaces at both ends and a line break are there to show that the tip repeats the message
    // unchanged.
    const QString error = QStringLiteral("  [avi @ 0x55] moov atom not found\nInvalid data ");
    // The zone that reacts is 17 by 17 pixels, from (114, 17) to (130, 33), a little larger than
    // the drawn cross. The rows test its two corners and the first pixel outside on three sides: x
    // = 113, y = 16 and x = 131.
    const QPoint zone(StatusCell.right() - 20, StatusCell.top() + 5);
    const QPoint centre = zone + QPoint(8, 8);
    QTest::newRow("release on the cross") << "release" << centre << error << true << true;
    QTest::newRow("release at the zone's top left") << "release" << zone << error << true << true;
    QTest::newRow("release at the zone's bottom right")
        << "release" << zone + QPoint(16, 16) << error << true << true;
    QTest::newRow("release left of the zone")
        << "release" << zone + QPoint(-1, 8) << error << true << false;
    QTest::newRow("release above the zone")
        << "release" << zone + QPoint(8, -1) << error << true << false;
    QTest::newRow("release right of the zone")
        << "release" << zone + QPoint(17, 8) << error << true << false;
    QTest::newRow("press on the cross") << "press" << centre << error << true << false;
    // A blank message has no cross to click on, so a release in the same place must show nothing.
    QTest::newRow("blank error") << "release" << centre << " \n " << true << false;
    QTest::newRow("no error") << "release" << centre << QString() << true << false;
    QTest::newRow("disabled cell") << "release" << centre << error << false << false;
}

void TestItemDelegates::statusEvents()
{
    QFETCH(QString, event);
    QFETCH(QPoint, position);
    QFETCH(QString, error);
    QFETCH(bool, enabled);
    QFETCH(bool, tip);
    QStandardItem* status = cell(CJobsTableModel::StatusColumn);
    status->setData(error, JobDataRole);
    status->setEnabled(enabled);
    const auto sent = mouseEvent(
        event == "press" ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, position);

    const bool result =
        mStatus.editorEvent(sent.get(), &mModel, cellOption(StatusCell, QStyle::State_None),
                            index(CJobsTableModel::StatusColumn));

    // The answer is false even when a tip appears, which leaves the event to the view for its own
    // handling.
    QCOMPARE(result, false);
    QCOMPARE(QToolTip::isVisible(), tip);
    // The tip must be the stored text as it is, not a trimmed copy.
    if (tip)
        QCOMPARE(QToolTip::text(), error);
}

// Sends a real click through a view, so that selecting the row and showing the error are seen to
// work together.
void TestItemDelegates::clickOnTheCrossSelectsAndShowsTheError()
{
    QTableView view;
    // Selecting by rows makes a click on the status cell select the whole of row 0, which is
    // checked below.
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setModel(&mModel);
    view.setItemDelegateForColumn(CJobsTableModel::StatusColumn, &mStatus);
    view.setColumnWidth(CJobsTableModel::StatusColumn, 120);
    view.resize(1300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QRect cellRect = view.visualRect(index(CJobsTableModel::StatusColumn));

    // This lies 8 pixels right of and below the zone's top left corner, which is its centre: right
    // - 20 + 8 = right - 12 and top + 5 + 8 = top + 13.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(cellRect.right() - 12, cellRect.top() + 13));

    QVERIFY(view.selectionModel()->isRowSelected(0, QModelIndex()));
    QVERIFY(QToolTip::isVisible());
    // The message is the one that init() stored in the status cell.
    QCOMPARE(QToolTip::text(), QStringLiteral("Conversion failed!"));
    view.setItemDelegateForColumn(CJobsTableModel::StatusColumn, nullptr);
}

KALVENOR_TEST_MAIN(TestItemDelegates)
#include "tst_itemdelegates.moc"
