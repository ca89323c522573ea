/*
 * Plays both sides of a hand-over in one process: one CSingleInstance listens on behalf of a real
 * CMainWindow, and another with the same server name sends it paths. The tests that open a server
 * draw a random name, so they meet neither each other nor a running program. The clip and folder
 * made once in initTestCase are the files handed over; the remaining tests cover a start that
 * finds nobody, a leftover socket file and the rights on a new one.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/CSingleInstance.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

#ifdef Q_OS_UNIX
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace UiTest;

namespace {

QString uniqueServerName()
{
    return QStringLiteral("kalvenor-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

QStringList sources(const CMainWindow* apWindow)
{
    QStringList paths;
    const CJobsTableModel* model = jobsModel(apWindow);
    // Rows are read in table order, and separators are turned to "/" so that the result compares
    // equal to paths built by QTemporaryDir.
    for (int row = 0; row < model->rowCount(); ++row)
        paths << QDir::fromNativeSeparators(model->jobAt(row)->filePath());
    return paths;
}

#ifdef Q_OS_UNIX
// Platform spot: a socket file nobody listens on, as a crashed instance leaves it.
bool leaveStaleSocket(const QString& aPath)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (descriptor < 0)
        return false;
    // The zeroed structure matters for the copy below: strncpy stops one byte short of sun_path's
    // size, so the last byte stays a terminator.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(aPath);
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    // Binding creates the file. Without listen() nobody can connect, and close() does not unlink
    // it, so the file outlives its socket.
    const bool bound =
        ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(descriptor);
    return bound;
}
#endif

} // namespace

// A second start of the program hands its files to the running window.
class TestSecondStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filesGoToTheRunningWindow();
    void firstStartFindsNoInstance();
    void staleSocketIsRemoved();
    void socketIsTheUsersOnly();

private:
    QTemporaryDir mMedia;
    QString mClip;
};

void TestSecondStart::initTestCase()
{
    QVERIFY(mMedia.isValid());
    mClip = mMedia.filePath(QStringLiteral("clip.avi"));
    QVERIFY(makeClip(mClip, 1));
    // The clip sits two levels down, so it is found only if folders are searched to their depth.
    QVERIFY(QDir(mMedia.path()).mkpath(QStringLiteral("folder/sub")));
    QVERIFY(QFile::copy(mClip, mMedia.filePath(QStringLiteral("folder/sub/inner.avi"))));
}

void TestSecondStart::filesGoToTheRunningWindow()
{
    const QString name = uniqueServerName();
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    CSingleInstance running(name);
    QVERIFY(running.listen());
    connect(&running, &CSingleInstance::pathsReceived, &window,
            &CMainWindow::addSourcesFromAnotherStart);
    // Minimised on purpose: the check further down wants the hand-over to bring the window back.
    window.showMinimized();

    // The later start runs its side where the window's event loop cannot answer it: in a thread.
    bool handedOver = false;
    std::unique_ptr<QThread> secondStart(QThread::create([&] {
        CSingleInstance later(name);
        handedOver = later.handOver({mClip, mMedia.filePath(QStringLiteral("folder"))});
    }));
    secondStart->start();
    // Waiting this way runs the event loop, which lets the listening side answer. The thread
    // writes handedOver, so it is read only after the thread has finished.
    QTRY_VERIFY(secondStart->isFinished());
    QVERIFY(handedOver);

    // The folder must arrive as the file inside it, after the clip that was named first.
    QTRY_COMPARE(sources(&window),
                 (QStringList{mClip, mMedia.filePath(QStringLiteral("folder/sub/inner.avi"))}));
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
    QTRY_VERIFY_WITH_TIMEOUT(!jobsModel(&window)->isProbing(), kProbeWaitMs);
    QCOMPARE(jobStatuses(&window), (QList<int>{CJobModel::Ready, CJobModel::Ready}));
}

void TestSecondStart::firstStartFindsNoInstance()
{
    const QString name = uniqueServerName();
    CSingleInstance first(name);
    QVERIFY(!first.handOver({mClip}));
    QVERIFY(first.listen());
}

void TestSecondStart::staleSocketIsRemoved()
{
#ifdef Q_OS_UNIX
    const QString name = uniqueServerName();
    const QString path = QDir(QDir::tempPath()).filePath(name);
    QVERIFY(leaveStaleSocket(path));
    QVERIFY(QFile::exists(path));
    CSingleInstance start(name);

    // With no listener the hand-over must fail, and the dead file must be gone afterwards.
    QVERIFY(!start.handOver({mClip}));

    QVERIFY(!QFile::exists(path));
    QVERIFY(start.listen());
#else
    QSKIP("A socket file is left behind only where local sockets are files.");
#endif
}

void TestSecondStart::socketIsTheUsersOnly()
{
    const QString name = CSingleInstance::userServerName();
    QVERIFY(!name.isEmpty());
    // Two starts meet only if both work out the same name, so a repeated call must give an equal
    // result.
    QCOMPARE(CSingleInstance::userServerName(), name);
    CSingleInstance instance(uniqueServerName());
    QVERIFY(instance.listen());
#ifdef Q_OS_UNIX
    // Only its user may connect.
    const QFileInfo socket(instance.fullServerName());
    QVERIFY(socket.exists());
    QVERIFY(!(socket.permissions() &
              (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
#endif
}

KALVENOR_TEST_MAIN(TestSecondStart)
#include "tst_secondstart.moc"
