#include "ChildProcesses.h"
#include "TestSettingsFolder.h"
#include "UiTest.h"
#include "engine/CJobModel.h"
#include "engine/CProbeRunner.h"
#include "engine/CQueueFile.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/types.h>
#endif

using namespace UiTest;

namespace {

constexpr int kBatchTimeoutMs = 60000;
// How long an encoder may outlive the window that was killed.
constexpr int kOrphanLimitMs = 2000;
// Started with it, this test program is a window session of its own, which the test kills.
const char* const kSessionSwitch = "--window-session";

const QString kProbed = QStringLiteral(
    "probe: stderr Input #0, avi, from 'a.avi':\\n  Duration: 00:00:02.00, start: 0.000000, "
    "bitrate: 1152 kb/s");

bool writeScript(const QString& aPath, const QStringList& aDirectives)
{
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) &&
           file.write(aDirectives.join(QLatin1Char('\n')).toUtf8() + '\n') > 0;
}

// The window as the program builds it, converting into aOutput one at a time: what the user
// does, added files and a click on Convert once they are read.
void choose(CMainWindow& aWindow, const QString& aOutput)
{
    CBatchSettings settings;
    settings.mSimultaneousConversions = 1;
    aWindow.setBatchSettings(settings);
    widget<QCheckBox>(&aWindow, "mpSaveDirectoryCheckBox")->setChecked(false);
    widget<QLineEdit>(&aWindow, "mpOutputDirectoryEdit")->setText(aOutput);
}

bool allRead(const CMainWindow& aWindow, int aRows)
{
    const QList<int> statuses = jobStatuses(&aWindow);
    return statuses.size() == aRows &&
           std::none_of(statuses.cbegin(), statuses.cend(),
                        [](int aStatus) { return aStatus == CJobModel::Probing; });
}

int runSession(const QStringList& aArguments)
{
    CApplication::current()->setQueueFile(aArguments.at(0));
    CMainWindow window;
    if (window.init() != 0)
        return 1;
    choose(window, aArguments.at(1));
    window.addSources(aArguments.mid(2));
    window.show();
    if (!QTest::qWaitFor([&] { return allRead(window, int(aArguments.size()) - 2); },
                         kBatchTimeoutMs))
        return 1;
    widget<QPushButton>(&window, "mpStartButton")->click();
    return QCoreApplication::exec();
}

// The saved entry of aSource, as the dead session last wrote it.
CQueueFile::Entry savedEntry(const QString& aQueue, const QString& aSource)
{
    QList<CQueueFile::Entry> entries;
    CQueueFile(aQueue).read(&entries);
    for (const CQueueFile::Entry& entry : qAsConst(entries)) {
        if (entry.mPath == aSource)
            return entry;
    }
    return CQueueFile::Entry();
}

// Every name in aFolder, hidden ones too.
QStringList contentsOf(const QString& aFolder)
{
    return QDir(aFolder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList baseNames(const QStringList& aNames)
{
    QStringList names;
    for (const QString& name : aNames)
        names << QFileInfo(name).completeBaseName();
    return names;
}

} // namespace

// A window killed in the middle of a batch takes its encoder with it; the next window brings the
// queue back, removes what the dead one left unfinished, and converts the rest.
class TestCrashRestart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedWindowComesBackAndFinishes();
};

void TestCrashRestart::initTestCase()
{
#if !defined(Q_OS_LINUX)
    QSKIP("kills the window and reads its encoder's state from /proc");
#endif
    const QFileInfo fake(QDir(QCoreApplication::applicationDirPath()).filePath("ffmpeg"));
    QVERIFY2(fake.isExecutable(), "the fake encoder sits beside the test");
}

void TestCrashRestart::killedWindowComesBackAndFinishes()
{
#if defined(Q_OS_LINUX)
    QTemporaryDir work;
    QTemporaryDir output;
    QVERIFY(work.isValid() && output.isValid());
    const QString pidFile = work.filePath(QStringLiteral("encoder.pid"));
    const QString go = work.filePath(QStringLiteral("go"));
    const QString first = work.filePath(QStringLiteral("first.avi"));
    const QString held = work.filePath(QStringLiteral("held.avi"));
    const QString last = work.filePath(QStringLiteral("last.avi"));
    QVERIFY(writeScript(first, {kProbed}));
    QVERIFY(writeScript(held, {kProbed, "convert: pid " + pidFile, "convert: wait " + go}));
    QVERIFY(writeScript(last, {kProbed}));
    // The next window starts as after a first run but for the queue the killed one leaves.
    resetSettings();
    const QString queue = CApplication::current()->queueFile();

    QProcess session;
    session.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    session.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(kSessionSwitch), queue, output.path(), first, held, last});
    QVERIFY(session.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pidFile) || session.state() == QProcess::NotRunning,
                             kBatchTimeoutMs);
    QVERIFY2(session.state() == QProcess::Running, "the window ended before it converted");
    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    const qint64 encoder = pid.readAll().trimmed().toLongLong();
    QVERIFY(encoder > 0);
    const auto endEncoder = qScopeGuard([encoder] {
        if (isProcessRunning(encoder))
            ::kill(pid_t(encoder), SIGKILL);
    });
    // The queue knows the job is being converted: the window is killed mid-batch, after its
    // first job and during its second.
    QTRY_VERIFY_WITH_TIMEOUT(savedEntry(queue, held).mStatus == CJobModel::InProgress,
                             kBatchTimeoutMs);
    QCOMPARE(savedEntry(queue, first).mStatus, int(CJobModel::Complete));
    QCOMPARE(::kill(pid_t(session.processId()), SIGKILL), 0);
    QElapsedTimer sinceTheKill;
    sinceTheKill.start();
    QVERIFY(session.waitForFinished());
    QTRY_VERIFY_WITH_TIMEOUT(!isProcessRunning(encoder), kOrphanLimitMs);
    qInfo("the killed window's encoder ended %lld ms after the kill", sinceTheKill.elapsed());
    QVERIFY(!QDir(output.path()).entryList({".kalvenor-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    QFile goFile(go);
    QVERIFY(goFile.open(QIODevice::WriteOnly));
    goFile.close();

    CMainWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QCOMPARE(jobsModel(&window)->rowCount(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(allRead(window, 3), kBatchTimeoutMs);
    QCOMPARE(jobStatuses(&window),
             (QList<int>{CJobModel::Complete, CJobModel::Ready, CJobModel::Ready}));
    QCOMPARE(jobsModel(&window)->index(1, CJobsTableModel::StatusColumn).data(JobDataRole),
             QStringLiteral("Interrupted when Kalvenor stopped; will convert again"));
    QVERIFY(job(&window, 2)->errorText().isEmpty());
    // Nothing of the dead session is left: neither its folder nor the name it had claimed.
    QCOMPARE(baseNames(contentsOf(output.path())), QStringList{"first"});
    auto* notice = window.findChild<QMessageBox*>(QStringLiteral("mpQueueNotice"));
    QVERIFY(notice);
    QVERIFY2(notice->text().contains(QStringLiteral("Removed 1 unfinished conversion folder")),
             qPrintable(notice->text()));

    choose(window, output.path());
    widget<QPushButton>(&window, "mpStartButton")->click();
    QTRY_VERIFY(showsRunningLook(&window));
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(&window), kBatchTimeoutMs);
    QCOMPARE(jobStatuses(&window),
             (QList<int>{CJobModel::Complete, CJobModel::Complete, CJobModel::Complete}));
    QCOMPARE(baseNames(contentsOf(output.path())), (QStringList{"first", "held", "last"}));
#endif
}

// The program's own application object, settings store and probe worker, as KALVENOR_TEST_MAIN
// gives; and, with kSessionSwitch, the window session the test kills instead of the test.
int main(int argc, char* argv[])
{
    TestSettingsFolder settingsFolder;
    CApplication application(argc, argv);
    CProbeRunner::setDefaultWorker(QStringLiteral(KALVENOR_PROBE_WORKER));
    const QStringList arguments = application.arguments();
    if (arguments.size() > 4 && arguments.at(1) == QLatin1String(kSessionSwitch))
        return runSession(arguments.mid(2));
    application.setQueueFile(settingsFolder.path() + QStringLiteral("/queue.json"));
    TestCrashRestart test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashrestart.moc"
