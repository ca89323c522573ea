/*
 * Runs batches in a real CMainWindow and checks whether the countdown banner appears and what
 * follows from it. Each test picks an end action with chooseEnd, feeds the fake encoder a script
 * posing as a video, and waits for the window to fall idle. The conversions run in real time,
 * while the countdown reads mNowMs, so a test adds milliseconds and calls check() instead of
 * waiting a minute. The window, its work folder and its settings are new for every test.
 */
#include "ChildProcesses.h"
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CBatchEndBanner.h"
#include "ui/CMainWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleHints>
#include <QTemporaryDir>

#include <memory>

using namespace UiTest;

namespace {

constexpr int kBatchTimeoutMs = 30000;
// A watch folder waits a few seconds for a file to settle, on the real clock here.
constexpr int kWatchTimeoutMs = 60000;

// The doubled backslash writes a backslash and an "n" into the script rather than a line break, so
// the whole answer stays on one script line.
const QString kProbed = QStringLiteral(
    "probe: stderr Input #0, avi, from 'a.avi':\\n  Duration: 00:00:02.00, start: 0.000000, "
    "bitrate: 1152 kb/s");

} // namespace

// What the window does once a batch has ended, with the fake encoder beside the test and the
// countdown on a clock the test moves.
class TestWhenDone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aBatchOfConvertEndsInTheCountdown();
    void cancelKeepsTheWindow();
    void aStoppedBatchDoesNothing();
    void aWatchFolderNeverStartsTheCountdown();

private:
    // Writes the script under the name of a video and returns its path, or an empty string if the
    // file can't be opened.
    QString script(const QString& aFolder, const QString& aName, bool aHangs) const;
    void chooseEnd(CBatchSettings::BatchEnd aEnd, const QString& aWatched = QString());
    // The job of a new script is the table's one row, and Ready.
    bool addReady(const QString& aName, bool aHangs);
    // Looked up at each call, so it belongs to the window that init() made for the current test.
    CBatchEndBanner* banner() const { return mpWindow->findChild<CBatchEndBanner*>(); }
    QPushButton* button(const char* apName) const
    {
        return widget<QPushButton>(mpWindow.get(), apName);
    }

    // Declared before the window, so the folder would also be destroyed after it.
    std::unique_ptr<QTemporaryDir> mpWork;
    std::unique_ptr<CMainWindow> mpWindow;
    ScriptedChooser* mpChooser = nullptr;
    // The countdown's time, in milliseconds. It carries on from test to test, since only the
    // difference from a countdown's start counts.
    qint64 mNowMs = 0;
};

void TestWhenDone::initTestCase()
{
    const QFileInfo fake(QDir(QCoreApplication::applicationDirPath()).filePath("ffmpeg"));
    QVERIFY2(fake.isExecutable(), "the fake encoder sits beside the test");
    // At 0 ms, nothing that goes by this interval can take two quick presses of the start button,
    // as in aStoppedBatchDoesNothing, for a double click.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    // Whatever goes wrong here, no request reaches the machine's own logind.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kalvenor-test-bus");
}

void TestWhenDone::init()
{
    mpWork = std::make_unique<QTemporaryDir>();
    QVERIFY(mpWork->isValid());
    // Reset before the window is built, so that no choice saved by an earlier test reaches it.
    resetSettings();
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    mpChooser = scriptChoices(mpWindow.get());
    QVERIFY(banner());
    // The clock reads a member of this object, which outlives the window because cleanup()
    // destroys that after each test. It has to be in place before a batch can end.
    banner()->action().countdown().setClock([this] { return mNowMs; });
    // A child widget counts as visible only while its window is shown, so the checks on the banner
    // depend on this.
    mpWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
}

void TestWhenDone::cleanup()
{
    // The window goes first, and only then are the processes counted: an encoder that outlived its
    // window fails the test here, even one told to hang.
    mpWindow.reset();
    QCOMPARE(runningChildProcesses(), 0);
}

QString TestWhenDone::script(const QString& aFolder, const QString& aName, bool aHangs) const
{
    const QString path = QDir(aFolder).filePath(aName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // Two lines make a script: the answer to the probe, then what a conversion does, which is
    // either to hang until it is stopped or to print a line and end.
    file.write(kProbed.toUtf8() + '\n' +
               (aHangs ? QByteArray("convert: hang\n") : QByteArray("convert: stderr fine\n")));
    return path;
}

bool TestWhenDone::addReady(const QString& aName, bool aHangs)
{
    mpWindow->addSources({script(mpWork->path(), aName, aHangs)});
    // Waits for the row before asking for its status, as row 0 must exist first. The count has to
    // be exactly 1, so this works once per test, on an empty table.
    return QTest::qWaitFor([this] { return jobsModel(mpWindow.get())->rowCount() == 1; }) &&
           QTest::qWaitFor([this] { return jobStatus(mpWindow.get(), 0) == CJobModel::Ready; });
}

void TestWhenDone::chooseEnd(CBatchSettings::BatchEnd aEnd, const QString& aWatched)
{
    // Starts from the window's present settings, so everything but the end action and the watch
    // folder stays as it was.
    CBatchSettings settings = mpWindow->batchSettings();
    settings.mBatchEnd = aEnd;
    // A watch folder is set only when one is named. Its output goes to "out" inside it, in the
    // format the main window shows at that moment.
    if (!aWatched.isEmpty())
        settings.mWatchFolders = {
            {aWatched, aWatched + QStringLiteral("/out"),
             widget<QComboBox>(mpWindow.get(), "mpOutputFormatCombo")->currentData().toString()}};
    mpWindow->setBatchSettings(settings);
}

void TestWhenDone::aBatchOfConvertEndsInTheCountdown()
{
    chooseEnd(CBatchSettings::Quit);
    QVERIFY(addReady(QStringLiteral("a.avi"), false));
    button("mpStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    QCOMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Complete));
    QVERIFY(banner()->isVisible());
    auto* text = widget<QLabel>(banner(), "mpBatchEndText");
    // The test's clock has not moved since the batch ended, so the full 60 s are left.
    QCOMPARE(text->text(), QStringLiteral("Quitting Kalvenor in 60 s"));
    // 45000 ms of the 60 s pass, which leaves 15 s; check() makes the countdown look at the clock
    // now.
    mNowMs += 45000;
    banner()->action().countdown().check();
    QCOMPARE(text->text(), QStringLiteral("Quitting Kalvenor in 15 s"));
    // For the pictures of the guide, as tst_screenshots takes them.
    if (const QString folder = qEnvironmentVariable("KALVENOR_SCREENSHOT_DIR"); !folder.isEmpty())
        QVERIFY(mpWindow->grab().save(QDir(folder).filePath(QStringLiteral("countdown.png"))));
    QVERIFY(mpWindow->isVisible());
    // 45 s and 15 s make the full 60 s, and quitting shows as the window closing.
    mNowMs += 15000;
    banner()->action().countdown().check();
    QVERIFY(!mpWindow->isVisible());
}

void TestWhenDone::cancelKeepsTheWindow()
{
    chooseEnd(CBatchSettings::ShutDown);
    QVERIFY(addReady(QStringLiteral("b.avi"), false));
    button("mpStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    QVERIFY(banner()->isVisible());
    // Watches from before the cancel, so that an answer to a request sent at any later point of
    // the test would be counted.
    QSignalSpy answered(&banner()->action(), &CBatchEndAction::answered);
    QTest::mouseClick(widget<QPushButton>(banner(), "mpBatchEndCancelButton"), Qt::LeftButton);
    QVERIFY(!banner()->isVisible());
    // Two minutes, twice the 60 s the Quit countdown starts from: a countdown that survived the
    // cancel would have run out.
    mNowMs += 120000;
    banner()->action().countdown().check();
    QVERIFY(!banner()->isVisible());
    QVERIFY(mpWindow->isVisible());
    QCOMPARE(answered.count(), 0);
}

void TestWhenDone::aStoppedBatchDoesNothing()
{
    chooseEnd(CBatchSettings::Quit);
    QVERIFY(addReady(QStringLiteral("c.avi"), true));
    button("mpStartButton")->click();
    // The second press must meet a running conversion, so the test waits until the hanging encoder
    // is at work. The same button then stops the batch.
    QTRY_COMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::InProgress));
    button("mpStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(mpWindow.get()), kBatchTimeoutMs);
    QCOMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Interrupted));
    QVERIFY(!banner()->isVisible());
    QVERIFY(!banner()->action().isCounting());
}

// The watch converts by an engine of its own: its batches end without a word to the banner.
void TestWhenDone::aWatchFolderNeverStartsTheCountdown()
{
    const QString watched = mpWork->filePath(QStringLiteral("watched"));
    QVERIFY(QDir().mkpath(watched + QStringLiteral("/out")));
    chooseEnd(CBatchSettings::Quit, watched);
    // The file is put there after the watch has been set, and nothing presses the start button.
    QVERIFY(!script(watched, QStringLiteral("d.avi"), false).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(watched + QStringLiteral("/out"))
                                  .entryList(QDir::Files | QDir::NoDotAndDotDot)
                                  .isEmpty(),
                             kWatchTimeoutMs);
    // The job table is the window's batch alone.
    QCOMPARE(jobsModel(mpWindow.get())->rowCount(), 0);
    QVERIFY(!banner()->isVisible());
    QVERIFY(!banner()->action().isCounting());
    QVERIFY(mpWindow->isVisible());
}

KALVENOR_TEST_MAIN(TestWhenDone)
#include "tst_whendone.moc"
