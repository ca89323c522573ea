/*
 * Drives the main window against a fake encoder whose behaviour is scripted by the input files
 * themselves: addJob writes directives into a text file with an .avi name and adds it as a job.
 * Tests then start a batch, usually through runBatch, and look at the summary, at the notices and
 * opened URLs that hooks from init collect in lists, or at the row's context menu. openMenu brings
 * up that menu and choose clicks one of its entries. The menu is found as a child of the window,
 * so a closed one must be deleted before the next is opened. Tests with a hanging job stop the
 * batch themselves, since it would not end on its own.
 */
#include "ChildProcesses.h"
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CEncoderOutputDialog.h"
#include "ui/CJobMenu.h"
#include "ui/CMainWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace UiTest;

namespace {

// Limits the waits for a batch to end and for a refused file to be marked Failed; a condition that
// holds earlier ends the wait at once.
constexpr int kBatchTimeoutMs = 30000;

// The backslashes are doubled so that the script holds a backslash and an n, not a line break.
// Directives stand one to a line, and a real break would cut this one in two.
const QString kProbed = QStringLiteral(
    "probe: stderr Input #0, avi, from 'a.avi':\\n  Duration: 00:00:02.00, start: 0.000000, "
    "bitrate: 1152 kb/s");

// What each kind of job tells the fake encoder to do when it is converted.
QStringList directives(const QString& aKind)
{
    // The lines before the exit give the menu tests something to compare: copyReason searches the
    // job's reason for the packet error, and showEncoderOutput expects these lines in the dialog,
    // without the empty one.
    if (aKind == QLatin1String("fails"))
        return {kProbed,
                QStringLiteral("convert: stderr Stream mapping:"),
                QStringLiteral("convert: report frame=  10 time=00:00:01.00"),
                QStringLiteral("convert: stderr "),
                QStringLiteral("convert: stderr [avi @ 0x1] Too many packets buffered"),
                QStringLiteral("convert: stderr Conversion failed!"),
                QStringLiteral("convert: exit 1")};
    // Keeps the job InProgress until the test stops it, so a test can act on a running job without
    // racing its end.
    if (aKind == QLatin1String("hangs"))
        return {kProbed, QStringLiteral("convert: hang")};
    // Any other kind ends here and succeeds; the tests use "converts" and "ok".
    return {kProbed, QStringLiteral("convert: stderr all fine")};
}

} // namespace

// The end of a batch and what the user does with its rows, with the fake encoder beside the test.
class TestBatchEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noticeOnlyWhileTheUserLooksElsewhere_data();
    void noticeOnlyWhileTheUserLooksElsewhere();
    void summaryShowsOnTheBar();
    void refusedRowsCountAsFailed();
    void rowMenuOffersWhatTheJobAllows_data();
    void rowMenuOffersWhatTheJobAllows();
    void openFileAndShowInFolder();
    void copyReason();
    void showEncoderOutput();
    void removeFromTheMenu();
    void runningRowIsNotRemoved();
    void menuKeyOpensTheCurrentRowsMenu_data();
    void menuKeyOpensTheCurrentRowsMenu();
    void rowMenuPausesAndResumesAWaitingJob();
    void ctrlPPausesAndResumesTheBatch();

private:
    int addJob(const QString& aKind);
    void runBatch();
    CJobMenu* openMenu(int aRow);
    // apEntry points to the CJobMenu getter of the wanted entry, such as &CJobMenu::removeAction,
    // because the menu itself does not exist before the row is clicked.
    bool choose(int aRow, QAction* (CJobMenu::*apEntry)() const);
    QPushButton* button(const char* apName) const;

    std::unique_ptr<QTemporaryDir> mpWork;
    std::unique_ptr<QTemporaryDir> mpOutput;
    std::unique_ptr<CMainWindow> mpWindow;
    ScriptedChooser* mpChooser = nullptr;
    QList<CBatchNotifier::Notice> mNotices;
    QList<QUrl> mOpened;
    // Numbers the script files within one test, so that two jobs of the same kind get different
    // names.
    int mJobs = 0;
};

void TestBatchEnd::initTestCase()
{
    // Checked once at the start: when initTestCase fails, Qt Test runs none of the test functions,
    // so a missing encoder gives one clear message instead of a row of timeouts.
    const QFileInfo fake(QDir(QCoreApplication::applicationDirPath()).filePath("ffmpeg"));
    QVERIFY2(fake.isExecutable(), "the fake encoder sits beside the test");
    // A click on Stop right after Start would otherwise be taken for the end of a double click.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
}

void TestBatchEnd::init()
{
    mpWork = std::make_unique<QTemporaryDir>();
    mpOutput = std::make_unique<QTemporaryDir>();
    QVERIFY(mpWork->isValid() && mpOutput->isValid());
    resetSettings();
    mNotices.clear();
    mOpened.clear();
    mJobs = 0;
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    mpChooser = scriptChoices(mpWindow.get());
    mpWindow->setNoticeSender(
        [this](const CBatchNotifier::Notice& aNotice) { mNotices.append(aNotice); });
    // The URL is only recorded; returning true tells the window that opening it worked.
    mpWindow->setUrlOpener([this](const QUrl& aUrl) {
        mOpened.append(aUrl);
        return true;
    });
    CBatchSettings settings;
    // One conversion at a time: with a hanging job in row 0, row 1 stays Queued, which the pause
    // tests build on.
    settings.mSimultaneousConversions = 1;
    mpWindow->setBatchSettings(settings);
    // Only the directory is set. The format stays the one the window starts with, which is why
    // openFileAndShowInFolder expects an .mp4.
    mpChooser->answerDirectory(mpOutput->path());
    button("mpOpenFolderButton")->click();
    QVERIFY(mpChooser->allAnswered());
}

void TestBatchEnd::cleanup()
{
    // Must come before the count, so that an encoder still running after the window's end is
    // found. It also ends the use of the hooks before init clears their lists.
    mpWindow.reset();
    QCOMPARE(runningChildProcesses(), 0);
}

QPushButton* TestBatchEnd::button(const char* apName) const
{
    return widget<QPushButton>(mpWindow.get(), apName);
}

// Returns the job's row once its probe has ended.
int TestBatchEnd::addJob(const QString& aKind)
{
    // The counter is raised before use and starts from 0 in each run, so a first job of kind
    // "converts" is converts-1.avi and its result converts-1.mp4.
    const QString path = mpWork->filePath(QStringLiteral("%1-%2.avi").arg(aKind).arg(++mJobs));
    QFile script(path);
    // QVERIFY can only stand in a function that returns void, so failures are reported as -1 and
    // the callers check the row.
    if (!script.open(QIODevice::WriteOnly))
        return -1;
    // The last directive gets a line break too, so that each one is a whole line.
    script.write(directives(aKind).join(QLatin1Char('\n')).toUtf8() + '\n');
    script.close();
    const int row = jobsModel(mpWindow.get())->rowCount();
    mpChooser->answerFiles({path});
    button("mpAddFileButton")->click();
    if (!mpChooser->allAnswered())
        return -1;
    // Waits for Ready and not merely for the end of probing. A file the probe refuses does not get
    // there, and -1 comes back once qWaitFor's default time is over.
    if (!QTest::qWaitFor([&] { return jobsModel(mpWindow.get())->rowCount() == row + 1; }) ||
        !QTest::qWaitFor([&] { return jobStatus(mpWindow.get(), row) == CJobModel::Ready; }))
        return -1;
    return row;
}

void TestBatchEnd::runBatch()
{
    // Meant for batches that end by themselves. The running look is awaited first, so that the
    // idle look from before the start is not taken for the end.
    button("mpStartButton")->click();
    QTRY_VERIFY(showsRunningLook(mpWindow.get()));
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
}

// As a right click on the row's name does; the menu shows without waiting for a choice.
CJobMenu* TestBatchEnd::openMenu(int aRow)
{
    auto* view = widget<QTableView>(mpWindow.get(), "mpTableView");
    // visualRect needs an index of the view, which shownIndex provides for the job's row.
    const QRect cell =
        view->visualRect(shownIndex(mpWindow.get(), aRow, CJobsTableModel::SourceColumn));
    // visualRect works in viewport coordinates, so the event goes to the viewport, and its global
    // position is mapped from the same point.
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                            view->viewport()->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(view->viewport(), &event);
    // findChild could return an earlier menu that is closed but not yet deleted, so callers wait
    // for the old one to go before they come here again.
    CJobMenu* menu = mpWindow->findChild<CJobMenu*>();
    // Null comes back both when no menu was made and when it did not show in time.
    if (menu && !QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return nullptr;
    return menu;
}

// Clicks the entry as the user does, which closes the menu.
bool TestBatchEnd::choose(int aRow, QAction* (CJobMenu::*apEntry)() const)
{
    // A QPointer turns null when its object is deleted, which the wait at the end relies on.
    QPointer<CJobMenu> menu = openMenu(aRow);
    if (!menu)
        return false;
    QAction* entry = (menu->*apEntry)();
    // Returning false here lets the test fail at once on an entry that the user could not have
    // clicked.
    if (!entry->isVisible() || !entry->isEnabled())
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    // Waiting for the deletion, and not just for the menu to hide, leaves the way free for the
    // next openMenu.
    return QTest::qWaitFor([&menu] { return menu.isNull(); });
}

void TestBatchEnd::noticeOnlyWhileTheUserLooksElsewhere_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("title"); // empty: no notice
    QTest::newRow("window active") << "active"
                                   << "converts" << QString();
    QTest::newRow("another window active") << "behind"
                                           << "converts"
                                           << "Batch finished";
    QTest::newRow("another window active, a job failed") << "behind"
                                                         << "fails"
                                                         << "Batch finished with failures";
    // A closed window is not active either, yet no notice is expected, so being inactive is not
    // enough by itself.
    QTest::newRow("window closed") << "closed"
                                   << "converts" << QString();
}

void TestBatchEnd::noticeOnlyWhileTheUserLooksElsewhere()
{
    QFETCH(QString, window);
    QFETCH(QString, job);
    QFETCH(QString, title);
    QVERIFY(addJob(job) >= 0);
    mpWindow->show();
    mpWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mpWindow.get()));
    // Declared outside the branch so that it stays open and active for the whole batch; inside, it
    // would be destroyed before runBatch.
    QWidget other;
    if (window == QLatin1String("behind")) {
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!mpWindow->isActiveWindow());
    } else if (window == QLatin1String("closed")) {
        // Closing leaves the window object alive in mpWindow, so runBatch can still click its
        // button. No batch runs yet at this point.
        QVERIFY(mpWindow->close());
    }

    runBatch();

    if (title.isEmpty()) {
        QVERIFY(mNotices.isEmpty());
        return;
    }
    QCOMPARE(mNotices.size(), 1);
    QCOMPARE(mNotices.first().mTitle, title);
    const QString summary = widget<QProgressBar>(mpWindow.get(), "mpProgressBar")->format();
    // One or more counts and then the time, such as "1 converted, 0:02". The repeated group lets
    // further counts in, as in "1 converted, 1 failed, 0:02".
    QVERIFY2(QRegularExpression(QStringLiteral("^(\\d+ [a-z ]+, )+\\d+:\\d\\d$"))
                 .match(summary)
                 .hasMatch(),
             qPrintable(summary));
    // Notice and bar must carry the very same text, so the two cannot drift apart unnoticed.
    QCOMPARE(mNotices.first().mBody, summary);
}

// The window says it too, where the user sees it: on the bar, whole and inside the window.
void TestBatchEnd::summaryShowsOnTheBar()
{
    QVERIFY(addJob(QStringLiteral("converts")) >= 0);
    QVERIFY(addJob(QStringLiteral("fails")) >= 0);
    mpWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));

    runBatch();

    const auto* bar = widget<QProgressBar>(mpWindow.get(), "mpProgressBar");
    QVERIFY(bar->isVisible());
    QVERIFY(bar->isTextVisible());
    // text() is the format with its placeholders filled in, so equality shows that the summary
    // holds nothing the bar would replace.
    QCOMPARE(bar->text(), bar->format());
    QVERIFY(bar->text().startsWith(QLatin1String("1 converted, 1 failed, ")));
    // The bar's own geometry is relative to its parent, so its corner is mapped to the window
    // before the two areas are compared.
    const QRect area(bar->mapTo(mpWindow.get(), QPoint(0, 0)), bar->size());
    QVERIFY2(mpWindow->rect().contains(area), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(area.x())
                                                             .arg(area.y())
                                                             .arg(area.width())
                                                             .arg(area.height())));
    // The text must leave more than 8 pixels free: in a bar 300 wide it has to be narrower than
    // 292.
    QVERIFY(bar->fontMetrics().horizontalAdvance(bar->text()) < bar->width() - 8);
}

// As many failures as red crosses among the rows the batch was asked for.
void TestBatchEnd::refusedRowsCountAsFailed()
{
    QVERIFY(addJob(QStringLiteral("converts")) >= 0);
    QVERIFY(addJob(QStringLiteral("fails")) >= 0);
    const QString notMedia = mpWork->filePath(QStringLiteral("notes.avi"));
    QFile text(notMedia);
    QVERIFY(text.open(QIODevice::WriteOnly));
    // The file holds no directives, and the row is expected to end as Failed before the batch
    // starts.
    text.write("not a media file\n");
    text.close();
    QStringList refused{notMedia};
#ifdef Q_OS_UNIX
    // Refused when added: reading it would wait for a writer.
    const QString pipe = mpWork->filePath(QStringLiteral("pipe.avi"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    refused << pipe;
#endif
    // addJob is no help here, since it waits for Ready and these rows go to Failed.
    for (const QString& path : refused) {
        const int row = jobsModel(mpWindow.get())->rowCount();
        mpChooser->answerFiles({path});
        button("mpAddFileButton")->click();
        QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), row + 1);
        QTRY_COMPARE_WITH_TIMEOUT(jobStatus(mpWindow.get(), row), int(CJobModel::Failed),
                                  kBatchTimeoutMs);
    }

    runBatch();

    const auto* bar = widget<QProgressBar>(mpWindow.get(), "mpProgressBar");
    // The failed conversion counts 1 and each refused file one more: with the pipe that makes 1 +
    // 2, so "3 failed", and without it "2 failed".
    QVERIFY2(bar->format().startsWith(
                 QStringLiteral("1 converted, %1 failed, ").arg(1 + refused.size())),
             qPrintable(bar->format()));
}

void TestBatchEnd::rowMenuOffersWhatTheJobAllows_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("run");
    QTest::addColumn<QStringList>("shown"); // the entries, in order, enabled unless marked so
    const QStringList converted{"Open File", "Show in Folder", "Remove"};
    const QStringList failed{"Copy Reason", "Show Encoder Output...", "Remove"};
    // Before a run there is neither a result to open nor a reason to copy, and outside a batch
    // nothing to pause, so only Remove is left.
    QTest::newRow("ready") << "converts" << false << QStringList{"Remove"};
    QTest::newRow("complete") << "converts" << true << converted;
    QTest::newRow("failed") << "fails" << true << failed;
}

void TestBatchEnd::rowMenuOffersWhatTheJobAllows()
{
    QFETCH(QString, job);
    QFETCH(bool, run);
    QFETCH(QStringList, shown);
    const int row = addJob(job);
    QVERIFY(row >= 0);
    if (run)
        runBatch();

    CJobMenu* menu = openMenu(row);
    QVERIFY(menu);
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        // Hidden entries and separators are passed over, but a disabled entry is kept and marked:
        // a disabled Remove would read "Remove (off)" and fail the comparison.
        if (action->isVisible() && !action->isSeparator())
            entries << action->text() +
                           (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    QCOMPARE(entries, shown);
    menu->close();
    // Keeps the event loop turning until the closed menu is deleted.
    QTRY_VERIFY(!mpWindow->findChild<CJobMenu*>());
}

void TestBatchEnd::openFileAndShowInFolder()
{
    const int row = addJob(QStringLiteral("converts"));
    QVERIFY(row >= 0);
    runBatch();
    const CJobModel* converted = job(mpWindow.get(), row);
    QCOMPARE(converted->mStatus, int(CJobModel::Complete));
    const QString output = QDir(mpOutput->path()).filePath(QStringLiteral("converts-1.mp4"));
    QVERIFY(QFileInfo::exists(output));

    QVERIFY(choose(row, &CJobMenu::openFileAction));
    QVERIFY(choose(row, &CJobMenu::showInFolderAction));

    // In the order of the two clicks: Open File opens the result itself, Show in Folder the
    // directory that holds it.
    QCOMPARE(mOpened,
             (QList<QUrl>{QUrl::fromLocalFile(output), QUrl::fromLocalFile(mpOutput->path())}));

    // A result the user moved away can no longer be opened from its row.
    QVERIFY(QFile::remove(output));
    // A new menu is opened because the entries must reflect whether the file exists now, not when
    // the batch ended.
    CJobMenu* menu = openMenu(row);
    QVERIFY(!menu->openFileAction()->isEnabled());
    QVERIFY(!menu->showInFolderAction()->isEnabled());
    menu->close();
    QTRY_VERIFY(!mpWindow->findChild<CJobMenu*>());
    // Still the two URLs from before, so showing the menu with its entries off opened nothing.
    QCOMPARE(mOpened.size(), 2);
}

void TestBatchEnd::copyReason()
{
    const int row = addJob(QStringLiteral("fails"));
    QVERIFY(row >= 0);
    runBatch();
    const QString reason = job(mpWindow.get(), row)->errorText();
    // The encoder wrote "[avi @ 0x1]", but the reason drops the address and reads "[avi]". The
    // encoder output dialog keeps the line as written.
    QVERIFY(reason.contains(QLatin1String("[avi] Too many packets buffered")));
    // Emptied first, so that text left from earlier cannot make the comparison pass.
    QGuiApplication::clipboard()->clear();

    QVERIFY(choose(row, &CJobMenu::copyReasonAction));

    QCOMPARE(QGuiApplication::clipboard()->text(), reason);
}

void TestBatchEnd::showEncoderOutput()
{
    const int row = addJob(QStringLiteral("fails"));
    QVERIFY(row >= 0);
    runBatch();

    QVERIFY(choose(row, &CJobMenu::showEncoderOutputAction));

    CEncoderOutputDialog* dialog = nullptr;
    // The assignment is repeated at each poll, so dialog points to the open dialog once the
    // condition holds.
    QTRY_VERIFY((dialog = mpWindow->findChild<CEncoderOutputDialog*>()) && dialog->isVisible());
    const auto* text = widget<QPlainTextEdit>(dialog, "mpOutputEdit");
    // Only what the conversion wrote is expected, without the probe's text. The progress report
    // appears as a line of its own, and the empty line is left out.
    QCOMPARE(text->toPlainText(),
             QStringLiteral("Stream mapping:\nframe=  10 time=00:00:01.00\n[avi @ 0x1] Too many "
                            "packets buffered\nConversion failed!\n"));
    QVERIFY(text->isReadOnly());
    QCOMPARE(widget<QLabel>(dialog, "mpSourceLabel")->text(),
             QDir::toNativeSeparators(job(mpWindow.get(), row)->filePath()));
    widget<QPushButton>(dialog, "mpCloseButton")->click();
    QTRY_VERIFY(!mpWindow->findChild<CEncoderOutputDialog*>());
}

void TestBatchEnd::removeFromTheMenu()
{
    QVERIFY(addJob(QStringLiteral("converts")) == 0);
    QVERIFY(addJob(QStringLiteral("fails")) == 1);
    QVERIFY(addJob(QStringLiteral("converts")) == 2);
    // Taken before the removal: row 2 moves up to row 1, and finding its path there shows that the
    // middle job was the one that went.
    const QString last = job(mpWindow.get(), 2)->filePath();

    QVERIFY(choose(1, &CJobMenu::removeAction));

    QCOMPARE(jobsModel(mpWindow.get())->rowCount(), 2);
    QCOMPARE(job(mpWindow.get(), 1)->filePath(), last);
}

void TestBatchEnd::runningRowIsNotRemoved()
{
    const int row = addJob(QStringLiteral("hangs"));
    QVERIFY(row >= 0);
    // runBatch would wait in vain for this job to end, so the start is clicked directly and only
    // InProgress is awaited.
    button("mpStartButton")->click();
    QTRY_COMPARE(jobStatus(mpWindow.get(), row), int(CJobModel::InProgress));

    CJobMenu* menu = openMenu(row);
    // For a running job Remove stays in sight but is switched off, unlike entries that do not
    // apply, which are hidden.
    QVERIFY(!menu->removeAction()->isEnabled());
    QVERIFY(menu->removeAction()->isVisible());
    // Even asked to, the window keeps a running job.
    emit menu->removeRequested();
    menu->close();
    QTRY_VERIFY(!mpWindow->findChild<CJobMenu*>());
    QCOMPARE(jobsModel(mpWindow.get())->rowCount(), 1);

    // A second click stops the batch. The encoder hangs, so the idle look can come back only if
    // the window ends the job itself.
    button("mpStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    QCOMPARE(jobStatus(mpWindow.get(), row), int(CJobModel::Interrupted));
}

// The Menu key, as the platform delivers it: a context menu from the keyboard, at the current
// cell of the widget with the focus.
void TestBatchEnd::menuKeyOpensTheCurrentRowsMenu_data()
{
    QTest::addColumn<bool>("shiftF10");
    // The window system turns the Menu key into a keyboard context menu event.
    QTest::newRow("Menu key") << false;
    QTest::newRow("Shift+F10") << true;
}

void TestBatchEnd::menuKeyOpensTheCurrentRowsMenu()
{
    QFETCH(bool, shiftF10);
#if defined(Q_OS_WIN)
    if (shiftF10)
        QSKIP("Windows sends Shift+F10 as a context menu request of its own");
#endif
    QVERIFY(addJob(QStringLiteral("converts")) == 0);
    QVERIFY(addJob(QStringLiteral("fails")) == 1);
    runBatch();
    auto* view = widget<QTableView>(mpWindow.get(), "mpTableView");
    // Makes row 1 the current row without opening anything; the menu must then follow the current
    // cell, not the mouse.
    view->setCurrentIndex(shownIndex(mpWindow.get(), 1, CJobsTableModel::SourceColumn));
    const QPoint cursor = view->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();

    if (shiftF10) {
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        // Sent to the view itself, where openMenu sends its mouse event to the viewport, so the
        // view's handling of the keyboard case is what is tried.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, cursor, view->mapToGlobal(cursor));
        QCoreApplication::sendEvent(view, &key);
    }

    CJobMenu* menu = nullptr;
    QTRY_VERIFY((menu = mpWindow->findChild<CJobMenu*>()) && menu->isVisible());
    // Row 1 failed and row 0 was converted, so Copy Reason without Open File shows that the menu
    // belongs to row 1.
    QVERIFY(menu->copyReasonAction()->isVisible());
    QVERIFY(!menu->openFileAction()->isVisible());
    menu->close();
}

// One encoder busy with a job that never ends; the next one waits in the batch.
void TestBatchEnd::rowMenuPausesAndResumesAWaitingJob()
{
    QCOMPARE(addJob(QStringLiteral("hangs")), 0);
    QCOMPARE(addJob(QStringLiteral("ok")), 1);
    button("mpStartButton")->click();
    QTRY_COMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::InProgress));
    // Row 0 holds the only slot and does not end, so row 1 cannot start between the steps, and its
    // status can be compared without waiting.
    QCOMPARE(jobStatus(mpWindow.get(), 1), int(CJobModel::Queued));
    // No row is added or removed below, so this index stays valid and can be read after the pause.
    const QModelIndex status = jobsModel(mpWindow.get())->index(1, CJobsTableModel::StatusColumn);

    CJobMenu* menu = openMenu(1);
    QVERIFY(menu);
    QVERIFY(menu->pauseAction()->isVisible());
    QVERIFY(!menu->resumeAction()->isVisible());
    // Closed without a choice, because choose opens a menu of its own and must not find this one.
    menu->close();
    QTRY_VERIFY(!mpWindow->findChild<CJobMenu*>());
    QVERIFY(choose(1, &CJobMenu::pauseAction));
    QCOMPARE(jobStatus(mpWindow.get(), 1), int(CJobModel::Paused));
    QCOMPARE(status.data().toString(), QStringLiteral("Paused"));

    menu = openMenu(1);
    QVERIFY(menu);
    QVERIFY(!menu->pauseAction()->isVisible());
    QVERIFY(menu->resumeAction()->isVisible());
    menu->close();
    QTRY_VERIFY(!mpWindow->findChild<CJobMenu*>());
    QVERIFY(choose(1, &CJobMenu::resumeAction));
    // Resuming puts the job back in the queue and does not start it, as the slot is still taken.
    QCOMPARE(jobStatus(mpWindow.get(), 1), int(CJobModel::Queued));

    // Stops the batch, which the hanging job in row 0 would otherwise keep running.
    button("mpStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
}

void TestBatchEnd::ctrlPPausesAndResumesTheBatch()
{
    QCOMPARE(addJob(QStringLiteral("hangs")), 0);
    QCOMPARE(addJob(QStringLiteral("ok")), 1);
    mpWindow->show();
    mpWindow->activateWindow();
    // The shortcut is sent to the window as a key press, and Qt shortcuts need their window to be
    // active.
    QVERIFY(QTest::qWaitForWindowActive(mpWindow.get()));
    button("mpStartButton")->click();
    QTRY_COMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::InProgress));
    const auto* bar = widget<QProgressBar>(mpWindow.get(), "mpProgressBar");

    // keyClick delivers the key before it returns, so the engine and the bar are checked at once,
    // without polling.
    QTest::keyClick(mpWindow.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(engine(mpWindow.get())->isBatchPaused());
    QVERIFY2(bar->format().contains(QLatin1String("paused")), qPrintable(bar->format()));
    // The same key resumes. Engine and bar are checked both times, so a label that fell out of
    // step with the engine would be noticed.
    QTest::keyClick(mpWindow.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(!engine(mpWindow.get())->isBatchPaused());
    QVERIFY2(!bar->format().contains(QLatin1String("paused")), qPrintable(bar->format()));

    // Pausing and resuming leave the hanging job in place, so the batch still has to be stopped
    // before cleanup counts the processes.
    button("mpStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
}

KALVENOR_TEST_MAIN(TestBatchEnd)
#include "tst_batchend.moc"
