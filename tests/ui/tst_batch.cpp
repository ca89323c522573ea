/*
 * Builds a fresh main window before each test run, feeds it generated clips through a scripted
 * chooser, clicks its buttons and then checks job statuses, the progress bar and the files in the
 * output directory. Two clips are made once and copied under new names into a per-run working
 * directory, so jobs and results can be told apart by file name. Tests that act during a batch
 * call addFile for their jobs, then prepareBatch, then startAndWaitForJob(0), and go on while row
 * 0 is known to be converting. Rows are numbered in the order of adding, so the order of the
 * addFile calls decides which job runs first. After the test, cleanup destroys the window and
 * demands that no child process outlives it.
 */
#include "BatchRecorder.h"
#include "ChildProcesses.h"
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace UiTest;

namespace {

// An upper bound, not a delay: the QTRY macros poll and go on as soon as their condition holds.
constexpr int kBatchTimeoutMs = 90000;

} // namespace

// Whole batches with the real encoder, driven through the window's own buttons.
class TestBatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void convertsTheCheckedJobs();
    void startDuringABatchStopsIt();
    void doubleClickOnConvertDoesNotStop();
    void jobUncheckedWhileAnEarlierOneRunsIsNotConverted_data();
    void jobUncheckedWhileAnEarlierOneRunsIsNotConverted();
    void checkingAFinishedRowRunsItAgain();
    void fileAddedDuringTheLastJobJoinsTheBatch();
    void removingAWaitingJobWithdrawsIt();
    void closingDuringABatchStopsTheEncoder_data();
    void closingDuringABatchStopsTheEncoder();
    void closingDuringABatchCanBeRefused();

private:
    QString copyClip(const QString& aClip, const QString& aName);
    void addFile(const QString& aPath);
    void prepareBatch(const QString& aFormat = QStringLiteral("FLV"));
    void startAndWaitForJob(int aRow);
    QString output(const QString& aName) const;
    QStringList outputFolder() const;
    QPushButton* button(const char* apName) const;

    std::unique_ptr<CMainWindow> mpWindow;
    // Fetched anew in init for each window and not deleted by this class.
    ScriptedChooser* mpChooser = nullptr;
    // Lives as long as the test object, so the generated clips serve all tests, while mpWork and
    // mpOutput are replaced in init.
    QTemporaryDir mClips;
    std::unique_ptr<QTemporaryDir> mpWork;
    std::unique_ptr<QTemporaryDir> mpOutput;
    QString mShortClip;
    QString mLongClip;
};

void TestBatch::initTestCase()
{
    resetSettings();
    QVERIFY(mClips.isValid());
    mShortClip = mClips.filePath(QStringLiteral("short.avi"));
    mLongClip = mClips.filePath(QStringLiteral("long.avi"));
    QVERIFY(makeClip(mShortClip, 2));
    // Long enough to be caught converting: about two seconds of the encoder's work.
    QVERIFY(makeClip(mLongClip, 60));
    // A click on Stop right after Start would otherwise be taken for the end of a double click.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
}

void TestBatch::init()
{
    // Assigning a new directory destroys the previous one together with its files, so
    // outputFolder() starts out empty in each run.
    mpWork = std::make_unique<QTemporaryDir>();
    mpOutput = std::make_unique<QTemporaryDir>();
    QVERIFY(mpWork->isValid() && mpOutput->isValid());
    // Comes before the window is made, so that settings stored by an earlier test cannot reach it.
    resetSettings();
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    mpChooser = scriptChoices(mpWindow.get());
    CBatchSettings settings;
    // One conversion at a time keeps row 1 waiting while row 0 converts. A test that needs two at
    // once sets its own value after init.
    settings.mSimultaneousConversions = 1;
    mpWindow->setBatchSettings(settings);
}

void TestBatch::cleanup()
{
    // The window must go before the count, which then shows whether an encoder survived it.
    // Resetting a pointer that a test has already emptied does nothing.
    mpWindow.reset();
    QCOMPARE(runningChildProcesses(), 0);
}

QString TestBatch::copyClip(const QString& aClip, const QString& aName)
{
    // The base name given here carries over to the result: "first.avi" is expected to become
    // "first.flv", which is where output() looks.
    const QString path = mpWork->filePath(aName);
    QFile::copy(aClip, path);
    return path;
}

QPushButton* TestBatch::button(const char* apName) const
{
    return widget<QPushButton>(mpWindow.get(), apName);
}

// Returns once the file's row is there and its probe has ended.
void TestBatch::addFile(const QString& aPath)
{
    // The count before the click is the row the new file will get: with two rows present it
    // becomes row 2, and the count must reach 3.
    const int row = jobsModel(mpWindow.get())->rowCount();
    // Scripted before the click, because the click is what asks for files; allAnswered() then
    // shows that the answer was used.
    mpChooser->answerFiles({aPath});
    button("mpAddFileButton")->click();
    QVERIFY(mpChooser->allAnswered());
    QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), row + 1);
    // Leaving Probing is enough to end the wait, whatever the probe's result, so a caller learns
    // only from its own later checks whether the job can be converted.
    QTRY_VERIFY_WITH_TIMEOUT(jobStatus(mpWindow.get(), row) != CJobModel::Probing, kProbeWaitMs);
}

// Into the output directory, chosen as a user would.
void TestBatch::prepareBatch(const QString& aFormat)
{
    widget<QCheckBox>(mpWindow.get(), "mpSaveDirectoryCheckBox")->setChecked(false);
    mpChooser->answerDirectory(mpOutput->path());
    button("mpOpenFolderButton")->click();
    QVERIFY(mpChooser->allAnswered());
    auto* formats = widget<QComboBox>(mpWindow.get(), "mpOutputFormatCombo");
    // findData gives -1 for a format the combo does not offer. The comparison below then fails,
    // instead of a batch running in some other format.
    formats->setCurrentIndex(formats->findData(aFormat));
    QCOMPARE(formats->currentData().toString(), aFormat);
}

void TestBatch::startAndWaitForJob(int aRow)
{
    // The same button starts and stops, so this must be clicked only while no batch runs.
    button("mpStartButton")->click();
    QTRY_VERIFY(showsRunningLook(mpWindow.get()));
    // The row has to stay InProgress long enough for a poll to see it, which is why most tests put
    // the long clip in row 0. The cast gives both sides the same type, as QCOMPARE requires.
    QTRY_COMPARE_WITH_TIMEOUT(jobStatus(mpWindow.get(), aRow), int(CJobModel::InProgress),
                              kBatchTimeoutMs);
}

QString TestBatch::output(const QString& aName) const
{
    // Fits the default format of prepareBatch only; a test that passes another format must look in
    // outputFolder() instead.
    return mpOutput->filePath(aName + QStringLiteral(".flv"));
}

QStringList TestBatch::outputFolder() const
{
    // Hidden files are listed too, so a dot file left by an aborted conversion would be noticed.
    // Sorting by name lets the result be compared with a fixed list.
    return QDir(mpOutput->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void TestBatch::convertsTheCheckedJobs()
{
    addFile(copyClip(mLongClip, QStringLiteral("first.avi")));
    addFile(copyClip(mShortClip, QStringLiteral("second.avi")));
    prepareBatch();

    // Row 0 is seen converting first, so the idle look awaited next can only be the one after the
    // batch.
    startAndWaitForJob(0);
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    QCOMPARE(jobStatuses(mpWindow.get()), (QList<int>{CJobModel::Complete, CJobModel::Complete}));
    // QFileInfo gives size 0 for a missing file, so this one check covers both a missing and an
    // empty result.
    QVERIFY(QFileInfo(output(QStringLiteral("first"))).size() > 0);
    QVERIFY(QFileInfo(output(QStringLiteral("second"))).size() > 0);
    QCOMPARE(widget<QLabel>(mpWindow.get(), "mpProgressLabel")->text(), QStringLiteral("100%"));
    auto* bar = widget<QProgressBar>(mpWindow.get(), "mpProgressBar");
    QVERIFY(!bar->isHidden());
    // The time differs from run to run, so only its form is checked: "2 converted, 0:07" would
    // match.
    QVERIFY2(QRegularExpression(QStringLiteral("^2 converted, \\d+:\\d\\d$"))
                 .match(bar->format())
                 .hasMatch(),
             qPrintable(bar->format()));

    // Finished jobs are never queued again: Start now starts nothing. An engine that had started
    // would be running still, or would have announced its start.
    CConversionEngine* batchEngine = engine(mpWindow.get());
    // Attached after the first batch has ended, so it counts only a start that follows, even one
    // that is over before isRunning() is asked.
    QSignalSpy started(batchEngine, &CConversionEngine::started);
    button("mpStartButton")->click();
    QVERIFY(!batchEngine->isRunning());
    QCOMPARE(started.count(), 0);
    QVERIFY(showsIdleLook(mpWindow.get()));
    // Past the button, the engine itself must also refuse when the list holds only finished jobs.
    QVERIFY(!batchEngine->start());
}

void TestBatch::startDuringABatchStopsIt()
{
    addFile(copyClip(mLongClip, QStringLiteral("long.avi")));
    addFile(copyClip(mShortClip, QStringLiteral("short.avi")));
    prepareBatch();

    startAndWaitForJob(0);
    QVERIFY(widget<QProgressBar>(mpWindow.get(), "mpProgressBar")->format().contains("elapsed"));
    button("mpStartButton")->click();
    // The click only asks for the stop: the running look must still be there directly afterwards.
    QVERIFY(showsRunningLook(mpWindow.get()));
    QTRY_VERIFY_WITH_TIMEOUT(!showsRunningLook(mpWindow.get()), kBatchTimeoutMs);
    // The look came back only once the engine had ended the job.
    QVERIFY(showsIdleLook(mpWindow.get()));
    // Row 0 was cut short, while row 1 had not begun and so is Ready again instead of Interrupted.
    // The empty folder shows that the partial first result is gone as well.
    QCOMPARE(jobStatuses(mpWindow.get()), (QList<int>{CJobModel::Interrupted, CJobModel::Ready}));
    QCOMPARE(outputFolder(), QStringList());
    QCOMPARE(runningChildProcesses(), 0);
}

void TestBatch::doubleClickOnConvertDoesNotStop()
{
    addFile(copyClip(mShortClip, QStringLiteral("short.avi")));
    prepareBatch();
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    // Ten minutes puts the second click within the double click time however slow the machine is.
    // The hint is shared by the whole application, so the old value is put back after the wait.
    hints->setMouseDoubleClickInterval(600000);
    button("mpStartButton")->click();
    // Taken as a click of its own, this would stop the batch, and the job would end Interrupted
    // with no file.
    button("mpStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    hints->setMouseDoubleClickInterval(interval);
    QCOMPARE(jobStatuses(mpWindow.get()), QList<int>{CJobModel::Complete});
    QCOMPARE(outputFolder(), QStringList{"short.flv"});
}

void TestBatch::jobUncheckedWhileAnEarlierOneRunsIsNotConverted_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("statuses");
    // Unchecking row 1 of three must give Complete, Ready, Complete: the batch passes over it and
    // still reaches row 2.
    QTest::newRow("the next one") << 1
                                  << QList<int>{CJobModel::Complete, CJobModel::Ready,
                                                CJobModel::Complete};
    QTest::newRow("a later one") << 2
                                 << QList<int>{CJobModel::Complete, CJobModel::Complete,
                                               CJobModel::Ready};
}

void TestBatch::jobUncheckedWhileAnEarlierOneRunsIsNotConverted()
{
    QFETCH(int, row);
    // In the order of the rows, so that names.at(row) is the base name of the unchecked job: for
    // row 1 the test looks for b.flv.
    const QStringList names{"a", "b", "c"};
    addFile(copyClip(mLongClip, QStringLiteral("a.avi")));
    addFile(copyClip(mShortClip, QStringLiteral("b.avi")));
    addFile(copyClip(mShortClip, QStringLiteral("c.avi")));
    prepareBatch();

    startAndWaitForJob(0);
    CJobsTableModel* model = jobsModel(mpWindow.get());
    // Set through the model's check state role while row 0 holds the only slot, so both other jobs
    // are still waiting.
    QVERIFY(model->setData(model->index(row, CJobsTableModel::CheckColumn), Qt::Unchecked,
                           Qt::CheckStateRole));
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    QTEST(jobStatuses(mpWindow.get()), "statuses");
    QVERIFY(!QFile::exists(output(names.at(row))));
}

void TestBatch::checkingAFinishedRowRunsItAgain()
{
    addFile(copyClip(mShortClip, QStringLiteral("again.avi")));
    prepareBatch();
    button("mpStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    QCOMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Complete));

    CJobsTableModel* model = jobsModel(mpWindow.get());
    const QModelIndex check = model->index(0, CJobsTableModel::CheckColumn);
    QVERIFY(model->setData(check, Qt::Unchecked, Qt::CheckStateRole));
    // Unchecking alone leaves the finished status as it is; the change back to checked is what
    // makes the job Ready and sets its progress to 0.
    QCOMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Complete));
    QVERIFY(model->setData(check, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Ready));
    QCOMPARE(model->index(0, CJobsTableModel::ProgressColumn).data(JobDataRole).toInt(), 0);

    button("mpStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    QCOMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Complete));
    // The second run keeps the first result and takes a numbered name. That name comes first in
    // the list because a space sorts before a dot.
    QCOMPARE(outputFolder(), (QStringList{"again (2).flv", "again.flv"}));
}

void TestBatch::fileAddedDuringTheLastJobJoinsTheBatch()
{
    // Hundreds of times longer than the late file, so that however loaded the machine, the late
    // file's probe and conversion end while this one still converts.
    const QString last = mpWork->filePath(QStringLiteral("last.avi"));
    QVERIFY(makeClip(last, 900));
    addFile(last);
    prepareBatch();
    CBatchSettings settings;
    // With the single slot from init the late file would have to wait for the long one; the second
    // slot lets it run beside it.
    settings.mSimultaneousConversions = 2;
    mpWindow->setBatchSettings(settings);

    startAndWaitForJob(0);
    // No button is clicked after this to start the file: the running batch has to take it up by
    // itself.
    addFile(copyClip(mShortClip, QStringLiteral("late.avi")));
    QTRY_COMPARE_WITH_TIMEOUT(jobStatus(mpWindow.get(), 1), int(CJobModel::Complete),
                              kBatchTimeoutMs);
    // Shows that the late file was converted within the same batch and not after it.
    QCOMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::InProgress));
    QVERIFY(QFileInfo(output(QStringLiteral("late"))).size() > 0);

    // Stops the batch instead of waiting for the long clip, which is why row 0 is expected to be
    // Interrupted.
    button("mpStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    QCOMPARE(jobStatuses(mpWindow.get()),
             (QList<int>{CJobModel::Interrupted, CJobModel::Complete}));
}

// The running job cannot be removed; a waiting one leaves the queue before its row and job go.
void TestBatch::removingAWaitingJobWithdrawsIt()
{
    addFile(copyClip(mLongClip, QStringLiteral("running.avi")));
    addFile(copyClip(mShortClip, QStringLiteral("waiting.avi")));
    prepareBatch();
    startAndWaitForJob(0);
    auto* view = widget<QTableView>(mpWindow.get(), "mpTableView");
    auto* bar = widget<QProgressBar>(mpWindow.get(), "mpProgressBar");
    // The bar counts 100 for each job in the batch: two jobs make 200, and withdrawing the waiting
    // one must bring it down to 100.
    QCOMPARE(bar->maximum(), 200);

    view->selectRow(0);
    button("mpRemoveFileButton")->click();
    QCOMPARE(jobsModel(mpWindow.get())->rowCount(), 2);

    view->selectRow(1);
    button("mpRemoveFileButton")->click();
    QCOMPARE(jobsModel(mpWindow.get())->rowCount(), 1);
    QCOMPARE(bar->maximum(), 100);
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    QCOMPARE(jobStatuses(mpWindow.get()), QList<int>{CJobModel::Complete});
    QVERIFY(!QFile::exists(output(QStringLiteral("waiting"))));
}

void TestBatch::closingDuringABatchStopsTheEncoder_data()
{
    // Each container is left unfinished in its own way by an encoder cut short.
    QTest::addColumn<QString>("format");
    for (const char* format : {"FLV", "MP4", "MATROSKA", "MPEG"})
        QTest::newRow(format) << format;
}

void TestBatch::closingDuringABatchStopsTheEncoder()
{
    addFile(copyClip(mLongClip, QStringLiteral("closing.avi")));
    QFETCH(QString, format);
    prepareBatch(format);
    // Attached before the start and read after the window is gone, when jobStatus() can no longer
    // be asked.
    BatchRecorder recorder(*engine(mpWindow.get()));
    QStringList questions;
    mpWindow->setAsker([&questions](const QString& aQuestion) {
        questions.append(aQuestion);
        return true;
    });

    startAndWaitForJob(0);
    // A child process is demanded on Linux only; on other systems the second half makes the check
    // pass.
    QVERIFY(runningChildProcesses() > 0 || QSysInfo::kernelType() != QLatin1String("linux"));
    button("mpCloseButton")->click();
    QVERIFY(!mpWindow->isVisible());
    QCOMPARE(questions, QStringList{"A conversion is running. Stop it and quit?"});
    // Destroyed here and not left to cleanup, so that the checks below see what remains after the
    // window.
    mpWindow.reset();
    // A job event starts with the base name and the status. The space after %1 keeps a status such
    // as 1 from matching 10.
    QVERIFY2(recorder.eventsOf(QStringLiteral("job"))
                 .last()
                 .startsWith(QStringLiteral("closing %1 ").arg(int(CJobModel::Interrupted))),
             qPrintable(recorder.events().join(QLatin1String(", "))));
    QCOMPARE(runningChildProcesses(), 0);
    QCOMPARE(outputFolder(), QStringList());
}

void TestBatch::closingDuringABatchCanBeRefused()
{
    addFile(copyClip(mShortClip, QStringLiteral("kept.avi")));
    prepareBatch();
    mpWindow->show();
    int asked = 0;
    // Answering false refuses to quit, after which the batch must run to its end as if Close had
    // not been clicked.
    mpWindow->setAsker([&asked](const QString&) {
        ++asked;
        return false;
    });
    startAndWaitForJob(0);
    button("mpCloseButton")->click();
    QCOMPARE(asked, 1);
    QVERIFY(mpWindow->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    QCOMPARE(jobStatuses(mpWindow.get()), QList<int>{CJobModel::Complete});
    // With no batch running, closing asks nothing.
    button("mpCloseButton")->click();
    QCOMPARE(asked, 1);
    QVERIFY(!mpWindow->isVisible());
}

KALVENOR_TEST_MAIN(TestBatch)
#include "tst_batch.moc"
