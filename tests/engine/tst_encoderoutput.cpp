#include "engine/CConvertCommand.h"
#include "engine/CEncoderOutput.h"
#include "engine/CMediaInfo.h"
#include "engine/CProgressReport.h"
#include "engine/CRecentLines.h"

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

namespace {

const QString kOldStreamLine = QStringLiteral(
    "    Stream #0.0: Video: mpeg4, yuv420p, 640x480 [PAR 1:1 DAR 4:3], 25 tbr, 25 tbn");
const QString kNewStreamLine = QStringLiteral(
    "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(tv, bt709, "
    "progressive), 640x360 [SAR 1:1 DAR 16:9], 26 kb/s, 10 fps, 10 tbr, 10240 tbn (default)");
const QString kReport = QStringLiteral(
    "frame=  295 fps=0.0 q=16.5 size=    1024kB time=00:00:12.34 bitrate= 679.5kbits/s speed=23x");

bool writeFile(const QString& aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestEncoderOutput : public QObject
{
    Q_OBJECT

private slots:
    void probeOutput_data();
    void probeOutput();
    void splitOutsideParentheses_data();
    void splitOutsideParentheses();
    void sizeText_data();
    void sizeText();

    void readSeconds_data();
    void readSeconds();
    void reportedTimes_data();
    void reportedTimes();
    void percentage_data();
    void percentage();

    void chunks_data();
    void chunks();
    void tail_data();
    void tail();
    void failureText_data();
    void failureText();
    void recentLinesAcrossChunks();

    void words_data();
    void words();
    void outputPath_data();
    void outputPath();
    void arguments();
    void sameFile_data();
    void sameFile();
};

void TestEncoderOutput::probeOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<QString>("durationText");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("bitrate");
    QTest::addColumn<QString>("resolution");

    const QString input = QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'a.mp4':\n");
    QTest::newRow("today's encoder")
        << input +
               QStringLiteral("  Duration: 00:01:23.45, start: 0.000000, bitrate: 1152 kb/s\n") +
               kNewStreamLine + QStringLiteral("\n")
        << "mov"
        << "00:01:23.45" << 83 << "1152 kb/s"
        << "640x360";
    QTest::newRow("old stream line")
        << QStringLiteral(
               "Input #0, avi, from 'a.avi':\n  Duration: 01:00:00.99, bitrate: 8 kb/s\n") +
               kOldStreamLine
        << "avi"
        << "01:00:00.99" << 3600 << "8 kb/s"
        << "640x480";
    QTest::newRow("unknown duration")
        << QStringLiteral("Input #0, mpegts, from 'a.ts':\n  Duration: N/A, bitrate: N/A\n")
        << "mpegts"
        << "N/A" << 0 << "N/A"
        << "";
    QTest::newRow("audio only")
        << QStringLiteral("Input #0, wav, from 'a.wav':\n  Duration: 00:00:02.00, bitrate: 705 "
                          "kb/s\n  Stream #0:0: Audio: pcm_s16le, 44100 Hz, mono, s16, 705 kb/s\n")
        << "wav"
        << "00:00:02.00" << 2 << "705 kb/s"
        << "";
    QTest::newRow("input line without comma") << QStringLiteral("Input #0 from nowhere\n") << ""
                                              << "" << 0 << ""
                                              << "";
    QTest::newRow("last video stream wins")
        << kOldStreamLine + QStringLiteral("\n") + kNewStreamLine << ""
        << "" << 0 << ""
        << "640x360";
    QTest::newRow("nothing recognisable") << QStringLiteral("garbage\n\n") << ""
                                          << "" << 0 << ""
                                          << "";
}

void TestEncoderOutput::probeOutput()
{
    QFETCH(QString, output);
    const CMediaInfo info = CMediaInfo::fromProbeOutput(output);
    QTEST(info.mFormatName, "formatName");
    QTEST(info.mDurationText, "durationText");
    QTEST(info.mDuration, "duration");
    QTEST(info.mBitrate, "bitrate");
    QTEST(info.mResolution, "resolution");
}

void TestEncoderOutput::splitOutsideParentheses_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain") << "a, b,c" << QStringList{"a", " b", "c"};
    QTest::newRow("inside parentheses")
        << "h264 (High), yuv420p(tv, bt709), 640x360"
        << QStringList{"h264 (High)", " yuv420p(tv, bt709)", " 640x360"};
    QTest::newRow("nested") << "a(b(c, d), e), f" << QStringList{"a(b(c, d), e)", " f"};
    QTest::newRow("stray closing") << "a), b" << QStringList{"a)", " b"};
    QTest::newRow("empty") << "" << QStringList{""};
}

void TestEncoderOutput::splitOutsideParentheses()
{
    QFETCH(QString, line);
    QTEST(CMediaInfo::splitOutsideParentheses(line), "fields");
}

void TestEncoderOutput::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0.00B";
    QTest::newRow("1023") << qint64(1023) << "1023.00B";
    QTest::newRow("1024") << qint64(1024) << "1.00KB";
    QTest::newRow("1536") << qint64(1536) << "1.50KB";
    QTest::newRow("just below a megabyte") << qint64(1048575) << "1024.00KB";
    QTest::newRow("1048576") << qint64(1048576) << "1.00MB";
    QTest::newRow("3 GiB") << qint64(3) * 1024 * 1024 * 1024 << "3.00GB";
    QTest::newRow("negative") << qint64(-5) << "-5.00B";
}

void TestEncoderOutput::sizeText()
{
    QFETCH(qint64, bytes);
    QTEST(CMediaInfo::sizeText(bytes), "text");
}

void TestEncoderOutput::readSeconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds");
    QTest::newRow("decimal") << "62.50" << 62.5;
    QTest::newRow("clock") << "00:01:02.50" << 62.5;
    QTest::newRow("hours") << "01:00:00.00" << 3600.0;
    QTest::newRow("not a number") << "N/A" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("infinite") << "inf" << 0.0;
    QTest::newRow("before the start, clock") << "-577014:32:22.77" << 0.0;
    QTest::newRow("just before the start, clock") << "-00:00:01.50" << 0.0;
    QTest::newRow("before the start, decimal") << "-1.50" << 0.0;
}

void TestEncoderOutput::readSeconds()
{
    QFETCH(QString, text);
    QTEST(CProgressReport::readSeconds(text), "seconds");
}

void TestEncoderOutput::reportedTimes_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QList<double>>("times");
    QTest::newRow("today's report") << kReport << QList<double>{12.34};
    QTest::newRow("decimal") << "size= 1kB time=62.50 bitrate= 5kbits/s" << QList<double>{62.5};
    QTest::newRow("several reports on one line")
        << "time=1.00 bitrate=1\rframe=2 time=00:00:02.00 bitrate=1\r" << QList<double>{1, 2};
    QTest::newRow("zero and unknown are skipped")
        << "time=00:00:00.00 time=N/A bitrate=1" << QList<double>{};
}

void TestEncoderOutput::reportedTimes()
{
    QFETCH(QString, report);
    QTEST(CProgressReport::reportedTimes(report), "times");
}

void TestEncoderOutput::percentage_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("percent");
    QTest::newRow("half") << 62.5 << 125 << 50;
    QTest::newRow("past the end") << 130.0 << 125 << 104;
    QTest::newRow("truncated") << 1.99 << 100 << 1;
    QTest::newRow("unknown duration") << 10.0 << 0 << 0;
    QTest::newRow("broken time stamp") << 1e300 << 1 << 100000;
}

void TestEncoderOutput::percentage()
{
    QFETCH(double, seconds);
    QFETCH(int, duration);
    QTEST(CProgressReport::percentage(seconds, duration), "percent");
}

void TestEncoderOutput::chunks_data()
{
    QTest::addColumn<QStringList>("chunks");
    QTest::addColumn<QList<double>>("times");
    QTest::addColumn<QString>("errorText");

    const QString error = QStringLiteral("[mp4 @ 0x55d0] moov atom not found");
    QTest::newRow("progress and error")
        << QStringList{error + "\n" + kReport + "\r"} << QList<double>{12.34} << "\n" + error;
    QTest::newRow("chunk without progress is discarded")
        << QStringList{error + "\n", kReport + "\r"} << QList<double>{12.34} << QString();
    QTest::newRow("untagged lines are not errors")
        << QStringList{"Conversion failed!\n" + kReport} << QList<double>{12.34} << QString();
    QTest::newRow("two errors") << QStringList{"[a @ 1] one\n" + kReport + "\r\n[b @ 2] two\n"}
                                << QList<double>{12.34} << "\n[a @ 1] one\n[b @ 2] two";
}

void TestEncoderOutput::chunks()
{
    QFETCH(QStringList, chunks);
    CEncoderOutput output;
    QList<double> times;
    for (const QString& chunk : chunks)
        times += output.examineChunk(chunk);
    QTEST(times, "times");
    QTEST(output.errorText(), "errorText");
}

void TestEncoderOutput::tail_data()
{
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("errorText");

    QTest::newRow("everything in the tail")
        << QString() << "[NULL @ 0x1] Unable to find a suitable output format\nx: Invalid\n"
        << "\n[NULL @ 0x1] Unable to find a suitable output format";
    QTest::newRow("tail holding the collected text")
        << "[a @ 1] one\n" + kReport << "x\n[a @ 1] one\n[b @ 2] two"
        << "\n[a @ 1] one\n[a @ 1] one\n[b @ 2] two";
    QTest::newRow("tail without the collected text is not examined")
        << "[a @ 1] one\n" + kReport << "[b @ 2] two\n"
        << "\n[a @ 1] one";
}

void TestEncoderOutput::tail()
{
    QFETCH(QString, chunk);
    QFETCH(QString, tail);
    CEncoderOutput output;
    output.examineChunk(chunk);
    output.examineTail(tail);
    QTEST(output.errorText(), "errorText");
}

void TestEncoderOutput::failureText_data()
{
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("failureText");

    QTest::newRow("tagged lines are kept as they are") << "a\nb\n[x @ 1] bad\nc\n"
                                                       << "\n[x @ 1] bad";
    QTest::newRow("untagged failure shows the last lines")
        << "one\ntwo\nthree\n" + kReport +
               "\rfour\nfive\nAutomatic encoder selection failed\n"
               "Error selecting an encoder for stream 0:1\n"
        << "\nthree\nfour\nfive\nAutomatic encoder selection failed\nError selecting an "
           "encoder for stream 0:1";
    QTest::newRow("last line without a line break") << "x\nConversion failed!"
                                                    << "\nx\nConversion failed!";
    QTest::newRow("no output") << QString() << QString();
}

void TestEncoderOutput::failureText()
{
    QFETCH(QString, tail);
    CEncoderOutput output;
    output.examineTail(tail);
    QTEST(output.failureText(), "failureText");
}

void TestEncoderOutput::recentLinesAcrossChunks()
{
    CRecentLines lines(2);
    lines.add(QStringLiteral("first\nsec"));
    lines.add(QStringLiteral("ond\n") + kReport + QStringLiteral("\r   \nthi"));
    QCOMPARE(lines.lines(), (QStringList{"second", "thi"}));
    lines.add(QStringLiteral("rd\r\n"));
    QCOMPARE(lines.lines(), (QStringList{"second", "third"}));
}

void TestEncoderOutput::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blank") << "   " << QStringList{};
    QTest::newRow("option text") << " -s 640x480  -r   25"
                                 << QStringList{"-s", "640x480", "-r", "25"};
    QTest::newRow("format text") << "-f avi" << QStringList{"-f", "avi"};
}

void TestEncoderOutput::words()
{
    QFETCH(QString, text);
    QTEST(CConvertCommand::words(text), "words");
}

void TestEncoderOutput::outputPath_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("path");

    const QString source = QStringLiteral("C:/media/clip.part1.avi");
    const QString besideSource = QFileInfo(source).absolutePath() + QStringLiteral("/clip.mp4");
    QTest::newRow("no directory") << source << QString() << "mp4"
                                  << QDir::toNativeSeparators(besideSource);
    QTest::newRow("empty directory is no directory")
        << source << QStringLiteral("") << "mp4" << QDir::toNativeSeparators(besideSource);
    QTest::newRow("directory") << source << "/out/put"
                               << "avi" << QDir::toNativeSeparators("/out/put/clip.avi");
}

void TestEncoderOutput::outputPath()
{
    QFETCH(QString, source);
    QFETCH(QString, directory);
    QFETCH(QString, extension);
    QTEST(CConvertCommand::outputPath(source, directory, extension), "path");
}

void TestEncoderOutput::arguments()
{
    QCOMPARE(
        CConvertCommand::arguments("in  put.avi", " -s 640x480  -ab 128k", "-f avi", "out.avi"),
        (QStringList{"-y", "-i", "in  put.avi", "-s", "640x480", "-ab", "128k", "-f", "avi",
                     "out.avi"}));
    QCOMPARE(CConvertCommand::arguments("a.wav", QString(), QString(), "a.fli"),
             (QStringList{"-y", "-i", "a.wav", "a.fli"}));
}

void TestEncoderOutput::sameFile_data()
{
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<bool>("same");
    QTest::newRow("same text") << "same.mp4"
                               << "same.mp4" << true;
    QTest::newRow("dot directory") << "same.mp4"
                                   << "./same.mp4" << true;
    QTest::newRow("parent directory") << "same.mp4"
                                      << "sub/../same.mp4" << true;
    QTest::newRow("other extension") << "same.mp4"
                                     << "same.avi" << false;
    QTest::newRow("output not there yet") << "same.mp4"
                                          << "new.mp4" << false;
#ifdef Q_OS_WIN
    QTest::newRow("case") << "same.mp4"
                          << "SAME.MP4" << true;
#else
    QTest::newRow("link") << "same.mp4"
                          << "link/same.mp4" << true;
#endif
    QTest::newRow("hard link") << "same.mp4"
                               << "hard.mp4" << true;
}

void TestEncoderOutput::sameFile()
{
    QFETCH(QString, sourceName);
    QFETCH(QString, outputName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("link"))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("same.mp4"))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("same.avi"))));
    std::filesystem::create_hard_link(
        QFileInfo(dir.filePath(QStringLiteral("same.mp4"))).filesystemFilePath(),
        QFileInfo(dir.filePath(QStringLiteral("hard.mp4"))).filesystemFilePath());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const bool sameFromRelativeSource =
        CConvertCommand::isSameFile(sourceName, dir.filePath(outputName));
    const bool sameFromRelativeOutput =
        CConvertCommand::isSameFile(dir.filePath(sourceName), outputName);
    QDir::setCurrent(previous);
    QTEST(sameFromRelativeSource, "same");
    QTEST(sameFromRelativeOutput, "same");
}

QTEST_GUILESS_MAIN(TestEncoderOutput)
#include "tst_encoderoutput.moc"
