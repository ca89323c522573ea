/*
 * Checks how the main window reads, keeps and restores its saved job queue. The tests work on the
 * queue file the application names: they write it by hand or through CQueueFile, or let a first
 * window save it, and then start a window and look at its rows. The file must be in place before
 * startWindow(), since the rows are expected as soon as that returns. init() clears what an
 * earlier test left, and cleanup() destroys the window before the next one begins.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "engine/CJobModel.h"
#include "engine/CQueueFile.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CJobMenu.h"
#include "ui/CMainWindow.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

#include <memory>

using namespace UiTest;

namespace {

QString queueFile()
{
    return CApplication::current()->queueFile();
}

// Makes the folder first, since opening a file for writing does not create it. True only when
// every byte was accepted.
bool writeText(const QString& aPath, const QByteArray& aText)
{
    QDir().mkpath(QFileInfo(aPath).absolutePath());
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aText) == aText.size();
}

// A file that cannot be opened reads as empty, so a comparison with text that is not empty fails.
QByteArray contents(const QString& aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives bare file names; callers join them to the queue file's folder.
QStringList setAside()
{
    const QFileInfo queue(queueFile());
    return QDir(queue.absolutePath())
        .entryList({queue.fileName() + QStringLiteral(".unreadable-*")}, QDir::Files);
}

} // namespace

// The window's queue outlives the window: it is saved as it changes and comes back at the next
// start, and a saved queue that cannot be trusted is set aside without stopping the window.
class TestQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unreadableQueueIsSetAside_data();
    void unreadableQueueIsSetAside();
    void restoredJobs();
    void queueComesBackAfterTheWindowCloses();

private:
    void startWindow();

    QTemporaryDir mMedia;
    QString mClip;
    std::unique_ptr<CMainWindow> mpWindow;
};

void TestQueue::initTestCase()
{
    QVERIFY(mMedia.isValid());
    mClip = mMedia.filePath(QStringLiteral("clip.avi"));
    QVERIFY(makeClip(mClip, 1));
}

void TestQueue::init()
{
    resetSettings();
    // The test below expects exactly one file set aside, so those from earlier rows or runs have
    // to go first.
    for (const QString& name : setAside())
        QFile::remove(QFileInfo(queueFile()).dir().filePath(name));
}

void TestQueue::cleanup()
{
    mpWindow.reset();
}

// The assignment builds the new window before it destroys an old one, so a test that starts a
// second window resets the pointer first to keep the two from overlapping.
void TestQueue::startWindow()
{
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    mpWindow->show();
}

void TestQueue::unreadableQueueIsSetAside_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("cut short") << QByteArray("{\"format\":\"kalvenor-queue\",\"version\":1,\"jo");
    // The length is given because the data ends in zero bytes, where a plain C string would stop:
    // 8 bytes and 3 zeros make 11.
    QTest::newRow("not a queue") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
    QTest::newRow("a newer version")
        << QByteArray("{\"format\":\"kalvenor-queue\",\"version\":99,\"jobs\":[]}");
    // Well-formed JSON with the same format and version as the first row; only the job's content
    // is wrong.
    QTest::newRow("a job without a path")
        << QByteArray("{\"format\":\"kalvenor-queue\",\"version\":1,\"jobs\":[{\"status\":0}]}");
}

void TestQueue::unreadableQueueIsSetAside()
{
    QFETCH(QByteArray, saved);
    QVERIFY(writeText(queueFile(), saved));

    startWindow();

    QCOMPARE(jobsModel(mpWindow.get())->rowCount(), 0);
    const QStringList kept = setAside();
    QCOMPARE(kept.size(), 1);
    // The bytes must survive unchanged under the new name, so nothing the user had is lost.
    QCOMPARE(contents(QFileInfo(queueFile()).dir().filePath(kept.first())), saved);
    // The notice is still open although startWindow() has returned, so it does not hold up the
    // start.
    auto* notice = mpWindow->findChild<QMessageBox*>(QStringLiteral("mpQueueNotice"));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY2(notice->text().contains(kept.first()), qPrintable(notice->text()));
    // The window goes on with a queue of its own.
    QVERIFY(mpWindow->isVisible());
    mpWindow->addSources({mClip});
    QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), 1);
}

void TestQueue::restoredJobs()
{
    const QString converted = mMedia.filePath(QStringLiteral("converted.mp4"));
    QVERIFY(QFile::copy(mClip, converted));
    const QString gone = mMedia.filePath(QStringLiteral("gone.avi"));
    // One entry for each way a job can come back: cut off while converting, finished with its
    // output in place, and waiting with its source gone. The first two share a source path and
    // must still give two rows.
    QList<CQueueFile::Entry> entries(3);
    entries[0].mPath = mClip;
    entries[0].mStatus = CJobModel::InProgress;
    entries[0].mReservedPath = mMedia.filePath(QStringLiteral("clip.mp4"));
    entries[1].mPath = mClip;
    entries[1].mStatus = CJobModel::Complete;
    entries[1].mOutputPath = converted;
    entries[2].mPath = gone;
    entries[2].mStatus = CJobModel::Ready;
    QVERIFY(CQueueFile(queueFile()).write(entries));
    QStringList opened;

    startWindow();
    mpWindow->setUrlOpener([&opened](const QUrl& aUrl) {
        opened << aUrl.toLocalFile();
        return true;
    });

    QCOMPARE(jobsModel(mpWindow.get())->rowCount(), 3);
    // Saved as InProgress, the job returns to Ready with its box checked; the reason is kept under
    // JobDataRole, while the cell itself just says Ready.
    QTRY_COMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Ready));
    const QModelIndex note = jobsModel(mpWindow.get())->index(0, CJobsTableModel::StatusColumn);
    QCOMPARE(note.data().toString(), QStringLiteral("Ready"));
    QCOMPARE(note.data(JobDataRole).toString(),
             QStringLiteral("Interrupted when Kalvenor stopped; will convert again"));
    QVERIFY(jobsModel(mpWindow.get())->isChecked(0));

    QCOMPARE(jobStatus(mpWindow.get(), 1), int(CJobModel::Complete));
    QCOMPARE(job(mpWindow.get(), 1)->mOutputPath, converted);
    // The menu gets an opener of its own that records into the same list. That list must end up
    // with the converted file alone, so neither the start nor the menu's construction may open
    // anything.
    CJobMenu menu(
        *job(mpWindow.get(), 1),
        [&opened](const QUrl& aUrl) {
            opened << aUrl.toLocalFile();
            return true;
        },
        nullptr);
    QVERIFY(menu.openFileAction()->isVisible());
    QVERIFY(menu.openFileAction()->isEnabled());
    menu.openFileAction()->trigger();
    QCOMPARE(opened, QStringList{converted});

    // gone.avi was never created, so a job saved as Ready comes back Failed and unchecked. The
    // queue itself was readable, so no notice appears.
    QCOMPARE(jobStatus(mpWindow.get(), 2), int(CJobModel::Failed));
    QCOMPARE(jobsModel(mpWindow.get())
                 ->index(2, CJobsTableModel::StatusColumn)
                 .data(JobDataRole)
                 .toString(),
             QStringLiteral("gone.avi is no longer there"));
    QVERIFY(!jobsModel(mpWindow.get())->isChecked(2));
    QVERIFY(!mpWindow->findChild<QMessageBox*>(QStringLiteral("mpQueueNotice")));
}

void TestQueue::queueComesBackAfterTheWindowCloses()
{
    startWindow();
    mpWindow->addSources({mClip});
    QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), 1);
    QTRY_COMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Ready));
    // The box is unchecked so that the second window has a choice of the user's to bring back.
    jobsModel(mpWindow.get())
        ->setData(jobsModel(mpWindow.get())->index(0, CJobsTableModel::CheckColumn), Qt::Unchecked,
                  Qt::CheckStateRole);
    mpWindow.reset();

    startWindow();

    // Compared without waiting: the row has to be there once the window has started, while its
    // status may take a moment to return to Ready.
    QCOMPARE(jobsModel(mpWindow.get())->rowCount(), 1);
    QCOMPARE(job(mpWindow.get(), 0)->filePath(), mClip);
    QVERIFY(!jobsModel(mpWindow.get())->isChecked(0));
    QTRY_COMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Ready));
    QVERIFY(job(mpWindow.get(), 0)->errorText().isEmpty());
}

KALVENOR_TEST_MAIN(TestQueue)
#include "tst_queue.moc"
