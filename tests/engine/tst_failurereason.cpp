/*
 * Checks that an encoder's output is turned into the right explanation of a failed conversion.
 * Captured outputs from the fixture folders go through CEncoderOutput, which yields lines flagged
 * as fatal or not, and CFailureReason::explain must then find the decisive line and a matching
 * sentence. A capture is looked up in the expectations table by the case name inside its file
 * name, so file names and table keys must agree. Further tests hand explain() made-up lines, hold
 * the shipped cause table to its length limit and to existing options, and compare the text made
 * from a process's exit code and run time.
 */
#include "app/CCatalogue.h"
#include "app/CMediaOption.h"
#include "engine/CEncoderOutput.h"
#include "engine/CFailureCauses.h"
#include "engine/CFailureReason.h"
#include "engine/processEndPlatform.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

namespace {

// What each captured failure must be explained by: the output format, the source as the encoder
// was given it, a part of the sentence and a part of the decisive encoder line.
struct Expected
{
    // Handed to explain() in the context; the expected sentences name the format in this same
    // spelling.
    const char* mFormat;
    const char* mSource;
    // Compared with contains(), so a distinctive part is enough and the rest of the wording may
    // change freely.
    const char* mSentence;
    // Must occur in the first of the encoder lines shown, not just somewhere in the text.
    const char* mDecisive;
};

// Keys are the case names taken from the capture file names. A key may carry a version in front,
// as in "4.1/3gp-amr", and then wins over the plain key for that version. The table is built on
// the first call and shared by the rows after it.
const QHash<QString, Expected>& expectations()
{
    static const QHash<QString, Expected> table{
        {"swf-rate",
         {"SWF", "rate48k.mkv", "choose 44100, 22050, 11025 under Frequency",
          "swf does not support that sample rate"}},
        {"avm2-rate",
         {"AVM2", "rate48k.mkv", "choose 44100, 22050, 11025 under Frequency",
          "swf does not support that sample rate"}},
        {"wma1-rate",
         {"WMA1", "rate96k.flac", "WMA1 stores audio up to 48 kHz, not 96000 Hz",
          "sample rate is too high"}},
        {"wma2-rate",
         {"WMA2", "rate96k.flac", "WMA2 stores audio up to 48 kHz", "sample rate is too high"}},
        {"wmv1-rate",
         {"WMV1", "rate96k.mkv", "WMV1 stores audio up to 48 kHz", "sample rate is too high"}},
        {"wmv2-rate",
         {"WMV2", "rate96k.mkv", "WMV2 stores audio up to 48 kHz", "sample rate is too high"}},
        {"asf-channels",
         {"ASF", "surround.flac", "ASF stores at most 2 audio channels, and the source has 6",
          "too many channels"}},
        {"ac3-rate",
         {"AC3", "rate96k.flac", "AC3 cannot store audio at the source's sample rate",
          "invalid sample rate"}},
        {"mp4-odd",
         {"MP4", "odd.mkv", "even picture width and height, and this picture is 321x241",
          "width not divisible by 2"}},
        {"wmv2-odd",
         {"WMV2", "odd.mkv", "WMV2 needs a picture width and height divisible by 2",
          "width must be multiple of 2"}},
        {"dvd-big",
         {"DVD", "big.mkv", "DVD cannot store a picture 4096 pixels wide or high",
          "not allowed to be multiples of 4096"}},
        {"svcd-big",
         {"SVCD", "big.mkv", "SVCD cannot store a picture 4096 pixels wide or high",
          "not allowed to be multiples of 4096"}},
        {"mpeg-big",
         {"MPEG", "big.mkv", "MPEG stores pictures up to 4095x4095",
          "does not support resolutions above 4095x4095"}},
        {"vcd-big",
         {"VCD", "big.mkv", "VCD stores pictures up to 4095x4095",
          "does not support resolutions above 4095x4095"}},
        {"rm-hd",
         {"RM", "hd.mkv", "RM cannot store a picture this large",
          "macroblocks is not implemented"}},
        {"rm-languages",
         {"RM", "twolanguages.mkv", "RM cannot store a picture this large",
          "macroblocks is not implemented"}},
        // Only 4.1 has an AMR encoder here; it takes 8000 Hz only. The others have none.
        {"4.1/3gp-amr",
         {"3GP", "rate48k.mkv", "3GP stores audio only at 8000 Hz; choose 8000 under Frequency",
          "Only 8000Hz sample rate supported"}},
        {"3gp-amr",
         {"3GP", "rate48k.mkv", "This ffmpeg has no encoder for 3GP", "is probably disabled"}},
        {"3gp-cover",
         {"3GP", "cover.mp3", "3GP cannot store a 300x300 picture", "picture size of 300x300"}},
        {"3g2-cover",
         {"3G2", "cover.mp3", "3G2 cannot store a 300x300 picture", "picture size of 300x300"}},
        {"mp4-cover",
         {"MP4", "cover.mp3", "MP4 cannot hold the h264 stream",
          "Could not find tag for codec h264"}},
        {"psp-cover",
         {"PSP", "cover.mp3", "PSP cannot hold the h264 stream",
          "[psp] Could not find tag for codec h264"}},
        {"unreadable",
         {"MP4", "unreadable.avi", "The source file is damaged",
          "Invalid data found when processing input"}},
        {"notmedia",
         {"MP4", "notmedia.avi", "The source file is damaged",
          "Invalid data found when processing input"}},
        {"truncated",
         {"AVI", "truncated.mp4", "The source file is incomplete", "moov atom not found"}},
        {"missing-input",
         {"MP4", "absent.avi", "The source file no longer exists", "No such file or directory"}},
        {"missing-codec",
         {"MP4", "whole.mp4", "This ffmpeg has no libnothing encoder, which MP4 needs",
          "Unknown encoder 'libnothing'"}},
        {"nospace", {"AVI", "whole.mp4", "The output disk is full", "No space left on device"}},
        {"nofolder",
         {"AVI", "whole.mp4", "The output folder does not exist", "No such file or directory"}},
        {"permission",
         {"AVI", "rate48k.mkv", "Kalvenor may not write into the output folder",
          "Permission denied"}},
        {"h261",
         {"H261", "clip.mp4", "H261 cannot store a 160x120 picture", "picture size of 160x120"}},
        {"gxf", {"GXF", "clip.mp4", "GXF stores only PAL (720x576) or NTSC", "PAL or NTSC"}},
        {"filmstrip",
         {"FILMSTRIP", "clip.mp4", "FILMSTRIP stores only RGBA pictures",
          "only AV_PIX_FMT_RGBA is supported"}},
    };
    return table;
}

// Replays a captured output as if it had arrived in reads of aReadSize bytes, and returns the
// lines CEncoderOutput made of it. aReadSize must be positive unless the output is empty: with 0
// the loop would not advance.
QList<CEncoderOutput::Line> linesOf(const QByteArray& aOutput, int aReadSize)
{
    // One decoder serves the whole loop because it keeps the state between calls. With a read size
    // of 1, a character of two bytes arrives in two reads, and a fresh decoder for the second
    // would see an invalid byte.
    QStringDecoder decoder(QStringDecoder::Utf8);
    CEncoderOutput output;
    for (qsizetype at = 0; at < aOutput.size(); at += aReadSize)
        output.examineChunk(decoder.decode(aOutput.mid(at, aReadSize)));
    // Closes the output with an empty tail, so that a last line without a line break is not left
    // waiting for more text.
    output.examineTail(QString());
    return output.lines();
}

// The flag decides how explain() ranks a line: fatal lines are preferred as the cause, the others
// serve as remedies or as a last resort.
CEncoderOutput::Line fatal(const char* aText)
{
    return {QString::fromUtf8(aText), true};
}

CEncoderOutput::Line warning(const char* aText)
{
    return {QString::fromUtf8(aText), false};
}

} // namespace

class TestFailureReason : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once per row,
    // so the two names must change together.
    void capturedFailures_data();
    void capturedFailures();
    void decisiveLine_data();
    void decisiveLine();
    void shippedTable();
    void processEnd_data();
    void processEnd();
};

void TestFailureReason::capturedFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("version");

    // The fixture folder is a macro set by the build, so the test does not depend on the directory
    // it is started from.
    const QString fixtures = QStringLiteral(KALVENOR_FIXTURES);
    // The older captures hold conversions beside probes and facts; only failures count.
    const QRegularExpression name(
        QStringLiteral("^(?:failure-(\\d\\.\\d)-|ffmpeg-(\\d\\.\\d)-convert-)(.*)\\.txt$"));
    // Counts the accepted captures per encoder version for the checks at the end.
    QHash<QString, int> perVersion;
    for (const QString& folder : {fixtures + QStringLiteral("/failures"), fixtures}) {
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files);
        for (const QString& file : files) {
            const QRegularExpressionMatch match = name.match(file);
            // Skips files of other kinds, and captures of conversions that went well, which have
            // no failure to explain.
            if (!match.hasMatch() || match.captured(3) == QLatin1String("success"))
                continue;
            // The two version groups belong to alternative file name patterns, so one of them is
            // empty and joining them gives the version. "failure-4.1-3gp-amr.txt" yields "4.1" and
            // the case "3gp-amr"; "ffmpeg-5.1-convert-nospace.txt" would yield "5.1" and
            // "nospace".
            const QString version = match.captured(1) + match.captured(2);
            ++perVersion[version];
            QTest::newRow(qPrintable(file))
                << folder + QLatin1Char('/') + file << match.captured(3) << version;
        }
    }
    // Every encoder that users run has its captures.
    QVERIFY(perVersion.value(QStringLiteral("4.1")) >= 25);
    // Lower limits rather than exact counts: new captures can be added freely, while a missing or
    // wrongly named folder, which simply lists no files, fails here instead of leaving nothing to
    // test.
    QVERIFY(perVersion.value(QStringLiteral("5.1")) >= 25);
    QVERIFY(perVersion.value(QStringLiteral("7.1")) >= 25);
}

// Explains one capture and checks the sentence, the lines quoted from the encoder and what must
// stay out of the text, then repeats the explanation with other read sizes.
void TestFailureReason::capturedFailures()
{
    QFETCH(QString, path);
    QFETCH(QString, caseName);
    QFETCH(QString, version);
    // A case that two generations fail for different causes has one row per generation.
    const QString versionCase = version + QLatin1Char('/') + caseName;
    // The key with the version is tried first. For "3gp-amr" a 4.1 capture finds "4.1/3gp-amr" and
    // expects advice about 8000 Hz, while a 5.1 capture falls back to the plain key and expects
    // the missing encoder.
    if (expectations().contains(versionCase))
        caseName = versionCase;
    // A capture without an entry fails by name here, so adding a fixture file means adding its
    // expectation as well.
    QVERIFY2(expectations().contains(caseName), qPrintable(caseName));
    const Expected expected = expectations().value(caseName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray output = file.readAll();
    const CFailureReason::Context context{QString::fromUtf8(expected.mFormat),
                                          QString::fromUtf8(expected.mSource), 1};

    // The whole output in a single read is the reference that the smaller reads below are compared
    // with. An empty file would pass 0 as the read size, which does no harm since the loop in
    // linesOf() then does not run.
    const CFailureReason reason =
        CFailureReason::explain(linesOf(output, int(output.size())), context);
    // isKnown() tells a cause found in the table from the fallback for unknown ones; a fallback
    // does not count as explained here.
    QVERIFY2(reason.isKnown(), qPrintable(reason.text()));
    QVERIFY2(reason.sentence().contains(QString::fromUtf8(expected.mSentence)),
             qPrintable(reason.text()));
    QVERIFY(reason.sentence().size() <= CFailureReason::kMaxSentenceLength);
    const QStringList lines = reason.encoderLines();
    // At least one line must be quoted, as first() below needs one, and the upper limit keeps the
    // text short.
    QVERIFY(!lines.isEmpty() && lines.size() <= CFailureReason::kMaxEncoderLines);
    QVERIFY2(lines.first().contains(QString::fromUtf8(expected.mDecisive)),
             qPrintable(reason.text()));

    // Addresses such as "@ 0x55d0c8" differ from run to run and mean nothing to a user, so the
    // quoted lines must have lost them.
    const QString text = reason.text();
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("@ 0x[0-9a-fA-F]+"))),
             qPrintable(text));
    // Phrases from the encoder's banner, statistics and general advice that would distract from
    // the cause if a line holding them were quoted.
    const QStringList unwanted{
        "Update your FFmpeg",      "-strict", "patches welcome", "Conversion failed!",
        "deprecated pixel format", "Qavg",    "Copyleft",        "using cpu capabilities"};
    for (const QString& phrase : unwanted)
        QVERIFY2(!text.contains(phrase), qPrintable(text));

    // However the reads split the output, the reason is the same.
    for (const int readSize : {1, 7, 512, 4096})
        QCOMPARE(CFailureReason::explain(linesOf(output, readSize), context).text(), text);
}

// Small made-up outputs that pin down the order in which explain() prefers lines. The "known"
// column says whether a table entry must match, and "encoderLines" is the exact list quoted, in
// order.
void TestFailureReason::decisiveLine_data()
{
    QTest::addColumn<QList<CEncoderOutput::Line>>("lines");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QStringList>("encoderLines");

    // A match in the table beats the order of the output: the generic line before the cause and
    // the consequence after it are both left out.
    QTest::newRow("known cause after generic lines")
        << QList<CEncoderOutput::Line>{fatal("Error while opening encoder"),
                                       fatal("[swf] swf does not support that sample rate, "
                                             "choose from (44100)."),
                                       fatal("Could not write header")}
        << true << QStringList{"[swf] swf does not support that sample rate, choose from (44100)."};
    // When two lines match, the position of their causes in the table decides. The full disk is
    // listed before the invalid data, so the second line is quoted although the first came
    // earlier. Reordering the table can therefore change explanations.
    QTest::newRow("earlier cause in the table wins over an earlier line")
        << QList<CEncoderOutput::Line>{fatal("[in#0] Invalid data found when processing input"),
                                       fatal("[out#0] Error: No space left on device")}
        << true << QStringList{"[out#0] Error: No space left on device"};
    // Without a match, lines known to be mere consequences are passed over, which leaves the one
    // between them that says something of its own.
    QTest::newRow("unknown cause behind consequences")
        << QList<CEncoderOutput::Line>{fatal("[vost#0:0/x] Error while opening encoder"),
                                       fatal("[x] Error frobbing"),
                                       fatal("[vf#0:0] Error sending frames to consumers")}
        << false << QStringList{"[x] Error frobbing"};
    // If there is nothing but a consequence, it is quoted all the same, as it is better than no
    // line.
    QTest::newRow("only consequences")
        << QList<CEncoderOutput::Line>{fatal("Error opening output files: Invalid argument")}
        << false << QStringList{"Error opening output files: Invalid argument"};
    // Four fatal lines remain here and three are quoted, from the first onwards; the warnings
    // before and between them are dropped.
    QTest::newRow("unknown cause shows the first fatal line")
        << QList<CEncoderOutput::Line>{warning("[a] something odd"), fatal("[b] Error frobbing"),
                                       fatal("[c] Error after"),     warning("[d] aside"),
                                       fatal("[e] Error more"),      fatal("[f] Error most")}
        << false << QStringList{"[b] Error frobbing", "[c] Error after", "[e] Error more"};
    // A warning directly after the matched line is kept when it lists valid values. The unrelated
    // warning after it ends the quotation, and the later fatal line is not added.
    QTest::newRow("remedy right after the cause")
        << QList<CEncoderOutput::Line>{fatal("[h261] The specified picture size of 160x120 is "
                                             "not valid for the H.261 codec."),
                                       warning("Valid sizes are 176x144, 352x288"),
                                       warning("[x] unrelated"),
                                       fatal("Error initializing output stream 0:0 -- ")}
        << true
        << QStringList{"[h261] The specified picture size of 160x120 is not valid for the "
                       "H.261 codec.",
                       "Valid sizes are 176x144, 352x288"};
    // With no fatal line at all, the last warning is quoted, not the first.
    QTest::newRow("only warnings")
        << QList<CEncoderOutput::Line>{warning("[a] one"), warning("[b] two")} << false
        << QStringList{"[b] two"};
    // No lines is a valid input: nothing is quoted, yet the test still demands a sentence.
    QTest::newRow("nothing said") << QList<CEncoderOutput::Line>{} << false << QStringList{};
}

void TestFailureReason::decisiveLine()
{
    QFETCH(QList<CEncoderOutput::Line>, lines);
    const CFailureReason reason = CFailureReason::explain(lines, {"MP4", "a.avi", 1});
    QTEST(reason.isKnown(), "known");
    QTEST(reason.encoderLines(), "encoderLines");
    // Holds for unknown causes too, so a failed job has something to show even when the encoder
    // said nothing.
    QVERIFY(!reason.sentence().isEmpty());
    // The text leads with the sentence, so the explanation comes before the encoder's own words.
    QVERIFY(reason.text().startsWith(reason.sentence()));
}

// Every sentence fits its bound with the longest format name, and names only options that the
// Media Options dialog has.
void TestFailureReason::shippedTable()
{
    const QList<CFailureCauses::Cause> causes = CFailureCauses::shipped().causes();
    // Keeps the loop below from passing on a table that failed to load or came out empty.
    QVERIFY(causes.size() >= 20);
    CCatalogue catalogue;
    catalogue.load();
    // The names of the video and audio options together, since a cause may refer to either kind.
    QStringList options;
    for (const CMediaOption* option : catalogue.videoOptions() + catalogue.audioOptions())
        options.append(option->name);
    // Captures the name inside a placeholder: "{option:Frequency}" gives "Frequency", which must
    // match a catalogue name exactly.
    const QRegularExpression option(QStringLiteral("\\{option:([^}]+)\\}"));
    for (const CFailureCauses::Cause& cause : causes) {
        for (const QRegularExpressionMatch& match : option.globalMatch(cause.mText))
            QVERIFY2(options.contains(match.captured(1)), qPrintable(cause.mText));
        // Fills the placeholders with long values to measure the sentence as a user could see it;
        // the length of the raw template would say little.
        QString longest = cause.mText;
        longest.replace(QStringLiteral("{format}"), QStringLiteral("FILMSTRIP"));
        // The numbered placeholders have a single digit. They are filled with a picture size of
        // nine characters, longer than a bare number such as 44100.
        longest.replace(QRegularExpression(QStringLiteral("\\{\\d\\}")),
                        QStringLiteral("9999x9999"));
        longest.replace(option, QStringLiteral("Frequency"));
        QVERIFY2(longest.size() <= CFailureReason::kMaxSentenceLength, qPrintable(longest));
    }
}

// Exit codes are given as the platform reports them: signal numbers on Unix, exception codes
// elsewhere. The expected texts differ accordingly, so each platform builds its own rows.
void TestFailureReason::processEnd_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<qint64>("runMs");
    QTest::addColumn<QString>("reason");
#ifdef Q_OS_UNIX
    // 12400 ms is 12.4 s and shows as 0:12, so the fraction is cut off.
    QTest::newRow("killed") << int(SIGKILL) << qint64(12400)
                            << "The encoder was ended by signal 9 (killed) after 0:12.";
    // 3723000 ms is 3723 s, that is 3600 + 2 * 60 + 3, hence 1:02:03. The hours appear only once
    // there are some, and the minutes then get two digits.
    QTest::newRow("terminated after an hour")
        << int(SIGTERM) << qint64(3723000)
        << "The encoder was ended by signal 15 (terminated) after 1:02:03.";
    // A crash is worded differently from being ended from outside, and its run time is left out.
    QTest::newRow("crashed") << int(SIGSEGV) << qint64(500) << "The encoder crashed (signal 11).";
    QTest::newRow("aborted") << int(SIGABRT) << qint64(500) << "The encoder crashed (signal 6).";
#else
    // The code does not fit a positive 32-bit int and becomes -1073741819; the text must still
    // show it as the unsigned hexadecimal number.
    QTest::newRow("access violation")
        << int(0xC0000005) << qint64(500) << "The encoder crashed (exception 0xC0000005).";
#endif
}

void TestFailureReason::processEnd()
{
    QFETCH(int, code);
    QFETCH(qint64, runMs);
    QTEST(processEndReason(code, runMs), "reason");
}

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestFailureReason)
#include "tst_failurereason.moc"
