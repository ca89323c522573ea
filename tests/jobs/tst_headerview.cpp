/*
 * Checks that the progress section keeps a width of 132 pixels however a width is changed: through
 * the view, through the header, by fitting to contents or by dragging an edge with the mouse.
 * Other sections must take the width they are given. A last test reads the painted pixels to find
 * the sort arrow. init builds a new view and header for each test function and data row, and
 * cleanup deletes them, so no width carries over; the model is shared and just gets new items.
 */
#include "KalvenorTestMain.h"
#include "jobs/CJobsTableModel.h"
#include "jobs/SHeaderView.h"

#include <QStandardItemModel>
#include <QTableView>

namespace {

// Held as an int, the type that the data tables declare for their columns.
constexpr int Progress = CJobsTableModel::ProgressColumn;

} // namespace

class TestHeaderView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstResizeSetsProgressWidth();
    void progressSectionSnapsBack_data();
    void progressSectionSnapsBack();
    void fittingAnyColumnLeavesProgressAlone_data();
    void fittingAnyColumnLeavesProgressAlone();
    void otherSectionsResizeFreely_data();
    void otherSectionsResizeFreely();
    void draggingSectionEdges_data();
    void draggingSectionEdges();
    void sortedSectionShowsItsArrow_data();
    void sortedSectionShowsItsArrow();

private:
    QStandardItemModel mModel{2, CJobsTableModel::ColumnCount};
    // Owns the header, so mpHeader is valid just as long as the view is.
    QTableView* mpView = nullptr;
    SHeaderView* mpHeader = nullptr;
};

// A table as the main window builds it: the header installed before the model is attached, and
// every cell wider than a default section, so that fitting to contents always changes a width.
void TestHeaderView::init()
{
    // The model owns its items, and setting a new one deletes the item left there by the test
    // before.
    for (int row = 0; row < mModel.rowCount(); ++row) {
        for (int column = 0; column < mModel.columnCount(); ++column)
            mModel.setItem(row, column, new QStandardItem(QString(40, QLatin1Char('W'))));
    }
    mpView = new QTableView;
    mpHeader = new SHeaderView(mpView);
    mpView->setHorizontalHeader(mpHeader);
    mpView->setModel(&mModel);
    mpView->resize(1400, 300);
}

void TestHeaderView::cleanup()
{
    // This deletes the header too. Both pointers are then cleared so that neither is left pointing
    // at a deleted object.
    delete mpView;
    mpView = nullptr;
    mpHeader = nullptr;
}

void TestHeaderView::firstResizeSetsProgressWidth()
{
    QCOMPARE(mpHeader->orientation(), Qt::Horizontal);
    QCOMPARE(mpHeader->count(), 10);
    // The progress section is not touched here: resizing a different one must be enough to bring
    // it to 132, while column 1 keeps the 30 it was given.
    mpView->setColumnWidth(1, 30);
    QCOMPARE(mpHeader->sectionSize(Progress), 132);
    QCOMPARE(mpHeader->sectionSize(1), 30);
}

void TestHeaderView::progressSectionSnapsBack_data()
{
    // 131 and 133 are the nearest misses. 132 itself is left out, since it would pass without any
    // correction.
    QTest::addColumn<int>("width");
    QTest::newRow("narrower") << 50;
    QTest::newRow("one less") << 131;
    QTest::newRow("one more") << 133;
    QTest::newRow("wider") << 400;
    QTest::newRow("zero") << 0;
}

void TestHeaderView::progressSectionSnapsBack()
{
    QFETCH(int, width);
    // The same width is asked for twice, first through the view and then through the header, and
    // both routes must end at 132.
    mpView->setColumnWidth(Progress, width);
    QCOMPARE(mpHeader->sectionSize(Progress), 132);
    mpHeader->resizeSection(Progress, width);
    QCOMPARE(mpHeader->sectionSize(Progress), 132);
}

void TestHeaderView::fittingAnyColumnLeavesProgressAlone_data()
{
    QTest::addColumn<int>("column");
    for (int column = 0; column < CJobsTableModel::ColumnCount; ++column)
        QTest::addRow("column %d", column) << column;
}

void TestHeaderView::fittingAnyColumnLeavesProgressAlone()
{
    QFETCH(int, column);
    // Gives the progress section its width before anything is fitted, and makes column 2 narrower
    // than its contents.
    mpView->setColumnWidth(2, 60);
    const int defaultWidth = mpHeader->defaultSectionSize();

    mpView->resizeColumnToContents(column);

    QCOMPARE(mpHeader->sectionSize(Progress), 132);
    if (column != Progress && column != 2)
        QVERIFY(mpHeader->sectionSize(column) > defaultWidth);
    // Fits the whole table at once, column 2 included, so that this column is checked below for
    // the first time.
    mpView->resizeColumnsToContents();
    // The comparison is repeated while events are processed, which allows for a correction that
    // does not come at once.
    QTRY_COMPARE(mpHeader->sectionSize(Progress), 132);
    if (column != Progress)
        QVERIFY(mpHeader->sectionSize(column) > defaultWidth);
}

void TestHeaderView::otherSectionsResizeFreely_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("width");
    QTest::newRow("check column narrow") << 1 << 30;
    QTest::newRow("source wide") << 2 << 350;
    QTest::newRow("status narrow") << 8 << 40;
    QTest::newRow("bitrate wide") << 7 << 240;
}

void TestHeaderView::otherSectionsResizeFreely()
{
    QFETCH(int, column);
    QFETCH(int, width);
    mpHeader->resizeSection(column, width);
    QCOMPARE(mpHeader->sectionSize(column), width);
    QCOMPARE(mpHeader->sectionSize(Progress), 132);
}

void TestHeaderView::draggingSectionEdges_data()
{
    // The start width is 80, so dragging by 40 gives 120 and by -30 gives 50. The progress section
    // must end at 132 in either direction.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("expected");
    QTest::newRow("progress wider") << Progress << 40 << 132;
    QTest::newRow("progress narrower") << Progress << -60 << 132;
    QTest::newRow("duration wider") << 3 << 40 << 80 + 40;
    QTest::newRow("duration narrower") << 3 << -30 << 80 - 30;
}

void TestHeaderView::draggingSectionEdges()
{
    QFETCH(int, column);
    QFETCH(int, distance);
    QFETCH(int, expected);
    // Known widths before the drag make the expected results plain sums. These resizes also settle
    // the progress section's width before the edge is measured.
    for (int section = 0; section < Progress; ++section)
        mpHeader->resizeSection(section, 80);
    mpView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpView));
    QWidget* viewport = mpHeader->viewport();
    // The last pixel that belongs to the section, where the header takes a press as the start of a
    // resize.
    const int edge = mpHeader->sectionViewportPosition(column) + mpHeader->sectionSize(column) - 1;
    const int middle = mpHeader->height() / 2;

    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(edge, middle));
    // The drag goes in two steps, as a hand would move: a distance of 40 passes +20 and then +40.
    QTest::mouseMove(viewport, QPoint(edge + distance / 2, middle));
    QTest::mouseMove(viewport, QPoint(edge + distance, middle));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(edge + distance, middle));

    QCOMPARE(mpHeader->sectionSize(column), expected);
    QCOMPARE(mpHeader->sectionSize(Progress), 132);
}

void TestHeaderView::sortedSectionShowsItsArrow_data()
{
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::newRow("ascending") << Qt::AscendingOrder;
    QTest::newRow("descending") << Qt::DescendingOrder;
}

// A flat arrow in the text colour above the sorted section's title, its tip up for an ascending
// order; no other section has one.
void TestHeaderView::sortedSectionShowsItsArrow()
{
    QFETCH(Qt::SortOrder, order);
    constexpr int kSorted = CJobsTableModel::DurationColumn;
    // As high as the window's style sheet makes it: the title leaves its top lines free.
    constexpr int kHeight = 27;
    constexpr int kFreeLines = 7;
    mpHeader->setFixedHeight(kHeight);
    mpHeader->setSortIndicatorShown(true);
    mpHeader->setSortIndicator(kSorted, order);
    mpView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpView));
    // The picture is in device pixels, while the section positions below are in logical ones.
    const QImage shot = mpHeader->viewport()->grab().toImage();
    const QColor ink = mpHeader->palette().color(QPalette::ButtonText);
    // How many pixels of each free line, in the middle of a section, are near the ink.
    const auto inkedLines = [&](int aSection) {
        // Looks at 21 pixels across the section's middle, from 10 left to 10 right of it.
        const int middle =
            mpHeader->sectionViewportPosition(aSection) + mpHeader->sectionSize(aSection) / 2;
        QList<int> counts;
        for (int y = 0; y < kFreeLines; ++y) {
            int count = 0;
            for (int x = middle - 10; x <= middle + 10; ++x) {
                // On a screen with ratio 2 the logical point (5, 3) is read at pixel (10, 6).
                const QColor pixel = shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio());
                // The margin of 40 in lightness also counts edge pixels that smoothing has blended
                // a little with the background.
                count += qAbs(pixel.lightness() - ink.lightness()) < 40 ? 1 : 0;
            }
            counts << count;
        }
        return counts;
    };
    const QList<int> sorted = inkedLines(kSorted);
    const QList<int> other = inkedLines(CJobsTableModel::SizeColumn);
    // Proves that the free lines hold no title or border near the ink, so what is counted in the
    // sorted section is the arrow.
    QCOMPARE(*std::max_element(other.cbegin(), other.cend()), 0);
    // Of several equal lines max_element gives the first. Counts of 0, 1, 3, 5, 0 put the widest
    // line after the first inked one, an arrow pointing up; 0, 5, 3, 1, 0 make them the same line,
    // an arrow pointing down. The check for at least 5 also guarantees that the search for an
    // inked line finds one.
    const auto widest = std::max_element(sorted.cbegin(), sorted.cend());
    QVERIFY2(*widest >= 5, qPrintable(QString::number(*widest)));
    const auto firstInked =
        std::find_if(sorted.cbegin(), sorted.cend(), [](int aCount) { return aCount > 0; });
    // The base is the widest line: below the tip when the arrow points up.
    if (order == Qt::AscendingOrder)
        QVERIFY(widest > firstInked);
    else
        QCOMPARE(widest, firstInked);
}

KALVENOR_TEST_MAIN(TestHeaderView)
#include "tst_headerview.moc"
