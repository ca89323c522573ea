/*
 * Checks that an encoder log keeps what a terminal would show: text after a lone carriage return
 * replaces the line before it, and once the text exceeds head plus tail, whole lines in the middle
 * give way to a note with the number of characters dropped. The table test feeds the same output
 * in one read, in two reads cut at every position, and one character at a time, and expects the
 * same text each time. A last test feeds about three million characters at the default bounds.
 */
#include "engine/CEncoderLog.h"

#include <QtTest>

namespace {

// Numbered lines "line 0001\n" ..., ten characters each.
QString numberedLines(int aFirst, int aCount)
{
    QString text;
    // Four-digit padding keeps ten characters a line only up to 9999.
    for (int line = aFirst; line < aFirst + aCount; ++line)
        text += QStringLiteral("line %1\n").arg(line, 4, 10, QLatin1Char('0'));
    return text;
}

QString leftOut(int aCharacters)
{
    return QStringLiteral("[... %1 characters left out ...]\n").arg(aCharacters);
}

} // namespace

class TestEncoderLog : public QObject
{
    Q_OBJECT

private slots:
    void keepsWhatATerminalShows_data();
    void keepsWhatATerminalShows();
    void longOutputKeepsItsStartAndItsEnd();
};

void TestEncoderLog::keepsWhatATerminalShows_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("headLength");
    QTest::addColumn<int>("tailLength");
    QTest::addColumn<QString>("kept");
    // Far above the length of these samples, so nothing is left out and only the line handling is
    // tested.
    const int large = 1 << 20;
    QTest::newRow("nothing") << "" << large << large << "";
    QTest::newRow("lines") << "Input #0, avi\n  Duration: 00:00:02.00\n"
                           << large << large << "Input #0, avi\n  Duration: 00:00:02.00\n";
    QTest::newRow("last line without its end") << "a\nb" << large << large << "a\nb";
    QTest::newRow("progress reports replace each other")
        << "Output #0\nframe=  1 time=00:00:00.04\rframe= 25 time=00:00:01.00\rframe= 50 "
           "time=00:00:02.00\n[out#0] done\n"
        << large << large << "Output #0\nframe= 50 time=00:00:02.00\n[out#0] done\n";
    // A trailing carriage return erases nothing by itself; the report goes only when more text
    // arrives.
    QTest::newRow("the last report stays")
        << "Output #0\nframe=  1\rframe= 25\r" << large << large << "Output #0\nframe= 25";
    QTest::newRow("a message after a report writes over it")
        << "frame=  1\r[mp4 @ 0x1] muxing failed\n"
        << large << large << "[mp4 @ 0x1] muxing failed\n";
    // Here the carriage return belongs to the line end and must not wipe the line when the newline
    // follows.
    QTest::newRow("Windows line ends") << "a\r\nb\r\n" << large << large << "a\nb\n";
    QTest::newRow("empty lines kept") << "a\n\n\nb\n" << large << large << "a\n\n\nb\n";
    QTest::newRow("UTF-8 names") << QString::fromUtf8("café–ø.avi: Invalid data\n") << large
                                 << large << QString::fromUtf8("café–ø.avi: Invalid data\n");
    // Head 30 and tail 40: the first three lines, and the last four.
    QTest::newRow("past the bound") << numberedLines(0, 20) << 30 << 40
                                    << numberedLines(0, 3) + leftOut(130) + numberedLines(16, 4);
    // Seven lines are 70 characters, exactly 30 + 40, so no note appears.
    QTest::newRow("just within the bound")
        << numberedLines(0, 7) << 30 << 40 << numberedLines(0, 7);
    QTest::newRow("past the bound, reports replaced first")
        << numberedLines(0, 3) + QStringLiteral("frame=1\r").repeated(50) + numberedLines(3, 4)
        << 30 << 40 << numberedLines(0, 7);
    // Once frame=2 has replaced frame=1, 200 + 7 characters remain. The head takes 30; the tail
    // takes three lines and the report, 37, as a fourth line would make 47 and pass 40. That
    // leaves out 207 - 30 - 37 = 140.
    QTest::newRow("past the bound, ending in a report")
        << numberedLines(0, 20) + QStringLiteral("frame=1\rframe=2\r") << 30 << 40
        << numberedLines(0, 3) + leftOut(140) + numberedLines(17, 3) + QStringLiteral("frame=2");
}

// However the reads split the output: at once, in two at every place, or a character at a time.
void TestEncoderLog::keepsWhatATerminalShows()
{
    QFETCH(QString, output);
    QFETCH(int, headLength);
    QFETCH(int, tailLength);
    QFETCH(QString, kept);

    CEncoderLog whole(headLength, tailLength);
    whole.add(output);
    QCOMPARE(whole.text(), kept);

    // Both ends are included, so one of the reads may be empty, and a cut between \r and \n is
    // covered too.
    for (qsizetype split = 0; split <= output.size(); ++split) {
        CEncoderLog twoReads(headLength, tailLength);
        twoReads.add(output.left(split));
        twoReads.add(output.mid(split));
        QCOMPARE(twoReads.text(), kept);
    }

    CEncoderLog characters(headLength, tailLength);
    for (const QChar c : output)
        characters.add(QString(c));
    QCOMPARE(characters.text(), kept);
}

// At the real bounds: an encoder that printed megabytes keeps its banner and its last words.
void TestEncoderLog::longOutputKeepsItsStartAndItsEnd()
{
    CEncoderLog log;
    const QString banner = QStringLiteral("ffmpeg version 5.1\nInput #0, avi, from 'a.avi':\n");
    log.add(banner);
    const QString block = numberedLines(0, 1000);
    for (int read = 0; read < 300; ++read)
        log.add(block);
    log.add(QStringLiteral("Conversion failed!\n"));

    const QString text = log.text();
    QVERIFY(text.startsWith(banner));
    QVERIFY(text.endsWith(QStringLiteral("line 0999\nConversion failed!\n")));
    QVERIFY(text.contains(QStringLiteral(" characters left out ...]\n")));
    // The 100 spare characters make room for the note about the gap.
    QVERIFY(text.size() <= CEncoderLog::kHeadLength + CEncoderLog::kTailLength + 100);
    QVERIFY(text.size() >= CEncoderLog::kTailLength);
    // Whole lines on both sides of the gap.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        QVERIFY2(!line.startsWith(QLatin1String("line")) || line.size() == 9, qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TestEncoderLog)
#include "tst_encoderlog.moc"
