/*
 * Drives the main window and the skinned dialogs with synthetic key events and checks what the
 * user would see follow. Qt Test rebuilds the window in init() for each test function and data
 * row, and cleanup() destroys it and checks that no child process survives. The data-driven tests
 * hand checkEffect() an Effect and a trigger; it prepares the window, runs the trigger once and
 * checks the outcome, so shortcuts and focused buttons are held to the same expectations. File and
 * folder choosers are scripted through mpChooser, whose answer has to be queued before the key or
 * click that asks for it.
 */
#include "ChildProcesses.h"
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CAboutDialog.h"
#include "ui/CBatchSettingsDialog.h"
#include "ui/CEncoderOutputDialog.h"
#include "ui/CHelpWindow.h"
#include "ui/CMainWindow.h"
#include "ui/COptionsDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using namespace UiTest;

namespace {

// Upper limit for a conversion to start, stop or complete. The waits poll, so a quick run does not
// use up the 90 seconds.
constexpr int kBatchTimeoutMs = 90000;

// What a key or a button does, as the user sees it.
enum Effect
{
    AddsFile,
    AddsFolder,
    ChoosesOutputDirectory,
    RemovesRow,
    StartsBatch,
    // Triggered by the same keys and the same button as StartsBatch; what differs is that
    // checkEffect() has a batch running first.
    StopsBatch,
    OpensOptions,
    OpensBatchSettings,
    OpensAbout,
    OpensGuide,
    Quits,
    // The counterpart of Quits with a batch running: one question is asked, it is answered with
    // no, and the window stays.
    AsksBeforeQuitting
};

// Every control the keyboard reaches, in the order Tab reaches them.
const char* const kTabOrder[] = {"mpAddFileButton",
                                 "mpAddFolderButton",
                                 "mpRemoveFileButton",
                                 "mpTableView",
                                 "mpOutputDirectoryEdit",
                                 "mpOpenFolderButton",
                                 "mpSaveDirectoryCheckBox",
                                 "mpOutputFormatCombo",
                                 "mpOptionsButton",
                                 "mpStartButton",
                                 "mpHelpButton",
                                 "mpAboutButton",
                                 "mpBatchSettingsButton",
                                 "mpCloseButton",
                                 "mpMinimizeButton",
                                 "mpMaximizeButton"};

// One of the skinned dialogs by its class name, set up as the window sets it up; null for the
// main window.
std::unique_ptr<QWidget> makeDialog(const QByteArray& aClass)
{
    // In each branch init() must return 0; otherwise the dialog is destroyed and null comes back.
    // Callers tell that null from the one for the main window by comparing the result with the
    // class name they asked for.
    if (aClass == "COptionsDialog") {
        auto dialog = std::make_unique<COptionsDialog>(nullptr, Qt::WindowFlags());
        return dialog->init() == 0 ? std::move(dialog) : nullptr;
    }
    if (aClass == "CBatchSettingsDialog") {
        auto dialog = std::make_unique<CBatchSettingsDialog>(nullptr, Qt::WindowFlags());
        return dialog->init() == 0 ? std::move(dialog) : nullptr;
    }
    if (aClass == "CAboutDialog") {
        auto dialog = std::make_unique<CAboutDialog>(QString());
        return dialog->init() == 0 ? std::move(dialog) : nullptr;
    }
    if (aClass == "CEncoderOutputDialog") {
        auto dialog = std::make_unique<CEncoderOutputDialog>();
        dialog->setOutput(QStringLiteral("/clips/a.avi"), QStringLiteral("Conversion failed!"));
        return dialog->init() == 0 ? std::move(dialog) : nullptr;
    }
    // An unknown or misspelt class name ends here too, and the callers' check then fails, because
    // only "CMainWindow" may give null.
    return nullptr;
}

} // namespace

// Lets an Effect travel through the test tables as a column value. The macro has to stand at
// global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Effect)

// The window used with the keyboard alone: its shortcuts, its Tab order with a focus mark on
// every stop, and Return and Space on the focused button. The keys go where a keyboard sends
// them: to the focused widget of the active window.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, then init() and cleanup() around each test function, or
    // around each row if the function has data. Nothing done to the window in one row reaches the
    // next.
    void initTestCase();
    void init();
    void cleanup();

    void wholeBatchByKeyboard();
    void shortcutsDoWhatTheirButtonsDo_data();
    void shortcutsDoWhatTheirButtonsDo();
    void tabReachesEveryControlAndMarksIt_data();
    void tabReachesEveryControlAndMarksIt();
    void everyTabStopIsMarked_data();
    void everyTabStopIsMarked();
    void aClickShowsNoFocusMark();
    void returnAndSpacePressTheFocusedButton_data();
    void returnAndSpacePressTheFocusedButton();
    void everyImageButtonIsNamed_data();
    void everyImageButtonIsNamed();

private:
    // Callers use the result without a null check, so the name has to belong to a widget of the
    // main window.
    QWidget* control(const char* apName) const;
    QWidget* keyTarget() const;
    void press(const QKeySequence& aKeys);
    void tabTo(const char* apName);
    bool marks(const QWidget* apControl) const;
    static bool marks(const QWidget* apWindow, const QWidget* apControl);
    void addClip(const QString& aClip);
    void startBatch();
    void checkEffect(Effect aEffect, const std::function<void()>& aTrigger);

    // Built in init() and destroyed in cleanup(), so it is null between rows.
    std::unique_ptr<CMainWindow> mpWindow;
    // Belongs to the current window's set-up and is fetched again in init(); do not keep it across
    // rows.
    ScriptedChooser* mpChooser = nullptr;
    // Holds the two master clips for the whole run. Tests copy from it and leave the originals
    // alone.
    QTemporaryDir mClips;
    // Replaced in init(), so fixed names such as "added.avi" or "folder" cannot collide with those
    // of an earlier row. It outlives the window, which cleanup() has already destroyed by then.
    std::unique_ptr<QTemporaryDir> mpWork;
    QString mShortClip;
    QString mLongClip;
};

// The clips are made once, because encoding them for each row would be slow. A failure here makes
// Qt Test skip the test functions, so they can rely on both files.
void TestKeyboard::initTestCase()
{
    QVERIFY(mClips.isValid());
    mShortClip = mClips.filePath(QStringLiteral("short.avi"));
    mLongClip = mClips.filePath(QStringLiteral("long.avi"));
    QVERIFY(makeClip(mShortClip, 2));
    // Long enough to be caught converting.
    QVERIFY(makeClip(mLongClip, 60));
    // A Stop right after Start would otherwise be taken for the end of a double click.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
}

// The settings are reset before the window is constructed, so nothing an earlier row stored is
// there for it to read. The chooser is scripted before the window is shown, so no test can meet a
// real file dialog.
void TestKeyboard::init()
{
    mpWork = std::make_unique<QTemporaryDir>();
    QVERIFY(mpWork->isValid());
    resetSettings();
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    mpChooser = scriptChoices(mpWindow.get());
    CBatchSettings settings;
    settings.mSimultaneousConversions = 1;
    mpWindow->setBatchSettings(settings);
    mpWindow->show();
    mpWindow->activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the keys would go to the
    // window instead of the focused control.
    QVERIFY(QTest::qWaitForWindowActive(mpWindow.get()));
}

// Runs after failed tests as well. The StartsBatch and AsksBeforeQuitting cases leave a conversion
// running, so destroying the window has to end it. The count is taken at once, without polling:
// the processes must be gone by the time the destructor returns.
void TestKeyboard::cleanup()
{
    mpWindow.reset();
    QCOMPARE(runningChildProcesses(), 0);
}

QWidget* TestKeyboard::control(const char* apName) const
{
    return widget<QWidget>(mpWindow.get(), apName);
}

// Asked again for each key, since the previous key may have moved the focus. The window itself is
// the fallback when no widget has the focus.
QWidget* TestKeyboard::keyTarget() const
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : mpWindow.get();
}

// The target is picked once for the whole sequence. The sequences used here are single chords, so
// the focus cannot move between two parts of one.
void TestKeyboard::press(const QKeySequence& aKeys)
{
    QTest::keySequence(keyTarget(), aKeys);
}

// At least one Tab, as a user would press to see where the focus is.
void TestKeyboard::tabTo(const char* apName)
{
    const QWidget* target = control(apName);
    // Counts the presses that missed. With 16 entries in kTabOrder the loop gives up after the
    // 17th press, one more than a full round, so an unreachable control ends in a failure and not
    // in an endless loop.
    int steps = 0;
    // The key comes before the test on purpose. A control that already has the focus is left and
    // reached again by a full round, which matters because the focus mark shows after Tab and not
    // on the focus a window opens with.
    do
        QTest::keyClick(keyTarget(), Qt::Key_Tab);
    while (!target->hasFocus() && ++steps <= int(std::size(kTabOrder)));
    // A failure returns from this helper only. The test is recorded as failed, but the caller
    // carries on with its next line.
    QVERIFY2(target->hasFocus(), apName);
}

bool TestKeyboard::marks(const QWidget* apControl) const
{
    return marks(mpWindow.get(), apControl);
}

// The mark rings the control: it lies around it, not on it.
bool TestKeyboard::marks(const QWidget* apWindow, const QWidget* apControl)
{
    // The frame has to follow exactly this control and be visible. One that still surrounds the
    // previous stop, or is hidden, does not count.
    const auto* mark = apWindow->findChild<QFocusFrame*>();
    if (!mark || mark->widget() != apControl || !mark->isVisible())
        return false;
    // Both rectangles are brought into the window's coordinates, since the frame and the control
    // may have different parents. mapTo() needs apWindow to be an ancestor of both.
    const QRect ring(mark->mapTo(apWindow, QPoint()), mark->size());
    const QRect inside(apControl->mapTo(apWindow, QPoint()), apControl->size());
    // The second argument asks for strict containment, so no edge may coincide. A control at
    // (12,12) sized 100x30 is ringed by a frame at (10,10) sized 104x34; a frame of the control's
    // own size fails.
    return ring.contains(inside, true);
}

// Set-up, not under test: a row whose probe has ended.
void TestKeyboard::addClip(const QString& aClip)
{
    // The present row count serves twice: as the index the new row will get and as the number in
    // the file name, so the first clip is "clip0.avi" and the second "clip1.avi". QFile::copy()
    // refuses to overwrite, so the names must differ.
    const int row = jobsModel(mpWindow.get())->rowCount();
    const QString path = mpWork->filePath(QStringLiteral("clip%1.avi").arg(row));
    QVERIFY(QFile::copy(aClip, path));
    // Queued before the click, because the chooser is asked while the click is being handled;
    // allAnswered() just after it confirms that.
    mpChooser->answerFiles({path});
    widget<QPushButton>(mpWindow.get(), "mpAddFileButton")->click();
    QVERIFY(mpChooser->allAnswered());
    // The row and its probe result arrive through the event loop, so both are polled for.
    QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), row + 1);
    QTRY_COMPARE(jobStatus(mpWindow.get(), row), int(CJobModel::Ready));
}

// Expects an empty table, since it watches row 0. It uses the long clip because a short one could
// be finished before the poll sees it in progress.
void TestKeyboard::startBatch()
{
    addClip(mLongClip);
    widget<QPushButton>(mpWindow.get(), "mpStartButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(jobStatus(mpWindow.get(), 0), int(CJobModel::InProgress),
                              kBatchTimeoutMs);
}

// Prepares what the effect needs, pulls the trigger and checks that the effect followed.
void TestKeyboard::checkEffect(Effect aEffect, const std::function<void()>& aTrigger)
{
    CMainWindow* window = mpWindow.get();
    int questions = 0;
    // Takes the place of the question box: it counts the questions and answers no. Refusing keeps
    // the window open in the AsksBeforeQuitting case, and the count shows in the Quits case that
    // nothing was asked.
    window->setAsker([&questions](const QString&) {
        ++questions;
        return false;
    });
    // Set-up comes before the trigger in each case, because the trigger may itself press Tab and
    // can only reach controls that are enabled by then.
    switch (aEffect) {
    case AddsFile: {
        const QString path = mpWork->filePath(QStringLiteral("added.avi"));
        QVERIFY(QFile::copy(mShortClip, path));
        mpChooser->answerFiles({path});
        aTrigger();
        QVERIFY(mpChooser->allAnswered());
        QTRY_COMPARE(jobsModel(window)->rowCount(), 1);
        // The path in the job must be the very string the chooser returned.
        QCOMPARE(job(window, 0)->filePath(), path);
        break;
    }
    case AddsFolder: {
        QVERIFY(QDir(mpWork->path()).mkdir(QStringLiteral("folder")));
        QVERIFY(QFile::copy(mShortClip, mpWork->filePath(QStringLiteral("folder/a.avi"))));
        // The folder holds one clip, so exactly one row is expected from it.
        mpChooser->answerDirectory(mpWork->filePath(QStringLiteral("folder")));
        aTrigger();
        QVERIFY(mpChooser->allAnswered());
        QTRY_COMPARE(jobsModel(window)->rowCount(), 1);
        break;
    }
    case ChoosesOutputDirectory:
        mpChooser->answerDirectory(mpWork->path());
        aTrigger();
        QVERIFY(mpChooser->allAnswered());
        QCOMPARE(widget<QLineEdit>(window, "mpOutputDirectoryEdit")->text(), mpWork->path());
        break;
    case RemovesRow:
        addClip(mShortClip);
        // Remove is disabled without a selection, and Tab would pass it by. The selection
        // therefore has to exist before the trigger looks for the button.
        widget<QTableView>(window, "mpTableView")->selectRow(0);
        aTrigger();
        QCOMPARE(jobsModel(window)->rowCount(), 0);
        break;
    case StartsBatch:
        // The long clip leaves time to see the job in progress. The batch is still running when
        // this case ends, and cleanup() ends it with the window.
        addClip(mLongClip);
        aTrigger();
        QTRY_VERIFY(showsRunningLook(window));
        QTRY_COMPARE_WITH_TIMEOUT(jobStatus(window, 0), int(CJobModel::InProgress),
                                  kBatchTimeoutMs);
        break;
    case StopsBatch:
        startBatch();
        aTrigger();
        QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(window), kBatchTimeoutMs);
        // Compared without waiting: once the window looks idle, the job must already carry its
        // final status.
        QCOMPARE(jobStatus(window, 0), int(CJobModel::Interrupted));
        break;
    case OpensOptions:
    case OpensBatchSettings: {
        QByteArray opened;
        // These dialogs hold up the trigger until they are closed. The zero timer is queued
        // beforehand and fires in the dialog's own event loop, where it notes the class name and
        // rejects the dialog. Queued after the trigger, it would come too late and the test would
        // hang.
        QTimer::singleShot(0, this, [&opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->metaObject()->className();
                dialog->reject();
            }
        });
        aTrigger();
        // If no modal dialog was up when the timer fired, the name is still empty and the
        // comparison fails.
        QCOMPARE(opened, aEffect == OpensOptions ? QByteArray("COptionsDialog")
                                                 : QByteArray("CBatchSettingsDialog"));
        break;
    }
    case OpensAbout:
        aTrigger();
        // This box does not block, so the trigger returns at once and the box is waited for, then
        // closed directly.
        QTRY_VERIFY(window->findChild<CAboutDialog*>() &&
                    window->findChild<CAboutDialog*>()->isVisible());
        window->findChild<CAboutDialog*>()->reject();
        break;
    case OpensGuide:
        aTrigger();
        QTRY_VERIFY(window->findChild<CHelpWindow*>() &&
                    window->findChild<CHelpWindow*>()->isVisible());
        window->findChild<CHelpWindow*>()->close();
        break;
    case Quits:
        aTrigger();
        // Closing hides the window but does not destroy it, so it can still be asked whether it is
        // visible.
        QVERIFY(!window->isVisible());
        QCOMPARE(questions, 0);
        break;
    case AsksBeforeQuitting:
        startBatch();
        aTrigger();
        // The question is asked while the trigger runs. After the no, the window must be visible
        // and the batch still going.
        QCOMPARE(questions, 1);
        QVERIFY(window->isVisible());
        QVERIFY(showsRunningLook(window));
        break;
    }
}

// A file added, converted and read back without a single click.
void TestKeyboard::wholeBatchByKeyboard()
{
    const QString source = mpWork->filePath(QStringLiteral("keys.avi"));
    QVERIFY(QFile::copy(mShortClip, source));
    // Kept apart from the working directory, which holds the source, so that any file found in it
    // was written by the conversion.
    QTemporaryDir output;
    QVERIFY(output.isValid());

    mpChooser->answerFiles({source});
    press(QKeySequence(Qt::CTRL | Qt::Key_O));
    QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), 1);
    QTRY_COMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Ready));

    mpChooser->answerDirectory(output.path());
    // The button is found by Tab and pressed with Space, which asks for the directory queued just
    // above.
    tabTo("mpOpenFolderButton");
    QTest::keyClick(keyTarget(), Qt::Key_Space);
    QVERIFY(mpChooser->allAnswered());

    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QTRY_COMPARE_WITH_TIMEOUT(jobStatus(mpWindow.get(), 0), int(CJobModel::Complete),
                              kBatchTimeoutMs);
    // The directory is read only after the job is complete and the window has gone idle, so the
    // file is no longer being written.
    QTRY_VERIFY(showsIdleLook(mpWindow.get()));
    const QStringList written = QDir(output.path()).entryList(QDir::Files);
    QCOMPARE(written.size(), 1);
    // Only the base name is fixed. The extension depends on the output format selected in the
    // window.
    QVERIFY(written.first().startsWith(QLatin1String("keys.")));
    QVERIFY(QFileInfo(output.filePath(written.first())).size() > 0);
}

void TestKeyboard::shortcutsDoWhatTheirButtonsDo_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QByteArray>("focusedControl"); // empty: wherever the focus is at start
    QTest::addColumn<Effect>("effect");
    const QKeySequence start(Qt::CTRL | Qt::Key_Return);
    QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << QByteArray() << AddsFile;
    // The format box and the table handle keys of their own. The rows that put the focus there
    // show that the shortcut still gets through.
    QTest::newRow("Ctrl+O in the format box")
        << QKeySequence(Qt::CTRL | Qt::Key_O) << QByteArray("mpOutputFormatCombo") << AddsFile;
    QTest::newRow("Ctrl+Shift+O") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O) << QByteArray()
                                  << AddsFolder;
    QTest::newRow("Ctrl+Return") << start << QByteArray() << StartsBatch;
    QTest::newRow("Ctrl+Return in the table") << start << QByteArray("mpTableView") << StartsBatch;
    QTest::newRow("Ctrl+Return in the format box")
        << start << QByteArray("mpOutputFormatCombo") << StartsBatch;
    // Qt has separate codes for Return on the main block and Enter on the keypad, so each needs
    // its own row.
    QTest::newRow("Ctrl+Enter") << QKeySequence(Qt::CTRL | Qt::Key_Enter) << QByteArray()
                                << StartsBatch;
    QTest::newRow("Ctrl+Return while converting") << start << QByteArray() << StopsBatch;
    QTest::newRow("F1") << QKeySequence(Qt::Key_F1) << QByteArray() << OpensGuide;
    QTest::newRow("Ctrl+Q") << QKeySequence(Qt::CTRL | Qt::Key_Q) << QByteArray() << Quits;
    QTest::newRow("Ctrl+Q while converting")
        << QKeySequence(Qt::CTRL | Qt::Key_Q) << QByteArray() << AsksBeforeQuitting;
}

void TestKeyboard::shortcutsDoWhatTheirButtonsDo()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QByteArray, focusedControl);
    QFETCH(Effect, effect);
    // Runs inside checkEffect(), after the set-up, so the Tab presses come last and the shortcut
    // meets the focus the row asks for.
    checkEffect(effect, [&] {
        if (!focusedControl.isEmpty())
            tabTo(focusedControl.constData());
        press(keys);
    });
}

void TestKeyboard::tabReachesEveryControlAndMarksIt_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    const int stops = int(std::size(kTabOrder));
    for (int stop = 0; stop < stops; ++stop) {
        const QByteArray to(kTabOrder[stop]);
        // The stop before this one, wrapping at the start. For stop 0 it is (0 + 16 - 1) % 16 =
        // 15, so mpMaximizeButton comes before mpAddFileButton. Adding the count keeps the left
        // side from going negative.
        const QByteArray from(kTabOrder[(stop + stops - 1) % stops]);
        QTest::newRow(to.constData()) << from << to;
    }
}

// One Tab from the control before it: Remove takes part as soon as a row is selected.
void TestKeyboard::tabReachesEveryControlAndMarksIt()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    addClip(mShortClip);
    widget<QTableView>(mpWindow.get(), "mpTableView")->selectRow(0);
    // tabTo() may take any number of steps to the starting control. The single Tab after it is
    // what checks the order.
    tabTo(from.constData());
    QVERIFY(marks(control(from.constData())));
    QTest::keyClick(keyTarget(), Qt::Key_Tab);
    QWidget* target = control(to.constData());
    // The message names the widget that got the focus instead, which shows where the order went
    // wrong.
    QVERIFY2(target->hasFocus(),
             qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : QStringLiteral("nothing")));
    QVERIFY(marks(target));
}

void TestKeyboard::everyTabStopIsMarked_data()
{
    QTest::addColumn<QByteArray>("window");
    QTest::newRow("main window") << QByteArray("CMainWindow");
    QTest::newRow("Media Options") << QByteArray("COptionsDialog");
    QTest::newRow("Batch Settings") << QByteArray("CBatchSettingsDialog");
    QTest::newRow("About") << QByteArray("CAboutDialog");
    QTest::newRow("encoder output") << QByteArray("CEncoderOutputDialog");
}

// Tab, round the whole window: every control that takes the focus by Tab is reached, and shows
// the mark while it has the focus. A new control cannot be forgotten.
void TestKeyboard::everyTabStopIsMarked()
{
    QFETCH(QByteArray, window);
    const std::unique_ptr<QWidget> dialog = makeDialog(window);
    // Tells the main window, for which null is right, from a dialog that failed to initialise.
    QCOMPARE(bool(dialog), window != "CMainWindow");
    QWidget* root = mpWindow.get();
    if (dialog) {
        root = dialog.get();
        root->show();
        root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(root));
    }
    QList<QWidget*> stops;
    // Collects the stops from the live window and not from a list, so a new control is included by
    // itself. A widget with a focus proxy passes the focus on, so its proxy is the stop. Hidden
    // and disabled widgets are left out because Tab skips them; in the empty main window that
    // includes Remove.
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && !child->focusProxy() &&
            child->isVisibleTo(root) && child->isEnabled())
            stops << child;
    }
    // With no stops both loops below would do nothing and the test would pass.
    QVERIFY(!stops.isEmpty());
    QList<QWidget*> marked;
    // Two rounds, so it does not matter where the focus starts: with 5 stops, 10 presses.
    for (int step = 0; step < 2 * stops.size(); ++step) {
        // keyTarget() would fall back on the main window; here the fallback must be the window
        // under test.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : root,
                        Qt::Key_Tab);
        for (QWidget* stop : std::as_const(stops)) {
            // The focus and the mark have to be seen on the same step. A stop that gets the focus
            // without the mark stays out of the list and is named below.
            if (stop->hasFocus() && marks(root, stop) && !marked.contains(stop))
                marked << stop;
        }
    }
    for (const QWidget* stop : std::as_const(stops))
        QVERIFY2(marked.contains(stop), qPrintable(stop->objectName()));
}

void TestKeyboard::aClickShowsNoFocusMark()
{
    // The first Return or Space adds files; it never closes the window.
    QVERIFY(control("mpAddFileButton")->hasFocus());
    QVERIFY(!marks(control("mpAddFileButton")));
    // The frame exists before the first Tab and is merely hidden, so finding one does not mean
    // that a control is marked.
    QVERIFY(!mpWindow->findChild<QFocusFrame*>()->isVisible());
    auto* table = widget<QTableView>(mpWindow.get(), "mpTableView");
    // Item views receive their mouse events on the viewport, while the focus goes to the table
    // itself.
    QTest::mouseClick(table->viewport(), Qt::LeftButton);
    QVERIFY(table->hasFocus());
    QVERIFY(!marks(table));
    // A click on an image button leaves the focus where it was.
    mpChooser->answerFiles({});
    QTest::mouseClick(control("mpAddFileButton"), Qt::LeftButton);
    QVERIFY(mpChooser->allAnswered());
    QVERIFY(table->hasFocus());
    // From the table the next stop in kTabOrder is the output directory box. Tab brings the mark
    // out again after the clicks.
    QTest::keyClick(keyTarget(), Qt::Key_Tab);
    QVERIFY(marks(control("mpOutputDirectoryEdit")));
}

void TestKeyboard::returnAndSpacePressTheFocusedButton_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<Effect>("effect");
    // Ten buttons with two keys each, plus the Stop row at the end, make 21 rows.
    const QList<QPair<const char*, Effect>> buttons{{"mpAddFileButton", AddsFile},
                                                    {"mpAddFolderButton", AddsFolder},
                                                    {"mpRemoveFileButton", RemovesRow},
                                                    {"mpOpenFolderButton", ChoosesOutputDirectory},
                                                    {"mpOptionsButton", OpensOptions},
                                                    {"mpStartButton", StartsBatch},
                                                    {"mpHelpButton", OpensGuide},
                                                    {"mpAboutButton", OpensAbout},
                                                    {"mpBatchSettingsButton", OpensBatchSettings},
                                                    {"mpCloseButton", Quits}};
    for (const auto& [button, effect] : buttons) {
        // The first pair spells out its type so that the element type of the list can be deduced;
        // the second pair takes it from there.
        for (const auto& [key, name] :
             {QPair<int, const char*>{Qt::Key_Return, "Return"}, {Qt::Key_Space, "Space"}})
            QTest::addRow("%s %s", button, name) << QByteArray(button) << key << effect;
    }
    QTest::newRow("Stop, Enter") << QByteArray("mpStartButton") << int(Qt::Key_Enter) << StopsBatch;
}

void TestKeyboard::returnAndSpacePressTheFocusedButton()
{
    QFETCH(QByteArray, button);
    QFETCH(int, key);
    QFETCH(Effect, effect);
    // The button is looked for after the set-up, when Remove already has its selected row and the
    // Stop row already has its batch running.
    checkEffect(effect, [&] {
        tabTo(button.constData());
        QTest::keyClick(keyTarget(), Qt::Key(key));
    });
}

void TestKeyboard::everyImageButtonIsNamed_data()
{
    QTest::addColumn<QByteArray>("window");
    QTest::newRow("main window") << QByteArray("CMainWindow");
    QTest::newRow("Media Options") << QByteArray("COptionsDialog");
    QTest::newRow("Batch Settings") << QByteArray("CBatchSettingsDialog");
    QTest::newRow("About") << QByteArray("CAboutDialog");
    QTest::newRow("encoder output") << QByteArray("CEncoderOutputDialog");
}

// What a screen reader says for each button: its image shows no text of its own.
void TestKeyboard::everyImageButtonIsNamed()
{
    QFETCH(QByteArray, window);
    const std::unique_ptr<QWidget> dialog = makeDialog(window);
    QCOMPARE(bool(dialog), window != "CMainWindow");
    // The dialogs are not shown here: names and descriptions can be read from hidden widgets too.
    const QWidget* root = dialog ? dialog.get() : mpWindow.get();
    const QList<QPushButton*> buttons = root->findChildren<QPushButton*>();
    QVERIFY(!buttons.isEmpty());
    for (QPushButton* button : buttons) {
        // Qt keeps the interface in its own cache, so it must not be deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(button->objectName()));
        QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(),
                 qPrintable(button->objectName()));
    }
}

// The .moc file is included after this because the Q_OBJECT class is declared in a .cpp file and
// its generated code needs that declaration.
KALVENOR_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
