/*
 * Tests how a later start of the program hands its file paths to the running one over a local
 * socket, and who is kept out of that exchange. A test usually lets one CSingleInstance listen in
 * the main thread, sends from a second thread or from a process of another account, and reads the
 * outcome from a spy on pathsReceived. The main thread has to keep its event loop turning while it
 * waits, because the listening side answers from there. On Unix, further tests put files, links,
 * folders and sockets in the places the program wants to use. Cases that need a second account are
 * skipped where none is available.
 */
#include "KalvenorTestMain.h"
#include "OtherAccount.h"
#include "app/CSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <memory>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// Upper limit in milliseconds for one wait on the other side, so that a silent peer fails a test
// and does not hang it.
constexpr int kAnswerMs = 10000;
// 104857600 bytes, which still fits the 32-bit length at the head of a message.
constexpr qint64 kHugeMessage = 100 * 1024 * 1024;

// Runs a later start's side where the server's event loop cannot answer it: in a thread.
bool handOverFromAnotherStart(const QString& aName, const QStringList& aPaths)
{
    bool handedOver = false;
    // The lambda may capture locals by reference because this function returns only after the
    // thread has finished. The instance is created inside the thread, so that it belongs to the
    // thread that uses it.
    std::unique_ptr<QThread> start(QThread::create([&] {
        CSingleInstance later(aName);
        handedOver = later.handOver(aPaths);
    }));
    start->start();
    // The server answers from this thread's event loop.
    while (!start->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return handedOver;
}

// The same for a process of another account.
int runWhileServing(const OtherAccount& aAccount, const std::function<int()>& aWork)
{
    int result = -1;
    // run() hands back the result of the work, so it blocks until that is done and needs a thread
    // of its own while the server is being served here.
    std::unique_ptr<QThread> start(QThread::create([&] { result = aAccount.run(aWork); }));
    start->start();
    while (!start->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return result;
}

QStringList received(const QSignalSpy& aSpy)
{
    // Joins the lists of all emissions in order of arrival, however many messages carried them. An
    // emission without paths adds nothing, so only the spy's count reveals it.
    QStringList paths;
    for (const QList<QVariant>& emission : aSpy)
        paths << emission.at(0).toStringList();
    return paths;
}

void setEnvironment(const char* aName, const QString& aValue)
{
    // A null value means the variable was not set, which differs from set but empty.
    // qEnvironmentVariable() makes the same distinction, so cleanup() can restore either state.
    if (aValue.isNull())
        qunsetenv(aName);
    else
        qputenv(aName, QFile::encodeName(aValue));
}

#if defined(Q_OS_UNIX)
// Platform spot: plain sockets, as another program or another user's process uses them. These run
// in forked children too, so they only make system calls.
sockaddr_un addressOf(const QByteArray& aPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds. As the structure starts zeroed, the path
    // stays terminated, and a longer one is cut.
    std::strncpy(address.sun_path, aPath.constData(), sizeof(address.sun_path) - 1);
    return address;
}

int boundSocket(const QByteArray& aPath)
{
    // Returns a descriptor that the caller must close, or -1 with nothing left open. Binding
    // creates the socket file, and closing the descriptor does not remove it.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(aPath);
    if (descriptor < 0 ||
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        return -1;
    }
    return descriptor;
}

int connectedSocket(const QByteArray& aPath)
{
    // Follows the same ownership rule as boundSocket(): an open descriptor for the caller, or -1.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(aPath);
    if (descriptor < 0 ||
        ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// 1: it could connect; 2 as well: the server took the message.
int sendAsPeer(const QByteArray& aPath, const QByteArray& aMessage)
{
    const int descriptor = connectedSocket(aPath);
    if (descriptor < 0)
        return 0;
    // The values are bits: 0 means no connection, 1 connected but not accepted, 3 connected and
    // accepted.
    int result = 1;
    if (::write(descriptor, aMessage.constData(), static_cast<size_t>(aMessage.size())) ==
        aMessage.size()) {
        // The server confirms a message with the character 1. If it closes the connection instead,
        // poll() wakes up, read() yields no byte and the result stays 1.
        pollfd answer{descriptor, POLLIN, 0};
        char taken = 0;
        if (::poll(&answer, 1, kAnswerMs) == 1 && ::read(descriptor, &taken, 1) == 1 &&
            taken == '1')
            result |= 2;
    }
    ::close(descriptor);
    return result;
}
#endif

} // namespace

// The hand-over between starts of the program: what it carries, and that nobody else can take
// part in it.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pathsArriveWhole_data();
    void pathsArriveWhole();
    void oversizedMessageIsRefused();
    void slowMessageHoldsNobodyUp();
    void takenNameGivesWay_data();
    void takenNameGivesWay();
    void socketLivesInAPrivateFolder_data();
    void socketLivesInAPrivateFolder();
    void otherAccountCannotTakePart();

private:
    // Serves as the server name and, on Unix, as the path of the socket file. Keep it short, since
    // a Unix socket address holds only about a hundred bytes.
    QString serverName() const { return QDir(mFolder->path()).filePath(QStringLiteral("s")); }

    std::unique_ptr<QTemporaryDir> mFolder;
    // The environment as it was before the test, null where a variable was not set.
    QString mRuntime;
    QString mTemporary;
};

void TestSingleInstance::init()
{
    mFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(mFolder->isValid());
    mRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    mTemporary = qEnvironmentVariable("TMPDIR");
}

void TestSingleInstance::cleanup()
{
    // Runs after failed and skipped tests too. Without it, TMPDIR could still point into the
    // deleted folder when the next init() creates its own.
    setEnvironment("XDG_RUNTIME_DIR", mRuntime);
    setEnvironment("TMPDIR", mTemporary);
    mFolder.reset();
}

void TestSingleInstance::pathsArriveWhole_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("messages");
    QTest::newRow("one file") << QStringList{QStringLiteral("/media/clip.avi")} << 1;
    // A start without files only brings the window forward.
    QTest::newRow("no file") << QStringList() << 1;
    // A lone e9 byte is not valid UTF-8, and the second name contains a line break, so a message
    // cannot simply separate its paths by lines.
    QTest::newRow("names as the file system has them")
        << QStringList{QFile::decodeName("/media/caf\xe9.avi"),
                       QStringLiteral("/media/two\nlines.avi"),
                       QStringLiteral("/media/\u00e9t\u00e9.mp4")}
        << 1;
    // Each path has between 613 and 616 characters, about 1.8 million in total, and the row
    // expects them to arrive as two messages in their original order.
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many << QStringLiteral("/media/%1/%2.avi").arg(i).arg(QString(600, QLatin1Char('x')));
    QTest::newRow("more than one message holds") << many << 2;
}

void TestSingleInstance::pathsArriveWhole()
{
    QFETCH(QStringList, paths);
    QFETCH(int, messages);
    CSingleInstance running(serverName());
    QVERIFY(running.listen());
    QSignalSpy spy(&running, &CSingleInstance::pathsReceived);

    QVERIFY(handOverFromAnotherStart(serverName(), paths));

    // There is no waiting here, so the signals must have been emitted by the time the other start
    // is done. The count is also what proves that the "no file" row sent a message, as its list of
    // paths is empty either way.
    QCOMPARE(spy.count(), messages);
    QCOMPARE(received(spy), paths);
}

void TestSingleInstance::oversizedMessageIsRefused()
{
    CSingleInstance running(serverName());
    QVERIFY(running.listen());
    QSignalSpy spy(&running, &CSingleInstance::pathsReceived);

    // Stays true if the connection fails, so the test cannot pass without having sent anything.
    bool wholeSent = true;
    std::unique_ptr<QThread> flood(QThread::create([&] {
        QLocalSocket socket;
        socket.connectToServer(serverName());
        if (!socket.waitForConnected(kAnswerMs))
            return;
        // A message starts with its length as four bytes, highest first: here 06 40 00 00.
        QByteArray header(4, Qt::Uninitialized);
        qToBigEndian(static_cast<quint32>(kHugeMessage), header.data());
        socket.write(header);
        const QByteArray piece(1024 * 1024, 'x');
        for (qint64 sent = 0; sent < kHugeMessage; sent += piece.size()) {
            socket.write(piece);
            // write() only queues the data, so each piece is pushed out before the next is added.
            // Once the server stops taking data or hangs up, the wait fails and the flood ends.
            while (socket.bytesToWrite() > 0) {
                if (!socket.waitForBytesWritten(kAnswerMs)) {
                    wholeSent = false;
                    return;
                }
            }
        }
    }));
    flood->start();
    // Keeps the event loop running while it waits, which the server needs in order to react to the
    // flood.
    QTRY_VERIFY_WITH_TIMEOUT(flood->isFinished(), 60000);

    // The server stopped reading at the length, long before the whole flood went through.
    QVERIFY(!wholeSent);
    QCOMPARE(spy.count(), 0);
    // Refusing the flood must not stop the server from taking the next regular message.
    QVERIFY(handOverFromAnotherStart(serverName(), {QStringLiteral("/media/after.avi")}));
    QCOMPARE(received(spy), QStringList{QStringLiteral("/media/after.avi")});
}

void TestSingleInstance::slowMessageHoldsNobodyUp()
{
    CSingleInstance running(serverName());
    QVERIFY(running.listen());
    QSignalSpy spy(&running, &CSingleInstance::pathsReceived);
    const QByteArray message = CSingleInstance::message({QStringLiteral("/media/slow.avi")});
    QLocalSocket slow;
    slow.connectToServer(serverName());
    QVERIFY(slow.waitForConnected(kAnswerMs));
    // Leaves the server with an unfinished message on an open connection.
    slow.write(message.left(message.size() / 2));
    QVERIFY(slow.waitForBytesWritten(kAnswerMs));

    // Connects second but must finish first, so the server has to keep the state of each
    // connection apart.
    QVERIFY(handOverFromAnotherStart(serverName(), {QStringLiteral("/media/quick.avi")}));
    QCOMPARE(received(spy), QStringList{QStringLiteral("/media/quick.avi")});

    // The same split point as above, so the two parts make up the message exactly, for an odd size
    // too.
    slow.write(message.mid(message.size() / 2));
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(received(spy),
             (QStringList{QStringLiteral("/media/quick.avi"), QStringLiteral("/media/slow.avi")}));
}

void TestSingleInstance::takenNameGivesWay_data()
{
    // What occupies the server's name before the start under test. The rows beginning with
    // "foreign" need a second account.
    QTest::addColumn<QString>("taker");
    QTest::newRow("plain file") << QStringLiteral("file");
    QTest::newRow("link") << QStringLiteral("link");
    QTest::newRow("socket of a crashed start") << QStringLiteral("stale");
    QTest::newRow("socket file of another user") << QStringLiteral("foreign file");
    QTest::newRow("server of another user") << QStringLiteral("foreign server");
}

void TestSingleInstance::takenNameGivesWay()
{
#if defined(Q_OS_UNIX)
    QFETCH(QString, taker);
    const QByteArray name = QFile::encodeName(serverName());
    OtherAccount account;
    const bool foreign = taker.startsWith(QLatin1String("foreign"));
    if (foreign && !account.isValid())
        QSKIP(qPrintable(account.problem()));
    std::unique_ptr<QThread> foreignServer;
    int bytesReadByForeignServer = -1;
    // A pipe through which the foreign server reports that it is listening.
    int ready[2] = {-1, -1};
    if (taker == QLatin1String("file")) {
        QFile file(serverName());
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (taker == QLatin1String("link")) {
        QVERIFY(
            QFile::link(QDir(mFolder->path()).filePath(QStringLiteral("elsewhere")), serverName()));
    } else if (taker == QLatin1String("foreign server")) {
        // It binds in the folder while the folder lets it, and counts what it is told.
        QVERIFY(::chmod(QFile::encodeName(mFolder->path()).constData(), 0777) == 0);
        QVERIFY(::pipe(ready) == 0);
        foreignServer.reset(QThread::create([&] {
            bytesReadByForeignServer = account.run([&] {
                // The result is the number of bytes read, cut to 253, so 254 is free to mean that
                // the listener could not be set up.
                const int listener = boundSocket(name);
                if (listener < 0 || ::listen(listener, 1) != 0)
                    return 254;
                (void)::write(ready[1], "r", 1);
                const int peer = ::accept(listener, nullptr, nullptr);
                int total = 0;
                char buffer[4096];
                for (ssize_t got = 1; got > 0 && peer >= 0; total += static_cast<int>(got))
                    got = ::read(peer, buffer, sizeof(buffer));
                return qMin(total, 253);
            });
        }));
        foreignServer->start();
        char byte = 0;
        pollfd readiness{ready[0], POLLIN, 0};
        // Without this wait the hand-over could run before the foreign socket exists, and the row
        // would test nothing. Afterwards the folder is made private again, with the foreign socket
        // still in it.
        QVERIFY(::poll(&readiness, 1, kAnswerMs) == 1 && ::read(ready[0], &byte, 1) == 1);
        QVERIFY(::chmod(QFile::encodeName(mFolder->path()).constData(), 0700) == 0);
    } else {
        // Binding and closing leaves a socket file with nobody listening behind it, as a crash
        // does. For the foreign row its owner is changed as well.
        const int descriptor = boundSocket(name);
        QVERIFY(descriptor >= 0);
        ::close(descriptor);
        if (foreign)
            QVERIFY(::lchown(name.constData(), static_cast<uid_t>(account.userId()),
                             static_cast<gid_t>(account.groupId())) == 0);
    }

    CSingleInstance start(serverName());
    // Nobody acceptable holds the name, so the hand-over must fail. The same object then has to
    // take the name over and serve the next start.
    QVERIFY(!start.handOver({QStringLiteral("/home/me/secret plans.avi")}));
    QVERIFY(start.listen());
    QSignalSpy spy(&start, &CSingleInstance::pathsReceived);
    QVERIFY(handOverFromAnotherStart(serverName(), {QStringLiteral("/media/clip.avi")}));
    QCOMPARE(received(spy), QStringList{QStringLiteral("/media/clip.avi")});

    if (foreignServer) {
        // The foreign server's read loop ends when the caller disconnects. Its thread writes the
        // byte count, so it must have finished before the count is checked.
        QTRY_VERIFY(foreignServer->isFinished());
        ::close(ready[0]);
        ::close(ready[1]);
        // Connected, and told nothing.
        QCOMPARE(bytesReadByForeignServer, 0);
    }
#else
    QSKIP("Local sockets are files only on Unix.");
#endif
}

void TestSingleInstance::socketLivesInAPrivateFolder_data()
{
    // The first two columns say what to put in place: an empty text puts nothing there, and for
    // the runtime folder also leaves its variable unset. An empty expected folder means that there
    // must be no server name at all.
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("expectedFolder");
    QTest::newRow("the session's runtime folder") << "private"
                                                  << ""
                                                  << "runtime";
    QTest::newRow("no runtime folder") << ""
                                       << ""
                                       << "fallback";
    QTest::newRow("runtime folder open to others") << "open"
                                                   << ""
                                                   << "fallback";
    QTest::newRow("runtime folder is a link") << "link"
                                              << ""
                                              << "fallback";
    QTest::newRow("runtime folder of another user") << "foreign"
                                                    << ""
                                                    << "fallback";
    // The program's own folder with too wide permissions is still used, but it must have mode 0700
    // afterwards.
    QTest::newRow("own fallback left open") << ""
                                            << "open"
                                            << "fallback";
    // An unsuitable runtime folder leads on to the fallback, but nothing comes after the fallback,
    // so this row and the next two end without a name.
    QTest::newRow("fallback is a link") << ""
                                        << "link"
                                        << "";
    QTest::newRow("fallback is a plain file") << ""
                                              << "file"
                                              << "";
    QTest::newRow("fallback of another user") << ""
                                              << "foreign"
                                              << "";
}

void TestSingleInstance::socketLivesInAPrivateFolder()
{
#if defined(Q_OS_UNIX)
    QFETCH(QString, runtime);
    QFETCH(QString, fallback);
    QFETCH(QString, expectedFolder);
    OtherAccount account;
    if ((runtime == QLatin1String("foreign") || fallback == QLatin1String("foreign")) &&
        !account.isValid())
        QSKIP(qPrintable(account.problem()));
    const QDir base(mFolder->path());
    QVERIFY(base.mkdir(QStringLiteral("tmp")) && base.mkdir(QStringLiteral("target")));
    // Like /tmp: everybody may make things there, and remove only their own.
    QVERIFY(::chmod(QFile::encodeName(base.filePath(QStringLiteral("tmp"))).constData(), 01777) ==
            0);
    const QString runtimeFolder = base.filePath(QStringLiteral("runtime"));
    // Has to match the name the program builds from the effective user id, for example
    // kalvenor-1000 for user 1000.
    const QString fallbackFolder =
        base.filePath(QStringLiteral("tmp/kalvenor-%1").arg(::geteuid()));
    // Both variables must be set before userServerName() is called, because its choice of folder
    // depends on them.
    setEnvironment("TMPDIR", base.filePath(QStringLiteral("tmp")));
    setEnvironment("XDG_RUNTIME_DIR", runtime.isEmpty() ? QString() : runtimeFolder);

    const auto plant = [&](const QString& aKind, const QString& aPath) {
        const QByteArray path = QFile::encodeName(aPath);
        if (aKind == QLatin1String("link"))
            return QFile::link(base.filePath(QStringLiteral("target")), aPath);
        if (aKind == QLatin1String("file"))
            return QFile(aPath).open(QIODevice::WriteOnly);
        // Shared by the three folder kinds. "private" stays as created, "open" gets a separate
        // chmod because mkdir's mode is reduced by the umask, and "foreign" keeps 0700, so that
        // only its owner is wrong.
        if (::mkdir(path.constData(), 0700) != 0)
            return false;
        if (aKind == QLatin1String("open"))
            return ::chmod(path.constData(), 0777) == 0;
        if (aKind == QLatin1String("foreign"))
            return ::chown(path.constData(), static_cast<uid_t>(account.userId()),
                           static_cast<gid_t>(account.groupId())) == 0;
        return true;
    };
    if (!runtime.isEmpty())
        QVERIFY(plant(runtime, runtimeFolder));
    // For an empty kind no fallback exists yet, so the rows that expect one also check that it
    // gets created.
    if (!fallback.isEmpty())
        QVERIFY(plant(fallback, fallbackFolder));

    const QString name = CSingleInstance::userServerName();

    if (expectedFolder.isEmpty()) {
        QCOMPARE(name, QString());
        // Without a name, an instance must refuse both roles and not fall back to some other
        // place.
        CSingleInstance instance(name);
        QVERIFY(!instance.handOver({QStringLiteral("/media/clip.avi")}));
        QVERIFY(!instance.listen());
        return;
    }
    const QString folder =
        expectedFolder == QLatin1String("runtime") ? runtimeFolder : fallbackFolder;
    QCOMPARE(QFileInfo(name).path(), folder);
    struct stat status = {};
    // lstat() does not follow links, so a link to a private folder would fail the next check.
    QVERIFY(::lstat(QFile::encodeName(folder).constData(), &status) == 0);
    QVERIFY(S_ISDIR(status.st_mode));
    QCOMPARE(status.st_mode & 0777, 0700u);
    CSingleInstance instance(name);
    QVERIFY(instance.listen());
#else
    QSKIP("Named pipes live in no folder.");
#endif
}

void TestSingleInstance::otherAccountCannotTakePart()
{
#if defined(Q_OS_UNIX)
    OtherAccount account;
    if (!account.isValid())
        QSKIP(qPrintable(account.problem()));
    // QTemporaryDir creates its folder for the owner alone, which makes it acceptable as a runtime
    // folder. The check below confirms that it was chosen.
    setEnvironment("XDG_RUNTIME_DIR", mFolder->path());
    const QString name = CSingleInstance::userServerName();
    QCOMPARE(QFileInfo(name).path(), mFolder->path());
    CSingleInstance running(name);
    QVERIFY(running.listen());
    QSignalSpy spy(&running, &CSingleInstance::pathsReceived);
    const QByteArray path = QFile::encodeName(name);
    const QByteArray beside =
        QFile::encodeName(QDir(mFolder->path()).filePath(QStringLiteral("x")));
    // A well-formed message, so that a refusal can only be due to who sends it. It is built before
    // the fork, as the child should only make system calls.
    const QByteArray message = CSingleInstance::message({QStringLiteral("/etc/shadow")});

    const int reached = runWhileServing(account, [&] {
        int result = sendAsPeer(path, message);
        const int atName = boundSocket(path);
        const int besideName = boundSocket(beside);
        // Adds 4 if the other account could bind a socket at the server's name or next to it in
        // the folder.
        if (atName >= 0 || besideName >= 0)
            result |= 4;
        return result;
    });
    // Zero means that it could not connect, send or create a socket there.
    QCOMPARE(reached, 0);

    // Even where the folder and the socket are opened to everybody, the server asks who calls.
    QVERIFY(::chmod(QFile::encodeName(mFolder->path()).constData(), 0777) == 0);
    // Connecting takes search permission on the folder and write permission on the socket, so both
    // are opened.
    QVERIFY(::chmod(path.constData(), 0777) == 0);
    const int sent = runWhileServing(account, [&] { return sendAsPeer(path, message); });
    // Exactly 1: the connection worked, so the permissions were no longer the barrier, yet the
    // message was not accepted.
    QCOMPARE(sent, 1);
    QCOMPARE(spy.count(), 0);
    // After turning the stranger away, the server still serves its own account.
    QVERIFY(handOverFromAnotherStart(name, {QStringLiteral("/media/clip.avi")}));
    QCOMPARE(received(spy), QStringList{QStringLiteral("/media/clip.avi")});
#else
    QSKIP("Accounts for tests are made only where they are POSIX accounts.");
#endif
}

KALVENOR_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
