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
    void chosenEncoderTakesTheNoticeAway();
    void refusedEncoderIsNamed_data();
    void refusedEncoderIsNamed();
    void convertWithAMissingEncoderFailsNoRow();
    void noNoticeWithAnEncoder();

private:
    QLabel* notice() const { return widget<QLabel>(mpWindow.get(), "mpEncoderNotice"); }
    void openWindow();
    // Adds a 1.5 KB "clip.avi" that no encoder could read and waits until its row is described.
    bool addUnreadableClip();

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
    mRealPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()
                    ? QString()
                    : QFileInfo(QStandardPaths::findExecutable(QStringLiteral("ffmpeg"))).path();
    qputenv("PATH", QDir::toNativeSeparators(mDir.path()).toLocal8Bit());
    QVERIFY(CEncoderLocator::encoder().isEmpty());
}

void TestNoEncoder::cleanup()
{
    mpWindow.reset();
}

bool TestNoEncoder::addUnreadableClip()
{
    QFile file(mDir.filePath(QStringLiteral("clip.avi")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(1536, 'x')) != 1536)
        return false;
    file.close();
    mpWindow->addSources({file.fileName()});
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
    // The row is not covered; the notice comes back over an empty table.
    QVERIFY(!notice()->isVisible());
    model->removeJobRows({0});
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(notice()->isVisible());
}

// The encoder chosen in an earlier run counts from the start.
void TestNoEncoder::chosenEncoderTakesTheNoticeAway()
{
    const QString encoder = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"), {mRealPath});
    QVERIFY2(!encoder.isEmpty(), "the real ffmpeg is needed on the search path");
    CSettings settings;
    settings.mBatch.mEncoderPath = encoder;
    settings.save(application()->settingsStore());
    openWindow();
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
    resetSettings();
    qputenv("PATH", mPath);
    QVERIFY2(!CEncoderLocator::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    openWindow();
    QVERIFY(!notice());
}

KALVENOR_TEST_MAIN(TestNoEncoder)
#include "tst_noencoder.moc"
