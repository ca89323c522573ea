/*
 * Checks, row by row, that the counts and the elapsed time of a report give the expected summary
 * text, and that ended() adds up the right counts.
 */
#include "engine/CBatchReport.h"

#include <QtTest>

// The one wording of a batch's end, for the window, the desktop's notice and the terminal.
class TestBatchReport : public QObject
{
    Q_OBJECT

private slots:
    void summaryNamesEveryCountThatIsNotZero_data();
    void summaryNamesEveryCountThatIsNotZero();
};

void TestBatchReport::summaryNamesEveryCountThatIsNotZero_data()
{
    QTest::addColumn<QList<int>>(
        "counts"); // converted, warnings, failed, skipped, interrupted, trashed
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QString>("summary");
    // 222000 ms are 222 s, that is 3 minutes and 42 seconds.
    QTest::newRow("all converted")
        << QList<int>{12, 0, 0, 0, 0, 0} << qint64(222000) << "12 converted, 3:42";
    QTest::newRow("failures are named")
        << QList<int>{4, 0, 6, 0, 0, 0} << qint64(12000) << "4 converted, 6 failed, 0:12";
    QTest::newRow("only failures") << QList<int>{0, 0, 2, 0, 0, 0} << qint64(0) << "2 failed, 0:00";
    // 3723000 ms are 3600 + 120 + 3 seconds; with an hour in front, the minutes take two digits.
    // Six different counts show that none is put in another's place.
    QTest::newRow("every count, in order")
        << QList<int>{1, 2, 3, 4, 5, 6} << qint64(3723000)
        << "1 converted, 2 converted with warnings, 3 failed, 4 skipped, 5 interrupted, 6 sources "
           "moved to the trash, 1:02:03";
    QTest::newRow("one source moved") << QList<int>{1, 0, 0, 0, 0, 1} << qint64(1000)
                                      << "1 converted, 1 source moved to the trash, 0:01";
    // Without any count the text still needs a first part, so it says that nothing was converted.
    QTest::newRow("nothing ended")
        << QList<int>{0, 0, 0, 0, 0, 0} << qint64(0) << "nothing converted, 0:00";
}

void TestBatchReport::summaryNamesEveryCountThatIsNotZero()
{
    QFETCH(QList<int>, counts);
    QFETCH(qint64, elapsedMs);
    QFETCH(QString, summary);
    CBatchReport report;
    report.mConverted = counts.at(0);
    report.mConvertedWithWarnings = counts.at(1);
    report.mFailed = counts.at(2);
    report.mSkipped = counts.at(3);
    report.mInterrupted = counts.at(4);
    report.mTrashed = counts.at(5);
    report.mElapsedMs = elapsedMs;
    QCOMPARE(report.summaryText(), summary);
    // Trashed sources stay out of the sum, as they belong to jobs that are already counted: the
    // row with 1 to 6 gives 15, not 21.
    QCOMPARE(report.ended(),
             counts.at(0) + counts.at(1) + counts.at(2) + counts.at(3) + counts.at(4));
}

QTEST_GUILESS_MAIN(TestBatchReport)
#include "tst_batchreport.moc"
