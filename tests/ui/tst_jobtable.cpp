/*
 * Drives the job table through the main window: clips are added with the add button and a scripted
 * file chooser, then colours, tooltips, sorting and widths are read from the widgets. The last
 * test looks at the format box in the same way. Each test gets a fresh window with reset settings,
 * while the folder of clips lasts for the whole run. addClip() returns only when a clip has been
 * read, so its row is complete when a test goes on.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

using namespace UiTest;

namespace {

// Adds up the differences of the three channels, from 0 for equal colours to 765 for black against
// white. For (10, 20, 30) and (250, 250, 250) it gives 240 + 230 + 220 = 690.
int distance(const QColor& aColour, const QColor& aOther)
{
    return qAbs(aColour.red() - aOther.red()) + qAbs(aColour.green() - aOther.green()) +
           qAbs(aColour.blue() - aOther.blue());
}

// Where the text cursor shows: at the field's left when the text shows from its start.
int cursorLeft(const QLineEdit* apEdit)
{
    // The rectangle is in the edit field's own coordinates, so a small value means that the cursor
    // is at the left end.
    return apEdit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
}

} // namespace

// The job table and the format box as the window shows them.
class TestJobTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void percentageReadableOnEveryRow_data();
    void percentageReadableOnEveryRow();
    void sourceTooltipIsTheFullPath();
    void headerSortsByValueAndIsRemembered();
    void noHorizontalScrollBarWhileTheColumnsFit_data();
    void noHorizontalScrollBarWhileTheColumnsFit();
    void formatBoxShowsItsTextFromTheStart_data();
    void formatBoxShowsItsTextFromTheStart();

private:
    int addClip(const QString& aName);
    QTableView* view() const { return widget<QTableView>(mpWindow.get(), "mpTableView"); }

    // Shared by all tests and deleted with the test object. Clips copied here by one test are
    // still there for the next.
    QTemporaryDir mMedia;
    QString mClip;
    std::unique_ptr<CMainWindow> mpWindow;
    // Set by init() for the window made there. A test that builds another window must script that
    // one before calling addClip().
    ScriptedChooser* mpChooser = nullptr;
};

void TestJobTable::initTestCase()
{
    QVERIFY(mMedia.isValid());
    mClip = mMedia.filePath(QStringLiteral("clip.avi"));
    QVERIFY(makeClip(mClip, 1));
}

void TestJobTable::init()
{
    resetSettings();
    // A tooltip belongs to the whole application. One left over from an earlier test would satisfy
    // the wait for visibility in the tooltip test.
    QToolTip::hideText();
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    mpChooser = scriptChoices(mpWindow.get());
    mpWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
}

void TestJobTable::cleanup()
{
    mpWindow.reset();
}

// A copy of the clip under aName; returns its row once it is read.
int TestJobTable::addClip(const QString& aName)
{
    const QString path = QDir(mMedia.path()).filePath(aName);
    // A file already there is used as it is. "clip.avi" is the original clip itself, and a test
    // can make a clip of another length under the name it passes here.
    if (!QFileInfo::exists(path) && !QFile::copy(mClip, path))
        return -1;
    // The new job goes to the end of the model, so its row is the count before adding: with one
    // job present it is row 1.
    const int row = jobsModel(mpWindow.get())->rowCount();
    // The answer must be ready before the click, which asks the chooser for files.
    mpChooser->answerFiles({path});
    widget<QPushButton>(mpWindow.get(), "mpAddFileButton")->click();
    // The status is asked for only once the row exists. Reading the clip may take up to 30
    // seconds; if either wait runs out, the caller gets -1.
    if (!QTest::qWaitFor([&] { return jobsModel(mpWindow.get())->rowCount() == row + 1; }) ||
        !QTest::qWaitFor([&] { return jobStatus(mpWindow.get(), row) == CJobModel::Ready; }, 30000))
        return -1;
    return row;
}

void TestJobTable::percentageReadableOnEveryRow_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("not selected") << false;
    QTest::newRow("selected") << true;
}

// The "0%" beside the bar stands out from the cell under it, whatever the row's colours.
void TestJobTable::percentageReadableOnEveryRow()
{
    QFETCH(bool, selected);
    const int row = addClip(QStringLiteral("clip.avi"));
    QVERIFY(row >= 0);
    if (selected)
        view()->selectRow(row);
    QCOMPARE(view()->selectionModel()->isRowSelected(row, QModelIndex()), selected);

    const QRect cell =
        view()->visualRect(shownIndex(mpWindow.get(), row, CJobsTableModel::ProgressColumn));
    const QImage shot = view()->viewport()->grab().toImage();
    // The cell is measured in device-independent pixels and the picture in device pixels, so each
    // point is multiplied by the ratio before it is looked up.
    const qreal ratio = shot.devicePixelRatio();
    // A point 3 pixels in from the right edge and 2 down stands for the cell's background, in the
    // selected colour too.
    const QColor under = shot.pixelColor((cell.topRight() + QPoint(-3, 2)) * ratio);
    // The cell is 132 wide, so the 30 columns from 78 on lie inside it, beside the bar.
    const QRect text(cell.left() + 78, cell.top() + 6, 30, 17);
    int greatest = 0;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x)
            greatest = qMax(greatest, distance(shot.pixelColor(QPoint(x, y) * ratio), under));
    }
    // One pixel of the text that differs enough will do, as the edges of letters are blended. Mid
    // grey (128) on white reaches 3 x 127 = 381 and fails; dark grey (80) reaches 525 and passes.
    QVERIFY2(greatest > 400, qPrintable(QString::number(greatest)));
}

// "10 s" sorts after "2 s" however the texts compare; the next start shows the same order.
void TestJobTable::headerSortsByValueAndIsRemembered()
{
    const QString longer = mMedia.filePath(QStringLiteral("longer.avi"));
    // Made under the very name addClip() looks for, so the ten-second clip is used and not a copy
    // of the one-second clip.
    QVERIFY(makeClip(longer, 10));
    QVERIFY(addClip(QStringLiteral("longer.avi")) == 0);
    QVERIFY(addClip(QStringLiteral("shorter.avi")) == 1);
    // Reads the rows through the view's own model, so the names come in the order shown and not in
    // the order they were added.
    const auto shownNames = [this] {
        QStringList names;
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            names << view()->model()->index(row, CJobsTableModel::SourceColumn).data().toString();
        return names;
    };
    QCOMPARE(shownNames(), (QStringList{"longer.avi", "shorter.avi"}));
    QHeaderView* header = view()->horizontalHeader();
    QVERIFY(header->sectionsClickable());
    // The middle of the duration heading, away from its edges, where a press would start a change
    // of width instead of a sort.
    const QPoint duration(header->sectionViewportPosition(CJobsTableModel::DurationColumn) +
                              header->sectionSize(CJobsTableModel::DurationColumn) / 2,
                          header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, duration);
    QCOMPARE(header->sortIndicatorSection(), int(CJobsTableModel::DurationColumn));
    QCOMPARE(shownNames(), (QStringList{"shorter.avi", "longer.avi"}));
    // A second click on the same heading turns the order round.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, duration);
    QCOMPARE(shownNames(), (QStringList{"longer.avi", "shorter.avi"}));
    // Copied now because the header is deleted with the window.
    const Qt::SortOrder order = header->sortIndicatorOrder();

    // The old window must be gone before the next is built, as at a real restart. Assigning the
    // new one directly would build it while the old one still lived. The settings are not reset in
    // between, since they carry the order over.
    mpWindow.reset();
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    QCOMPARE(view()->horizontalHeader()->sortIndicatorSection(),
             int(CJobsTableModel::DurationColumn));
    QCOMPARE(view()->horizontalHeader()->sortIndicatorOrder(), order);
}

void TestJobTable::sourceTooltipIsTheFullPath()
{
    const QString name =
        QStringLiteral("a rather long name of a holiday film from the seaside.avi");
    const int row = addClip(name);
    QVERIFY(row >= 0);
    const QRect cell =
        view()->visualRect(shownIndex(mpWindow.get(), row, CJobsTableModel::SourceColumn));

    // The event is sent straight to the viewport, where an item view receives its tooltip
    // requests, so the test needs neither the mouse nor the hover delay.
    QHelpEvent hover(QEvent::ToolTip, cell.center(),
                     view()->viewport()->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(view()->viewport(), &hover);

    QTRY_VERIFY(QToolTip::isVisible());
    QTextDocument shown;
    // The tooltip may hold markup. Reading it as HTML and taking the plain text leaves the path as
    // the user sees it.
    shown.setHtml(QToolTip::text());
    QCOMPARE(shown.toPlainText(), QDir::toNativeSeparators(QDir(mMedia.path()).filePath(name)));
}

void TestJobTable::noHorizontalScrollBarWhileTheColumnsFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("widened"); // a column widened by hand past the table's width
    QTest::newRow("one row") << "clip.avi" << false;
    QTest::newRow("a long name")
        << "the whole recording of the school concert, second half, with the encore.avi" << false;
    QTest::newRow("a column widened by hand") << "clip.avi" << true;
}

void TestJobTable::noHorizontalScrollBarWhileTheColumnsFit()
{
    QFETCH(QString, name);
    QFETCH(bool, widened);
    QVERIFY(addClip(name) >= 0);
    // The information columns are fitted to their contents a moment after rows fill in.
    QHeaderView* header = view()->horizontalHeader();
    // The lambda is called again at each retry until all the columns fit. A width set by hand
    // before that could be overwritten by the fitting.
    QTRY_VERIFY([&] {
        for (int column = CJobsTableModel::DurationColumn; column <= CJobsTableModel::StatusColumn;
             ++column) {
            // A fitted column is as wide as its contents or its heading, whichever needs more. The
            // cast is needed because sizeHintForColumn() is public in QAbstractItemView but
            // protected in QTableView.
            if (header->sectionSize(column) !=
                qMax(static_cast<QAbstractItemView*>(view())->sizeHintForColumn(column),
                     header->sectionSizeHint(column)))
                return false;
        }
        return true;
    }());
    if (widened)
        header->resizeSection(CJobsTableModel::DurationColumn, 900);
    // The flag is also the expected result: the bar shows only when the column was widened to 900.
    QTRY_COMPARE(view()->horizontalScrollBar()->isVisible(), widened);
    QCOMPARE(header->sectionSize(CJobsTableModel::ProgressColumn), 132);
}

void TestJobTable::formatBoxShowsItsTextFromTheStart_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("FLIC") << "FLIC";
    QTest::newRow("MP4") << "MP4";
    QTest::newRow("3G2") << "3G2";
}

void TestJobTable::formatBoxShowsItsTextFromTheStart()
{
    QFETCH(QString, format);
    auto* formats = widget<QComboBox>(mpWindow.get(), "mpOutputFormatCombo");
    QLineEdit* edit = formats->lineEdit();
    const int item = formats->findData(format);
    QVERIFY(item >= 0);
    // Some names are wider than the box: it is their start that must show.
    bool anyWider = false;
    // Makes sure the case exists at all: if no name were wider than the field, its start would
    // show in any event and the checks below would prove nothing.
    for (int row = 0; row < formats->count(); ++row)
        anyWider |= edit->fontMetrics().horizontalAdvance(formats->itemText(row)) > edit->width();
    QVERIFY(anyWider);

    formats->setCurrentIndex(item);
    QCOMPARE(edit->text(), formats->itemText(item));
    QCOMPARE(edit->cursorPosition(), 0);
    // The cursor's position in the text says nothing of scrolling, so its place on the field is
    // checked as well. The 6 pixels leave room for the field's margin.
    QVERIFY2(cursorLeft(edit) <= 6, qPrintable(QString::number(cursorLeft(edit))));

    // Taking focus by the keyboard selects a line edit's text, which shows its end.
    mpWindow->activateWindow();
    // A widget gets the keyboard focus only in the active window, so the wait has to come before
    // setFocus() is judged.
    QVERIFY(QTest::qWaitForWindowActive(mpWindow.get()));
    formats->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->cursorPosition(), 0);
    QVERIFY(cursorLeft(edit) <= 6);
}

KALVENOR_TEST_MAIN(TestJobTable)
#include "tst_jobtable.moc"
