/*
 * Exercises the private folder, the sweep of stale ones and publishing against real files below a
 * temporary directory that is replaced before every test and data row. A row names a situation,
 * the test body builds it on disk, makes the engine call and then compares a recursive listing
 * with the expected one, so a stray leftover fails as surely as a wrong deletion. Names alone
 * would not show a changed file, so files that must survive have their contents read back too. A
 * lock for a dead or foreign session is made by editing the text of a real one.
 */
#include "engine/COutputPublisher.h"
#include "engine/COutputReservations.h"
#include "engine/CPrivateFolder.h"

#include <QDirIterator>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Paths are relative to the given folder, so a listing can be compared with plain names. Hidden
// entries are asked for because the private folders begin with a dot, and system ones because Qt
// leaves out dangling links otherwise. Links are listed but not entered.
QStringList entriesOf(const QString& aFolder)
{
    QStringList entries;
    const QDir root(aFolder);
    QDirIterator it(aFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(root.relativeFilePath(it.next()));
    // The iterator promises no order; two listings compare equal only once sorted.
    entries.sort();
    return entries;
}

// A missing or unreadable file gives an empty array, the same as an empty file, so the callers
// compare with texts that are not empty.
QByteArray contents(const QString& aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An existing file is truncated. Opening follows a link, so a write to a link's path would land in
// its target.
bool write(const QString& aPath, const QByteArray& aContents)
{
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aContents) == aContents.size();
}

// The id of a process that has ended and been reaped.
qint64 deadProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForFinished();
    return process.processId() > 0 ? process.processId() : qint64(999999);
}

} // namespace

// The session's private folder for unfinished results, the removal of dead sessions' folders,
// and publishing that never writes through a link.
class TestPrivateFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void folderIsPrivateAndLocked();
    void onlyDeadSessionsOfThisHostAreRemoved_data();
    void onlyDeadSessionsOfThisHostAreRemoved();
    void publishingTakesAFreeNameAroundWhatIsInTheWay_data();
    void publishingTakesAFreeNameAroundWhatIsInTheWay();

private:
    QString lockNaming(qint64 aProcessId, const QByteArray& aHost);

    std::unique_ptr<QTemporaryDir> mpDir;
};

void TestPrivateFolder::init()
{
    // Qt Test calls this before each test function and each data row. Replacing the pointer
    // destroys the previous directory together with its files, so no row sees what another left.
    mpDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mpDir->isValid());
}

void TestPrivateFolder::folderIsPrivateAndLocked()
{
    QString problem;
    std::unique_ptr<CPrivateFolder> folder = CPrivateFolder::create(mpDir->path(), &problem);
    QVERIFY2(folder, qPrintable(problem));
    const QFileInfo info(folder->path());
    QVERIFY(CPrivateFolder::isPrivateFolderName(info.fileName()));
    QVERIFY(info.isDir() && !info.isSymLink());
    // Qt reports the current user's rights as User bits beside the Owner bits. Masking the User
    // bits leaves exactly the owner's three; a single group or other bit would make the comparison
    // fail.
    QCOMPARE(info.permissions() &
                 ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // This object never takes the lock. It only reads who holds it, so its destruction does not
    // disturb the folder's own lock.
    QLockFile lock(QDir(folder->path()).filePath(QStringLiteral("lock")));
    qint64 processId = 0;
    QString host;
    QString program;
    QVERIFY(lock.getLockInfo(&processId, &host, &program));
    QCOMPARE(processId, QCoreApplication::applicationPid());
    QCOMPARE(host, QSysInfo::machineHostName());
    // A live session's folder is never taken for a stale one.
    QCOMPARE(CPrivateFolder::removeStale({mpDir->path()}), 0);
    QVERIFY(info.exists());
    // Destroying the object must take the folder and the lock file in it away; the listing would
    // show either.
    folder.reset();
    QCOMPARE(entriesOf(mpDir->path()), QStringList());
}

// A lock of this process's own kind, naming another process or host.
QString TestPrivateFolder::lockNaming(qint64 aProcessId, const QByteArray& aHost)
{
    // The lock text comes from a real QLockFile, so it has the layout that the Qt in use writes
    // and reads. An empty result means that no lock could be taken, and the caller then writes
    // none.
    const QString model = mpDir->filePath(QStringLiteral("model.lock"));
    QLockFile lock(model);
    if (!lock.tryLock(0))
        return QString();
    // The text has to be read while the lock is held, because unlocking deletes the file.
    QList<QByteArray> lines = contents(model).split('\n');
    lock.unlock();
    // The first line is the process id. Changing it alone gives a lock of this host held by
    // another process.
    lines[0] = QByteArray::number(aProcessId);
    // A host is known by its name and, where the lock has them, its machine and boot ids.
    if (!aHost.isEmpty()) {
        // The host's fields are at indexes 2 to 4. Empty ones stay empty, so the lock keeps the
        // shape this platform gives it, and the size check covers a text with fewer lines.
        for (int line = 2; line < int(lines.size()) && line <= 4; ++line) {
            if (!lines.at(line).isEmpty())
                lines[line] = aHost;
        }
    }
    return QString::fromUtf8(lines.join('\n'));
}

void TestPrivateFolder::onlyDeadSessionsOfThisHostAreRemoved_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");

    QTest::newRow("dead process of this host") << "dead" << true;
    QTest::newRow("live process of this host") << "live" << false;
    QTest::newRow("another host's, however old") << "other host" << false;
    QTest::newRow("no lock yet") << "no lock" << false;
    QTest::newRow("a link named like one") << "link" << false;
    QTest::newRow("a file named like one") << "file" << false;
    // This folder gets a dead process's lock like the first row's, so its name is all that keeps
    // it.
    QTest::newRow("another name") << "other name" << false;
}

void TestPrivateFolder::onlyDeadSessionsOfThisHostAreRemoved()
{
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    const QDir out(mpDir->filePath(QStringLiteral("out")));
    const QDir elsewhere(mpDir->filePath(QStringLiteral("elsewhere")));
    QVERIFY(QDir().mkpath(out.path()) && QDir().mkpath(elsewhere.path()));
    // The link's target has a file named lock too, so a sweep that followed the link would find a
    // folder that looks like a session's.
    QVERIFY(write(elsewhere.filePath("lock"), "someone's"));
    QVERIFY(write(elsewhere.filePath("precious.mp4"), "someone's"));
    // The two names differ in their ending: six characters make a session's folder, four do not.
    const QString name = kind == QLatin1String("other name") ? QStringLiteral(".kalvenor-ab12")
                                                             : QStringLiteral(".kalvenor-Ab12Cd");
    const QString folder = out.filePath(name);
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(elsewhere.path(), folder));
    } else if (kind == QLatin1String("file")) {
        QVERIFY(write(folder, "a file"));
    } else {
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(write(QDir(folder).filePath("unfinished.mp4"), "half a result"));
    }
    QString lock;
    // The other host's row also uses the dead process id, so a check of the id without the host
    // would wrongly remove that folder.
    if (kind == QLatin1String("dead") || kind == QLatin1String("other name"))
        lock = lockNaming(deadProcessId(), QByteArray());
    else if (kind == QLatin1String("live"))
        lock = lockNaming(QCoreApplication::applicationPid(), QByteArray());
    else if (kind == QLatin1String("other host"))
        lock = lockNaming(deadProcessId(), "another-host.example");
    // The rows without a lock, with a link and with a file skip this. For the link, writing here
    // would go through to the target's own lock.
    if (!lock.isEmpty())
        QVERIFY(write(QDir(folder).filePath("lock"), lock.toUtf8()));
    const QStringList before = entriesOf(mpDir->path());

    QCOMPARE(CPrivateFolder::removeStale({out.path()}), removed ? 1 : 0);
    QStringList expected = before;
    if (removed)
        expected.removeIf([](const QString& aEntry) { return aEntry.startsWith("out/."); });
    QCOMPARE(entriesOf(mpDir->path()), expected);
    QCOMPARE(contents(elsewhere.filePath("precious.mp4")), QByteArray("someone's"));
}

void TestPrivateFolder::publishingTakesAFreeNameAroundWhatIsInTheWay_data()
{
    // Words with "before" are set up ahead of prepare(); "during" and "moved" happen between
    // prepare() and publish().
    QTest::addColumn<QString>("inTheWay"); // what is at the final name, and when
    QTest::addColumn<int>("policy");
    QTest::addColumn<QString>("published"); // the name the result takes

    const int rename = CBatchSettings::Rename;
    const int overwrite = CBatchSettings::Overwrite;
    QTest::newRow("nothing") << "" << rename << "clip.mp4";
    QTest::newRow("a dangling link before") << "link before" << rename << "clip (2).mp4";
    QTest::newRow("a dangling link before, overwrite")
        << "link before" << overwrite << "clip (2).mp4";
    // Overwriting replaces a regular file only. A folder or a link at the name makes the result
    // take the next free one, as under the rename policy.
    QTest::newRow("a folder, overwrite") << "folder before" << overwrite << "clip (2).mp4";
    QTest::newRow("the user's file, overwrite") << "file before" << overwrite << "clip.mp4";
    QTest::newRow("the placeholder swapped for a link")
        << "link during" << rename << "clip (2).mp4";
    QTest::newRow("the user's file swapped for a link, overwrite")
        << "link during" << overwrite << "clip (2).mp4";
    QTest::newRow("the private folder moved, a link in its place")
        << "folder moved" << rename << "clip.mp4";
}

void TestPrivateFolder::publishingTakesAFreeNameAroundWhatIsInTheWay()
{
    QFETCH(QString, inTheWay);
    QFETCH(int, policy);
    QFETCH(QString, published);
    const QDir out(mpDir->filePath(QStringLiteral("out")));
    const QDir victim(mpDir->filePath(QStringLiteral("victim")));
    QVERIFY(QDir().mkpath(out.path()) && QDir().mkpath(victim.path()));
    QVERIFY(write(victim.filePath("precious.txt"), "precious"));
    const QString wanted = out.filePath(QStringLiteral("clip.mp4"));
    // The link's target does not exist. Writing through the link would create planted.mp4 in the
    // victim folder, which the listing at the end would show.
    if (inTheWay == QLatin1String("link before"))
        QVERIFY(QFile::link(victim.filePath("planted.mp4"), wanted));
    else if (inTheWay == QLatin1String("folder before"))
        QVERIFY(QDir().mkdir(wanted));
    else if (inTheWay == QLatin1String("file before") ||
             (inTheWay == QLatin1String("link during") && policy == CBatchSettings::Overwrite))
        QVERIFY(write(wanted, "the user's old one"));

    COutputReservations reservations;
    COutputPublisher publisher;
    COutputPublisher::Target target;
    // An empty string means success; otherwise the comparison prints the returned text.
    QCOMPARE(publisher.prepare(wanted, CBatchSettings::ExistingOutput(policy), {}, "mp4",
                               reservations, &target),
             QString());
    QVERIFY(!target.mFinalPath.isEmpty());
    // The test plays the encoder and leaves the unfinished result where the encoder would put it.
    QVERIFY(write(target.encoderPath(), "the result"));
    if (inTheWay == QLatin1String("link during")) {
        // The removal must succeed, so something has to be at the final name by now: the
        // placeholder when renaming, the user's file when overwriting.
        QVERIFY(QFile::remove(target.mFinalPath));
        QVERIFY(QFile::link(victim.filePath("precious.txt"), target.mFinalPath));
    } else if (inTheWay == QLatin1String("folder moved")) {
        const QString folder = target.mpFolder->path();
        // The old path now leads to the victim folder, so any step that goes by the path instead
        // of the folder itself would touch the victim's files.
        QVERIFY(QFile::rename(folder, out.filePath(QStringLiteral("moved"))));
        QVERIFY(QFile::link(victim.path(), folder));
    }
    QCOMPARE(QFileInfo(publisher.publish(target, reservations)).fileName(), published);
    QCOMPARE(contents(out.filePath(published)), QByteArray("the result"));
    QVERIFY(!QFileInfo(out.filePath(published)).isSymLink());
    // Discarding after a publish must clear up what remains without taking the published result,
    // which the listing below still expects.
    publisher.discard(target, reservations);
    publisher.clear();

    QCOMPARE(entriesOf(victim.path()), QStringList{"precious.txt"});
    QCOMPARE(contents(victim.filePath("precious.txt")), QByteArray("precious"));
    // With the result taken out, the list holds only what was in the way and any leftovers. For
    // the moved folder a single entry also proves that the folder was removed under its new name.
    QStringList left = entriesOf(out.path());
    left.removeOne(published);
    // What was in the way stays as it was; nothing of ours is left.
    if (inTheWay == QLatin1String("link during") || inTheWay == QLatin1String("link before") ||
        inTheWay == QLatin1String("folder before"))
        QCOMPARE(left, QStringList{"clip.mp4"});
    else if (inTheWay == QLatin1String("folder moved"))
        QCOMPARE(left.size(), 1); // the link put where the private folder was
    else
        QCOMPARE(left, QStringList());
}

QTEST_GUILESS_MAIN(TestPrivateFolder)
#include "tst_privatefolder.moc"
