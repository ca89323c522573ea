/*
 * Checks how the text written by ffmpeg becomes media details, progress and a short failure
 * message, and how the command line for a conversion is put together. Most tests are tables of
 * input and expected result, made of literal lines or of recorded output from several ffmpeg
 * versions. Output arrives from a process in pieces of any size, so several tests feed the same
 * text in different pieces and demand the same result. The tests share constants and helpers but
 * no changing state, so each can be run alone.
 */
#include "app/CCatalogue.h"
#include "engine/CConvertCommand.h"
#include "engine/CEncoderOutput.h"
#include "engine/CLineSplitter.h"
#include "engine/CMediaInfo.h"
#include "engine/COutputLine.h"
#include "engine/CProgressReport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

namespace {

// The older form of a stream line has a dot in the stream number and no identifier or language
// after it.
const QString kOldStreamLine = QStringLiteral(
    "    Stream #0.0: Video: mpeg4, yuv420p, 640x480 [PAR 1:1 DAR 4:3], 25 tbr, 25 tbn");
// The newer form has a colon, an identifier and a language. It also has commas inside parentheses,
// so cutting at every comma would tear the pixel format field apart.
const QString kNewStreamLine = QStringLiteral(
    "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(tv, bt709, "
    "progressive), 640x360 [SAR 1:1 DAR 16:9], 26 kb/s, 10 fps, 10 tbr, 10240 tbn (default)");
// The padding after the equals signs is part of the format, so a reader of these fields has to
// accept blanks before a value.
const QString kReport = QStringLiteral(
    "frame=  295 fps=0.0 q=16.5 size=    1024kB time=00:00:12.34 bitrate= 679.5kbits/s speed=23x");

// KALVENOR_FIXTURES must be defined by the build as a string literal, since it is joined to the
// slash at compile time. A file that cannot be opened gives an empty array, the same as an empty
// file.
QByteArray readFixture(const QString& aName)
{
    QFile file(QStringLiteral(KALVENOR_FIXTURES "/") + aName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the single byte was accepted, so that a test does not go on with a file that is not
// there.
bool writeFile(const QString& aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test:
// it fills the table for the slot of the same name, which then runs once for each row.
class TestEncoderOutput : public QObject
{
    Q_OBJECT

private slots:
    void probeOutput_data();
    void probeOutput();
    void probeFixtures_data();
    void probeFixtures();
    void formatName_data();
    void formatName();
    void unreadableReason_data();
    void unreadableReason();
    void expectedSeconds_data();
    void expectedSeconds();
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

    void lines_data();
    void lines();
    void overlongLineKeepsItsStart();
    void kinds_data();
    void kinds();
    void withoutTag_data();
    void withoutTag();
    void severity_data();
    void severity();
    void failureText_data();
    void failureText();
    void timesAcrossReads();
    void replay_data();
    void replay();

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
    QTest::addColumn<double>("duration");
    QTest::addColumn<QString>("bitrate");
    QTest::addColumn<QString>("resolution");

    // The input line lists every name of the demuxer; the rows below expect only the first one,
    // mov.
    const QString input = QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'a.mp4':\n");
    // The clock text is kept for display and also turned into seconds: 1 * 60 + 23.45 = 83.45.
    QTest::newRow("today's encoder")
        << input +
               QStringLiteral("  Duration: 00:01:23.45, start: 0.000000, bitrate: 1152 kb/s\n") +
               kNewStreamLine + QStringLiteral("\n")
        << "mov"
        << "00:01:23.45" << 83.45 << "1152 kb/s"
        << "640x360";
    QTest::newRow("old stream line")
        << QStringLiteral(
               "Input #0, avi, from 'a.avi':\n  Duration: 01:00:00.99, bitrate: 8 kb/s\n") +
               kOldStreamLine
        << "avi"
        << "01:00:00.99" << 3600.99 << "8 kb/s"
        << "640x480";
    // An unknown duration becomes two dashes and zero seconds, while an unknown bitrate keeps the
    // encoder's own N/A.
    QTest::newRow("unknown duration")
        << QStringLiteral("Input #0, mpegts, from 'a.ts':\n  Duration: N/A, bitrate: N/A\n")
        << "mpegts"
        << "--" << 0.0 << "N/A"
        << "";
    QTest::newRow("audio only")
        << QStringLiteral("Input #0, wav, from 'a.wav':\n  Duration: 00:00:02.00, bitrate: 705 "
                          "kb/s\n  Stream #0:0: Audio: pcm_s16le, 44100 Hz, mono, s16, 705 kb/s\n")
        << "wav"
        << "00:00:02.00" << 2.0 << "705 kb/s"
        << "";
    // Without a comma there is no end to the demuxer name, and no part of the line is taken for
    // one.
    QTest::newRow("input line without comma") << QStringLiteral("Input #0 from nowhere\n") << ""
                                              << "" << 0.0 << ""
                                              << "";
    // The two streams differ in height, 480 and then 360, which shows that a later video stream
    // replaces an earlier one.
    QTest::newRow("last video stream wins")
        << input + kOldStreamLine + "\n" + kNewStreamLine << "mov"
        << "" << 0.0 << ""
        << "640x360";
    // The picture comes last, so under the rule of the row above it would give 600x600. The mark
    // for an attached picture has to exclude it.
    QTest::newRow("cover picture is no frame size")
        << input + kNewStreamLine +
               "\n  Stream #0:2: Video: mjpeg (Baseline), yuvj420p(pc), 600x600, 90k tbn "
               "(attached pic)\n"
        << "mov"
        << "" << 0.0 << ""
        << "640x360";
    QTest::newRow("under a second")
        << input + QStringLiteral("  Duration: 00:00:00.40, start: 0.000000, bitrate: 279 kb/s\n")
        << "mov"
        << "00:00:00.40" << 0.4 << "279 kb/s"
        << "";
    // Titles are free text and may hold anything, even over several lines. Here the false entries
    // follow a colon within their line, while the true ones begin theirs after the indent. One
    // false stream comes before the true one and one after it, so neither taking the first match
    // nor taking the last would pass.
    QTest::newRow("metadata that reads like the lines looked for")
        << input +
               "  Metadata:\n    title           : Duration: 05:00:00.00, bitrate: 9 kb/s\n"
               "                    : Stream #0:5: Video: h264, yuv420p, 9999x9999\n"
               "  Duration: 00:00:03.00, start: 0.000000, bitrate: 24 kb/s\n" +
               kNewStreamLine +
               "\n      Metadata:\n        title           : Stream #0:1: "
               "Video: h264, yuv420p, 1x1\n"
        << "mov"
        << "00:00:03.00" << 3.0 << "24 kb/s"
        << "640x360";
    // The output section describes the file being written. Its 320x240 stream comes later and
    // would replace the input's size if reading did not stop before it.
    QTest::newRow("output section is not read")
        << input + "  Duration: 00:00:03.00, start: 0.000000, bitrate: 24 kb/s\n" + kNewStreamLine +
               "\nStream mapping:\nOutput #0, avi, to 'b.avi':\n  Stream #0:0: Video: mpeg4, "
               "yuv420p, 320x240\n"
        << "mov"
        << "00:00:03.00" << 3.0 << "24 kb/s"
        << "640x360";
    // The duration stands above the input line here, so it belongs to no input and must leave the
    // fields at their defaults.
    QTest::newRow("nothing before the input is read")
        << "  Duration: 00:09:00.00, start: 0.000000, bitrate: 24 kb/s\n" + input << "mov"
        << "" << 0.0 << ""
        << "";
    QTest::newRow("nothing recognisable") << QStringLiteral("garbage\n\n") << ""
                                          << "" << 0.0 << ""
                                          << "";
}

void TestEncoderOutput::probeOutput()
{
    QFETCH(QString, output);
    const CMediaInfo info = CMediaInfo::fromProbeOutput(output);
    // QTEST takes the expected value from the named column and needs the same type on both sides.
    // Doubles are compared with a small relative tolerance, so a sum such as 60 + 23.45 need not
    // match to the last bit.
    QTEST(info.mFormatName, "formatName");
    QTEST(info.mDurationText, "durationText");
    QTEST(info.mDuration, "duration");
    QTEST(info.mBitrate, "bitrate");
    QTEST(info.mResolution, "resolution");
}

void TestEncoderOutput::probeFixtures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<QString>("durationText");
    QTest::addColumn<double>("duration");
    QTest::addColumn<QString>("bitrate");

    const QStringList versions{"4.1", "5.1", "7.1"};
    for (const QString& version : versions) {
        // Returns the row so that the caller can go on streaming the expected columns after the
        // fixture name. For version 4.1 and probe-clip the file is ffmpeg-4.1-probe-clip.txt. The
        // row keeps its own copy of the name, so the local string may go away.
        const auto row = [&version](const char* aCase) -> QTestData& {
            const QString name = QStringLiteral("ffmpeg-%1-%2").arg(version, aCase);
            return QTest::newRow(qPrintable(name)) << name + QStringLiteral(".txt");
        };
        row("probe-clip") << "mov"
                          << "00:00:02.00" << 2.0 << "104 kb/s";
        row("probe-titled") << "matroska"
                            << "00:00:03.00" << 3.0 << "24 kb/s";
        row("probe-short") << "avi"
                           << "00:00:00.40" << 0.4 << "279 kb/s";
        // A recording without a known duration: it must give the same dashes and zero as the
        // literal N/A row of probeOutput_data.
        row("probe-m4v") << "m4v"
                         << "--" << 0.0 << "N/A";
    }
}

void TestEncoderOutput::probeFixtures()
{
    QFETCH(QString, fixture);
    const CMediaInfo info = CMediaInfo::fromProbeOutput(QString::fromUtf8(readFixture(fixture)));
    QTEST(info.mFormatName, "formatName");
    QTEST(info.mDurationText, "durationText");
    QTEST(info.mDuration, "duration");
    QTEST(info.mBitrate, "bitrate");
    // The same size is expected of every recording, so it is no column of the table.
    QCOMPARE(info.mResolution, QStringLiteral("160x120"));
}

void TestEncoderOutput::formatName_data()
{
    QTest::addColumn<QString>("demuxers");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("formatName");

    // One demuxer reads all these formats, so the probe alone cannot tell MP4 from MOV; the file's
    // extension has to decide.
    const QString mov = QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2");
    QTest::newRow("MP4") << mov << "a.mp4"
                         << "MP4";
    QTest::newRow("extension in capitals") << mov << "A.MP4"
                                           << "MP4";
    QTest::newRow("MOV") << mov << "a.mov"
                         << "MOV";
    QTest::newRow("3GP") << mov << "a.3gp"
                         << "3GP";
    // The extension mkv is not among the demuxer names, so comparing the two texts directly would
    // not find this format.
    QTest::newRow("named by its muxer switch") << "matroska,webm"
                                               << "a.mkv"
                                               << "MATROSKA";
    // The content outweighs the extension: an AVI file named a.mp4 must not be shown as MP4. The
    // result is then the plain demuxer name, in small letters, as for a file without extension.
    QTest::newRow("extension of another format") << "avi"
                                                 << "a.mp4"
                                                 << "avi";
    QTest::newRow("no extension") << mov << "a"
                                  << "mov";
    // The extension alone is not enough to name a format when the probe recognised nothing.
    QTest::newRow("nothing probed") << ""
                                    << "a.mp4"
                                    << "";
}

void TestEncoderOutput::formatName()
{
    QFETCH(QString, demuxers);
    QFETCH(QString, fileName);
    // The lookup needs a filled catalogue, so it is loaded before the call.
    CCatalogue catalogue;
    catalogue.load();
    // Skipping empty parts turns an empty text into an empty list; without it the list would hold
    // one empty demuxer name.
    QTEST(CMediaInfo::formatName(demuxers.split(QLatin1Char(','), Qt::SkipEmptyParts),
                                 QStringLiteral("/media/") + fileName, catalogue),
          "formatName");
}

void TestEncoderOutput::unreadableReason_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");

    const QString invalid = QStringLiteral(
        "This file cannot be read as media: Invalid data found when processing input");
    const QStringList versions{"4.1", "5.1", "7.1"};
    for (const QString& version : versions) {
        const QString notMedia = QStringLiteral("ffmpeg-%1-probe-notmedia.txt").arg(version);
        // The 7.1 recording is paired with another exit code than the older two, yet the reason
        // must read the same.
        QTest::newRow(qPrintable(notMedia))
            << QString::fromUtf8(readFixture(notMedia)) << (version == "7.1" ? 183 : 1) << invalid;
        const QString clip = QStringLiteral("ffmpeg-%1-probe-clip.txt").arg(version);
        // Probing names no output file, so ffmpeg complains and ends with 1 even after it has
        // described the input. That combination counts as readable, and the reason stays empty.
        QTest::newRow(qPrintable(clip)) << QString::fromUtf8(readFixture(clip)) << 1 << QString();
    }
    // The file name in front of the cause is left out of the reason.
    QTest::newRow("missing file") << "x.avi: No such file or directory\n"
                                  << 1
                                  << "This file cannot be read as media: No such file or directory";
    // The same description with exit code 0 is not the expected end of a probe, so it is refused
    // and the encoder's complaint is given as the reason.
    QTest::newRow("described, but a wrong exit code")
        << QString::fromUtf8(readFixture(QStringLiteral("ffmpeg-5.1-probe-clip.txt"))) << 0
        << "This file cannot be read as media: At least one output file must be specified";
    // With no output to quote, the sentence ends in a full stop and not in a colon with nothing
    // after it.
    QTest::newRow("silent") << QString() << 1 << "This file cannot be read as media.";
}

void TestEncoderOutput::unreadableReason()
{
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QTEST(CMediaInfo::unreadableReason(output, exitCode), "reason");
}

void TestEncoderOutput::expectedSeconds_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<QString>("bitrate");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<double>("seconds");
    // A known duration wins over the estimate: 1000 bytes at 8 kb/s would give 1 second, but 2.5
    // is expected.
    QTest::newRow("duration known") << 2.5 << "8 kb/s" << qint64(1000) << 2.5;
    // 3000 bytes are 24000 bits, and at 8000 bits a second that makes 3 seconds. The prefix k
    // means 1000 here, not 1024.
    QTest::newRow("from size and bitrate") << 0.0 << "8 kb/s" << qint64(3000) << 3.0;
    // 375000 bytes are 3000000 bits, divided by 1500000 a second, which gives 2.
    QTest::newRow("megabits") << 0.0 << "1.5 Mb/s" << qint64(375000) << 2.0;
    // Zero stands for an unknown length when either part of the estimate is missing.
    QTest::newRow("bitrate unknown") << 0.0 << "N/A" << qint64(3000) << 0.0;
    QTest::newRow("size unknown") << 0.0 << "8 kb/s" << qint64(0) << 0.0;
}

void TestEncoderOutput::expectedSeconds()
{
    CMediaInfo info;
    QFETCH(double, duration);
    QFETCH(QString, bitrate);
    QFETCH(qint64, bytes);
    info.mDuration = duration;
    info.mBitrate = bitrate;
    info.mSizeBytes = bytes;
    QTEST(info.expectedSeconds(), "seconds");
}

void TestEncoderOutput::splitOutsideParentheses_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    // The blank after a comma stays with its field, so whoever uses the fields has to trim them.
    QTest::newRow("plain") << "a, b,c" << QStringList{"a", " b", "c"};
    QTest::newRow("inside parentheses")
        << "h264 (High), yuv420p(tv, bt709), 640x360"
        << QStringList{"h264 (High)", " yuv420p(tv, bt709)", " 640x360"};
    // The depth must be counted, not merely noted as inside or outside. After the inner group
    // closes, the depth is still 1, so the comma before e does not split; the comma before f is at
    // depth 0 and does.
    QTest::newRow("nested") << "a(b(c, d), e), f" << QStringList{"a(b(c, d), e)", " f"};
    // A closing parenthesis without a partner must not take the depth below zero, or the comma
    // after it would no longer count as outside.
    QTest::newRow("stray closing") << "a), b" << QStringList{"a)", " b"};
    // An empty line gives one empty field, not an empty list.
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
    // The unit is chosen before rounding: 1048575 / 1024 is just under 1024, so it stays in KB
    // although two decimals show it as 1024.00.
    QTest::newRow("just below a megabyte") << qint64(1048575) << "1024.00KB";
    QTest::newRow("1048576") << qint64(1048576) << "1.00MB";
    // The first factor is 64 bits wide, which makes the whole product so; 3221225472 does not fit
    // into an int.
    QTest::newRow("3 GiB") << qint64(3) * 1024 * 1024 * 1024 << "3.00GB";
    // A negative size stays in bytes instead of being scaled.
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
    // The clock form gives the same value as the decimal row above: 0 * 3600 + 1 * 60 + 2.5 =
    // 62.5.
    QTest::newRow("clock") << "00:01:02.50" << 62.5;
    QTest::newRow("hours") << "01:00:00.00" << 3600.0;
    QTest::newRow("not a number") << "N/A" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Qt's number parsing accepts inf as a valid double, so a successful conversion alone does not
    // make a usable time.
    QTest::newRow("infinite") << "inf" << 0.0;
    // This is one more than the largest 32-bit int, the first whole second that is refused.
    QTest::newRow("past an int's seconds") << "2147483648.00" << 0.0;
    // 596524 * 3600 = 2147486400, which is past the same limit, though the hours by themselves are
    // a small number. The limit has to be applied to the sum.
    QTest::newRow("past an int's seconds, clock") << "596524:00:00.00" << 0.0;
    // The hours are still a finite double, but multiplied by 3600 they become infinite, so the
    // result needs checking as well as the parts.
    QTest::newRow("hours that overflow") << "1e308:00:00.00" << 0.0;
    QTest::newRow("a long recording") << "99:00:00.00" << 356400.0;
    QTest::newRow("before the start, clock") << "-577014:32:22.77" << 0.0;
    // The hours read as minus zero, and adding 1.5 seconds would give a positive time. The minus
    // sign in the text has to be noticed, not just the sign of a number.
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
    // The encoder ends a report with a carriage return to overwrite it on a terminal, so one piece
    // of text may hold several. All times are returned in order, and the two notations may be
    // mixed.
    QTest::newRow("several reports on one line")
        << "time=1.00 bitrate=1\rframe=2 time=00:00:02.00 bitrate=1\r" << QList<double>{1, 2};
    // Neither value tells of any progress, so both are left out of the list and not returned as
    // zeros.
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
    QTest::addColumn<double>("duration");
    QTest::addColumn<int>("percent");
    QTest::newRow("half") << 62.5 << 125.0 << 50;
    QTest::newRow("past the end") << 130.0 << 125.0 << 100;
    // The fraction is cut off and not rounded: 1.99 of 100 seconds is 1 percent, not 2.
    QTest::newRow("truncated") << 1.99 << 100.0 << 1;
    QTest::newRow("fraction of the duration") << 2.02 << 2.02 << 100;
    // The duration must be used with its fraction; as a whole number 0.4 would become 0 and count
    // as unknown.
    QTest::newRow("under a second") << 0.2 << 0.4 << 50;
    // A duration of zero must be caught before the division.
    QTest::newRow("unknown duration") << 10.0 << 0.0 << 0;
    // The value has to be limited while it is still a double, because converting one outside the
    // range of int is undefined in C++.
    QTest::newRow("broken time stamp") << 1e300 << 1.0 << 100;
}

void TestEncoderOutput::percentage()
{
    QFETCH(double, seconds);
    QFETCH(double, duration);
    QTEST(CProgressReport::percentage(seconds, duration), "percent");
}

void TestEncoderOutput::lines_data()
{
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QStringList>("lines");

    // Carriage return and line feed each end a line, so the pair after c leaves an empty line
    // between them. Empty lines are classed as blank later, so this costs nothing.
    QTest::newRow("both line ends") << QStringList{"a\rb\nc\r\n"} << QStringList{"a", "b", "c", ""};
    // The first read ends within a word. Its text must be held back until the line end arrives, or
    // the message would be reported as two.
    QTest::newRow("line cut by a read") << QStringList{"[mpegts @ 0x1] Packet c", "orrupt\nnext"}
                                        << QStringList{"[mpegts @ 0x1] Packet corrupt", "next"};
    // The line end may arrive by itself, and an empty read neither ends a line nor adds one.
    QTest::newRow("line end alone") << QStringList{"a", "\r", "", "b"} << QStringList{"a", "b"};
    QTest::newRow("nothing") << QStringList{} << QStringList{};
}

void TestEncoderOutput::lines()
{
    QFETCH(QStringList, reads);
    CLineSplitter splitter;
    QStringList lines;
    for (const QString& read : reads)
        lines += splitter.add(read);
    // The last line may have no line end, so it comes out only when the splitter is told that no
    // more will follow.
    lines += splitter.finish();
    QTEST(lines, "lines");
    // The first call handed over the remainder, so a second one must find nothing and not repeat
    // the line.
    QCOMPARE(splitter.finish(), QStringList());
}

// Limits how much is held for a line that does not end. The tag at the start has to survive, since
// it tells where the message came from; what comes after the limit is dropped.
void TestEncoderOutput::overlongLineKeepsItsStart()
{
    CLineSplitter splitter;
    const QString start = QStringLiteral("[x @ 1] ");
    QVERIFY(splitter.add(start).isEmpty());
    // Three times the limit is added on top of the tag, and each call returns nothing because no
    // line has ended yet.
    for (int i = 0; i < 3; ++i)
        QVERIFY(splitter.add(QString(CLineSplitter::kMaxLineLength, QLatin1Char('y'))).isEmpty());
    // The line end completes a single line of exactly kMaxLineLength characters; the surplus must
    // not turn up as further lines.
    const QStringList lines = splitter.add(QStringLiteral("z\n"));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().size(), CLineSplitter::kMaxLineLength);
    QVERIFY(lines.first().startsWith(start));
}

void TestEncoderOutput::kinds_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");

    // The kinds are stored as int because the column is declared so, and QTEST needs the same type
    // on both sides.
    QTest::newRow("blank") << "   " << int(COutputLine::Blank);
    QTest::newRow("report") << kReport << int(COutputLine::ProgressReport);
    QTest::newRow("audio report") << "size=  12kB time=00:00:01.00 bitrate=  98.3kbits/s"
                                  << int(COutputLine::ProgressReport);
    // The last report has Lsize in place of size. It is a kind of its own, but likewise no
    // message.
    QTest::newRow("last report")
        << "frame=  145 fps=0.0 q=2.7 Lsize=       0KiB time=00:00:05.88 bitrate=   0.2kbits/s"
        << int(COutputLine::FinalProgressReport);
    QTest::newRow("banner") << "ffmpeg version 7.1.5-0+deb13u1 Copyright (c) 2000-2026"
                            << int(COutputLine::Description);
    QTest::newRow("input") << "Input #0, avi, from 'a.avi':" << int(COutputLine::Description);
    QTest::newRow("output") << "Output #0, avi, to 'b.avi':" << int(COutputLine::Description);
    QTest::newRow("duration") << "  Duration: 00:00:02.00, start: 0.000000, bitrate: 104 kb/s"
                              << int(COutputLine::Description);
    QTest::newRow("stream") << kNewStreamLine << int(COutputLine::Description);
    QTest::newRow("metadata") << "      handler_name    : SoundHandler"
                              << int(COutputLine::Description);
    // The count refers to a line above it and says nothing when read alone, so it is not classed
    // as a message.
    QTest::newRow("repeat count") << "    Last message repeated 1 times"
                                  << int(COutputLine::Description);
    QTest::newRow("mapping") << "Stream mapping:" << int(COutputLine::Description);
    QTest::newRow("prompt") << "Press [q] to stop, [?] for help" << int(COutputLine::Description);
    QTest::newRow("statistics")
        << "video:26kB audio:16kB subtitle:0kB other streams:0kB global headers:0kB muxing "
           "overhead: 29.043810%"
        << int(COutputLine::Statistics);
    // Newer output puts a tag in front of the statistics, so the tag has to be looked past before
    // the line is recognised.
    QTest::newRow("tagged statistics")
        << "[out#0/avi @ 0x5555] video:26KiB audio:16KiB subtitle:0KiB other streams:0KiB"
        << int(COutputLine::Statistics);
    QTest::newRow("thread end")
        << "[vf#0:0 @ 0x5555] Terminating thread with return code -22 (Invalid argument)"
        << int(COutputLine::ThreadEnd);
    QTest::newRow("tagged") << "[mp4 @ 0x55d0] moov atom not found" << int(COutputLine::Message);
    // Anything that matches none of the known forms is a message, so unfamiliar text is kept and
    // not lost.
    QTest::newRow("untagged") << "Valid sizes are 176x144, 352x288" << int(COutputLine::Message);
}

void TestEncoderOutput::kinds()
{
    QFETCH(QString, line);
    QTEST(int(COutputLine::kind(line)), "kind");
}

void TestEncoderOutput::withoutTag_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("one tag") << "[mp4 @ 0x55d0] moov atom not found"
                             << "moov atom not found";
    // A line may carry several tags in a row, and all of them are taken off, not just the first.
    QTest::newRow("two tags") << "[vist#0:0/mpeg2video @ 0x1] [dec:mpeg2video @ 0x2] corrupt"
                              << "corrupt";
    QTest::newRow("untagged") << "a.avi: Invalid data"
                              << "a.avi: Invalid data";
    // A tag is recognised by the address after its name; a bracket without one is part of the text
    // and stays.
    QTest::newRow("bracket without tag") << "[q] to stop"
                                         << "[q] to stop";
}

void TestEncoderOutput::withoutTag()
{
    QFETCH(QString, line);
    QTEST(COutputLine::withoutTag(line), "message");
}

void TestEncoderOutput::severity_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("cleaned");

    // Takes the severity as the enum and turns it into the int of the column, so the rows below
    // can name the values.
    const auto row = [](const char* aName, const char* aLine, COutputLine::Severity aSeverity,
                        const char* aCleaned) {
        QTest::newRow(aName) << QString::fromUtf8(aLine) << int(aSeverity)
                             << QString::fromUtf8(aCleaned);
    };
    // Cleaning keeps the name in the tag and drops the address, which differs from run to run and
    // tells a user nothing.
    row("cause", "[psp @ 0x55d0c0] Could not find tag for codec h264 in stream #0",
        COutputLine::Fatal, "[psp] Could not find tag for codec h264 in stream #0");
    row("two tags", "[vist#0:0/mpeg2video @ 0x1] [dec:mpeg2video @ 0x2] corrupt decoded frame",
        COutputLine::Warning, "[vist#0:0/mpeg2video] [dec:mpeg2video] corrupt decoded frame");
    row("untagged fatal", "absent.avi: No such file or directory", COutputLine::Fatal,
        "absent.avi: No such file or directory");
    // The list of valid sizes helps the user and stays, but the suggestion of another codec after
    // it is cut off.
    row("remedy", "Valid sizes are 128x96, 176x144, 352x288. Try H.263+.", COutputLine::Warning,
        "Valid sizes are 128x96, 176x144, 352x288.");
    // The cause and the advice share a line. Only the sentences of advice go, and the line is
    // still fatal because of what remains.
    row("developers' advice cut from a cause",
        "[rv10 @ 0x1] Encoding frames with 8160 (>= 4096) macroblocks is not implemented. Update "
        "your FFmpeg version to the newest one from Git. If the problem still occurs, it means "
        "that your file has a feature which has not been implemented.",
        COutputLine::Fatal,
        "[rv10] Encoding frames with 8160 (>= 4096) macroblocks is not "
        "implemented.");
    // A line made up of advice alone has nothing left after cleaning.
    row("strict advice", "add '-strict -1' if you want to use them anyway.", COutputLine::Noise,
        "");
    row("patches welcome", "[mov @ 0x1] stream 1, timescale not set, patches welcome",
        COutputLine::Noise, "");
    // Being noise does not empty the cleaned text. The two results are separate, so a caller that
    // wants to hide noise has to look at the severity.
    row("conversion failed", "Conversion failed!", COutputLine::Noise, "Conversion failed!");
    row("qavg", "[aac @ 0x5555] Qavg: 1557.240", COutputLine::Noise, "[aac] Qavg: 1557.240");
    row("deprecated pixel format",
        "[swscaler @ 0x7f58d8014b80] deprecated pixel format used, make sure you did set range "
        "correctly",
        COutputLine::Noise,
        "[swscaler] deprecated pixel format used, make sure you did set range correctly");
    row("x264 settings", "[libx264 @ 0x1] profile High, level 1.2, 4:2:0, 8-bit",
        COutputLine::Noise, "[libx264] profile High, level 1.2, 4:2:0, 8-bit");
    row("x264 banner",
        "[libx264 @ 0x1] 264 - core 164 - H.264/MPEG-4 AVC codec - Copyleft 2003-2022 - options: "
        "cabac=1 ref=3 deblock=1:0:0 cqm=0 deadzone=21,11",
        COutputLine::Noise,
        "[libx264] 264 - core 164 - H.264/MPEG-4 AVC codec - Copyleft 2003-2022 - options: "
        "cabac=1 ref=3 deblock=1:0:0 cqm=0 deadzone=21,11");
    row("x264 statistics", "[libx264 @ 0x1] frame I:1     Avg QP: 1.99  size: 19758",
        COutputLine::Noise, "[libx264] frame I:1     Avg QP: 1.99  size: 19758");
    // The same tag as on the noise rows above, but a true cause. The library's name therefore
    // cannot decide the severity; the wording must.
    row("x264 failure", "[libx264 @ 0x1] width not divisible by 2 (321x241)", COutputLine::Fatal,
        "[libx264] width not divisible by 2 (321x241)");
    row("configuration", "  configuration: --prefix=/usr --enable-gpl", COutputLine::Noise,
        "configuration: --prefix=/usr --enable-gpl");
    row("library", "  libavutil      57. 28.100 / 57. 28.100", COutputLine::Noise,
        "libavutil      57. 28.100 / 57. 28.100");
    row("statistics", "[out#0/avi @ 0x1] video:18KiB audio:8KiB subtitle:0KiB other streams:0KiB",
        COutputLine::Noise, "[out#0/avi] video:18KiB audio:8KiB subtitle:0KiB other streams:0KiB");
    row("thread end", "[vf#0:0 @ 0x1] Task finished with error code: -22 (Invalid argument)",
        COutputLine::Noise, "[vf#0:0] Task finished with error code: -22 (Invalid argument)");
    row("frame rate advice", "Please consider specifying a lower framerate, a different muxer",
        COutputLine::Noise, "Please consider specifying a lower framerate, a different muxer");
    // The blank at the end is trimmed, as the indent is on the configuration and library rows.
    row("consequence", "Error initializing output stream 0:0 -- ", COutputLine::Fatal,
        "Error initializing output stream 0:0 --");
    row("no space", "[out#0/avi @ 0x1] Error writing trailer: No space left on device",
        COutputLine::Fatal, "[out#0/avi] Error writing trailer: No space left on device");
    row("library's own failure", "[libopencore_amrnb @ 0x1] Only 8000Hz sample rate supported",
        COutputLine::Fatal, "[libopencore_amrnb] Only 8000Hz sample rate supported");
    // Worded as a failure, but a decoder can often go on after it, so it ranks below the library's
    // failure in the row above.
    row("decoder warning", "[mpeg4 @ 0x1] Failed to parse extradata", COutputLine::Warning,
        "[mpeg4] Failed to parse extradata");
}

void TestEncoderOutput::severity()
{
    QFETCH(QString, line);
    QTEST(int(COutputLine::severity(line)), "severity");
    QTEST(COutputLine::cleaned(line), "cleaned");
}

void TestEncoderOutput::failureText_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("failureText");

    // The report ends in a carriage return only, so the message starts in the middle of what a
    // terminal shows as one line. It must still be found, without the address in its tag.
    QTest::newRow("tagged line right after a report, without its address")
        << kReport + "\r[mp4 @ 0x1c] Error writing packet\nConversion failed!\n"
        << "[mp4] Error writing packet";
    QTest::newRow("remedy kept, description and blanks dropped")
        << "Input #0, mov, from 'a.mp4':\n  Duration: 00:00:02.00, bitrate: 1 kb/s\n\n"
           "[h261 @ 0x1] The picture size is not valid.\nValid sizes are 176x144, 352x288\n"
           "    Last message repeated 1 times\nConversion failed!"
        << "[h261] The picture size is not valid.\nValid sizes are 176x144, 352x288";
    // A report with a time after the message shows that the run survived it. Once a later message
    // follows, only that one explains the end.
    QTest::newRow("messages the run went on after are dropped")
        << "[mpeg2video @ 0x1] ac-tex damaged\n" + kReport +
               "\rav_interleaved_write_frame(): No space left on device\n"
        << "av_interleaved_write_frame(): No space left on device";
    // A report with time=N/A shows no progress, so the message before it may still be the cause
    // and both are kept.
    QTest::newRow("a report without a time does not drop them")
        << "[h261 @ 0x1] bad size\nframe=    0 fps=0.0 q=0.0 size=       0KiB time=N/A "
           "bitrate=N/A speed=N/A\r[out#0/h261 @ 0x2] Nothing was written\n"
        << "[h261] bad size\n[out#0/h261] Nothing was written";
    // If nothing was said after the last progress, the earlier messages are the only explanation
    // there is, and they are shown instead of an empty text.
    QTest::newRow("only messages the run went on after") << "[a @ 0x1] warned\n" + kReport + "\r"
                                                         << "[a] warned";
    QTest::newRow("thread ends and statistics dropped")
        << "[vost#0:0/h261 @ 0x1] Could not open encoder\n"
           "[vost#0:0/h261 @ 0x1] Task finished with error code: -22 (Invalid argument)\n"
           "[out#0/avi @ 0x2] video:0KiB audio:0KiB subtitle:0KiB other streams:0KiB\n"
        << "[vost#0:0/h261] Could not open encoder";
    QTest::newRow("advice and banners dropped")
        << "[libx264 @ 0x3] using cpu capabilities: MMX2 SSE2Fast\n"
           "[mpeg2video @ 0x5] Width or Height are not allowed to be multiples of 4096\n"
           "add '-strict -1' if you want to use them anyway.\n"
           "[swscaler @ 0x7f] deprecated pixel format used, make sure you did set range "
           "correctly\n[aac @ 0x9] Qavg: -nan\n"
        << "[mpeg2video] Width or Height are not allowed to be multiples of 4096";
    // The last repeat does not follow its twin directly, so comparing with the previous line alone
    // would let it through.
    QTest::newRow("repeated lines once")
        << "[a @ 0x1] same\n[a @ 0x1] same\nother\n[a @ 0x1] same\n"
        << "[a] same\nother";
    QString story;
    QStringList kept;
    for (int i = 1; i <= 40; ++i) {
        story += QStringLiteral("%1\n").arg(i);
        if (i <= CEncoderOutput::kMaxLines / 2 || i > 40 - CEncoderOutput::kMaxLines / 2)
            kept.append(QString::number(i));
    }
    QTest::newRow("first and latest lines of a long story") << story << kept.join('\n');
    // The limit has to be below 400 for this row to show a cut.
    QTest::newRow("long line cut") << QString(400, QLatin1Char('x')) + "\n"
                                   << QString(CEncoderOutput::kMaxLineLength, QLatin1Char('x'));
    QTest::newRow("no output") << QString() << QString();
}

void TestEncoderOutput::failureText()
{
    QFETCH(QString, output);
    CEncoderOutput whole;
    // The tail call also ends the last line, so text without a line end is examined too.
    whole.examineTail(output);
    const QString text = whole.failureLines().join(QLatin1Char('\n'));
    QTEST(text, "failureText");
    // Lines cut anywhere between reads end up the same.
    for (int split = 0; split <= output.size(); ++split) {
        // A new object for each split, because it carries an unfinished line and the kept messages
        // from one call to the next. The splits run from before the first character to after the
        // last, so either half may be empty.
        CEncoderOutput halves;
        halves.examineChunk(output.left(split));
        halves.examineTail(output.mid(split));
        QCOMPARE(halves.lines(), whole.lines());
    }
}

void TestEncoderOutput::timesAcrossReads()
{
    CEncoderOutput output;
    // The time is cut off after its first digits. Reading it now would give a wrong value, so
    // nothing is reported until the line ends.
    QCOMPARE(output.examineChunk(QStringLiteral("frame=1 size=1kB time=00:00:0")), QList<double>{});
    // The first report is completed to 1.5 seconds and the second comes whole; frame=3 is held
    // back for the next call. The list stands in parentheses because the macro would otherwise
    // take its comma for one between arguments.
    QCOMPARE(output.examineChunk(QStringLiteral("1.50 bitrate=1\rframe=2 size=2kB time=2.00 "
                                                "bitrate=1\rframe=3")),
             (QList<double>{1.5, 2}));
    // Joined to the held text, this is the last report of a run and not a message, so the tail
    // returns no lines.
    QCOMPARE(output.examineTail(QStringLiteral(" Lsize=3kB time=3.00 bitrate=1")), QStringList{});
}

void TestEncoderOutput::replay_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");

    // Pieces of ordinary description that every recording is checked against; none may turn up in
    // the text shown for a failure.
    const QStringList description{"Duration:", "Stream #", "handler_name", "Press [q]"};
    const QStringList versions{"4.1", "5.1", "7.1"};
    for (const QString& version : versions) {
        const auto row = [&version](const char* aCase) -> QTestData& {
            const QString name = QStringLiteral("ffmpeg-%1-%2").arg(version, aCase);
            return QTest::newRow(qPrintable(name)) << name + QStringLiteral(".txt");
        };
        row("convert-h261") << QStringList{"The specified picture size of 160x120 is not valid",
                                           "Valid sizes are 176x144, 352x288"}
                            << description;
        row("convert-notmedia") << QStringList{"Invalid data found when processing input"}
                                << description;
        // The disk fills up during writing, so statistics can follow the error, and their wording
        // is added to what must be absent.
        row("convert-nospace") << QStringList{"No space left on device"}
                               << description + QStringList{"muxing overhead"};
        row("convert-gxf") << QStringList{"gxf muxer only accepts PAL or NTSC resolutions"}
                           << description;
        row("convert-filmstrip") << QStringList{"only AV_PIX_FMT_RGBA is supported"} << description;
        row("convert-nofolder") << QStringList{"/nonexistent/dir/o.avi",
                                               "No such file or directory"}
                                << description;
        // Nothing is expected of a successful run, but whatever is left over must still be free of
        // description and statistics.
        row("convert-success") << QStringList{} << description + QStringList{"muxing overhead"};
        row("probe-notmedia") << QStringList{"Invalid data found when processing input"}
                              << description;
    }
}

void TestEncoderOutput::replay()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    const QByteArray output = readFixture(fixture);
    // Without this a missing recording would pass a row such as convert-success, which demands no
    // text.
    QVERIFY(!output.isEmpty());

    QString reference;
    // The full size must come first, since that pass sets the reference for the others. Reads of 1
    // and 7 bytes cut lines, tags and characters at awkward places.
    const QList<int> readSizes{int(output.size()), 1, 7, 512, 4096};
    for (const int readSize : readSizes) {
        // The decoder remembers an unfinished UTF-8 character between calls. Converting each read
        // by itself would spoil any character cut in two, above all with reads of one byte.
        QStringDecoder decoder(QStringDecoder::Utf8);
        CEncoderOutput examined;
        for (qsizetype at = 0; at < output.size(); at += readSize)
            examined.examineChunk(decoder.decode(output.mid(at, readSize)));
        // All text has been given already; the empty tail only ends the last line.
        examined.examineTail(QString());
        const QString text = examined.failureLines().join(QLatin1Char('\n'));
        if (readSize == output.size())
            reference = text;
        QCOMPARE(text, reference);
    }
    const QStringList lines = reference.split(QLatin1Char('\n'));
    QVERIFY(lines.size() <= CEncoderOutput::kMaxLines);
    for (const QString& line : lines) {
        // Splitting an empty text still gives one empty line, so a blank line is accepted only if
        // the whole reference is empty.
        QVERIFY2(!line.trimmed().isEmpty() || reference.isEmpty(), qPrintable(reference));
        QVERIFY(line.size() <= CEncoderOutput::kMaxLineLength);
    }
    for (const QString& text : expected)
        QVERIFY2(reference.contains(text), qPrintable(reference));
    for (const QString& text : absent)
        QVERIFY2(!reference.contains(text), qPrintable(reference));
}

void TestEncoderOutput::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    // Blanks in front or in a row must not produce empty words, because each word becomes an
    // argument of its own and ffmpeg would take an empty one for a file name.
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

    // The name has two dots, and only the part after the last is the extension: clip.part1.avi
    // becomes clip.part1.mp4, not clip.mp4.
    const QString source = QStringLiteral("C:/media/clip.part1.avi");
    // Worked out and not written down, because C:/media is an absolute path only on Windows;
    // elsewhere it is taken relative to the current folder.
    const QString besideSource =
        QFileInfo(source).absolutePath() + QStringLiteral("/clip.part1.mp4");
    QTest::newRow("no directory") << source << QString() << "mp4"
                                  << QDir::toNativeSeparators(besideSource);
    // A null and an empty string are different values in Qt, but both have to mean the folder of
    // the source.
    QTest::newRow("empty directory is no directory")
        << source << QStringLiteral("") << "mp4" << QDir::toNativeSeparators(besideSource);
    QTest::newRow("directory") << source << "/out/put"
                               << "avi" << QDir::toNativeSeparators("/out/put/clip.part1.avi");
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
    // The option texts are split into words, but a file name stays one argument, with both of its
    // blanks. The order matters to ffmpeg: options after the input apply to the output that
    // follows. The switch -y makes it overwrite an existing file without asking.
    QCOMPARE(
        CConvertCommand::arguments("in  put.avi", " -s 640x480  -ab 128k", "-f avi", "out.avi"),
        (QStringList{"-y", "-i", "in  put.avi", "-s", "640x480", "-ab", "128k", "-f", "avi",
                     "out.avi"}));
    // Empty option texts add no arguments at all, not even empty ones.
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
    // The path leads through a folder that must exist for the system to resolve it, which is why
    // the test creates sub.
    QTest::newRow("parent directory") << "same.mp4"
                                      << "sub/../same.mp4" << true;
    QTest::newRow("other extension") << "same.mp4"
                                     << "same.avi" << false;
    // A file that does not exist yet cannot be the source, so the answer is no and not an error.
    QTest::newRow("output not there yet") << "same.mp4"
                                          << "new.mp4" << false;
#ifdef Q_OS_WIN
    QTest::newRow("case") << "same.mp4"
                          << "SAME.MP4" << true;
#else
    // The link is a folder inside the test folder that points back to it, so the file is reached
    // by a second path. On Windows QFile::link makes a shortcut file instead, which cannot be part
    // of a path.
    QTest::newRow("link") << "same.mp4"
                          << "link/same.mp4" << true;
#endif
    // Both names are equally real and neither resolves to the other, so comparing resolved paths
    // would call them different. Only the identity of the file itself shows that they are one.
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
    // Exists so that the row with the other extension compares two real files and is not answered
    // by a missing one.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("same.avi"))));
    // The file must be there before a second name can be given to it. This form of the call throws
    // if the link cannot be made.
    std::filesystem::create_hard_link(
        QFileInfo(dir.filePath(QStringLiteral("same.mp4"))).filesystemFilePath(),
        QFileInfo(dir.filePath(QStringLiteral("hard.mp4"))).filesystemFilePath());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // One side is relative and the other absolute, and then the other way round, so a comparison
    // that resolved just one of its arguments would fail.
    const bool sameFromRelativeSource =
        CConvertCommand::isSameFile(sourceName, dir.filePath(outputName));
    const bool sameFromRelativeOutput =
        CConvertCommand::isSameFile(dir.filePath(sourceName), outputName);
    // Goes back before the checks, since a failed QTEST leaves the function at once, and before
    // the temporary folder is deleted.
    QDir::setCurrent(previous);
    QTEST(sameFromRelativeSource, "same");
    QTEST(sameFromRelativeOutput, "same");
}

QTEST_GUILESS_MAIN(TestEncoderOutput)
#include "tst_encoderoutput.moc"
