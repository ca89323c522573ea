/*
 * Checks the main window's look and its handling of files, formats, rows, progress and title-strip
 * drags, without running a conversion. Qt Test builds a new window over reset settings before each
 * test or data row, and mpChooser stands in for the file dialogs, so answers are queued before the
 * click that uses them. Most tests then click a button by its name and read the result back from
 * the jobs model or the widgets. Adding files and probing them finish through the event loop, so
 * those results are polled for. Drags are sent straight to the title strip as mouse events.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/CFormatInfo.h"
#include "app/acceptedExtensions.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "jobs/SHeaderView.h"
#include "ui/CAboutDialog.h"
#include "ui/CBatchPanel.h"
#include "ui/CHelpWindow.h"
#include "ui/CMainWindow.h"
#include "ui/mediaFileFilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <memory>

using namespace UiTest;

namespace {

// Makes an empty file, or empties an existing one. That is enough for tests that need a path which
// exists, not a clip that can be decoded.
void touch(const QString& aPath)
{
    QFile file(aPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Source paths in row order, so one comparison covers the number of rows, their order and their
// paths.
QStringList sourceColumn(const CMainWindow* apWindow)
{
    QStringList paths;
    const CJobsTableModel* model = jobsModel(apWindow);
    for (int row = 0; row < model->rowCount(); ++row)
        paths << model->jobAt(row)->filePath();
    return paths;
}

// aButton is the button that caused the event and aButtons those held down after it, so a move
// passes NoButton for the first. The local position is worked out from the global one on each
// call, because the window may have moved under the pointer since the last event.
void sendMouse(QWidget* apWidget, QEvent::Type aType, const QPoint& aGlobal,
               Qt::MouseButton aButton, Qt::MouseButtons aButtons)
{
    QMouseEvent event(aType, apWidget->mapFromGlobal(QPointF(aGlobal)), QPointF(aGlobal), aButton,
                      aButtons, Qt::NoModifier);
    // Delivers the event before returning and does not take ownership, so it can live on the
    // stack.
    QCoreApplication::sendEvent(apWidget, &event);
}

// A window's move comes back from the window system as a queued event; once every queued event
// has been delivered, the window's position shows any move there was.
void deliverWindowSystemEvents()
{
    QCoreApplication::processEvents();
}

} // namespace

// Receives the pages the window asks the desktop to open, instead of a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // In the order they were asked for; an empty list means the desktop was not involved.
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls this slot by its name, "open", so the name and the QUrl parameter
    // have to stay as they are.
    void open(const QUrl& aUrl) { urls << aUrl; }
};

// Qt Test runs the private slots; init() and cleanup() go round each one, or round each row of a
// slot that has a _data() partner. The window starts out hidden, and only the tests that need it
// on screen show it.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructorLook();
    void skinSurvivesALaterWindow();
    void openFileFilter_data();
    void openFileFilter();
    void addFileUsesTheCatalogueFilter();
    void addFileKeepsThePathAsReturned();
    void cancelledDialogsChangeNothing();
    void addFolderAddsMatchingFilesOnly();
    void outputDirectoryComesFromTheDialog();
    void outputFormatsInNameOrder();
    void unwritableFormatsAreDisabledWithTheReason();
    void removeFollowsTheSelection();
    void removeRefusesAJobInProgress();
    void progressSlots_data();
    void progressSlots();
    void titleStripDrags();
    void titleStripIgnoresOtherDrags_data();
    void titleStripIgnoresOtherDrags();
    void aboutButtonOpensTheAboutBox();
    void helpShowsTheGuideInsideTheProgram();

private:
    std::unique_ptr<CMainWindow> mpWindow;
    ScriptedChooser* mpChooser = nullptr;
    // Shared by the whole run, so files made by one test are still there in the next. The tests
    // use different file names in it.
    QTemporaryDir mMedia;
};

void TestMainWindow::initTestCase()
{
    QVERIFY(mMedia.isValid());
}

// Settings are reset before the window is constructed, so a format or directory stored by an
// earlier test cannot be read back into this one.
void TestMainWindow::init()
{
    resetSettings();
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    mpChooser = scriptChoices(mpWindow.get());
}

void TestMainWindow::cleanup()
{
    mpWindow.reset();
}

void TestMainWindow::constructorLook()
{
    QCOMPARE(mpWindow->windowTitle(), QStringLiteral("Kalvenor"));
    // It opens at the size its face is drawn for and can grow; it shrinks to fit a 1366x768
    // screen at 125 % with a panel.
    QCOMPARE(mpWindow->size(), QSize(702, 590));
    // QWIDGETSIZE_MAX is Qt's value for no upper limit.
    QCOMPARE(mpWindow->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // 1366 / 1.25 is 1092.8, so the minimum width may be at most 1092. For the height, 768 / 1.25
    // - 48 is 566.4, so it may be at most 566, which is less than the 590 the window opens with.
    QVERIFY(mpWindow->minimumSize().width() <= 1366 / 1.25);
    QVERIFY(mpWindow->minimumSize().height() <= 768 / 1.25 - 48);
    QVERIFY(!mpWindow->mask().isEmpty());
    QVERIFY(showsIdleLook(mpWindow.get()));
    // isHidden() is asked because the window has not been shown: isVisible() would be false for
    // any of its children, hidden on purpose or not.
    for (const char* name : {"label_4", "mpProgressLabel", "mpProgressBar", "mpLogoLabel",
                             "mpConverterLogoLabel", "mpConverterLogoLabel2"})
        QVERIFY2(widget<QWidget>(mpWindow.get(), name)->isHidden(), name);
    auto* remove = widget<QPushButton>(mpWindow.get(), "mpRemoveFileButton");
    QVERIFY(!remove->isEnabled());
    QVERIFY(remove->styleSheet().contains(QLatin1String("remove_disabled.png")));
    // lineEdit() is null unless the combo box is editable, so the box has to stay editable while
    // its text is read-only.
    QVERIFY(widget<QComboBox>(mpWindow.get(), "mpOutputFormatCombo")->lineEdit()->isReadOnly());
    QVERIFY(widget<QLineEdit>(mpWindow.get(), "mpOutputDirectoryEdit")->isReadOnly());
    auto* view = widget<QTableView>(mpWindow.get(), "mpTableView");
    QVERIFY(qobject_cast<SHeaderView*>(view->horizontalHeader()));
    QVERIFY(view->isColumnHidden(0));
    QCOMPARE(view->columnWidth(1), 30);
    QCOMPARE(view->columnWidth(9), 132);
    QVERIFY(!widget<QWidget>(mpWindow.get(), "mpOptionsButton")->isHidden());
}

// Every window after the first is built while the application style sheet is already set.
void TestMainWindow::skinSurvivesALaterWindow()
{
    // The window from init() still exists, so this is the second one alive at the same time.
    CMainWindow later;
    QCOMPARE(later.init(), 0);
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    // A texture brush means the background picture is in the palette. Losing the skin would leave
    // a plain brush here.
    QCOMPARE(later.palette().brush(QPalette::Window).style(), Qt::TexturePattern);
    QCOMPARE(later.palette().brush(QPalette::WindowText).color(), QColor(Qt::white));
}

void TestMainWindow::openFileFilter_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QString>("filter");
    // Each format is written as description|extension. The first filter gathers the patterns, with
    // a space after the bracket, and one filter per format follows it.
    QTest::newRow("AVI and FLV")
        << QStringList{"AVI format|avi", "FLV format|flv"}
        << "All supported formats ( *.avi *.flv);;AVI format (*.avi);;FLV format (*.flv)";
    // With no formats only the first filter is left, and its brackets are empty.
    QTest::newRow("none") << QStringList() << "All supported formats ()";
}

void TestMainWindow::openFileFilter()
{
    QFETCH(QStringList, formats);
    QFETCH(QString, filter);
    // Owns the records, while the list passes plain pointers to them. The vector may move its
    // unique_ptrs as it grows, but the records stay where they are.
    std::vector<std::unique_ptr<CFormatInfo>> records;
    QList<CFormatInfo*> list;
    for (const QString& format : formats) {
        const QStringList parts = format.split(QLatin1Char('|'));
        // "AVI format|avi" becomes the name "AVI", the description "AVI format" and the extension
        // "avi".
        records.push_back(std::make_unique<CFormatInfo>(parts.at(1).toUpper(), parts.at(0),
                                                        parts.at(1), QString()));
        list << records.back().get();
    }
    // The leading :: is needed because the test function of the same name hides the free function.
    QCOMPARE(::openFileFilter(list), filter);
}

void TestMainWindow::addFileUsesTheCatalogueFilter()
{
    // An empty answer is a cancelled dialog: the filter is recorded, and no file is added.
    mpChooser->answerFiles({});
    widget<QPushButton>(mpWindow.get(), "mpAddFileButton")->click();
    QVERIFY(mpChooser->allAnswered());
    QCOMPARE(mpChooser->filters().size(), 1);
    const QStringList filters = mpChooser->filters().first().split(QStringLiteral(";;"));
    // One filter for each input format, plus the one at the front that covers them all.
    QCOMPARE(filters.size(), 1 + UiTest::application()->inputFormatNames().size());
    QVERIFY(
        filters.first().startsWith(QStringLiteral("All supported formats ( *.3g2 *.3gp *.aac ")));
    // Audio-only sources and today's video containers are accepted as well.
    for (const char* pattern : {"*.wav", "*.mp3", "*.flac", "*.opus", "*.m4a", "*.webm", "*.m2ts",
                                "*.vob", "*.ogv", "*.mpeg"})
        QVERIFY2(filters.first().contains(QLatin1String(pattern)), pattern);
    QVERIFY(filters.contains(QStringLiteral("WAV format (*.wav)")));
    QVERIFY(filters.contains(QStringLiteral("Matroska file format (*.mkv)")));
}

void TestMainWindow::addFileKeepsThePathAsReturned()
{
    const QString path = mMedia.filePath(QStringLiteral("clip.avi"));
    touch(path);
    mpChooser->answerFiles({path});
    widget<QPushButton>(mpWindow.get(), "mpAddFileButton")->click();
    QVERIFY(mpChooser->allAnswered());
    QTRY_COMPARE(sourceColumn(mpWindow.get()), QStringList{path});
    // Only the end of the probe is awaited. The status it leaves is not checked, because the file
    // is empty.
    QTRY_VERIFY_WITH_TIMEOUT(jobStatus(mpWindow.get(), 0) != CJobModel::Probing, kProbeWaitMs);
}

void TestMainWindow::cancelledDialogsChangeNothing()
{
    mpChooser->answerFiles({});
    // Two directory answers, one for the add-folder button and one for the output folder button. A
    // null string means cancelled.
    mpChooser->answerDirectory(QString());
    mpChooser->answerDirectory(QString());
    for (const char* button : {"mpAddFileButton", "mpAddFolderButton", "mpOpenFolderButton"})
        widget<QPushButton>(mpWindow.get(), button)->click();
    QVERIFY(mpChooser->allAnswered());
    QCOMPARE(jobsModel(mpWindow.get())->rowCount(), 0);
    QVERIFY(widget<QLineEdit>(mpWindow.get(), "mpOutputDirectoryEdit")->text().isEmpty());
    QVERIFY(widget<QCheckBox>(mpWindow.get(), "mpSaveDirectoryCheckBox")->isChecked());
}

void TestMainWindow::addFolderAddsMatchingFilesOnly()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The mixed case and the order are deliberate: the extension has to match whatever its case,
    // the text file has to be left out, and the result is expected sorted by name.
    for (const char* name : {"b.avi", "c.txt", "a.AVI"})
        touch(folder.filePath(QLatin1String(name)));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    // An acceptable file one level down. It must not turn up, since only the folder itself is
    // read.
    touch(folder.filePath(QStringLiteral("sub/d.avi")));
    // States what the test relies on: the extension is held as "avi" in lower case, so "a.AVI" can
    // only match if case is ignored.
    QCOMPARE(acceptedExtensions({UiTest::application()->inputFormat(QStringLiteral("AVI"))}),
             QStringList{"avi"});

    // The same folder goes in twice, and the second pass adds its files again instead of dropping
    // them as duplicates. That is why a, b, a, b is expected below.
    for (int pass = 0; pass < 2; ++pass) {
        mpChooser->answerDirectory(folder.path());
        widget<QPushButton>(mpWindow.get(), "mpAddFolderButton")->click();
    }
    QVERIFY(mpChooser->allAnswered());
    const QString a = QDir::toNativeSeparators(folder.filePath(QStringLiteral("a.AVI")));
    const QString b = QDir::toNativeSeparators(folder.filePath(QStringLiteral("b.avi")));
    QTRY_COMPARE(sourceColumn(mpWindow.get()), (QStringList{a, b, a, b}));
}

// Choosing a folder also unticks "Save in the input file directory", which would hide it.
void TestMainWindow::outputDirectoryComesFromTheDialog()
{
    auto* besideSource = widget<QCheckBox>(mpWindow.get(), "mpSaveDirectoryCheckBox");
    // The box must start ticked, or the check at the end would prove nothing.
    QVERIFY(besideSource->isChecked());
    mpChooser->answerDirectory(mMedia.path());
    widget<QPushButton>(mpWindow.get(), "mpOpenFolderButton")->click();
    QVERIFY(mpChooser->allAnswered());
    QCOMPARE(widget<QLineEdit>(mpWindow.get(), "mpOutputDirectoryEdit")->text(), mMedia.path());
    QVERIFY(!besideSource->isChecked());
}

void TestMainWindow::outputFormatsInNameOrder()
{
    const auto* combo = widget<QComboBox>(mpWindow.get(), "mpOutputFormatCombo");
    QStringList names;
    QStringList texts;
    // The formats follow the presets and the headings, which hold no format of their own.
    for (int index = 0; index < combo->count(); ++index) {
        // Presets and headings carry no data in their default role, and that is how they are told
        // from formats.
        if (combo->itemData(index).isNull())
            continue;
        names << combo->itemData(index).toString();
        texts << combo->itemText(index);
    }
    QCOMPARE(names, UiTest::application()->outputFormatNames());
    QStringList sorted = names;
    // QString's own ordering compares character codes and does not follow the locale, so the
    // expected order is the same on any system.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
    QVERIFY(texts.contains(QStringLiteral("AVI - AVI format (*.avi)")));
    // A new user's first batch goes to a format that works everywhere, not the first by name.
    QCOMPARE(combo->currentData().toString(), QStringLiteral("MP4"));
}

void TestMainWindow::unwritableFormatsAreDisabledWithTheReason()
{
    auto* combo = widget<QComboBox>(mpWindow.get(), "mpOutputFormatCombo");
    const auto* model = qobject_cast<const QStandardItemModel*>(combo->model());
    QVERIFY(model);
    const int flic = combo->findData(QStringLiteral("FLIC"));
    // findData() gives -1 for an unknown name, and the lines below use the index as a model row.
    QVERIFY(flic >= 0);
    // No encoder has a muxer for FLI files; the reading happens off the GUI thread.
    QTRY_VERIFY_WITH_TIMEOUT(!model->item(flic)->isEnabled(), 30000);
    QCOMPARE(combo->itemData(flic, Qt::ToolTipRole).toString(),
             QStringLiteral("FLIC: this ffmpeg has no muxer for FLI files"));
    // Looked at only after FLIC has been disabled, so the writable formats are checked once the
    // result has been applied and not in the state they start in. They must stay enabled and have
    // no tooltip.
    for (const char* writable : {"MP4", "MATROSKA", "AVI", "WAV", "MP3", "H261", "DV", "GXF"}) {
        const int row = combo->findData(QLatin1String(writable));
        QVERIFY2(model->item(row)->isEnabled(), writable);
        QVERIFY2(combo->itemData(row, Qt::ToolTipRole).isNull(), writable);
    }
    // Disabling entries must not have moved the selection from the default format.
    QCOMPARE(combo->currentData().toString(), QStringLiteral("MP4"));
}

void TestMainWindow::removeFollowsTheSelection()
{
    for (const char* name : {"one.avi", "two.avi"}) {
        const QString path = mMedia.filePath(QLatin1String(name));
        touch(path);
        mpChooser->answerFiles({path});
        widget<QPushButton>(mpWindow.get(), "mpAddFileButton")->click();
    }
    QVERIFY(mpChooser->allAnswered());
    QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), 2);
    auto* view = widget<QTableView>(mpWindow.get(), "mpTableView");
    auto* remove = widget<QPushButton>(mpWindow.get(), "mpRemoveFileButton");
    view->selectRow(0);
    QVERIFY(remove->isEnabled());
    view->clearSelection();
    // The button has to follow the selection in both directions, not just become enabled at the
    // first click.
    QVERIFY(!remove->isEnabled());

    view->selectRow(0);
    remove->click();
    QCOMPARE(sourceColumn(mpWindow.get()), QStringList{mMedia.filePath(QStringLiteral("two.avi"))});
    // After a removal the view may or may not select another row. Either is accepted, as long as
    // the button agrees with it.
    QCOMPARE(remove->isEnabled(), view->selectionModel()->hasSelection());
    // Selects explicitly, because the line above leaves open whether anything is selected.
    view->selectRow(0);
    QVERIFY(remove->isEnabled());
    remove->click();
    QCOMPARE(jobsModel(mpWindow.get())->rowCount(), 0);
    // With the last row gone there is nothing to select, so the button must be disabled again.
    QVERIFY(!remove->isEnabled());
}

void TestMainWindow::removeRefusesAJobInProgress()
{
    const QString path = mMedia.filePath(QStringLiteral("busy.avi"));
    touch(path);
    mpChooser->answerFiles({path});
    widget<QPushButton>(mpWindow.get(), "mpAddFileButton")->click();
    QVERIFY(mpChooser->allAnswered());
    QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), 1);
    // The probe has to end first: a result arriving later could replace the status set by hand
    // below.
    QTRY_VERIFY_WITH_TIMEOUT(jobStatus(mpWindow.get(), 0) != CJobModel::Probing, kProbeWaitMs);
    // Stands in for the engine converting it.
    auto* busy = const_cast<CJobModel*>(job(mpWindow.get(), 0));
    busy->mStatus = CJobModel::InProgress;

    widget<QTableView>(mpWindow.get(), "mpTableView")->selectRow(0);
    // click() on a disabled button does nothing, so the test holds whether the window disables the
    // button or refuses the request. What counts is that the row stays.
    widget<QPushButton>(mpWindow.get(), "mpRemoveFileButton")->click();
    QCOMPARE(jobsModel(mpWindow.get())->rowCount(), 1);
    // Put back so that cleanup() does not destroy a window holding a job that claims to be
    // converting.
    busy->mStatus = CJobModel::Ready;
}

void TestMainWindow::progressSlots_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("barMaximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // A QProgressBar with the range 0 to 0 shows a busy animation, so a maximum of 0 has to become
    // 1 on the bar, and the label still reads "0%".
    QTest::newRow("maximum 0") << 0 << 1 << 0 << "0%";
    QTest::newRow("half") << 300 << 300 << 150 << "50%";
    // 199 of 200 is 99.5 %, which is cut down to 99 and not rounded, so "100%" does not appear
    // before the end.
    QTest::newRow("truncated") << 200 << 200 << 199 << "99%";
}

void TestMainWindow::progressSlots()
{
    QFETCH(int, maximum);
    QFETCH(int, barMaximum);
    QFETCH(int, value);
    QFETCH(QString, text);
    auto* panel = mpWindow->findChild<CBatchPanel*>();
    // The slot is called by name, and invokeMethod() returns false if there is none that fits. The
    // maximum goes first because the percentage in the next call depends on it.
    QVERIFY(QMetaObject::invokeMethod(panel, "progressMaximumChanged", Q_ARG(int, maximum)));
    QCOMPARE(widget<QProgressBar>(mpWindow.get(), "mpProgressBar")->maximum(), barMaximum);
    QVERIFY(QMetaObject::invokeMethod(panel, "progress", Q_ARG(int, value)));
    QCOMPARE(widget<QLabel>(mpWindow.get(), "mpProgressLabel")->text(), text);
}

void TestMainWindow::titleStripDrags()
{
    mpWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
    auto* strip = widget<QLabel>(mpWindow.get(), "mpTitleImageLabel");
    QVERIFY(strip->isVisible());
    // The expected positions are all counted from here, so it does not matter where the window
    // system placed the window.
    const QPoint start = mpWindow->pos();
    const QPoint grab = strip->mapToGlobal(strip->rect().center());

    sendMouse(strip, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    sendMouse(strip, QEvent::MouseMove, grab + QPoint(7, 1), Qt::NoButton, Qt::LeftButton);
    // Releasing another button does not end the drag.
    sendMouse(strip, QEvent::MouseButtonRelease, grab + QPoint(7, 1), Qt::RightButton,
              Qt::LeftButton);
    // The pointer is now (30, 10) from where it was pressed. The window must have moved by just
    // that, not by the sum of both moves, (37, 11).
    sendMouse(strip, QEvent::MouseMove, grab + QPoint(30, 10), Qt::NoButton, Qt::LeftButton);
    sendMouse(strip, QEvent::MouseButtonRelease, grab + QPoint(30, 10), Qt::LeftButton,
              Qt::NoButton);
    QTRY_COMPARE(mpWindow->pos(), start + QPoint(30, 10));

    // The left button has been released on the strip, so this move must do nothing even though it
    // reports the button as held.
    sendMouse(strip, QEvent::MouseMove, grab + QPoint(60, 20), Qt::NoButton, Qt::LeftButton);
    // Without this a wrong move could still be waiting in the queue, and the comparison would pass
    // too early.
    deliverWindowSystemEvents();
    QCOMPARE(mpWindow->pos(), start + QPoint(30, 10));
}

void TestMainWindow::titleStripIgnoresOtherDrags_data()
{
    QTest::addColumn<bool>("press");
    // true sends a right-button press and move to the strip; false sends a left-button move with
    // no press before it.
    QTest::newRow("right-button drag") << true;
    QTest::newRow("move after a press elsewhere") << false;
}

void TestMainWindow::titleStripIgnoresOtherDrags()
{
    QFETCH(bool, press);
    mpWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
    auto* strip = widget<QLabel>(mpWindow.get(), "mpTitleImageLabel");
    const QPoint start = mpWindow->pos();
    const QPoint grab = strip->mapToGlobal(strip->rect().center());
    if (press) {
        sendMouse(strip, QEvent::MouseButtonPress, grab, Qt::RightButton, Qt::RightButton);
        sendMouse(strip, QEvent::MouseMove, grab + QPoint(30, 10), Qt::NoButton, Qt::RightButton);
    } else {
        // The left button is reported as held, but the strip never saw it go down, so there is no
        // drag to continue.
        sendMouse(strip, QEvent::MouseMove, grab + QPoint(30, 10), Qt::NoButton, Qt::LeftButton);
    }
    deliverWindowSystemEvents();
    QCOMPARE(mpWindow->pos(), start);
}

// The box opens without blocking the window's event loop, and goes when closed.
void TestMainWindow::aboutButtonOpensTheAboutBox()
{
    widget<QPushButton>(mpWindow.get(), "mpAboutButton")->click();
    // A QPointer turns null when its object is deleted, and the last check waits for that: closing
    // must destroy the box, not only hide it.
    QPointer<CAboutDialog> about = mpWindow->findChild<CAboutDialog*>();
    QVERIFY(about);
    QTRY_VERIFY(about->isVisible());
    // Blocks input to the parent window only, while the click that opened the box has already
    // returned.
    QCOMPARE(about->windowModality(), Qt::WindowModal);
    widget<QPushButton>(about, "mpCloseButton")->click();
    QTRY_VERIFY(about.isNull());
}

// The guide shows inside the program: no browser (nor xdg-utils) is needed, and nothing is handed
// to the desktop to open.
void TestMainWindow::helpShowsTheGuideInsideTheProgram()
{
    UrlCatcher catcher;
    // Sends any request to open a file: address to the catcher, so no browser starts during the
    // test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    widget<QPushButton>(mpWindow.get(), "mpHelpButton")->click();
    // Taken back right after the click, because the handler refers to a local object that is gone
    // when the test returns.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls, QList<QUrl>{});
    auto* help = mpWindow->findChild<CHelpWindow*>();
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    // A visible window is not enough: the guide's text must have been loaded into it.
    QVERIFY(!widget<QTextBrowser>(help, "mpGuideBrowser")->toPlainText().isEmpty());
    help->close();
}

// As in the other test, the .moc file is included last because the Q_OBJECT classes, UrlCatcher
// among them, are declared in this .cpp file.
KALVENOR_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
