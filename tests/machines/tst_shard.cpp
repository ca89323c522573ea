/*
 * Checks the parsing of a share written as index/count, the assignment of files to shares, and the
 * trip of a worker line through text() and parse(). Everything runs in this process, with a
 * temporary folder only where links matter. The table-driven tests run once for each row that the
 * function of the same name ending in _data adds.
 */
#include "engine/CShard.h"
#include "engine/CWorkerLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// How a job array splits the files, and the lines a node reports its job in.
class tst_shard : public QObject
{
    Q_OBJECT

private slots:
    void refusesWhatIsNoShare_data();
    void refusesWhatIsNoShare();
    void everyFileFallsInOneShare();
    void shareFollowsTheFileNotItsSpelling();
    void workerLineKeepsItsFields_data();
    void workerLineKeepsItsFields();
    void otherLinesAreNotWorkerLines_data();
    void otherLinesAreNotWorkerLines();
};

void tst_shard::refusesWhatIsNoShare_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // The index counts from 0, so of four shares 0/4 to 3/4 are valid and 4/4 is one too many.
    QTest::newRow("first of four") << QStringLiteral("0/4") << true;
    QTest::newRow("last of four") << QStringLiteral("3/4") << true;
    QTest::newRow("the only one") << QStringLiteral("0/1") << true;
    QTest::newRow("one past the last") << QStringLiteral("4/4") << false;
    QTest::newRow("no shares") << QStringLiteral("0/0") << false;
    QTest::newRow("negative") << QStringLiteral("-1/4") << false;
    QTest::newRow("not numbers") << QStringLiteral("a/b") << false;
    QTest::newRow("no count") << QStringLiteral("2") << false;
    QTest::newRow("spaces") << QStringLiteral(" 1/4") << false;
    // 99999999999 is above 2147483647, the largest 32-bit int, and must be refused instead of
    // being cut to some other count.
    QTest::newRow("too big to count") << QStringLiteral("1/99999999999") << false;
}

void tst_shard::refusesWhatIsNoShare()
{
    // QFETCH finds a column by its name and type, so both have to agree with addColumn in the
    // _data function.
    QFETCH(QString, text);
    QFETCH(bool, valid);
    CShard shard;
    QCOMPARE(CShard::parse(text, &shard), valid);
}

// However many shares, each file is in exactly one, and the shares are not all empty but one.
void tst_shard::everyFileFallsInOneShare()
{
    constexpr int kShares = 4;
    QList<CSourceFile> files;
    for (int i = 0; i < 200; ++i)
        files.append(CSourceFile{QStringLiteral("/media/clip %1.mp4").arg(i), QString(), 1, true});
    QList<int> counts(kShares, 0);
    int total = 0;
    for (int index = 0; index < kShares; ++index) {
        CShard shard;
        QVERIFY(CShard::parse(QStringLiteral("%1/%2").arg(index).arg(kShares), &shard));
        counts[index] = static_cast<int>(shard.of(files).size());
        // A file in two shares would push the total above 200, and one in no share would pull it
        // below.
        total += counts[index];
    }
    QCOMPARE(total, 200);
    // 200 files over 4 shares make 50 on average; each share must hold at least 21, which leaves
    // room for an uneven split.
    for (const int count : qAsConst(counts))
        QVERIFY2(count > 20, qPrintable(QString::number(count)));
}

// A folder given by another spelling, or through a link, gives each file the same share.
void tst_shard::shareFollowsTheFileNotItsSpelling()
{
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("media")));
    const QString file = folder.filePath(QStringLiteral("media/clip.mp4"));
    // The file has to exist, as a path through a link can only be resolved to something that is
    // there. The temporary QFile closes at the end of the statement and leaves an empty file.
    QFile(file).open(QIODevice::WriteOnly);
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("media")),
                        folder.filePath(QStringLiteral("link"))));
    // One count could agree by chance: with 2 shares, two unrelated results are equal about half
    // the time. Agreement over all 38 counts from 2 to 39 is no accident. A single share would
    // prove nothing, as every file falls in it.
    for (int shares = 2; shares < 40; ++shares) {
        const int share = CShard::shareOf(file, shares);
        QCOMPARE(CShard::shareOf(folder.filePath(QStringLiteral("media/./clip.mp4")), shares),
                 share);
        QCOMPARE(CShard::shareOf(folder.filePath(QStringLiteral("link/clip.mp4")), shares), share);
    }
}

void tst_shard::workerLineKeepsItsFields_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    // The reason as it should come back, which differs from the one written only where characters
    // had to be replaced.
    QTest::addColumn<QString>("readReason");
    QTest::newRow("running") << int(CWorkerLine::Running) << QString() << QString();
    QTest::newRow("converted") << int(CWorkerLine::Converted) << QString() << QString();
    QTest::newRow("failed") << int(CWorkerLine::Failed)
                            << QStringLiteral("{source}: Invalid data / found")
                            << QStringLiteral("{source}: Invalid data / found");
    // Tabs part the fields and a break ends the line, so inside a reason both come back as spaces:
    // "a\tb\nc" is read as "a b c".
    QTest::newRow("tab and break in the reason")
        << int(CWorkerLine::Failed) << QStringLiteral("a\tb\nc") << QStringLiteral("a b c");
    QTest::newRow("interrupted") << int(CWorkerLine::Interrupted) << QString() << QString();
}

void tst_shard::workerLineKeepsItsFields()
{
    QFETCH(int, status);
    QFETCH(QString, reason);
    QFETCH(QString, readReason);
    CWorkerLine line;
    line.mJob = QStringLiteral("abc123.mkv");
    line.mHost = QStringLiteral("me@node");
    // 12.5 and 30.25 have exact binary forms, so they compare equal after the trip if the text
    // keeps their decimals.
    line.mSecondsDone = 12.5;
    line.mDuration = 30.25;
    // The table holds the status as an int, which spares registering the enum with Qt's type
    // system.
    line.mStatus = CWorkerLine::Status(status);
    line.mReason = reason;
    CWorkerLine read;
    QVERIFY(CWorkerLine::parse(line.text(), &read));
    QCOMPARE(read.mJob, line.mJob);
    QCOMPARE(read.mHost, line.mHost);
    QCOMPARE(read.mSecondsDone, 12.5);
    QCOMPARE(read.mDuration, 30.25);
    QCOMPARE(int(read.mStatus), status);
    QCOMPARE(read.mReason, readReason);
}

void tst_shard::otherLinesAreNotWorkerLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("ssh") << QStringLiteral("Connection to node closed by remote host.");
    // Six fields where seven are needed. The rows below end in a tab, so their empty reason counts
    // as the seventh and each is wrong in one place only.
    QTest::newRow("too few fields") << QStringLiteral("kalvenor-job\tx.mkv\thost\t1\t2\trunning");
    QTest::newRow("unknown status") << QStringLiteral("kalvenor-job\tx.mkv\thost\t1\t2\tdone\t");
    QTest::newRow("not a number") << QStringLiteral("kalvenor-job\tx.mkv\thost\tone\t2\trunning\t");
    // One letter longer than the real tag, so checking only how the line begins would wrongly
    // accept it.
    QTest::newRow("another tag") << QStringLiteral("kalvenor-jobs\tx.mkv\thost\t1\t2\trunning\t");
}

void tst_shard::otherLinesAreNotWorkerLines()
{
    QFETCH(QString, line);
    CWorkerLine read;
    QVERIFY(!CWorkerLine::parse(line, &read));
}

QTEST_GUILESS_MAIN(tst_shard)
#include "tst_shard.moc"
