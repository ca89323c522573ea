/*
 * Checks the one-line progress text that CLiveLine::text() builds from job counts, running jobs,
 * time left and terminal width. Each row of text_data() gives the five arguments and the expected
 * line, and text() runs once per row. The values in a row must follow the order of the addColumn()
 * calls.
 */
#include "cli/CLiveLine.h"

#include <QtTest>

using Running = QList<CLiveLine::Running>;
// Lets the list be stored as a column of test data and fetched again.
Q_DECLARE_METATYPE(Running)

class TestLiveLine : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
};

void TestLiveLine::text_data()
{
    QTest::addColumn<int>("ended");
    QTest::addColumn<int>("total");
    QTest::addColumn<Running>("running");
    QTest::addColumn<int>("secondsLeft");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("text");

    const Running two{{"clip3.mp4", 45}, {"clip4.mp4", 12}};
    QTest::newRow("no estimate yet")
        << 0 << 5 << Running{{"clip1.mp4", 0}} << -1 << 80 << "[0/5] clip1.mp4 0%";
    QTest::newRow("estimate first")
        << 2 << 5 << two << 42 << 80 << "[2/5] 0:42 left: clip3.mp4 45%, clip4.mp4 12%";
    // 3723 seconds are 3600 + 2 * 60 + 3, hence 1:02:03.
    QTest::newRow("hours") << 0 << 1 << Running{{"film.mkv", 3}} << 3723 << 80
                           << "[0/1] 1:02:03 left: film.mkv 3%";
    QTest::newRow("between two jobs") << 3 << 5 << Running{} << 5 << 80 << "[3/5] 0:05 left";
    // The full line has 45 characters, so it needs 46 columns. With 45, only 44 may be used: 41
    // characters of text and the three dots.
    QTest::newRow("just fits: the last column stays free")
        << 2 << 5 << two << 42 << 46 << "[2/5] 0:42 left: clip3.mp4 45%, clip4.mp4 12%";
    QTest::newRow("one column short")
        << 2 << 5 << two << 42 << 45 << "[2/5] 0:42 left: clip3.mp4 45%, clip4.mp4...";
    QTest::newRow("too long for the terminal")
        << 2 << 5 << two << 42 << 30 << "[2/5] 0:42 left: clip3.mp4...";
    // Two usable columns can't hold the three dots, so the text is cut without them.
    QTest::newRow("narrower than the cut mark") << 2 << 5 << two << 42 << 3 << "[2";
    // With a third value of 62 seconds the line shows 0:01:02 and ignores the percentage of 50.
    QTest::newRow("unknown length: the time converted")
        << 0 << 2 << Running{{"live.ts", 50, 62}, {"clip.mp4", 12}} << -1 << 80
        << "[0/2] live.ts 0:01:02 converted, clip.mp4 12%";
    // A name could otherwise move the cursor, ring, recolour or reorder the terminal.
    QTest::newRow("control characters in a name")
        << 0 << 1 << Running{{QStringLiteral("a\nb\x1b[2J\x07\t\u202eevil.mp4"), 5}} << -1 << 80
        << "[0/1] a\\nb\\x1b[2J\\x07\\t\\u202eevil.mp4 5%";
}

void TestLiveLine::text()
{
    QFETCH(int, ended);
    QFETCH(int, total);
    QFETCH(Running, running);
    QFETCH(int, secondsLeft);
    QFETCH(int, columns);
    // QTEST compares with the "text" column of the current row, which is why that column isn't
    // fetched above.
    QTEST(CLiveLine::text(ended, total, running, secondsLeft, columns), "text");
}

QTEST_GUILESS_MAIN(TestLiveLine)
#include "tst_liveline.moc"
