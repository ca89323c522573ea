#include "FakeQueries.h"
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <memory>

using namespace UiTest;

// The window beside the fake encoder, whose list of muxers comes only once the test lets it: a
// batch started before then is judged with what the encoder can write all the same.
class TestSlowCapabilities : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startBeforeTheListArrives();

private:
    QTemporaryDir mDir;
    QString mGate;
};

void TestSlowCapabilities::initTestCase()
{
    QVERIFY(mDir.isValid());
    resetSettings();
    const QString queries = mDir.filePath(QStringLiteral("queries"));
    mGate = mDir.filePath(QStringLiteral("answer"));
    QVERIFY(FakeQueries::writeQueries(queries, mGate));
    qputenv("KALVENOR_FAKE_QUERIES", QFile::encodeName(queries));
}

// The window reads the encoder's capabilities once per encoder and waits for the reading when it
// closes: the reading must be able to end.
void TestSlowCapabilities::cleanupTestCase()
{
    QFile(mGate).open(QIODevice::WriteOnly);
}

void TestSlowCapabilities::startBeforeTheListArrives()
{
    auto window = std::make_unique<CMainWindow>();
    QCOMPARE(window->init(), 0);
    ScriptedChooser* chooser = scriptChoices(window.get());
    const QString record = mDir.filePath(QStringLiteral("arguments.txt"));
    const QString clip = mDir.filePath(QStringLiteral("clip.avi"));
    QVERIFY(FakeQueries::writeScript(
        clip, {QStringLiteral("probe: stderr Input #0, avi, from 'clip.avi':\\n  Duration: "
                              "00:00:05.00, start: 0.000000, bitrate: 1152 kb/s"),
               "convert: record " + record}));
    chooser->answerFiles({clip});
    widget<QPushButton>(window.get(), "mpAddFileButton")->click();
    QTRY_COMPARE(jobsModel(window.get())->rowCount(), 1);
    QTRY_COMPARE(jobStatus(window.get(), 0), int(CJobModel::Ready));
    auto* formats = widget<QComboBox>(window.get(), "mpOutputFormatCombo");
    formats->setCurrentIndex(formats->findData(QStringLiteral("AVI")));
    QCOMPARE(formats->currentData().toString(), QStringLiteral("AVI"));

    widget<QPushButton>(window.get(), "mpStartButton")->click();
    QTRY_VERIFY(showsRunningLook(window.get()));
    // Waiting in the batch, not yet taken.
    QCOMPARE(jobStatus(window.get(), 0), int(CJobModel::Queued));
    QVERIFY(QFile(mGate).open(QIODevice::WriteOnly));
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(window.get()), 30000);

    QCOMPARE(jobStatus(window.get(), 0), int(CJobModel::Failed));
    QCOMPARE(job(window.get(), 0)->errorText(),
             QStringLiteral("AVI: this ffmpeg has no muxer for AVI files"));
    QVERIFY2(!QFile::exists(record), "the encoder converted");
    const auto* items = qobject_cast<const QStandardItemModel*>(formats->model());
    QVERIFY(!items->item(formats->findData(QStringLiteral("AVI")))->isEnabled());
}

KALVENOR_TEST_MAIN(TestSlowCapabilities)
#include "tst_slowcapabilities.moc"
