/*
 * Tests the desktop notice client against a private D-Bus daemon and a fake notification service
 * in the same process. initTestCase() starts the daemon and reads its address, and skips the tests
 * where no daemon can run. init() then registers a new fake service, the tests connect a client of
 * their own, and cleanup() closes the connections recorded by connection(). The outcome of a
 * notice arrives later, as a shown or refused signal, so the tests wait for signals and then look
 * at the calls the service recorded.
 */
#include "KalvenorTestMain.h"
#include "ui/CFreedesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

// A message bus of the test's own, so that no test reaches the user's desktop.
const char* const kBusConfiguration =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:dir=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

// Bounds three waits: for the daemon to start, for it to print its address, and for it to end.
constexpr int kBusStartMs = 10000;

// The fields follow the order of the arguments of Notify(), which fills them by position. Moving
// one here would mix up values of the same type.
struct NotifyCall
{
    QString mApplication;
    uint mReplaces;
    QString mIcon;
    QString mSummary;
    QString mBody;
    QStringList mActions;
    QVariantMap mHints;
    int mTimeout;
};

} // namespace

// Stands in for the desktop's notification service: records each notice and answers with an id.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // In order of arrival, which the tests use to tell the first notice from the second.
    QList<NotifyCall> mCalls;

public slots:
    // The slot is exported under its own name, and its argument types form the D-Bus signature.
    // Both must stay as they are for a client's call to find it.
    uint Notify(const QString& app_name, uint replaces_id, const QString& app_icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expire_timeout)
    {
        mCalls.append(
            {app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout});
        // The call is appended first, so the first notice gets 41 and the second 42. A call that
        // replaces a notice keeps the id it names.
        return replaces_id != 0 ? replaces_id : uint(40 + mCalls.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
};

class TestDesktopNotifications : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void noticeReachesTheService();
    void aLaterNoticeReplacesTheEarlierOne();
    void withoutAServiceTheNoticeIsRefused_data();
    void withoutAServiceTheNoticeIsRefused();

private:
    QDBusConnection connection(const QString& aName);

    // Holds the configuration and the socket of the bus. It is declared before the process, so it
    // is deleted after it.
    QTemporaryDir mFolder;
    QProcess mBus;
    QString mAddress;
    int mConnections = 0;
    // The connections cleanup() has to close. The first entry is the service's, because init()
    // opens that one before a test can open another.
    QStringList mConnectionNames;
    std::unique_ptr<FakeNotificationService> mpService;
};

void TestDesktopNotifications::initTestCase()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed (Debian package dbus-daemon)");
    QVERIFY(mFolder.isValid());
    QFile configuration(mFolder.filePath(QStringLiteral("bus.conf")));
    QVERIFY(configuration.open(QIODevice::WriteOnly));
    // The folder takes the place of %1, so the daemon creates its socket there.
    configuration.write(QString::fromLatin1(kBusConfiguration).arg(mFolder.path()).toUtf8());
    configuration.close();
    // Without forking, the daemon stays the child that mBus can terminate. The 1 is the file
    // descriptor for the address, standard output, where it is read below.
    mBus.start(daemon, {QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                        QStringLiteral("--print-address=1"),
                        QStringLiteral("--config-file=") + configuration.fileName()});
    if (!mBus.waitForStarted(kBusStartMs))
        QSKIP("dbus-daemon does not start here");
    // Also ends when the daemon quits, so a refused configuration does not cost the full ten
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(mBus.canReadLine() || mBus.state() != QProcess::Running, kBusStartMs);
    if (!mBus.canReadLine())
        QSKIP(qPrintable(QStringLiteral("dbus-daemon gave no bus: ") +
                         QString::fromLocal8Bit(mBus.readAllStandardError())));
    // The line ends with a line break, which must not become part of the address.
    mAddress = QString::fromLatin1(mBus.readLine()).trimmed();
}

void TestDesktopNotifications::init()
{
    mpService = std::make_unique<FakeNotificationService>();
    // This is only a handle: the connection stays open under its name after init() returns, until
    // cleanup() disconnects it.
    QDBusConnection service = connection(QStringLiteral("service"));
    QVERIFY2(service.isConnected(), qPrintable(service.lastError().message()));
    // The object is registered before the service name, so a client that sees the name can already
    // reach the object.
    QVERIFY(service.registerObject(QString::fromLatin1(CFreedesktopNotifications::kPath),
                                   mpService.get(), QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QString::fromLatin1(CFreedesktopNotifications::kService)));
}

void TestDesktopNotifications::cleanup()
{
    // The connections close before the service object is destroyed, so no call can arrive for an
    // object that is gone.
    for (const QString& name : std::as_const(mConnectionNames))
        QDBusConnection::disconnectFromBus(name);
    mConnectionNames.clear();
    mpService.reset();
}

void TestDesktopNotifications::cleanupTestCase()
{
    // Also the way out when the daemon was not found or did not start.
    if (mBus.state() == QProcess::NotRunning)
        return;
    mBus.terminate();
    // Asks politely first and kills the daemon only if it is still there after the wait.
    if (!mBus.waitForFinished(kBusStartMs))
        mBus.kill();
    mBus.waitForFinished();
}

// A new connection each time: a name is taken over by the bus only once per connection.
QDBusConnection TestDesktopNotifications::connection(const QString& aName)
{
    // The counter runs on through the whole test program, giving names such as service1 and
    // client2, so a name is not used twice.
    const QString name = aName + QString::number(++mConnections);
    mConnectionNames << name;
    return QDBusConnection::connectToBus(mAddress, name);
}

void TestDesktopNotifications::noticeReachesTheService()
{
    CFreedesktopNotifications notifications(connection(QStringLiteral("client")));
    // Both spies are set up before the notice is sent, so neither signal can be missed.
    QSignalSpy shown(&notifications, &CFreedesktopNotifications::shown);
    QSignalSpy refused(&notifications, &CFreedesktopNotifications::refused);

    notifications.notify(QStringLiteral("Batch finished"),
                         QStringLiteral("3 converted, 0 failed, 0:12"));

    // The fake service lives in this thread, so the event loop inside wait() is also what lets it
    // answer the call.
    QVERIFY(shown.wait());
    QCOMPARE(refused.count(), 0);
    QCOMPARE(mpService->mCalls.size(), 1);
    const NotifyCall& call = mpService->mCalls.first();
    QCOMPARE(call.mApplication, QCoreApplication::applicationName());
    // Zero means that no earlier notice is replaced.
    QCOMPARE(call.mReplaces, 0u);
    QCOMPARE(call.mIcon, QStringLiteral("org.orbanel.Kalvenor"));
    QCOMPARE(call.mSummary, QStringLiteral("Batch finished"));
    QCOMPARE(call.mBody, QStringLiteral("3 converted, 0 failed, 0:12"));
    QVERIFY(call.mActions.isEmpty());
    QCOMPARE(call.mHints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("org.orbanel.Kalvenor"));
    // By the notification specification, -1 leaves the time on screen to the desktop.
    QCOMPARE(call.mTimeout, -1);
    // The id the fake gives its first call, 40 + 1, must come through in the signal.
    QCOMPARE(shown.first().first().toUInt(), 41u);
}

void TestDesktopNotifications::aLaterNoticeReplacesTheEarlierOne()
{
    CFreedesktopNotifications notifications(connection(QStringLiteral("client")));
    QSignalSpy shown(&notifications, &CFreedesktopNotifications::shown);
    notifications.notify(QStringLiteral("Batch finished"), QStringLiteral("first"));
    // The first answer must be in before the second notice is sent, because it brings the id to
    // replace.
    QVERIFY(shown.wait());
    notifications.notify(QStringLiteral("Batch finished with failures"), QStringLiteral("second"));
    QTRY_COMPARE(shown.count(), 2);

    QCOMPARE(mpService->mCalls.size(), 2);
    // The second call names the id from the first answer, 41, so the desktop swaps the notice and
    // does not add another.
    QCOMPARE(mpService->mCalls.at(1).mReplaces, shown.first().first().toUInt());
    QCOMPARE(mpService->mCalls.at(1).mBody, QStringLiteral("second"));
}

void TestDesktopNotifications::withoutAServiceTheNoticeIsRefused_data()
{
    QTest::addColumn<bool>("bus");
    QTest::newRow("no service on the bus") << true;
    QTest::newRow("no bus") << false;
}

void TestDesktopNotifications::withoutAServiceTheNoticeIsRefused()
{
    QFETCH(bool, bus);
    // Picks up the connection init() opened, by its name, and does not open a new one.
    QDBusConnection service = QDBusConnection(mConnectionNames.first());
    // Gives up the service name while the connection stays open, so the bus runs but nobody
    // answers for the service.
    QVERIFY(service.unregisterService(QString::fromLatin1(CFreedesktopNotifications::kService)));
    const QDBusConnection client =
        bus ? connection(QStringLiteral("client"))
            : QDBusConnection::connectToBus(QStringLiteral("unix:path=") +
                                                mFolder.filePath(QStringLiteral("no-bus")),
                                            QStringLiteral("nowhere"));
    CFreedesktopNotifications notifications(client);
    QSignalSpy refused(&notifications, &CFreedesktopNotifications::refused);

    notifications.notify(QStringLiteral("Batch finished"), QStringLiteral("body"));

    // The refusal is expected as a signal after notify() has returned, even without a bus.
    QVERIFY(refused.wait());
    QCOMPARE(refused.first().at(0).toString(), QStringLiteral("Batch finished"));
    QCOMPARE(refused.first().at(1).toString(), QStringLiteral("body"));
    // The third argument carries the reason. Its wording is left open, but it must not be empty.
    QVERIFY(!refused.first().at(2).toString().isEmpty());
    QVERIFY(mpService->mCalls.isEmpty());
    // This connection did not go through connection(), so cleanup() does not know its name and it
    // is closed here.
    if (!bus)
        QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

KALVENOR_TEST_MAIN(TestDesktopNotifications)
#include "tst_desktopnotifications.moc"
