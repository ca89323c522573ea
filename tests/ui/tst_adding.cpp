/*
 * Tests how media gets into the main window's table and out again, through dialogs, drops, the
 * remove button and the Delete key, and also what becomes of subfolders in the output and of
 * probes at the close. initTestCase() encodes one clip, which is copied wherever real media is
 * needed; tests about names alone make do with empty files. init() gives each test a fresh media
 * folder, cleared settings, a new window and a scripted chooser, and cleanup() destroys the window
 * and checks that no child process is left. Files are read in the background, so the tests first
 * wait for the rows and then for the probes.
 */
#include "ChildProcesses.h"
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"
#include "ui/CMessageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace UiTest;

namespace {

constexpr int kBatchTimeoutMs = 90000;

// Makes an empty file and the folders above it. That is enough where a test asks which names are
// taken and not what the probe finds in them.
void touch(const QString& aPath)
{
    QVERIFY(QDir().mkpath(QFileInfo(aPath).absolutePath()));
    QFile file(aPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The paths come in adding order and with forward slashes, so they compare equal to those made by
// path() on every platform.
QStringList sources(const CMainWindow* apWindow)
{
    QStringList paths;
    const CJobsTableModel* model = jobsModel(apWindow);
    for (int row = 0; row < model->rowCount(); ++row)
        paths << QDir::fromNativeSeparators(model->jobAt(row)->filePath());
    return paths;
}

// Wait for the expected rows first: before a file is in the table there may be nothing to probe
// yet, and this would be true too early.
bool probesEnded(const CMainWindow* apWindow)
{
    return !jobsModel(apWindow)->isProbing();
}

} // namespace

// Adding media through the window: many files, drops, folders with subfolders, removal.
class TestAdding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addFileTakesManyFiles();
    void dropAddsFilesAndFoldersWithSubfolders();
    void addFolderFollowsTheSubfolderSetting_data();
    void addFolderFollowsTheSubfolderSetting();
    void removeAndDeleteTakeEverySelectedRowNotInProgress_data();
    void removeAndDeleteTakeEverySelectedRowNotInProgress();
    void subfoldersKeepTheirPlaceBelowTheOutputDirectory();
    void closingEndsEveryProbe();
    void emptyTableSaysHowFilesComeIn();

private:
    QString path(const QString& aName) const { return mpMedia->filePath(aName); }

    // Lasts for all tests, unlike mpMedia, which init() replaces.
    QTemporaryDir mClips;
    QString mClip;
    std::unique_ptr<QTemporaryDir> mpMedia;
    // Declared after mpMedia, so it is destroyed before the folder that its jobs read from.
    std::unique_ptr<CMainWindow> mpWindow;
    // Owned by the window, so it is valid only while that window exists.
    ScriptedChooser* mpChooser = nullptr;
};

void TestAdding::initTestCase()
{
    resetSettings();
    QVERIFY(mClips.isValid());
    mClip = mClips.filePath(QStringLiteral("clip.avi"));
    // When this fails, Qt Test runs none of the test functions, which mostly need the clip.
    QVERIFY(makeClip(mClip, 1));
}

void TestAdding::init()
{
    // Replacing the folder also deletes the previous test's folder with its files.
    mpMedia = std::make_unique<QTemporaryDir>();
    QVERIFY(mpMedia->isValid());
    resetSettings();
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    mpChooser = scriptChoices(mpWindow.get());
}

void TestAdding::cleanup()
{
    // The window has to go before the count, since its workers may run for as long as it exists.
    mpWindow.reset();
    QCOMPARE(runningChildProcesses(), 0);
}

void TestAdding::addFileTakesManyFiles()
{
    // The names are out of alphabetical order on purpose: the rows must keep the order of the
    // choice. All three are copies of the AVI clip, so a.mkv has to become Ready although its
    // suffix does not match its content.
    QStringList chosen{path("b.avi"), path("a.mkv"), path("c.AVI")};
    for (const QString& file : chosen)
        QVERIFY(QFile::copy(mClip, file));
    mpChooser->answerFiles(chosen);

    widget<QPushButton>(mpWindow.get(), "mpAddFileButton")->click();

    QTRY_COMPARE(sources(mpWindow.get()), chosen);
    QTRY_VERIFY_WITH_TIMEOUT(probesEnded(mpWindow.get()), 30000);
    QCOMPARE(jobStatuses(mpWindow.get()),
             (QList<int>{CJobModel::Ready, CJobModel::Ready, CJobModel::Ready}));
    QVERIFY(!mpWindow->findChild<CMessageDialog*>(QStringLiteral("mpNotAddedMessage")));
}

void TestAdding::dropAddsFilesAndFoldersWithSubfolders()
{
    for (const char* name :
         {"folder/b.avi", "folder/a.AVI", "folder/c.txt", "folder/sub/d.avi",
          "folder/sub/deeper/e.MKV", "folder/.hidden.avi", "single.Mp4", "notes.txt"})
        touch(path(QLatin1String(name)));
#ifdef Q_OS_UNIX
    // Named alone, a pipe still gets its row, marked; it is never opened.
    QCOMPARE(mkfifo(QFile::encodeName(path("pipe.avi")).constData(), 0600), 0);
#endif
    // gone.avi is never created, which gives the drop a path that does not exist.
    QStringList dropped{path("folder"), path("single.Mp4"), path("notes.txt"), path("gone.avi")};
#ifdef Q_OS_UNIX
    dropped << path("pipe.avi");
#endif

    dropFiles(mpWindow.get(), dropped);

    // Within a folder the files come sorted by name and ahead of its subfolders, and the dropped
    // items keep their own order. The hidden file is expected neither here nor in the message,
    // while c.txt from inside the folder is named there.
    QStringList expected{path("folder/a.AVI"), path("folder/b.avi"), path("folder/sub/d.avi"),
                         path("folder/sub/deeper/e.MKV"), path("single.Mp4")};
#ifdef Q_OS_UNIX
    expected << path("pipe.avi");
#endif
    QTRY_COMPARE(sources(mpWindow.get()), expected);
    QTRY_VERIFY(mpWindow->findChild<CMessageDialog*>(QStringLiteral("mpNotAddedMessage")));
    auto* message = mpWindow->findChild<CMessageDialog*>(QStringLiteral("mpNotAddedMessage"));
    QVERIFY(message->isVisible());
    QVERIFY(!message->isModal());
    // A file that is gone is told apart from those that are no media files; each is named.
    QCOMPARE(message->windowTitle(), QStringLiteral("Files not added"));
    QCOMPARE(message->text(), QStringLiteral("gone.avi does not exist.\nc.txt, notes.txt are not "
                                             "media files Kalvenor reads."));
#ifdef Q_OS_UNIX
    // The pipe was dropped last, so it has the last row: five media files come before it, which
    // makes this row 5.
    const int pipeRow = int(expected.size()) - 1;
    QCOMPARE(jobStatus(mpWindow.get(), pipeRow), int(CJobModel::Failed));
    QCOMPARE(job(mpWindow.get(), pipeRow)->errorText(),
             QStringLiteral("pipe.avi is not a regular file"));
    QVERIFY(!jobsModel(mpWindow.get())->isChecked(pipeRow));
#endif
    QTRY_VERIFY_WITH_TIMEOUT(probesEnded(mpWindow.get()), 30000);
}

void TestAdding::addFolderFollowsTheSubfolderSetting_data()
{
    QTest::addColumn<bool>("subfolders");
    QTest::addColumn<QStringList>("expected");
    // The names are relative because Qt Test calls this function before init(), when mpMedia is
    // not yet the folder that the test will use.
    QTest::newRow("folder only") << false << QStringList{"top/A.avi", "top/b.avi"};
    QTest::newRow("with subfolders")
        << true << QStringList{"top/A.avi", "top/b.avi", "top/x/c.avi", "top/y/z/d.avi"};
}

void TestAdding::addFolderFollowsTheSubfolderSetting()
{
    QFETCH(bool, subfolders);
    QFETCH(QStringList, expected);
    for (const char* name : {"top/b.avi", "top/A.avi", "top/x/c.avi", "top/y/z/d.avi"})
        touch(path(QLatin1String(name)));
    // Set before the click, because the folder is read with the setting that holds at that time.
    mpWindow->batchSettings().mIncludeSubfolders = subfolders;
    mpChooser->answerDirectory(path("top"));

    widget<QPushButton>(mpWindow.get(), "mpAddFolderButton")->click();

    QStringList paths;
    for (const QString& name : expected)
        paths << path(name);
    QTRY_COMPARE(sources(mpWindow.get()), paths);
    for (int row = 0; row < paths.size(); ++row) {
        // Cuts "top/" off the folder part: top/y/z/d.avi has the path top/y/z and leaves y/z. For
        // top/A.avi the path is just "top", shorter than the cut, and the result is an empty text.
        const QString subfolder = QFileInfo(expected.at(row)).path().mid(4);
        QCOMPARE(job(mpWindow.get(), row)->mOutputSubfolder, subfolder);
    }
    QTRY_VERIFY_WITH_TIMEOUT(probesEnded(mpWindow.get()), 30000);
}

void TestAdding::removeAndDeleteTakeEverySelectedRowNotInProgress_data()
{
    QTest::addColumn<bool>("deleteKey");
    QTest::newRow("remove button") << false;
    QTest::newRow("delete key") << true;
}

void TestAdding::removeAndDeleteTakeEverySelectedRowNotInProgress()
{
    QFETCH(bool, deleteKey);
    QStringList chosen;
    for (const char* name : {"0.avi", "1.avi", "2.avi", "3.avi", "4.avi"}) {
        chosen << path(QLatin1String(name));
        QVERIFY(QFile::copy(mClip, chosen.last()));
    }
    mpChooser->answerFiles(chosen);
    widget<QPushButton>(mpWindow.get(), "mpAddFileButton")->click();
    QTRY_COMPARE(sources(mpWindow.get()), chosen);
    QTRY_VERIFY_WITH_TIMEOUT(probesEnded(mpWindow.get()), 30000);
    // Stands in for the engine converting it.
    auto* busy = const_cast<CJobModel*>(job(mpWindow.get(), 3));
    busy->mStatus = CJobModel::InProgress;

    auto* view = widget<QTableView>(mpWindow.get(), "mpTableView");
    QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    QItemSelectionModel* selection = view->selectionModel();
    // Rows 0 and 2 may be removed, while row 3 is in progress and must stay. The selection needs
    // the view's own indexes, hence shownIndex().
    for (int row : {0, 2, 3})
        selection->select(shownIndex(mpWindow.get(), row, CJobsTableModel::SourceColumn),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto* remove = widget<QPushButton>(mpWindow.get(), "mpRemoveFileButton");
    // One busy row in the selection must not disable the button for the others.
    QVERIFY(remove->isEnabled());
    if (deleteKey)
        QTest::keyClick(view, Qt::Key_Delete);
    else
        remove->click();

    // Of rows 0 to 4, rows 1, 3 and 4 are left, so the busy job moves from row 3 to row 1. The
    // next check compares pointers, which shows that it is still the same job object.
    QCOMPARE(sources(mpWindow.get()), (QStringList{chosen.at(1), chosen.at(3), chosen.at(4)}));
    QCOMPARE(job(mpWindow.get(), 1), busy);
    // Nothing is really converting, so the made-up status is taken back before cleanup() destroys
    // the window.
    busy->mStatus = CJobModel::Ready;
}

void TestAdding::subfoldersKeepTheirPlaceBelowTheOutputDirectory()
{
    // Both clips have the same name, so they can lie side by side in the output only if x and y
    // are kept.
    for (const char* name : {"source/x/clip.avi", "source/y/clip.avi"}) {
        QVERIFY(QDir().mkpath(QFileInfo(path(QLatin1String(name))).absolutePath()));
        QVERIFY(QFile::copy(mClip, path(QLatin1String(name))));
    }
    QTemporaryDir output;
    QVERIFY(output.isValid());
    mpWindow->batchSettings().mIncludeSubfolders = true;
    // The order matters: the Add File buttons aside, the Add Folder click below takes the first
    // answer and the Open Folder click the second.
    mpChooser->answerDirectory(path("source"));
    mpChooser->answerDirectory(output.path());
    widget<QPushButton>(mpWindow.get(), "mpAddFolderButton")->click();
    widget<QCheckBox>(mpWindow.get(), "mpSaveDirectoryCheckBox")->setChecked(false);
    widget<QPushButton>(mpWindow.get(), "mpOpenFolderButton")->click();
    QCOMPARE(widget<QLineEdit>(mpWindow.get(), "mpOutputDirectoryEdit")->text(), output.path());
    auto* formats = widget<QComboBox>(mpWindow.get(), "mpOutputFormatCombo");
    // The format is looked up by the item's data, not by the text that the user sees.
    formats->setCurrentIndex(formats->findData(QStringLiteral("FLV")));
    QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), 2);

    // Start may come while the rows are still being read.
    widget<QPushButton>(mpWindow.get(), "mpStartButton")->click();

    QTRY_COMPARE_WITH_TIMEOUT(jobStatuses(mpWindow.get()),
                              (QList<int>{CJobModel::Complete, CJobModel::Complete}),
                              kBatchTimeoutMs);
    // source/x/clip.avi ends up as x/clip.flv: the chosen folder's own name is not repeated below
    // the output directory.
    QVERIFY(QFileInfo(output.filePath(QStringLiteral("x/clip.flv"))).size() > 0);
    QVERIFY(QFileInfo(output.filePath(QStringLiteral("y/clip.flv"))).size() > 0);
    QVERIFY(!QFile::exists(output.filePath(QStringLiteral("clip.flv"))));
    // The window may still show its running look when the last row turns Complete, so the idle
    // look gets a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
}

void TestAdding::closingEndsEveryProbe()
{
    QStringList chosen;
    // Many more files than probes run at once, so that some are still being read at the close;
    // a fast encoder on an idle machine may still read them all first.
    for (int i = 0; i < 200; ++i) {
        chosen << path(QStringLiteral("clip%1.avi").arg(i));
        QVERIFY(QFile::copy(mClip, chosen.last()));
    }
    dropFiles(mpWindow.get(), chosen);
    QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), 200);
    // With no probe left running, the close would prove nothing, so the test is skipped instead of
    // passing.
    if (QSysInfo::kernelType() == QLatin1String("linux") && runningChildProcesses() == 0)
        QSKIP("Every probe had ended before the window could be closed");

    widget<QPushButton>(mpWindow.get(), "mpCloseButton")->click();
    // Destroys the window at once, without waiting for the probes. cleanup() later resets a
    // pointer that is already empty, which does no harm.
    mpWindow.reset();

    QCOMPARE(runningChildProcesses(), 0);
}

void TestAdding::emptyTableSaysHowFilesComeIn()
{
    // isVisible() is false for a child of a window that is not shown, so this test has to show its
    // window.
    mpWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
    const auto* hint = widget<QLabel>(mpWindow.get(), "mpEmptyTableHint");
    QVERIFY(hint);
    QCOMPARE(hint->text(), QStringLiteral("Drop media files here, or use Add File and Add Folder"));
    QVERIFY(hint->isVisible());
    const QWidget* viewport = widget<QTableView>(mpWindow.get(), "mpTableView")->viewport();
    QCOMPARE(hint->geometry(), viewport->rect());
    // It lets the drop through to the table.
    QVERIFY(hint->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The shared clip itself can be dropped here, since this test does nothing but have it read.
    dropFiles(mpWindow.get(), {mClip});
    QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), 1);
    QVERIFY(!hint->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(probesEnded(mpWindow.get()), 30000);
    // Removing the only row empties the table again, and the hint has to return at once, with no
    // wait.
    jobsModel(mpWindow.get())->removeJobRows({0});
    QVERIFY(hint->isVisible());
}

// Defines main(), which sets up the settings folder and the application before it makes the test
// object. The moc file is included below because TestAdding is declared in this source file and
// not in a header.
KALVENOR_TEST_MAIN(TestAdding)
#include "tst_adding.moc"
