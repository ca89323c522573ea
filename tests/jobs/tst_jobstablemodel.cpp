/*
 * Checks what the jobs table model shows for a job from its adding to its removal: cell texts,
 * check boxes, tips, error reasons and progress. Small real clips are made once in a temporary
 * directory, and each test adds some of them to its own engine and model, usually waiting until
 * they are probed. Later states are not reached by converting: a test writes them into the job and
 * emits the engine's change signal, which makes the table take notice. The results are read
 * through the model's indexes and roles, as a view would read them, while signal spies count the
 * insertions, removals and changes announced.
 */
#include "KalvenorTestMain.h"
#include "TestMedia.h"
#include "app/CApplication.h"
#include "engine/CMediaInfo.h"
#include "jobs/CJobsTableModel.h"
#include "jobs/CProgressItemDelegate.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

using Column = CJobsTableModel::Column;

// Everything a row shows, so that tests can tell whether a row changed.
QStringList rowCells(const CJobsTableModel& aModel, int aRow)
{
    QStringList cells;
    // Starts at the check column, so the model column, which carries the job's id, is not part of
    // the comparison. A role without a value adds an empty string, which keeps every row's list
    // the same length.
    for (int column = CJobsTableModel::CheckColumn; column < CJobsTableModel::ColumnCount;
         ++column) {
        const QModelIndex index = aModel.index(aRow, column);
        cells << index.data().toString() << index.data(Qt::CheckStateRole).toString()
              << index.data(JobDataRole).toString();
    }
    return cells;
}

QList<QStringList> tableCells(const CJobsTableModel& aModel)
{
    QList<QStringList> rows;
    for (int row = 0; row < aModel.rowCount(); ++row)
        rows << rowCells(aModel, row);
    return rows;
}

QString cellText(const CJobsTableModel& aModel, int aRow, Column aColumn)
{
    return aModel.index(aRow, aColumn).data().toString();
}

Qt::CheckState checkState(const CJobsTableModel& aModel, int aRow)
{
    // A missing check state converts to 0, which is Qt::Unchecked, so this alone cannot tell an
    // empty box from no box. Tests that care ask isCheckable() as well.
    return Qt::CheckState(
        aModel.index(aRow, CJobsTableModel::CheckColumn).data(Qt::CheckStateRole).toInt());
}

bool isCheckable(const CJobsTableModel& aModel, int aRow)
{
    return aModel.flags(aModel.index(aRow, CJobsTableModel::CheckColumn)) & Qt::ItemIsUserCheckable;
}

void setCheckState(CJobsTableModel& aModel, int aRow, Qt::CheckState aState)
{
    // The outcome of setData() is not returned: a caller finds out whether the box took the state
    // by reading it back.
    aModel.setData(aModel.index(aRow, CJobsTableModel::CheckColumn), aState, Qt::CheckStateRole);
}

// Stands in for the engine, the only writer of a job: the table must show whatever state the
// engine gives a job.
CJobModel* writable(const CJobModel* apJob)
{
    return const_cast<CJobModel*>(apJob);
}

void report(CConversionEngine& aEngine, const CJobModel* apJob, CJobModel::Status aStatus,
            int aProgress)
{
    // Both fields are written before the signal goes out, because a directly connected receiver
    // runs inside the emit and must find the new state.
    writable(apJob)->mStatus = aStatus;
    writable(apJob)->mProgress = aProgress;
    emit aEngine.jobChanged(apJob->id());
}

} // namespace

// Reports that reach the table late, after what they tell of has gone.
class StatusReporter : public QObject
{
    Q_OBJECT

signals:
    // Has the same argument as the engine's own signal, so the two can be connected. It carries an
    // id, not a pointer, and can therefore arrive after the job is deleted.
    void jobChanged(quint64 aId);
};

// The test functions share nothing but the directory of clips. Each declares its engine before its
// model, so the model, which refers to the engine, is destroyed first.
class TestJobsTableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headerTexts();
    void probedClipRow();
    void sourceTipShowsTheNameAsItIs_data();
    void sourceTipShowsTheNameAsItIs();
    void rowsShowAtOnceAndFillWhenProbed();
    void oneInsertionPerBatch();
    void unreadableFileIsFailedForGood();
    void sourceThatIsNotARegularFile_data();
    void sourceThatIsNotARegularFile();
    void removingRowsRemovesEachOnce();
    void removingARowRenumbersTheRowsBelow();
    void removingOutsideTheTableChangesNothing_data();
    void removingOutsideTheTableChangesNothing();
    void lateReportAfterRemovalIsDropped_data();
    void lateReportAfterRemovalIsDropped();
    void uncheckedBoxStaysUncheckedThroughUpdates();
    void statusTexts_data();
    void statusTexts();
    void failedJobCarriesItsErrorTextAndProgress();
    void completeWithWarningSaysSo();
    void progressText_data();
    void progressText();

private:
    QString mediaPath(const QString& aName) const { return mDir.filePath(aName); }
    void addClips(CJobsTableModel& aModel, const QStringList& aNames);

    // Lives as long as the test object, so files made by one test are still there for the next.
    // QFile::copy() does not overwrite, so a new copy needs a name not used before.
    QTemporaryDir mDir;
};

void TestJobsTableModel::initTestCase()
{
    // Runs once, before the tests. A failed check here keeps Qt Test from running any of them.
    QVERIFY(mDir.isValid());
    QVERIFY(!TestMedia::videoClip(mDir.path(), QStringLiteral("clip.avi"), 2).isEmpty());
    // The copies are the same bytes under other names, so tests may expect equal sizes and
    // durations from them.
    for (const char* copy : {"a.avi", "b.avi", "c.avi", "d.avi"})
        QVERIFY(QFile::copy(mediaPath("clip.avi"), mediaPath(copy)));
    QFile broken(mediaPath("broken.avi"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // A media suffix on plain text: only reading the content can show that it is not a clip.
    broken.write("this is not a media file\n");
}

void TestJobsTableModel::sourceTipShowsTheNameAsItIs_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("markup") << QStringLiteral("<h1>big <img src=x> &amp; bold.avi");
    // HTML folds a run of spaces into one, so escaping the markup characters alone would not pass
    // this row.
    QTest::newRow("spaces kept") << QStringLiteral("two  spaces.avi");
}

// A name is data: markup in it is never rendered.
void TestJobsTableModel::sourceTipShowsTheNameAsItIs()
{
    QFETCH(QString, name);
    QVERIFY(QFile::copy(mediaPath("clip.avi"), mediaPath(name)));
    CConversionEngine engine;
    CJobsTableModel model(engine);
    addClips(model, {name});
    QTextDocument tip;
    // Reads the tip as rich text, the way a tool tip would. Unescaped, the h1 tag would vanish
    // from the plain text and &amp; would turn into a bare ampersand.
    tip.setHtml(model.index(0, CJobsTableModel::SourceColumn).data(Qt::ToolTipRole).toString());
    QCOMPARE(tip.toPlainText(), QDir::toNativeSeparators(mediaPath(name)));
}

// Adds the files one by one, as separate adds, and waits for their probes.
void TestJobsTableModel::addClips(CJobsTableModel& aModel, const QStringList& aNames)
{
    for (const QString& name : aNames)
        aModel.addJob(mediaPath(name));
    // Turns the event loop while it waits, so that probe results can be delivered. The 30 seconds
    // are an upper limit, not a fixed delay.
    QTRY_VERIFY_WITH_TIMEOUT(!aModel.isProbing(), 30000);
}

void TestJobsTableModel::headerTexts()
{
    CConversionEngine engine;
    CJobsTableModel model(engine);
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    // Pins the order of the columns as well as their texts; a column added or moved has to be
    // entered here too. The empty header belongs to the check box.
    QCOMPARE(headers, QStringList({"Model", "", "Source", "Duration", "Format", "Size", "Res",
                                   "Bitrate", "Status", "Progress"}));
    QCOMPARE(model.rowCount(), 0);
}

void TestJobsTableModel::probedClipRow()
{
    CConversionEngine engine;
    // The window's catalogue names the format.
    engine.setCatalogue(&CApplication::current()->catalogue());
    CJobsTableModel model(engine);
    QSignalSpy rowAdded(&model, &QAbstractItemModel::rowsInserted);
    addClips(model, {"clip.avi"});

    QCOMPARE(rowAdded.count(), 1);
    // The arguments of rowsInserted are parent, first row and last row, so index 1 is the first
    // row.
    QCOMPARE(rowAdded.at(0).at(1).toInt(), 0);
    QCOMPARE(model.rowCount(), 1);
    const CJobModel* job = model.jobAt(0);
    QVERIFY(job);
    QCOMPARE(model.rowOf(job->id()), 0);
    QCOMPARE(model.index(0, CJobsTableModel::ModelColumn).data(JobDataRole).toULongLong(),
             job->id());
    QCOMPARE(job->filePath(), mediaPath("clip.avi"));
    QCOMPARE(cellText(model, 0, CJobsTableModel::SourceColumn), QStringLiteral("clip.avi"));
    // The cell shows the name; the whole path is one hover away.
    // Shown as plain text, whatever the name holds.
    QTextDocument tip;
    tip.setHtml(model.index(0, CJobsTableModel::SourceColumn).data(Qt::ToolTipRole).toString());
    QCOMPARE(tip.toPlainText(), QDir::toNativeSeparators(mediaPath("clip.avi")));
    QCOMPARE(checkState(model, 0), Qt::Checked);
    QVERIFY(isCheckable(model, 0));
    QCOMPARE(cellText(model, 0, CJobsTableModel::StatusColumn), QStringLiteral("Ready"));
    QCOMPARE(model.index(0, CJobsTableModel::ProgressColumn).data(JobDataRole), QVariant(0));
    // The clip was made two seconds long. Only the start is compared, which leaves the digits
    // after the whole seconds open.
    QVERIFY(cellText(model, 0, CJobsTableModel::DurationColumn).startsWith("00:00:02"));
    QCOMPARE(cellText(model, 0, CJobsTableModel::FormatColumn), QStringLiteral("AVI"));
    QCOMPARE(cellText(model, 0, CJobsTableModel::ResolutionColumn), QStringLiteral("160x120"));
    // The exact size and bitrate depend on the encoder that made the clip, so only the units are
    // fixed.
    QVERIFY(cellText(model, 0, CJobsTableModel::SizeColumn).endsWith("KB"));
    QVERIFY(cellText(model, 0, CJobsTableModel::BitrateColumn).endsWith("kb/s"));
    QVERIFY(model.index(0, CJobsTableModel::ModelColumn).data().toString().isEmpty());
}

void TestJobsTableModel::rowsShowAtOnceAndFillWhenProbed()
{
    CConversionEngine engine;
    CJobsTableModel model(engine);
    QSignalSpy probed(&engine, &CConversionEngine::jobDescribed);
    model.addJobs(
        {CSourceFile::fromPath(mediaPath("a.avi")), CSourceFile::fromPath(mediaPath("b.avi"))});

    // No event loop has run since addJobs(), so the rows can still be seen before their probes are
    // reported. These checks have to stay ahead of the first wait.
    QCOMPARE(model.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(model.jobAt(row)->mStatus, int(CJobModel::Probing));
        QCOMPARE(cellText(model, row, CJobsTableModel::StatusColumn), QStringLiteral("Reading"));
        // The size comes from the file system and needs no probe. One file serves for both rows,
        // since a.avi and b.avi are copies of the same clip.
        QCOMPARE(cellText(model, row, CJobsTableModel::SizeColumn),
                 CMediaInfo::sizeText(QFileInfo(mediaPath("a.avi")).size()));
        QVERIFY(cellText(model, row, CJobsTableModel::DurationColumn).isEmpty());
        QCOMPARE(checkState(model, row), Qt::Checked);
    }
    QVERIFY(model.isProbing());

    // One jobDescribed for each file; once the second is in, the model must no longer count itself
    // as probing.
    QTRY_COMPARE_WITH_TIMEOUT(probed.count(), 2, 30000);
    QVERIFY(!model.isProbing());
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(cellText(model, row, CJobsTableModel::StatusColumn), QStringLiteral("Ready"));
        QVERIFY(cellText(model, row, CJobsTableModel::DurationColumn).startsWith("00:00:02"));
    }
}

void TestJobsTableModel::oneInsertionPerBatch()
{
    CConversionEngine engine;
    CJobsTableModel model(engine);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QList<CSourceFile> files;
    for (const char* name : {"a.avi", "b.avi", "c.avi", "d.avi"})
        files << CSourceFile::fromPath(mediaPath(name));

    model.addJobs(files);

    // Four files make a single signal that spans rows 0 to 3, where adding them one at a time
    // would make four.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 3);
    QCOMPARE(layout.count(), 0);
    // The way from row to id and the way from id to row must agree for every row of the batch.
    for (int row = 0; row < 4; ++row)
        QCOMPARE(model.rowOf(model.idAt(row)), row);
    QTRY_VERIFY_WITH_TIMEOUT(!model.isProbing(), 30000);
    // Counted again after the probes: filling in the cells must not announce a new layout either.
    QCOMPARE(layout.count(), 0);
}

void TestJobsTableModel::unreadableFileIsFailedForGood()
{
    CConversionEngine engine;
    CJobsTableModel model(engine);
    addClips(model, {"broken.avi"});

    QCOMPARE(model.rowCount(), 1);
    const CJobModel* job = model.jobAt(0);
    QVERIFY(job);
    QCOMPARE(cellText(model, 0, CJobsTableModel::SourceColumn), QStringLiteral("broken.avi"));
    QCOMPARE(cellText(model, 0, CJobsTableModel::StatusColumn), QStringLiteral("Failed"));
    // The status cell shows only the word Failed; the reason travels in its JobDataRole.
    const QString reason =
        model.index(0, CJobsTableModel::StatusColumn).data(JobDataRole).toString();
    QVERIFY2(reason.startsWith(QStringLiteral("This file cannot be read as media: ")),
             qPrintable(reason));
    QVERIFY2(reason.contains(QStringLiteral("Invalid data")), qPrintable(reason));
    QCOMPARE(checkState(model, 0), Qt::Unchecked);
    QVERIFY(!isCheckable(model, 0));
    // An attempt to check the box has to be refused, or a file that cannot be read could be chosen
    // for conversion.
    setCheckState(model, 0, Qt::Checked);
    QCOMPARE(checkState(model, 0), Qt::Unchecked);
    for (Column column : {CJobsTableModel::DurationColumn, CJobsTableModel::FormatColumn,
                          CJobsTableModel::ResolutionColumn, CJobsTableModel::BitrateColumn})
        QVERIFY2(cellText(model, 0, column).isEmpty(), qPrintable(cellText(model, 0, column)));
    // The size is the one detail that remains, as it is known without understanding the content.
    QCOMPARE(cellText(model, 0, CJobsTableModel::SizeColumn), job->sizeText());
}

void TestJobsTableModel::sourceThatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("folder") << "folder.avi";
#ifdef Q_OS_UNIX
    QTest::newRow("named pipe") << "pipe.avi";
#endif
}

void TestJobsTableModel::sourceThatIsNotARegularFile()
{
    QFETCH(QString, name);
    const QString path = mediaPath(name);
    // QVERIFY expands to a single statement, so the else that exists only on Unix can follow this
    // if without braces. mkfifo() fails on a path that exists, hence the check before it.
    if (name == QLatin1String("folder.avi"))
        QVERIFY(QDir().mkpath(path));
#ifdef Q_OS_UNIX
    else
        QVERIFY(QFileInfo::exists(path) || mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#endif
    CConversionEngine engine;
    CJobsTableModel model(engine);
    QSignalSpy probed(&engine, &CConversionEngine::jobDescribed);

    model.addJob(path);

    // Nothing is waited for: the job must have failed by the time addJob() returns. Opening a pipe
    // that has no writer can block, so such a source must be turned down before a probe starts.
    QVERIFY(!model.isProbing());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(cellText(model, 0, CJobsTableModel::StatusColumn), QStringLiteral("Failed"));
    QCOMPARE(model.index(0, CJobsTableModel::StatusColumn).data(JobDataRole).toString(),
             name + QStringLiteral(" is not a regular file"));
    QCOMPARE(checkState(model, 0), Qt::Unchecked);
    QVERIFY(!isCheckable(model, 0));
    QCOMPARE(probed.count(), 0);
}

void TestJobsTableModel::removingRowsRemovesEachOnce()
{
    CConversionEngine engine;
    CJobsTableModel model(engine);
    addClips(model, {"a.avi", "b.avi", "c.avi", "d.avi", "clip.avi"});
    // These two jobs survive the removal, so their pointers stay good and can be compared with
    // what the rows hold afterwards.
    const CJobModel* b = model.jobAt(1);
    const CJobModel* d = model.jobAt(3);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    // Unordered, repeated and out-of-range rows; 2 and 4 are apart, 0 joins neither.
    model.removeJobRows({4, 0, 2, 2, -1, 9});

    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.jobAt(0), b);
    QCOMPARE(model.jobAt(1), d);
    QCOMPARE(model.rowOf(b->id()), 0);
    QCOMPARE(model.rowOf(d->id()), 1);
    // Each unbroken run of rows gives one signal. Rows 0, 2 and 4 are three runs; the repeated 2
    // and the rows -1 and 9 add none.
    QCOMPARE(removed.count(), 3);
    // This job moved from row 3 to row 1, and a report that names it by id must reach the new row.
    report(engine, d, CJobModel::Complete, 100);
    QCOMPARE(cellText(model, 1, CJobsTableModel::StatusColumn), QStringLiteral("Complete"));
    model.removeJobRows({0, 1});
    QCOMPARE(model.rowCount(), 0);
    // Rows 0 and 1 are neighbours and go in one step, which brings the count from 3 to 4.
    QCOMPARE(removed.count(), 4);
}

void TestJobsTableModel::removingARowRenumbersTheRowsBelow()
{
    CConversionEngine engine;
    CJobsTableModel model(engine);
    addClips(model, {"a.avi", "b.avi", "c.avi"});
    const CJobModel* second = model.jobAt(1);
    const CJobModel* third = model.jobAt(2);

    model.removeJobRow(0);

    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.jobAt(0), second);
    QCOMPARE(model.jobAt(1), third);
    QCOMPARE(model.rowOf(second->id()), 0);
    QCOMPARE(model.rowOf(third->id()), 1);

    // The third job was row 2 and is now row 1. A row number remembered from before the removal
    // would point past the end of the table.
    report(engine, third, CJobModel::Complete, 100);
    QCOMPARE(cellText(model, 1, CJobsTableModel::SourceColumn), QStringLiteral("c.avi"));
    QCOMPARE(cellText(model, 1, CJobsTableModel::StatusColumn), QStringLiteral("Complete"));
    QCOMPARE(model.index(1, CJobsTableModel::ProgressColumn).data(JobDataRole), QVariant(100));
    QCOMPARE(cellText(model, 0, CJobsTableModel::StatusColumn), QStringLiteral("Ready"));

    // The same for the job that moved up to row 0; the row below must keep what the previous
    // report gave it.
    report(engine, second, CJobModel::InProgress, 40);
    QCOMPARE(cellText(model, 0, CJobsTableModel::SourceColumn), QStringLiteral("b.avi"));
    QCOMPARE(cellText(model, 0, CJobsTableModel::StatusColumn), QStringLiteral("In progress"));
    QCOMPARE(model.index(0, CJobsTableModel::ProgressColumn).data(JobDataRole), QVariant(40));
    QCOMPARE(cellText(model, 1, CJobsTableModel::StatusColumn), QStringLiteral("Complete"));
}

void TestJobsTableModel::removingOutsideTheTableChangesNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("negative") << -1;
    // Two clips are added, so the valid rows are 0 and 1, and 2 is the first one outside.
    QTest::newRow("row count") << 2;
    QTest::newRow("far past the end") << 1000;
}

void TestJobsTableModel::removingOutsideTheTableChangesNothing()
{
    QFETCH(int, row);
    CConversionEngine engine;
    CJobsTableModel model(engine);
    addClips(model, {"a.avi", "b.avi"});
    // The row count alone would not show a wrong row being removed or altered, so every cell is
    // kept for comparison.
    const QList<QStringList> before = tableCells(model);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    model.removeJobRow(row);

    QCOMPARE(removed.count(), 0);
    QCOMPARE(tableCells(model), before);
}

void TestJobsTableModel::lateReportAfterRemovalIsDropped_data()
{
    QTest::addColumn<bool>("addAfterRemoval");
    QTest::newRow("removed job") << false;
    // The new job may be allocated where the removed one was.
    QTest::newRow("new job added after removal") << true;
}

void TestJobsTableModel::lateReportAfterRemovalIsDropped()
{
    QFETCH(bool, addAfterRemoval);
    CConversionEngine engine;
    CJobsTableModel model(engine);
    StatusReporter reporter;
    // Queued, so a report emitted now reaches the engine's signal only when the event loop next
    // turns, by which time the job can be gone. Emitting the engine's signal directly would
    // deliver it at once.
    connect(&reporter, &StatusReporter::jobChanged, &engine, &CConversionEngine::jobChanged,
            Qt::QueuedConnection);
    addClips(model, {"a.avi", "b.avi", "c.avi"});
    const CJobModel* removedJob = model.jobAt(0);
    const CJobModel* lastJob = model.jobAt(2);

    writable(removedJob)->mStatus = CJobModel::Interrupted;
    // The id is read while the job still exists; after the next line removedJob must not be used
    // again.
    emit reporter.jobChanged(removedJob->id());
    model.removeJobRow(0);
    // addClips() turns the event loop, so in this case the late report is delivered here, with the
    // new job possibly already in the table.
    if (addAfterRemoval)
        addClips(model, {"d.avi"});
    const QList<QStringList> before = tableCells(model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    writable(lastJob)->mStatus = CJobModel::Complete;
    // Queued reports arrive in the order they were sent, so the one for the removed job comes
    // ahead of this one.
    emit reporter.jobChanged(lastJob->id());
    QTRY_COMPARE(cellText(model, 1, CJobsTableModel::StatusColumn), QStringLiteral("Complete"));

    QList<QStringList> expected = before;
    // Of a, b and c, the last is now row 1, and a clip added later goes below it. Its new cells
    // are taken from the model, so the comparison is about the other rows staying as they were.
    expected[1] = rowCells(model, 1);
    QCOMPARE(tableCells(model), expected);
    if (!addAfterRemoval) {
        for (const QList<QVariant>& signal : changed)
            QCOMPARE(signal.at(0).toModelIndex().row(), 1);
    }
}

void TestJobsTableModel::uncheckedBoxStaysUncheckedThroughUpdates()
{
    CConversionEngine engine;
    CJobsTableModel model(engine);
    addClips(model, {"a.avi"});
    // The box is the user's choice. Neither starting nor completing the job may check it again.
    setCheckState(model, 0, Qt::Unchecked);

    report(engine, model.jobAt(0), CJobModel::InProgress, 30);
    report(engine, model.jobAt(0), CJobModel::Complete, 100);

    QCOMPARE(cellText(model, 0, CJobsTableModel::StatusColumn), QStringLiteral("Complete"));
    QCOMPARE(checkState(model, 0), Qt::Unchecked);
}

void TestJobsTableModel::statusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    // The statuses are written as plain numbers, which ties each value to its text: renumbering
    // the enumeration fails here.
    QTest::newRow("ready") << 0 << "Ready";
    QTest::newRow("in progress") << 1 << "In progress";
    QTest::newRow("complete") << 2 << "Complete";
    QTest::newRow("failed") << 3 << "Failed";
    QTest::newRow("interrupted") << 4 << "Interrupted";
    QTest::newRow("skipped") << 5 << "Skipped";
    QTest::newRow("probing") << 6 << "Reading";
    QTest::newRow("queued") << 7 << "Queued";
    QTest::newRow("paused") << 8 << "Paused";
    QTest::newRow("added") << 9 << "Reading";
    QTest::newRow("negative") << -1 << "";
    // The last status is 9, so 10 is the first number without a text. A status added at the end
    // takes this place, and this row has to move.
    QTest::newRow("just past the last") << 10 << "";
    QTest::newRow("far out") << 1000 << "";
}

void TestJobsTableModel::statusTexts()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    CConversionEngine engine;
    CJobsTableModel model(engine);
    addClips(model, {"a.avi"});

    report(engine, model.jobAt(0), static_cast<CJobModel::Status>(status), 0);

    QCOMPARE(cellText(model, 0, CJobsTableModel::StatusColumn), text);
    QCOMPARE(CJobsTableModel::statusText(status), text);
    // The progress cell is painted after the job's status.
    QCOMPARE(model.index(0, CJobsTableModel::ProgressColumn).data(JobStatusRole), QVariant(status));
}

void TestJobsTableModel::failedJobCarriesItsErrorTextAndProgress()
{
    CConversionEngine engine;
    CJobsTableModel model(engine);
    addClips(model, {"a.avi"});
    const CJobModel* job = model.jobAt(0);
    // An index stays usable through the reports because they change data only; inserting or
    // removing rows could make it stale.
    const QModelIndex status = model.index(0, CJobsTableModel::StatusColumn);
    QVERIFY(status.data(JobDataRole).toString().isEmpty());

    writable(job)->mErrorText = QStringLiteral("  Invalid data found\nwhen processing input ");
    report(engine, job, CJobModel::Failed, 37);

    QCOMPARE(status.data().toString(), QStringLiteral("Failed"));
    // The text is handed over untouched, with its outer spaces and line break. Any trimming is
    // left to whoever displays it.
    QCOMPARE(status.data(JobDataRole).toString(),
             QStringLiteral("  Invalid data found\nwhen processing input "));
    const QVariant progress = model.index(0, CJobsTableModel::ProgressColumn).data(JobDataRole);
    // The type is checked by itself, because comparing two variants can convert between number
    // types and hide a difference.
    QCOMPARE(progress.metaType(), QMetaType::fromType<int>());
    // A failed job keeps the progress it had reached; it is neither reset to 0 nor raised to 100.
    QCOMPARE(progress.toInt(), 37);
}

void TestJobsTableModel::completeWithWarningSaysSo()
{
    CConversionEngine engine;
    CJobsTableModel model(engine);
    addClips(model, {"a.avi"});
    const CJobModel* job = model.jobAt(0);
    const QModelIndex status = model.index(0, CJobsTableModel::StatusColumn);

    writable(job)->mWarningText = QStringLiteral("The subtitle track was left out");
    report(engine, job, CJobModel::Complete, 100);

    QCOMPARE(status.data().toString(), QStringLiteral("Complete with warning"));
    QCOMPARE(status.data(JobDataRole).toString(),
             QStringLiteral("The subtitle track was left out"));
    QVERIFY(job->isCompleteWithWarning());

    // The status stays Complete and only the warning goes, so the longer wording must follow from
    // the warning text and not from a status of its own.
    writable(job)->mWarningText.clear();
    report(engine, job, CJobModel::Complete, 100);
    QCOMPARE(status.data().toString(), QStringLiteral("Complete"));
    QVERIFY(status.data(JobDataRole).toString().isEmpty());
}

void TestJobsTableModel::progressText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("expectedSeconds");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QString>("text");

    // Without a length there is nothing to take a percentage of, so the 50 is passed over and the
    // time converted is shown: 62 seconds is 0:01:02.
    QTest::newRow("running, length unknown")
        << int(CJobModel::InProgress) << 0.0 << 50 << "0:01:02 converted";
    // No estimate yet: the job has not shown its speed.
    QTest::newRow("running, length known")
        << int(CJobModel::InProgress) << 125.0 << 50 << QStringLiteral("50% estimating\u2026");
    // Once a job has ended, the percentage is shown even though its length was never known.
    QTest::newRow("complete, length unknown") << int(CJobModel::Complete) << 0.0 << 100 << "100%";
    QTest::newRow("failed, length unknown") << int(CJobModel::Failed) << 0.0 << 100 << "100%";
}

void TestJobsTableModel::progressText()
{
    QFETCH(int, status);
    QFETCH(double, expectedSeconds);
    QFETCH(int, progress);
    CConversionEngine engine;
    CJobsTableModel model(engine);
    addClips(model, {"a.avi"});
    const CJobModel* job = model.jobAt(0);
    writable(job)->mExpectedSeconds = expectedSeconds;
    // The same for every row, though only the first row's text shows it.
    writable(job)->mConvertedSeconds = 62;
    report(engine, job, static_cast<CJobModel::Status>(status), progress);

    // QTEST compares with the "text" column of the current row, so that column needs no QFETCH.
    QTEST(CProgressItemDelegate::text(model.index(0, CJobsTableModel::ProgressColumn)), "text");
}

KALVENOR_TEST_MAIN(TestJobsTableModel)
#include "tst_jobstablemodel.moc"
