#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/CSettings.h"
#include "engine/CEncoderLocator.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

using namespace UiTest;

// Runs with an empty search path and no encoder beside the test, so the window finds none.
class TestNoEncoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void noticeOverTheEmptyTable();
    void rowsShowNameAndSize();
    void noticeShowsHoweverTheFilesArrive_data();
    void noticeShowsHoweverTheFilesArrive();
    void convertWithNoEncoderSaysSoOnce();
    void chosenEncoderTakesTheNoticeAway();
    void refusedEncoderIsNamed_data();
    void refusedEncoderIsNamed();
    void convertWithAMissingEncoderFailsNoRow();
    void noNoticeWithAnEncoder();

private:
    QLabel* notice() const { return widget<QLabel>(mpWindow.get(), "mpEncoderNotice"); }
    void openWindow();
    // Writes a 1.5 KB file that no encoder could read; its path, empty when it cannot.
    QString writeFile(const QString& aName) const;
    // Adds a 1.5 KB "clip.avi" that no encoder could read and waits until its row is described.
    bool addUnreadableClip();
    // The notice leaves the first row readable.
    void verifyNoticeBelowTheFirstRow() const;

    // Serves both as the search path without an encoder and as the folder for the test clip, so
    // nothing named ffmpeg may be put in it.
    QTemporaryDir mDir;
    QByteArray mPath;
    QString mRealPath; // the real encoder's folder
    std::unique_ptr<CMainWindow> mpWindow;
};

void TestNoEncoder::initTestCase()
{
    QVERIFY(mDir.isValid());
    resetSettings();
    mPath = qgetenv("PATH");
    // The lookup uses PATH, so it has to come before the qputenv below; afterwards the real
    // encoder can only be found through mRealPath.
    mRealPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()
                    ? QString()
                    : QFileInfo(QStandardPaths::findExecutable(QStringLiteral("ffmpeg"))).path();
    qputenv("PATH", QDir::toNativeSeparators(mDir.path()).toLocal8Bit());
    QVERIFY(CEncoderLocator::encoder().isEmpty());
}

// A window keeps its rows for the next start; the next test's window starts empty.
void TestNoEncoder::cleanup()
{
    mpWindow.reset();
    resetSettings();
}

bool TestNoEncoder::addUnreadableClip()
{
    const QString path = writeFile(QStringLiteral("clip.avi"));
    if (path.isEmpty())
        return false;
    mpWindow->addSources({path});
    const CJobsTableModel* model = jobsModel(mpWindow.get());
    return QTest::qWaitFor([model] { return model->rowCount() == 1 && !model->isProbing(); },
                           kProbeWaitMs);
}

void TestNoEncoder::openWindow()
{
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    mpWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
}

void TestNoEncoder::noticeOverTheEmptyTable()
{
    openWindow();
    QVERIFY(notice());
    QCOMPARE(notice()->text(),
             QStringLiteral("ffmpeg was not found beside Kalvenor or on the search path. Install "
                            "it (on Debian or Ubuntu: sudo apt install ffmpeg) and start Kalvenor "
                            "again."));
    QVERIFY(notice()->isVisible());
    const QWidget* viewport = widget<QTableView>(mpWindow.get(), "mpTableView")->viewport();
    QVERIFY(viewport->rect().contains(notice()->geometry()));
    // The label needs at least the height its wrapped text takes at its current width, or the last
    // lines would be cut off.
    QVERIFY(notice()->height() >= notice()->heightForWidth(notice()->width()));
    // Nothing waits for an answer.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(mpWindow->findChildren<QLabel*>(QStringLiteral("mpEncoderNotice")).size(), 1);
}

void TestNoEncoder::rowsShowNameAndSize()
{
    openWindow();
    QVERIFY(addUnreadableClip());
    CJobsTableModel* model = jobsModel(mpWindow.get());
    const auto cell = [model](int aColumn) { return model->index(0, aColumn).data().toString(); };
    QCOMPARE(cell(CJobsTableModel::SourceColumn), QStringLiteral("clip.avi"));
    QCOMPARE(cell(CJobsTableModel::SizeColumn), QStringLiteral("1.50KB"));
    QCOMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Ready));
    // The notice stays, below the row; it goes back over the top of an empty table.
    verifyNoticeBelowTheFirstRow();
    model->removeJobRows({0});
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(notice()->isVisible());
    const QWidget* viewport = widget<QTableView>(mpWindow.get(), "mpTableView")->viewport();
    QVERIFY(notice()->geometry().center().y() < viewport->height() / 2);
}

QString TestNoEncoder::writeFile(const QString& aName) const
{
    const QString path = mDir.filePath(aName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(1536, 'x')) != 1536)
        return QString();
    return path;
}

void TestNoEncoder::verifyNoticeBelowTheFirstRow() const
{
    QVERIFY(notice());
    QVERIFY(notice()->isVisible());
    const auto* view = widget<QTableView>(mpWindow.get(), "mpTableView");
    const QRect firstRow =
        view->visualRect(shownIndex(mpWindow.get(), 0, CJobsTableModel::SourceColumn));
    QVERIFY(!firstRow.isEmpty());
    QVERIFY2(notice()->geometry().top() > firstRow.bottom(),
             qPrintable(QStringLiteral("notice at %1, first row ends at %2")
                            .arg(notice()->geometry().top())
                            .arg(firstRow.bottom())));
    QVERIFY(view->viewport()->rect().contains(notice()->geometry()));
}

void TestNoEncoder::noticeShowsHoweverTheFilesArrive_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("command line") << QStringLiteral("command line");
    QTest::newRow("another start") << QStringLiteral("another start");
    QTest::newRow("drop") << QStringLiteral("drop");
}

// Files named on the command line are added before the window shows: the table is never empty
// while the user looks, and the notice must not hide behind the rows.
void TestNoEncoder::noticeShowsHoweverTheFilesArrive()
{
    QFETCH(QString, how);
    const QString path = writeFile(QStringLiteral("clip.avi"));
    QVERIFY(!path.isEmpty());
    mpWindow = std::make_unique<CMainWindow>();
    QCOMPARE(mpWindow->init(), 0);
    if (how == QLatin1String("command line"))
        mpWindow->addSources({path});
    mpWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpWindow.get()));
    if (how == QLatin1String("another start"))
        mpWindow->addSourcesFromAnotherStart({path});
    else if (how == QLatin1String("drop"))
        dropFiles(mpWindow.get(), {path});
    QTRY_COMPARE(jobsModel(mpWindow.get())->rowCount(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!jobsModel(mpWindow.get())->isProbing(), kProbeWaitMs);
    verifyNoticeBelowTheFirstRow();
    QCOMPARE(notice()->text(), CEncoderLocator::missingText());
}

// The batch ends at once; no row is blamed, and the notice says it once.
void TestNoEncoder::convertWithNoEncoderSaysSoOnce()
{
    openWindow();
    const QStringList paths{writeFile(QStringLiteral("a.avi")), writeFile(QStringLiteral("b.avi"))};
    mpWindow->addSources(paths);
    CJobsTableModel* model = jobsModel(mpWindow.get());
    QTRY_COMPARE(model->rowCount(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!model->isProbing(), kProbeWaitMs);

    widget<QPushButton>(mpWindow.get(), "mpStartButton")->click();
    QTRY_VERIFY(showsIdleLook(mpWindow.get()));
    QCOMPARE(jobStatuses(mpWindow.get()), (QList<int>{CJobModel::Ready, CJobModel::Ready}));
    QCOMPARE(mpWindow->findChildren<QLabel*>(QStringLiteral("mpEncoderNotice")).size(), 1);
    verifyNoticeBelowTheFirstRow();
    QCOMPARE(notice()->text().count(CEncoderLocator::missingText()), 1);
}

// The encoder chosen in an earlier run counts from the start.
void TestNoEncoder::chosenEncoderTakesTheNoticeAway()
{
    // Searches mRealPath alone, because PATH still names the temporary folder.
    const QString encoder = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"), {mRealPath});
    QVERIFY2(!encoder.isEmpty(), "the real ffmpeg is needed on the search path");
    CSettings settings;
    settings.mBatch.mEncoderPath = encoder;
    settings.save(application()->settingsStore());
    openWindow();
    // Expects a null pointer: the label must not be there at all, so hiding it would not be
    // enough.
    QVERIFY(!notice());
}

void TestNoEncoder::refusedEncoderIsNamed_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a program that is not ffmpeg")
        << QStringLiteral("/bin/sh") << QStringLiteral("it does not answer as ffmpeg does");
    // Even where the folder the program starts in holds ffmpeg.
    QTest::newRow("a relative path")
        << QStringLiteral("./ffmpeg") << QStringLiteral("it is not a full path");
}

// Chosen in an earlier run, or by someone else in the settings file: said at once, never started.
void TestNoEncoder::refusedEncoderIsNamed()
{
    QFETCH(QString, chosen);
    QFETCH(QString, reason);
    QVERIFY2(!mRealPath.isEmpty(), "the real ffmpeg is needed on the search path");
    const QString folder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(mRealPath));
    CSettings settings;
    settings.mBatch.mEncoderPath = chosen;
    settings.save(application()->settingsStore());
    openWindow();
    QVERIFY(QDir::setCurrent(folder));
    QVERIFY(notice());
    QVERIFY(notice()->isVisible());
    QVERIFY2(notice()->text().contains(QDir::toNativeSeparators(chosen)),
             qPrintable(notice()->text()));
    QVERIFY2(notice()->text().contains(reason), qPrintable(notice()->text()));
    QVERIFY(CEncoderLocator::encoder().isEmpty());
}

// The batch cannot begin: the rows stay as they were, and the notice says which encoder it tried.
void TestNoEncoder::convertWithAMissingEncoderFailsNoRow()
{
    const QString chosen = mDir.filePath(QStringLiteral("gone/ffmpeg"));
    CSettings settings;
    settings.mBatch.mEncoderPath = chosen;
    settings.save(application()->settingsStore());
    openWindow();
    QVERIFY(addUnreadableClip());

    widget<QPushButton>(mpWindow.get(), "mpStartButton")->click();
    QTRY_VERIFY(showsIdleLook(mpWindow.get()));
    QCOMPARE(jobStatus(mpWindow.get(), 0), int(CJobModel::Ready));
    QVERIFY(notice());
    QTRY_VERIFY(notice()->isVisible());
    QVERIFY2(notice()->text().contains(QDir::toNativeSeparators(chosen)),
             qPrintable(notice()->text()));
}

void TestNoEncoder::noNoticeWithAnEncoder()
{
    // The test before this one saved an encoder path; the reset comes first so that the encoder
    // found below is the one from PATH.
    resetSettings();
    qputenv("PATH", mPath);
    QVERIFY2(!CEncoderLocator::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    openWindow();
    QVERIFY(!notice());
}

KALVENOR_TEST_MAIN(TestNoEncoder)
#include "tst_noencoder.moc"
