/*
 * Checks the order in which a sort model over the jobs table presents its rows. init() clears the
 * stored settings and open() builds an engine, a table model, a sort model and a view for each
 * test, every one resting on those before it. Jobs enter through the engine as entries of a saved
 * queue, so no media file has to exist, and a sort is chosen by moving the view's header
 * indicator. names() then reads the order back through the sort model. The last test also plays
 * the engine's part, changing a job and emitting the engine's signals itself.
 */
#include "KalvenorTestMain.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsSortModel.h"
#include "jobs/CJobsTableModel.h"

#include <QHeaderView>
#include <QTableView>

#include <memory>

namespace {

using Column = CJobsTableModel::Column;

// Finished jobs as a saved queue brings them back: described, never read again.
CQueueFile::Entry entry(const QString& aName, const QString& aValue, Column aColumn)
{
    CQueueFile::Entry saved;
    saved.mPath = QStringLiteral("/nowhere/") + aName;
    saved.mStatus = CJobModel::Complete;
    // Only the field behind the column under test is filled. A duration needs both its number and
    // its text; a column without a case of its own, such as the model column, puts the value in
    // the format name.
    switch (aColumn) {
    case CJobsTableModel::DurationColumn:
        saved.mDuration = aValue.toDouble();
        saved.mDurationText = aValue;
        break;
    case CJobsTableModel::SizeColumn:
        saved.mSizeText = aValue;
        break;
    case CJobsTableModel::ResolutionColumn:
        saved.mResolution = aValue;
        break;
    case CJobsTableModel::BitrateColumn:
        saved.mBitrate = aValue;
        break;
    default:
        saved.mFormatName = aValue;
    }
    return saved;
}

// Stands in for the engine, the only writer of a job.
CJobModel* writable(const CJobModel* apJob)
{
    // Writing through the result is defined only because the job object itself is not const, just
    // the pointer handed out.
    return const_cast<CJobModel*>(apJob);
}

} // namespace

class TestJobsSortModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sortsByValue_data();
    void sortsByValue();
    void choiceIsRemembered();
    void rowsStayPutUntilTheBatchEnds();

private:
    void open();
    void restore(const QStringList& aNames, const QStringList& aValues, Column aColumn);
    QStringList names() const;

    std::unique_ptr<CConversionEngine> mpEngine;
    std::unique_ptr<CJobsTableModel> mpJobs;
    std::unique_ptr<CJobsSortModel> mpSorted;
    std::unique_ptr<QTableView> mpView;
};

void TestJobsSortModel::init()
{
    // The sort choice outlives the objects, so without this a test would start with the order an
    // earlier one left.
    QSettings().clear();
    open();
}

void TestJobsSortModel::open()
{
    mpEngine = std::make_unique<CConversionEngine>();
    mpJobs = std::make_unique<CJobsTableModel>(*mpEngine);
    mpSorted = std::make_unique<CJobsSortModel>(*mpEngine, *mpJobs);
    mpView = std::make_unique<QTableView>();
    mpSorted->attach(mpView.get());
}

void TestJobsSortModel::cleanup()
{
    // The reverse of open(): the view goes before its model, and the models before the engine they
    // refer to.
    mpView.reset();
    mpSorted.reset();
    mpJobs.reset();
    mpEngine.reset();
}

void TestJobsSortModel::restore(const QStringList& aNames, const QStringList& aValues,
                                Column aColumn)
{
    QList<CQueueFile::Entry> entries;
    // Names and values pair up by index, so aValues must be at least as long as aNames.
    for (qsizetype i = 0; i < aNames.size(); ++i)
        entries << entry(aNames.at(i), aValues.at(i), aColumn);
    mpEngine->restoreJobs(entries);
}

QStringList TestJobsSortModel::names() const
{
    QStringList shown;
    for (int row = 0; row < mpSorted->rowCount(); ++row)
        shown << mpSorted->index(row, CJobsTableModel::SourceColumn).data().toString();
    return shown;
}

void TestJobsSortModel::sortsByValue_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("expected");
    // Must match the names sortsByValue() restores.
    const QStringList names{"a", "b", "c", "d", "e"};
    const auto row = [](const char* aName, Column aColumn, Qt::SortOrder aOrder,
                        const QStringList& aValues, const QStringList& aExpected) {
        QTest::newRow(aName) << int(aColumn) << int(aOrder) << aValues << aExpected;
    };
    // Texts of these would sort otherwise: "10" before "9", "2.00 KB" after "10.00 B".
    row("duration", CJobsTableModel::DurationColumn, Qt::AscendingOrder,
        {"600", "59.5", "3600", "0", "9"}, {"d", "e", "b", "a", "c"});
    row("duration, descending", CJobsTableModel::DurationColumn, Qt::DescendingOrder,
        {"600", "59.5", "3600", "0", "9"}, {"c", "a", "b", "e", "d"});
    // By bytes: nothing, 10 B, 2 KB, 999 KB, 1.5 MB. An empty size comes first.
    row("size", CJobsTableModel::SizeColumn, Qt::AscendingOrder,
        {"2.00 KB", "10.00 B", "1.50 MB", "", "999.00 KB"}, {"d", "b", "a", "e", "c"});
    // The areas are 76800, 307200, 921600 and 2073600, after the empty one. As text, 1280x720
    // would come before 320x240.
    row("resolution by area", CJobsTableModel::ResolutionColumn, Qt::AscendingOrder,
        {"1920x1080", "640x480", "320x240", "", "1280x720"}, {"d", "c", "b", "e", "a"});
    // N/A holds no number and sorts below 64.
    row("bitrate", CJobsTableModel::BitrateColumn, Qt::AscendingOrder,
        {"1152 kb/s", "96 kb/s", "320 kb/s", "N/A", "64 kb/s"}, {"d", "e", "b", "c", "a"});
    row("text without letter case", CJobsTableModel::FormatColumn, Qt::AscendingOrder,
        {"mp3", "AVI", "aac", "Mp4", "flac"}, {"c", "b", "e", "a", "d"});
    // Equal values stay in adding order whichever way.
    row("equal, ascending", CJobsTableModel::DurationColumn, Qt::AscendingOrder,
        {"5", "1", "5", "1", "5"}, {"b", "d", "a", "c", "e"});
    // Only the groups swap: the 5s (a, c, e) come before the 1s (b, d). Reversing the ascending
    // result would give e, c, a, d, b.
    row("equal, descending", CJobsTableModel::DurationColumn, Qt::DescendingOrder,
        {"5", "1", "5", "1", "5"}, {"a", "c", "e", "b", "d"});
    row("adding order", CJobsTableModel::ModelColumn, Qt::AscendingOrder, {"5", "1", "5", "1", "5"},
        names);
}

void TestJobsSortModel::sortsByValue()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, values);
    QFETCH(QStringList, expected);
    restore({"a", "b", "c", "d", "e"}, values, Column(column));
    mpView->horizontalHeader()->setSortIndicator(column, Qt::SortOrder(order));
    QCOMPARE(names(), expected);
    // Sorted again from there: the same rows, the same order.
    mpView->horizontalHeader()->setSortIndicator(CJobsTableModel::SourceColumn,
                                                 Qt::DescendingOrder);
    // The sort in between leaves e, d, c, b, a. Ties broken by the current rows would now come out
    // backwards, so they must be broken by adding order.
    mpView->horizontalHeader()->setSortIndicator(column, Qt::SortOrder(order));
    QCOMPARE(names(), expected);
}

void TestJobsSortModel::choiceIsRemembered()
{
    mpView->horizontalHeader()->setSortIndicator(CJobsTableModel::DurationColumn,
                                                 Qt::DescendingOrder);
    // Stands for a restart. init() would not do here, as it clears the settings that the new
    // objects have to read.
    cleanup();
    open();
    QCOMPARE(mpView->horizontalHeader()->sortIndicatorSection(),
             int(CJobsTableModel::DurationColumn));
    QCOMPARE(mpView->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QVERIFY(mpView->isSortingEnabled());
    restore({"a", "b", "c"}, {"1", "3", "2"}, CJobsTableModel::DurationColumn);
    // The jobs arrive after the sort was chosen, so the order may need a turn of the event loop.
    // Descending, 3, 2, 1 is b, c, a.
    QTRY_COMPARE(names(), (QStringList{"b", "c", "a"}));
}

// A job's key changes as it converts (its progress, a length found only then); its row stays
// where it is until the batch is over.
void TestJobsSortModel::rowsStayPutUntilTheBatchEnds()
{
    restore({"a", "b", "c"}, {"1", "2", "3"}, CJobsTableModel::DurationColumn);
    mpView->horizontalHeader()->setSortIndicator(CJobsTableModel::DurationColumn,
                                                 Qt::AscendingOrder);
    // The table has settled: nothing is being read or converted.
    QCoreApplication::processEvents();
    QCOMPARE(names(), (QStringList{"a", "b", "c"}));
    const CJobModel* first = mpJobs->jobAt(0);
    // With 10 in place of 1, a sort made now would move the first job to the end.
    writable(first)->mDuration = 10;
    emit mpEngine->jobChanged(first->id());
    // Gives a sort that was merely postponed its chance to run, so that the unchanged order below
    // means something.
    QCoreApplication::processEvents();
    QCOMPARE(names(), (QStringList{"a", "b", "c"}));
    QCOMPARE(mpSorted->jobAt(0), first);

    emit mpEngine->finished();
    QTRY_COMPARE(names(), (QStringList{"b", "c", "a"}));
    QCOMPARE(mpSorted->jobAt(2), first);
    // Sorted rows 2 and 0 hold a and b, which are rows 0 and 1 of the table below.
    QCOMPARE(mpSorted->jobsRows({mpSorted->index(2, 0), mpSorted->index(0, 0)}),
             (QList<int>{0, 1}));
}

KALVENOR_TEST_MAIN(TestJobsSortModel)
#include "tst_jobssortmodel.moc"
