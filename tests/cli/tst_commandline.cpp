/*
 * Runs the built command-line program as a child process and judges it from outside: by its exit
 * status, its two output streams and the files it leaves. Most tests go through run(), which
 * returns a Result, and pick out a file's report with lineAbout(); tests that must act while the
 * program works drive a QProcess themselves. Conversions use either the real ffmpeg on short clips
 * made once in initTestCase(), or a fake encoder copied beside the program, whose "media" files
 * are scripts telling it what to do. With the fake, the tests synchronise through files: one that
 * the encoder writes shows that a step was reached, one that the test creates lets it go on.
 */
#include "ChildProcesses.h"
#include "TestMedia.h"
#include "app/CSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Limit for one whole run of a child. Ten times this value is also the stop grace in
// interruptStopsTheBatch(), so raising it raises both.
constexpr int kRunTimeoutMs = 120000;
// Shorter limit for a single step, such as an encoder starting or the program ending after a
// signal.
constexpr int kStartTimeoutMs = 30000;
// How long an encoder may outlive a program that was killed or hung up.
constexpr int kOrphanLimitMs = 2000;

// The macro must expand to a string literal, since QStringLiteral accepts nothing else; the build
// has to define it.
const QString kProgram = QStringLiteral(KALVENOR_PROGRAM);
// What the probe needs to take a file for media.
const QStringList kDescribed{
    QStringLiteral("probe: stderr Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.mp4':"),
    QStringLiteral("probe: stderr   Duration: 00:00:10.00, start: 0.000000, bitrate: 1152 kb/s")};

// Without any display, as from a cron job or over ssh.
QProcessEnvironment headless()
{
    // A copy: removing variables here changes what the child sees, not the environment of the test
    // itself. PATH stays, so the real ffmpeg can still be found.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a value such as "offscreen" in the caller's environment would let
    // a program that wants a display start without one and hide the fault.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// What a child left behind. Tests that drive their own QProcess fill in the fields they need so
// that lineAbout() works for them as well.
struct Result
{
    // Stays -1 when the program timed out, did not start or crashed, which matches none of the
    // statuses expected in these tests (0, 1, 2, 3 and 130).
    int mExitCode = -1;
    QString mOut;
    QString mErr;
};

// Blocks until the program ends and collects both streams. The defaults give the built program
// without a display; a test with the fake encoder passes the copy's path as aProgram.
Result run(const QStringList& aArguments, const QProcessEnvironment& aEnvironment = headless(),
           const QString& aProgram = kProgram)
{
    QProcess process;
    process.setProcessEnvironment(aEnvironment);
    process.start(aProgram, aArguments);
    Result result;
    // Also false when the program could not be started, in which case kill() has nothing to do.
    // Either way the caller gets the untouched Result: -1 and two empty strings.
    if (!process.waitForFinished(kRunTimeoutMs)) {
        process.kill();
        // Waits for the killed child to be gone before the QProcess is destroyed at the return.
        process.waitForFinished();
        return result;
    }
    // After a crash exitCode() means nothing, so the -1 is kept and a crash cannot pass for a
    // status.
    if (process.exitStatus() == QProcess::NormalExit)
        result.mExitCode = process.exitCode();
    // Decoded in the locale's encoding, as a terminal would read the program's text.
    result.mOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.mErr = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

#if defined(Q_OS_UNIX)
bool processExists(qint64 aPid)
{
    // Signal 0 delivers nothing and just performs the checks for sending. It also succeeds for a
    // process that has ended but has not yet been reaped by its parent, so callers that wait for
    // an end have to poll.
    return ::kill(static_cast<pid_t>(aPid), 0) == 0;
}
#endif

// The line the program printed about aSource when its job ended.
QString lineAbout(const Result& aResult, const QString& aSource)
{
    // The colon belongs to the prefix so that a path does not match a longer one that starts with
    // it: "/d/clip.mp4:" does not match a line about "/d/clip.mp4.old". The first matching line
    // wins.
    const QString prefix = QDir::toNativeSeparators(aSource) + QLatin1Char(':');
    const QStringList lines = aResult.mErr.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(prefix))
            return line;
    }
    // An empty string fails the endsWith() and contains() checks of the callers, which then show
    // the whole error text. nonMediaFileFailsWithItsReason() expects it for a file that must not
    // be mentioned.
    return QString();
}

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase() first, and calls a test
// once per row of the slot with the same name plus _data. The tests share the clips and the folder
// they lie in, so they write their results to folders of their own and leave the clips unchanged.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void badUsage_data();
    void badUsage();
    void helpNeedsNoDisplay();
    void debugLinesOnlyWhenAskedFor_data();
    void debugLinesOnlyWhenAskedFor();
    void versionNamesTheEncoder();
    void listFormatsShowsTheCatalogue();
    void listPresetsShowsShippedAndOwnPresets();
    void presetConvertsWithItsOptions();
    void listFormatsShowsWhatTheEncoderWrites_data();
    void listFormatsShowsWhatTheEncoderWrites();
    void listFormatsWithoutAnswers_data();
    void listFormatsWithoutAnswers();
    void folderToMp3InParallel();
    void takenOutputNameIsReportedAsRenamed();
    void subfoldersKeepTheirPlaceBelowTheOutput();
    void nonMediaFileFailsWithItsReason();
    void pipeIsRefusedWithoutWaitingOnIt();
    void noEncoderOnThePath();
    void interruptStopsTheBatch_data();
    void interruptStopsTheBatch();
    void convertingStartsWithTheFirstFileRead();
    void keptQueueGoesOnAfterTheRunEnds_data();
    void keptQueueGoesOnAfterTheRunEnds();
    void savedWindowSettingsAreNotRead();
    void nothingAcceptableIsBadUsage_data();
    void nothingAcceptableIsBadUsage();
    void namesArePrintedAsData();
    void nameThatIsNotUtf8IsNamed();

private:
    // A copy of the program with the fake encoder beside it, where it looks first.
    QString programBesideFakeEncoder(const QString& aFolder);
    // A file the fake encoder takes as its script.
    QString script(const QString& aPath, const QStringList& aDirectives);

    // Deleted with its contents when the test object goes. Names below it are shared by the tests,
    // so a new test needs a folder name that is not yet taken.
    QTemporaryDir mDir;
    // Holds nothing but the clips. badUsage() relies on finding no mp3 here, and
    // folderToMp3InParallel() converts the folder as a whole.
    QString mMedia;
    // Full paths of clip1.mp4 to clip5.mp4, in that order; first() is therefore clip1, whose name
    // some tests spell out in the expected result.
    QStringList mClips;
};

// A check that fails here makes Qt Test give up on the remaining tests, so they may rely on a
// valid folder, a real encoder and five clips without checking again.
void TestCommandLine::initTestCase()
{
    QVERIFY(mDir.isValid());
    QVERIFY2(!TestMedia::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    mMedia = mDir.filePath(QStringLiteral("media"));
    QVERIFY(QDir().mkpath(mMedia));
    // Counted from 1 so that the file names run from clip1.mp4 to clip5.mp4. An empty path means
    // that the clip could not be made.
    for (int i = 1; i <= 5; ++i) {
        mClips << TestMedia::videoClip(mMedia, QStringLiteral("clip%1.mp4").arg(i), 1);
        QVERIFY(!mClips.last().isEmpty());
    }
}

// Pairs a command line that must be refused with a part of the message that explains it. A row
// that expects a list of values fails if the message says just that the value is wrong.
void TestCommandLine::badUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("explanation");

    // A placeholder that badUsage() replaces with the path of the first clip. The clip is valid,
    // so what is refused is the option under test and not the file.
    const QString clip = QStringLiteral("%CLIP%");
    // The valid beginning shared by many rows. Adding a list to it yields a new list, so the rows
    // do not affect one another.
    const QStringList convert{QStringLiteral("--convert"), QStringLiteral("--format"),
                              QStringLiteral("mp3")};
    // The expected text is a stretch of the sorted list, enough to show that neighbouring names
    // are printed, in order.
    QTest::newRow("unknown format lists the formats")
        << QStringList{"--convert", "--format", "NOPE", clip}
        << "MATROSKA, MATROSKA-COPY, MJPEG, MOV, MP2, MP3";
    // 44000 is a near miss of 44100: a plausible number is not rounded to the next allowed one but
    // refused.
    QTest::newRow("value outside the catalogue lists the values")
        << convert + QStringList{"--frequency", "44000", clip} << "32000, 44100, 48000";
    QTest::newRow("video value outside the catalogue")
        << convert + QStringList{"--size", "100x100", clip} << "128x96, 160x120";
    QTest::newRow("no format") << QStringList{"--convert", clip} << "--format";
    // The dash in the preset's name is not ASCII. Qt Test reads these literals as UTF-8, so the
    // source has to be kept in that encoding.
    QTest::newRow("unknown preset lists the presets")
        << QStringList{"--convert", "--preset", "NOPE", clip} << "Music — FLAC";
    QTest::newRow("preset and format")
        << QStringList{"--convert", "--preset", "Music — FLAC", "--format", "mp3", clip}
        << "--format, --preset";
    QTest::newRow("preset without --convert")
        << QStringList{"--preset", "Music — FLAC", clip} << "--convert";
    QTest::newRow("presets listed with files")
        << QStringList{"--list-presets", clip} << "--list-presets takes no files";
    QTest::newRow("loudness outside the catalogue")
        << convert + QStringList{"--loudness", "-30", clip} << "-23, -16, -14";
    QTest::newRow("no files") << convert << "file or folder";
    QTest::newRow("two modes") << QStringList{"--list-formats", "--version"} << "--list-formats";
    // Options that shape a conversion are refused when no mode was named, instead of being
    // ignored.
    QTest::newRow("conversion option without --convert")
        << QStringList{"--format", "mp3", clip} << "--convert";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "bogus";
    QTest::newRow("jobs not a number") << convert + QStringList{"--jobs", "many", clip} << "--jobs";
    // Zero parses as a number, unlike "many" in the row before, so this row tests the lower bound
    // and not the parsing.
    QTest::newRow("no jobs at all") << convert + QStringList{"--jobs", "0", clip} << "--jobs";
    QTest::newRow("unknown collision policy")
        << convert + QStringList{"--on-exists", "ask", clip} << "rename, skip, overwrite";
    QTest::newRow("output folder missing")
        << convert + QStringList{"--output", "/no/such/folder", clip} << "does not exist";
    QTest::newRow("unknown end of batch")
        << convert + QStringList{"--then", "hibernate", clip} << "sleep, shutdown";
    // A watch has no last file after which the end-of-batch action could run, so the two do not go
    // together.
    QTest::newRow("end of batch for a watch")
        << QStringList{"--watch", mMedia, "--format", "mp3", "--then", "shutdown"} << "--watch";
    QTest::newRow("watch without a format") << QStringList{"--watch", mMedia} << "--format";
    QTest::newRow("watch with files")
        << QStringList{"--watch", mMedia, "--format", "mp3", clip} << "no other files";
    QTest::newRow("watch of a missing folder")
        << QStringList{"--watch", "/no/such/folder", "--format", "mp3"} << "does not exist";
    QTest::newRow("trash without --convert") << QStringList{"--trash-sources", clip} << "--convert";
    // Shares are numbered from zero: with N = 4 the valid ones are 0/4 to 3/4, and 4/4 is the
    // first one past the end.
    QTest::newRow("share outside its count")
        << convert + QStringList{"--shard", "4/4", clip} << "from 0 to N-1";
    QTest::newRow("a result name without --worker")
        << convert + QStringList{"--result", "x.mp3", clip} << "--result needs --worker";
    // The same clip given twice is enough: the arguments are counted, not the different files.
    QTest::newRow("a node sent two files")
        << convert + QStringList{"--worker", "--result", "x.mp3", clip, clip} << "one file";
    QTest::newRow("a node handing its job on")
        << convert + QStringList{"--worker", "--hosts", "me@b", "--result", "x.mp3", clip}
        << "neither --hosts";
    // No encoder generation has a muxer for it.
    QTest::newRow("format the encoder cannot write")
        << QStringList{"--convert", "--format", "flic", clip, "/no/such/clip.mp4"}
        << "FLIC: this ffmpeg has no muxer for FLI files";
}

// Refused before anything is converted, with what would have been right.
void TestCommandLine::badUsage()
{
    // QFETCH declares a local copy of the row's value, so the replacement below does not alter the
    // table.
    QFETCH(QStringList, arguments);
    QFETCH(QString, explanation);
    arguments.replaceInStrings(QStringLiteral("%CLIP%"), mClips.first());
    const Result result = run(arguments);
    // Status 2 stands for a wrong command line. A conversion that failed gives 1 and a missing
    // encoder 3, so a script can tell them apart.
    QCOMPARE(result.mExitCode, 2);
    QVERIFY2(result.mErr.contains(explanation), qPrintable(result.mErr));
    QVERIFY(result.mOut.isEmpty());
    // Without --output a result is written beside its source, so an mp3 in the clips' folder would
    // mean that a conversion had run after all.
    QCOMPARE(QDir(mMedia).entryList({QStringLiteral("*.mp3")}, QDir::Files), QStringList());
    // Not even the files were looked at.
    QVERIFY2(!result.mErr.contains(QStringLiteral("no such file")), qPrintable(result.mErr));
}

// run() removes the display variables by default, so a program that opened a window system before
// reading its options would fail here.
void TestCommandLine::helpNeedsNoDisplay()
{
    const Result result = run({QStringLiteral("--help")});
    QCOMPARE(result.mExitCode, 0);
    // The option itself is the failure message, so a failed check names the one that is missing
    // from the help.
    for (const char* option :
         {"--convert", "--format", "--list-formats", "--on-exists", "--quiet", "--verbose"})
        QVERIFY2(result.mOut.contains(QLatin1String(option)), option);
    // The exit statuses and the environment it reads, after the options.
    for (const char* entry :
         {"130 ", "KALVENOR_LANGUAGE ", "KALVENOR_STOP_GRACE_MS ", "(default 5000)"})
        QVERIFY2(result.mOut.contains(QLatin1String(entry)), entry);
}

// Rows combine --verbose with Qt's logging rules. An empty rules value means that the variable is
// not set at all.
void TestCommandLine::debugLinesOnlyWhenAskedFor_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("debugLines");
    const QStringList list{QStringLiteral("--list-formats")};
    QTest::newRow("plain") << list << QString() << false;
    QTest::newRow("--verbose") << list + QStringList{QStringLiteral("--verbose")} << QString()
                               << true;
    QTest::newRow("logging rules") << list << QStringLiteral("kalvenor.*.debug=true") << true;
    // When the two disagree the environment wins: the rules switch off what --verbose switched on.
    QTest::newRow("logging rules over --verbose")
        << list + QStringList{QStringLiteral("--verbose")}
        << QStringLiteral("kalvenor.*.debug=false") << false;
}

void TestCommandLine::debugLinesOnlyWhenAskedFor()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, rules);
    QFETCH(bool, debugLines);
    QProcessEnvironment environment = headless();
    // Rules set in the shell that runs the tests would otherwise decide the rows that expect none.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!rules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    const Result result = run(arguments, environment);
    QCOMPARE(result.mExitCode, 0);
    // With debug lines the category prefix has to appear; without them the error stream must be
    // wholly empty, so any other message on it fails the row too.
    if (debugLines)
        QVERIFY2(result.mErr.contains(QLatin1String("kalvenor.")), qPrintable(result.mErr));
    else
        QVERIFY2(result.mErr.isEmpty(), qPrintable(result.mErr));
}

// The printed path must be the one TestMedia::encoder() gives, so the program has to settle on the
// same ffmpeg as the test does.
void TestCommandLine::versionNamesTheEncoder()
{
    const Result result = run({QStringLiteral("--version")});
    QCOMPARE(result.mExitCode, 0);
    QVERIFY2(result.mOut.startsWith(QStringLiteral("Kalvenor ")), qPrintable(result.mOut));
    QVERIFY2(result.mOut.contains(QDir::toNativeSeparators(TestMedia::encoder())),
             qPrintable(result.mOut));
}

void TestCommandLine::listFormatsShowsTheCatalogue()
{
    const Result result = run({QStringLiteral("--list-formats")});
    QCOMPARE(result.mExitCode, 0);
    // The line break at the end would otherwise add an empty entry and make the count 46.
    const QStringList lines = result.mOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line per format. A format added to the catalogue changes this number here and in
    // listFormatsWithoutAnswers().
    QCOMPARE(lines.size(), 45);
    // The space after the name makes sure that the whole first column is compared and not just its
    // beginning.
    QVERIFY(lines.first().startsWith(QStringLiteral("3G2 ")));
    QVERIFY(result.mOut.contains(QStringLiteral("MPEG audio layer 3")));
}

// Availability is the text at the end of a format's line: either "available" or the reason why the
// format cannot be written.
void TestCommandLine::listFormatsShowsWhatTheEncoderWrites_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("encoder"); // the format needs it; empty when nothing is needed
    QTest::addColumn<QString>("availability");

    QTest::newRow("written by every generation") << "MP3"
                                                 << ""
                                                 << "available";
    QTest::newRow("written by none") << "FLIC"
                                     << ""
                                     << "FLIC: this ffmpeg has no muxer for FLI files";
    // Debian's 4.1 build has the AMR encoder, the later ones do not.
    QTest::newRow("written where the encoder has the codec")
        << "AMR"
        << "libopencore_amrnb"
        << "AMR: this ffmpeg has no libopencore_amrnb encoder";
}

// Asked of the encoder on the search path, whichever generation it is.
void TestCommandLine::listFormatsShowsWhatTheEncoderWrites()
{
    // For a format that depends on an optional codec the expectation is not fixed: the test asks
    // ffmpeg itself and corrects the row's value before comparing.
    QFETCH(QString, format);
    QFETCH(QString, encoder);
    QFETCH(QString, availability);
    // An encoder name in the row means that the row's availability holds for an ffmpeg without it;
    // if ffmpeg lists it, "available" is expected instead.
    if (!encoder.isEmpty()) {
        QProcess listing;
        listing.start(TestMedia::encoder(),
                      {QStringLiteral("-hide_banner"), QStringLiteral("-encoders")});
        QVERIFY(listing.waitForFinished(kRunTimeoutMs));
        // ffmpeg prints the names in a column set off by spaces. With a space on both sides a
        // longer name that contains this one does not count.
        if (QString::fromLocal8Bit(listing.readAllStandardOutput())
                .contains(QLatin1Char(' ') + encoder + QLatin1Char(' ')))
            availability = QStringLiteral("available");
    }
    const Result result = run({QStringLiteral("--list-formats")});
    QCOMPARE(result.mExitCode, 0);
    const QStringList lines = result.mOut.split(QLatin1Char('\n'));
    // The space keeps a format from matching another that begins with it, as MATROSKA would match
    // MATROSKA-COPY.
    const auto line = std::find_if(lines.begin(), lines.end(), [&format](const QString& aLine) {
        return aLine.startsWith(format + QLatin1Char(' '));
    });
    // Has to come before the next check, which dereferences the iterator: a failed QVERIFY2 leaves
    // the function.
    QVERIFY2(line != lines.end(), qPrintable(result.mOut));
    // The space in front demands that the text starts a word, so "available" is not found at the
    // end of "unavailable".
    QVERIFY2(line->endsWith(QLatin1Char(' ') + availability), qPrintable(*line));
}

void TestCommandLine::listFormatsWithoutAnswers_data()
{
    QTest::addColumn<bool>("fakeEncoder"); // beside the program; else no encoder at all
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("availability");

    // Status 3 reports the missing encoder even though the list is printed; an encoder that
    // answers with nothing useful is no error and gives 0.
    QTest::newRow("no encoder") << false << 3 << "no encoder";
    QTest::newRow("an encoder that lists nothing") << true << 0 << "unknown";
}

// The formats are still listed; what is not known is not claimed either way.
void TestCommandLine::listFormatsWithoutAnswers()
{
    QFETCH(bool, fakeEncoder);
    // Serves as the whole search path of the child. It stays empty in the row without an encoder
    // and holds the two copies in the other.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = fakeEncoder ? programBesideFakeEncoder(folder.path()) : kProgram;
    QVERIFY(!program.isEmpty());
    QProcessEnvironment environment = headless();
    // Replaces the search path instead of adding to it, or the real ffmpeg would be found and
    // answer.
    environment.insert(QStringLiteral("PATH"), folder.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {QStringLiteral("--list-formats")});
    QVERIFY(process.waitForFinished(kRunTimeoutMs));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(errors));
    // QTEST compares with the row's column of that name by itself, so this column needs no QFETCH.
    QTEST(process.exitCode(), "exitCode");
    QFETCH(QString, availability);
    const QStringList lines =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 45);
    for (const QString& line : lines)
        QVERIFY2(line.endsWith(QLatin1Char(' ') + availability), qPrintable(line));
    // The advice to install ffmpeg must appear when there is no encoder and must not when there is
    // one, even one that lists nothing; comparing with the negated flag covers both rows.
    QCOMPARE(errors.contains(QStringLiteral("Install")), !fakeEncoder);
}

void TestCommandLine::listPresetsShowsShippedAndOwnPresets()
{
    // The user's presets live among the program's data.
    const QString data = mDir.filePath(QStringLiteral("data"));
    // The place below XDG_DATA_HOME where the program looks for the user's presets: organisation,
    // application, then presets.
    const QString folder = QDir(data).filePath(QStringLiteral("Orbanel/Kalvenor/presets"));
    QVERIFY(QDir().mkpath(folder));
    // A valid preset, which has to turn up in the list under the name given inside the file, not
    // under the file's name.
    QFile own(QDir(folder).filePath(QStringLiteral("mine.kalvenor-preset")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write(R"({"name": "Mine", "format": "AVI", "video": {"Quality": "Better"}})");
    own.close();
    // Carries an "ffmpeg" key, which a preset may not have. The program must name both the file
    // and the key in its complaint.
    QFile odd(QDir(folder).filePath(QStringLiteral("odd.kalvenor-preset")));
    QVERIFY(odd.open(QIODevice::WriteOnly));
    odd.write(R"({"name": "Odd", "format": "AVI", "ffmpeg": "-vf negate"})");
    odd.close();
    QProcessEnvironment environment = headless();
    // Besides pointing to the two files above, this keeps presets of the person running the tests
    // out of the count.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    const Result result = run({QStringLiteral("--list-presets")}, environment);
    // One bad preset file is reported but does not make the listing fail.
    QCOMPARE(result.mExitCode, 0);
    const QStringList lines = result.mOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The shipped presets and "Mine". A preset added to the program changes this number.
    QCOMPARE(lines.size(), 8);
    QVERIFY2(lines.first().startsWith(QStringLiteral("Phone and web — MP4 H.264 720p")) &&
                 lines.first().contains(QStringLiteral(" MP4 ")) &&
                 lines.first().endsWith(QStringLiteral("available")),
             qPrintable(result.mOut));
    // The user's presets follow the shipped ones, so the one valid file comes last.
    QVERIFY2(lines.last().startsWith(QStringLiteral("Mine ")), qPrintable(result.mOut));
    QVERIFY2(result.mErr.contains(QStringLiteral("odd.kalvenor-preset")) &&
                 result.mErr.contains(QStringLiteral("\"ffmpeg\"")),
             qPrintable(result.mErr));
}

// Converts with a preset and asks ffprobe about the result, since the program's own report would
// not show which options reached the encoder.
void TestCommandLine::presetConvertsWithItsOptions()
{
    const QString output = mDir.filePath(QStringLiteral("podcast"));
    QVERIFY(QDir().mkpath(output));
    // Named in any letter case; an option given as well changes the preset's.
    const Result result = run({QStringLiteral("--convert"), QStringLiteral("--preset"),
                               QStringLiteral("podcast — opus 64K mono, loudness −16 LUFS"),
                               QStringLiteral("--audio-bitrate"), QStringLiteral("32k"),
                               QStringLiteral("--output"), output, mClips.first()});
    QVERIFY2(result.mExitCode == 0, qPrintable(result.mErr));
    // The preset alone decides the suffix here, as no --format is given: clip1.mp4 becomes
    // clip1.opus.
    const QString opus =
        QDir(output).filePath(QFileInfo(mClips.first()).completeBaseName() + ".opus");
    QProcess probe;
    // Found by name on the search path, so ffprobe has to be installed along with ffmpeg.
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_name,channels:format=bit_rate"),
                 QStringLiteral("-of"), QStringLiteral("compact"), opus});
    QVERIFY(probe.waitForFinished(kRunTimeoutMs));
    const QString facts = QString::fromUtf8(probe.readAllStandardOutput());
    // The compact form puts a stream's fields on one line joined by bars, so one search checks the
    // codec and the single channel together.
    QVERIFY2(facts.contains(QStringLiteral("codec_name=opus|channels=1")), qPrintable(facts));
}

// Five clips and four jobs: several run at once and at least one has to wait for a free place. The
// folder is given as one argument and must yield its clips.
void TestCommandLine::folderToMp3InParallel()
{
    const QString output = mDir.filePath(QStringLiteral("mp3"));
    QVERIFY(QDir().mkpath(output));
    const Result result = run({QStringLiteral("--convert"), QStringLiteral("--format"),
                               QStringLiteral("mp3"), QStringLiteral("--jobs"), QStringLiteral("4"),
                               QStringLiteral("--output"), output, mMedia});
    QVERIFY2(result.mExitCode == 0, qPrintable(result.mErr));
    // Reports go to the error stream, which leaves standard output empty for a script.
    QVERIFY(result.mOut.isEmpty());
    for (const QString& clip : qAsConst(mClips)) {
        const QString mp3 = QDir(output).filePath(QFileInfo(clip).baseName() + ".mp3");
        QVERIFY2(QFileInfo(mp3).size() > 0, qPrintable(mp3));
        // Looked up by source because parallel jobs may end in another order than they were given.
        const QString line = lineAbout(result, clip);
        QVERIFY2(line.contains(QStringLiteral("converted")) &&
                     line.endsWith(QDir::toNativeSeparators(mp3)),
                 qPrintable(result.mErr));
    }
    // Not a terminal: no line that rewrites itself.
    QVERIFY2(!result.mErr.contains(QLatin1Char('\r')), qPrintable(result.mErr));
}

// The line names the file that was written, not the one that was planned.
void TestCommandLine::takenOutputNameIsReportedAsRenamed()
{
    const QString output = mDir.filePath(QStringLiteral("taken"));
    QVERIFY(QDir().mkpath(output));
    // Occupies the name that clip1.mp4 would get, so that the conversion has to move aside.
    const QString taken = QDir(output).filePath(QStringLiteral("clip1.mp3"));
    QFile file(taken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the user's own\n");
    file.close();
    const Result result =
        run({QStringLiteral("--convert"), QStringLiteral("--format"), QStringLiteral("mp3"),
             QStringLiteral("--on-exists"), QStringLiteral("rename"), QStringLiteral("--output"),
             output, mClips.first()});
    QVERIFY2(result.mExitCode == 0, qPrintable(result.mErr));
    // Numbering starts at 2, with the file already there counting as the first.
    const QString renamed = QDir(output).filePath(QStringLiteral("clip1 (2).mp3"));
    QVERIFY(QFileInfo(renamed).size() > 0);
    // The QFile was closed after writing and is opened again for reading. The file that was in the
    // way must still hold the same bytes.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the user's own\n"));
    QVERIFY2(lineAbout(result, mClips.first())
                 .endsWith(QStringLiteral(": converted: ") + QDir::toNativeSeparators(renamed)),
             qPrintable(result.mErr));
}

// Two clip.mp4 from different folders must not meet in one clip.mp3.
void TestCommandLine::subfoldersKeepTheirPlaceBelowTheOutput()
{
    const QString tree = mDir.filePath(QStringLiteral("tree"));
    // Creates the tree and the folder inside it in one call.
    QVERIFY(QDir().mkpath(tree + QStringLiteral("/sub")));
    QFile notes(tree + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not media\n");
    notes.close();
    QVERIFY(QFile::copy(mClips.first(), tree + QStringLiteral("/clip.mp4")));
    QVERIFY(QFile::copy(mClips.last(), tree + QStringLiteral("/sub/clip.mp4")));
    // Only the top folder is made here. The "sub" folder below it has to be created by the
    // program.
    const QString output = mDir.filePath(QStringLiteral("tree-out"));
    QVERIFY(QDir().mkpath(output));
    const Result result =
        run({QStringLiteral("--convert"), QStringLiteral("--format"), QStringLiteral("mp3"),
             QStringLiteral("--recursive"), QStringLiteral("--output"), output, tree});
    // A text file found while walking a folder does not spoil the run: the status is still 0.
    QVERIFY2(result.mExitCode == 0, qPrintable(result.mErr));
    const QString nested = QDir(output).filePath(QStringLiteral("sub/clip.mp3"));
    QVERIFY(QFileInfo(QDir(output).filePath(QStringLiteral("clip.mp3"))).size() > 0);
    QVERIFY(QFileInfo(nested).size() > 0);
    QVERIFY2(lineAbout(result, tree + QStringLiteral("/sub/clip.mp4"))
                 .endsWith(QDir::toNativeSeparators(nested)),
             qPrintable(result.mErr));
    // The .txt is not an accepted input: left out, and said so.
    QVERIFY2(result.mErr.contains(QStringLiteral("1 file left out")), qPrintable(result.mErr));
}

// The broken file comes first and a good clip second, which shows that one failure does not stop
// the rest and still makes the status 1.
void TestCommandLine::nonMediaFileFailsWithItsReason()
{
    const QString output = mDir.filePath(QStringLiteral("broken"));
    QVERIFY(QDir().mkpath(output));
    // The suffix is one the program accepts, so the file gets as far as being read and fails
    // there.
    const QString broken = mDir.filePath(QStringLiteral("broken.mp4"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a video\n");
    file.close();
    const Result result = run({QStringLiteral("--convert"), QStringLiteral("--format"),
                               QStringLiteral("MP3"), QStringLiteral("--quiet"),
                               QStringLiteral("--output"), output, broken, mClips.first()});
    QCOMPARE(result.mExitCode, 1);
    const QString line = lineAbout(result, broken);
    QVERIFY2(line.startsWith(QDir::toNativeSeparators(broken) + QStringLiteral(": failed: ")),
             qPrintable(result.mErr));
    // ": failed: " takes 10 characters, so more than 12 beyond the path means that at least three
    // characters of a reason follow.
    QVERIFY2(line.size() > broken.size() + 12, qPrintable(line));
    // Quiet: the converted one is not mentioned.
    QCOMPARE(lineAbout(result, mClips.first()), QString());
    QVERIFY(QFileInfo(QDir(output).filePath(QStringLiteral("clip1.mp3"))).size() > 0);
}

// The encoder would wait on a pipe for a writer that never comes.
void TestCommandLine::pipeIsRefusedWithoutWaitingOnIt()
{
#if defined(Q_OS_UNIX)
    // Named .mp4 so that it is not left out for its suffix; its kind is what has to be noticed.
    const QString pipe = mDir.filePath(QStringLiteral("pipe.mp4"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const Result result =
        run({QStringLiteral("--convert"), QStringLiteral("--format"), QStringLiteral("mp3"), pipe});
    // A program that waited on the pipe would run into the time limit in run() and show as -1
    // here.
    QCOMPARE(result.mExitCode, 1);
    QVERIFY2(lineAbout(result, pipe).endsWith(QStringLiteral("is not a regular file")),
             qPrintable(result.mErr));
#else
    QSKIP("makes a named pipe with POSIX calls");
#endif
}

void TestCommandLine::noEncoderOnThePath()
{
    // An empty folder as the search path hides an installed ffmpeg from the program without
    // changing the machine.
    QTemporaryDir emptyPath;
    QVERIFY(emptyPath.isValid());
    QProcessEnvironment environment = headless();
    environment.insert(QStringLiteral("PATH"), emptyPath.path());
    const Result result = run({QStringLiteral("--convert"), QStringLiteral("--format"),
                               QStringLiteral("mp3"), mClips.first()},
                              environment);
    // The same status as for --list-formats without an encoder, but different from 1, so a script
    // can tell a missing encoder from a file that failed.
    QCOMPARE(result.mExitCode, 3);
    QVERIFY2(result.mErr.contains(QStringLiteral("Install")), qPrintable(result.mErr));
}

// Both copies keep their file names, as the encoder is found by its name. QFile::copy() does not
// overwrite, so a second call for the same folder fails. The empty string it then returns must be
// checked before starting anything.
QString TestCommandLine::programBesideFakeEncoder(const QString& aFolder)
{
    const QString program = QDir(aFolder).filePath(QFileInfo(kProgram).fileName());
    const QString encoder =
        QDir(aFolder).filePath(QFileInfo(QStringLiteral(KALVENOR_FAKE_ENCODER)).fileName());
    if (!QFile::copy(kProgram, program) ||
        !QFile::copy(QStringLiteral(KALVENOR_FAKE_ENCODER), encoder))
        return QString();
    return program;
}

// Writes one directive per line, replacing a file that is already there. The path comes back so
// that a call can be nested in building an argument list; it is empty when the file cannot be
// written, for instance because its folder does not exist yet.
QString TestCommandLine::script(const QString& aPath, const QStringList& aDirectives)
{
    QFile file(aPath);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(aDirectives.join(QLatin1Char('\n')).toUtf8() + '\n');
    return aPath;
}

void TestCommandLine::interruptStopsTheBatch_data()
{
    QTest::addColumn<QStringList>("directives"); // before the encoder hangs
    QTest::addColumn<int>("interrupts");
    QTest::addColumn<int>("signal");

#if defined(Q_OS_UNIX)
    QTest::newRow("once: the encoder finishes its file") << QStringList{} << 1 << int(SIGINT);
    // The stop grace is made far longer than the test may run: only the second Ctrl+C can end
    // the encoder.
    QTest::newRow("twice: a deaf encoder is killed")
        << QStringList{"convert: deaf"} << 2 << int(SIGINT);
    // The terminal was closed: as the first Ctrl+C.
    QTest::newRow("hang-up") << QStringList{} << 1 << int(SIGHUP);
#endif
}

// Ctrl+C in a terminal reaches the whole foreground group; the encoders are outside it, so the
// program alone decides how they stop.
void TestCommandLine::interruptStopsTheBatch()
{
#if defined(Q_OS_UNIX)
    // One job and two files: the first hangs in its encoder while the second waits its turn. The
    // signal goes to the program's process group, as a terminal would send it, and both files must
    // end up reported as interrupted.
    QFETCH(QStringList, directives);
    QFETCH(int, interrupts);
    QFETCH(int, signal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = programBesideFakeEncoder(folder.path());
    QVERIFY(!program.isEmpty());
    const QString output = folder.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(output));
    const QString pidFile = folder.filePath(QStringLiteral("encoder.pid"));
    // Order matters: the probe's answers first, then the row's extra directives, then the process
    // number and last the hang. Once the number's file exists, the encoder is converting and
    // already deaf if the row asks for it.
    const QString running =
        script(folder.filePath(QStringLiteral("running.mp4")),
               kDescribed + directives +
                   QStringList{"convert: pid " + pidFile, QStringLiteral("convert: hang")});
    const QString waiting = script(folder.filePath(QStringLiteral("waiting.mp4")), kDescribed);
    QVERIFY(!running.isEmpty() && !waiting.isEmpty());

    QProcess process;
    QProcessEnvironment environment = headless();
    // 10 * 120000 ms is 20 minutes, while the wait for the program's end below lasts 30 seconds.
    environment.insert(QStringLiteral("KALVENOR_STOP_GRACE_MS"),
                       QString::number(10 * kRunTimeoutMs));
    process.setProcessEnvironment(environment);
    // Runs in the child before the program is started and makes it the leader of a new group.
    // Without this the signal sent to the group below would not find it, as the program would sit
    // in the test's own group.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, {QStringLiteral("--convert"), QStringLiteral("--format"),
                            QStringLiteral("mp3"), QStringLiteral("--jobs"), QStringLiteral("1"),
                            QStringLiteral("--output"), output, running, waiting});
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pidFile), kStartTimeoutMs);
    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    const qint64 encoder = pid.readAll().trimmed().toLongLong();
    // More than a sanity check: to kill(), zero and negative numbers mean whole groups, so the
    // guard below must not be set up with one. An empty or unreadable number converts to 0 and
    // stops here.
    QVERIFY(encoder > 0);
    // An encoder the program failed to end would hang on after the test, outside its group.
    const auto endEncoder = qScopeGuard([encoder] {
        // Runs however the test is left, including through a failed check, which returns early.
        if (processExists(encoder))
            ::kill(static_cast<pid_t>(encoder), SIGKILL);
    });
    // A process that leads its own group has its own number as the group's, which shows that the
    // signal to the program's group does not reach the encoder.
    QCOMPARE(::getpgid(static_cast<pid_t>(encoder)), static_cast<pid_t>(encoder));

    QString errors;
    // Reading empties the process's buffer, so what was read while polling is kept in errors;
    // otherwise the checks at the end would miss the earlier lines.
    const auto errorsSoFar = [&process, &errors] {
        errors += QString::fromLocal8Bit(process.readAllStandardError());
        return errors;
    };
    for (int i = 1; i <= interrupts; ++i) {
        // A second signal sent at once could merge with the first while that is still pending, and
        // the program would see one. Hence the wait for its message in between.
        if (i > 1) {
            // The first one has been taken, and has not ended the deaf encoder.
            QTRY_VERIFY_WITH_TIMEOUT(errorsSoFar().contains(QStringLiteral("Stopping")),
                                     kStartTimeoutMs);
            QVERIFY(processExists(encoder));
        }
        // The minus sign addresses the group whose leader has this number, not just the one
        // process.
        QCOMPARE(::kill(-static_cast<pid_t>(process.processId()), signal), 0);
    }
    // Short of the test's own time limit, so that a program that does not end fails here.
    QVERIFY(process.waitForFinished(kStartTimeoutMs));
    // Called for its effect: fetches what was printed after the last poll.
    errorsSoFar();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // 130 is the shell's convention for an interrupt, 128 + 2. The hang-up row expects the same
    // value although SIGHUP has another number.
    QVERIFY2(process.exitCode() == 130, qPrintable(errors));
    // Wraps the text for lineAbout(); the exit code in it stays unset and is not used.
    Result result;
    result.mErr = errors;
    QVERIFY2(lineAbout(result, running).endsWith(QStringLiteral(": interrupted")),
             qPrintable(errors));
    QVERIFY2(lineAbout(result, waiting).endsWith(QStringLiteral(": interrupted")),
             qPrintable(errors));
    // Hidden files count as well, so a partial result under a dotted name would be found.
    QCOMPARE(QDir(output).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    // Polled, because the encoder can still be listed for a moment after it has ended.
    QTRY_VERIFY(!processExists(encoder));
#else
    QSKIP("sends the terminal's interrupt with POSIX signals");
#endif
}

// The first file converts while a later one is still being read; the names are taken in the
// order given all the same: a file read quickly never takes the name of one given before it.
void TestCommandLine::convertingStartsWithTheFirstFileRead()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = programBesideFakeEncoder(folder.path());
    QVERIFY(!program.isEmpty());
    const QString output = folder.filePath(QStringLiteral("out"));
    // The two files called same.mp4 need a folder each, while their results meet in "out" and
    // compete for the name same.mp3.
    for (const char* name : {"out", "slow", "quick"})
        QVERIFY(QDir(folder.path()).mkpath(QString::fromLatin1(name)));
    const QString started = folder.filePath(QStringLiteral("first.pid"));
    const QString go = folder.filePath(QStringLiteral("go"));
    // Leaves a file as soon as its conversion starts, which is the sign the test waits for.
    const QString first = script(folder.filePath(QStringLiteral("first.mp4")),
                                 kDescribed + QStringList{"convert: pid " + started});
    // Its probe does not answer until the test creates the "go" file, so it is still being read
    // while the other two are done.
    const QString slow = script(folder.filePath(QStringLiteral("slow/same.mp4")),
                                QStringList{"probe: wait " + go} + kDescribed);
    const QString quick = script(folder.filePath(QStringLiteral("quick/same.mp4")), kDescribed);
    QVERIFY(!first.isEmpty() && !slow.isEmpty() && !quick.isEmpty());

    QProcess process;
    process.setProcessEnvironment(headless());
    process.start(program, {"--convert", "--format", "mp3", "--jobs", "2", "--output", output,
                            first, slow, quick});
    QVERIFY(process.waitForStarted());
    // The end of the program also ends the wait, so one that gives up early fails at the next line
    // instead of after two minutes.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(started) || process.state() == QProcess::NotRunning,
                             kRunTimeoutMs);
    QVERIFY2(QFileInfo::exists(started), "the first file waited for the others to be read");
    // An empty file is enough: its existence releases the slow probe. Creating it any earlier
    // would prove nothing about the first file.
    QFile goFile(go);
    QVERIFY(goFile.open(QIODevice::WriteOnly));
    goFile.close();
    QVERIFY(process.waitForFinished(kRunTimeoutMs));
    Result result;
    result.mExitCode = process.exitCode();
    result.mErr = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(result.mExitCode == 0, qPrintable(result.mErr));
    // slow was given before quick, so it gets same.mp3 although it was read later, and quick gets
    // same (2).mp3.
    QVERIFY2(
        lineAbout(result, slow)
            .endsWith(QDir::toNativeSeparators(QDir(output).filePath(QStringLiteral("same.mp3")))),
        qPrintable(result.mErr));
    QVERIFY2(lineAbout(result, quick)
                 .endsWith(QDir::toNativeSeparators(
                     QDir(output).filePath(QStringLiteral("same (2).mp3")))),
             qPrintable(result.mErr));
}

void TestCommandLine::keptQueueGoesOnAfterTheRunEnds_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("leavesFolder"); // the dead run's unfinished folder is left to clean

#if defined(Q_OS_UNIX)
    // SIGKILL cannot be handled, so the program has no chance to tidy up; on SIGHUP it does so
    // itself and leaves nothing.
    QTest::newRow("killed") << int(SIGKILL) << true;
    QTest::newRow("hung up") << int(SIGHUP) << false;
#endif
}

// A long script run again after its run died goes on where it stopped: the converted file is not
// converted twice, the interrupted and the waiting ones are, and the dead run's encoder and
// unfinished files are gone.
void TestCommandLine::keptQueueGoesOnAfterTheRunEnds()
{
#if defined(Q_OS_UNIX)
    // The first run is stopped with one file converted, one in its encoder and one waiting. The
    // second run has the same arguments, including the queue file, and must finish the rest.
    QFETCH(int, signal);
    QFETCH(bool, leavesFolder);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = programBesideFakeEncoder(folder.path());
    QVERIFY(!program.isEmpty());
    const QString output = folder.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(output));
    const QString pidFile = folder.filePath(QStringLiteral("encoder.pid"));
    const QString go = folder.filePath(QStringLiteral("go"));
    const QString first = script(folder.filePath(QStringLiteral("first.mp4")), kDescribed);
    // Reports its number and then waits for "go", so the first run is certain to be in the middle
    // of this file when the signal comes.
    const QString held =
        script(folder.filePath(QStringLiteral("held.mp4")),
               kDescribed + QStringList{"convert: pid " + pidFile, "convert: wait " + go});
    const QString last = script(folder.filePath(QStringLiteral("last.mp4")), kDescribed);
    QVERIFY(!first.isEmpty() && !held.isEmpty() && !last.isEmpty());
    // Used unchanged for both runs. With one job the files are converted one after the other, so
    // held.mp4 starts when first.mp4 is done.
    const QStringList arguments{"--convert", "--format", "mp3",
                                "--jobs",    "1",        "--output",
                                output,      "--queue",  folder.filePath(QStringLiteral("queue")),
                                first,       held,       last};

    QProcess process;
    process.setProcessEnvironment(headless());
    // As a terminal's job: a hang-up reaches its whole group, never the encoders.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pidFile), kRunTimeoutMs);
    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    const qint64 encoder = pid.readAll().trimmed().toLongLong();
    // Guards the kill() below: 0 or a negative number would address a whole group.
    QVERIFY(encoder > 0);
    const auto endEncoder = qScopeGuard([encoder] {
        if (isProcessRunning(encoder))
            ::kill(static_cast<pid_t>(encoder), SIGKILL);
    });
    QVERIFY(QFileInfo::exists(QDir(output).filePath(QStringLiteral("first.mp3"))));
    // The group holds the program but not the encoder, so the encoder's end has to come about
    // through the program's death and not through this signal.
    QCOMPARE(::kill(-static_cast<pid_t>(process.processId()), signal), 0);
    QElapsedTimer sinceTheEnd;
    sinceTheEnd.start();
    QVERIFY(process.waitForFinished(kStartTimeoutMs));
    // The encoder must end although "go" does not exist yet, so it cannot simply have finished its
    // file.
    QTRY_VERIFY_WITH_TIMEOUT(!isProcessRunning(encoder), kOrphanLimitMs);
    qInfo("the encoder ended %lld ms after the signal", sinceTheEnd.elapsed());
    // The left side is true when a working folder is there. The comparison thus demands one after
    // SIGKILL and none after SIGHUP.
    QCOMPARE(!QDir(output).entryList({".kalvenor-*"}, QDir::Dirs | QDir::Hidden).isEmpty(),
             leavesFolder);

    // Lets held.mp4 through in the second run, where its script would otherwise wait again.
    QFile goFile(go);
    QVERIFY(goFile.open(QIODevice::WriteOnly));
    goFile.close();
    // The copy has to be passed: the default program has no fake encoder beside it and the scripts
    // would go to the real one.
    const Result again = run(arguments, headless(), program);
    QVERIFY2(again.mExitCode == 0, qPrintable(again.mErr));
    QCOMPARE(again.mErr.contains(QStringLiteral("Removed 1 unfinished conversion folder")),
             leavesFolder);
    // The file converted by the first run gets its line here too, although it is not converted
    // again.
    for (const QString& source : {first, held, last})
        QVERIFY2(lineAbout(again, source).contains(QStringLiteral(": converted")),
                 qPrintable(again.mErr));
    // The exact list proves two things: there is no "first (2).mp3" from a second conversion, and
    // no hidden working folder remains.
    QCOMPARE(QDir(output).entryList(
                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"first.mp3", "held.mp3", "last.mp3"}));
#else
    QSKIP("ends the program with POSIX signals");
#endif
}

// A script's result must not depend on what someone last chose in the window.
void TestCommandLine::savedWindowSettingsAreNotRead()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = programBesideFakeEncoder(folder.path());
    QVERIFY(!program.isEmpty());
    const QString configuration = folder.filePath(QStringLiteral("config"));
    {
        // Written below the folder that XDG_CONFIG_HOME names for the child, with the same
        // CSettings class the tests link, so the keys need not be repeated here. The block ends
        // the store's life before the program starts.
        QSettings store(configuration + QStringLiteral("/Orbanel/Kalvenor.conf"),
                        QSettings::IniFormat);
        CSettings saved;
        // Values that would be visible in the encoder's arguments if they were read: a frame size,
        // a sample rate that differs from the one given below, and an encoder path that does not
        // exist.
        saved.mVideoChoices.insert(QStringLiteral("Size"), QStringLiteral("128x96"));
        saved.mAudioChoices.insert(QStringLiteral("Frequency"), QStringLiteral("22050"));
        saved.mBatch.mEncoderPath = folder.filePath(QStringLiteral("no-such-encoder"));
        saved.save(store);
        store.sync();
        // After sync() the status tells whether the file was really written. Without this check
        // the test would pass with no settings to ignore.
        QCOMPARE(store.status(), QSettings::NoError);
    }
    // The fake encoder writes the arguments it was called with to this file, one per line.
    const QString record = folder.filePath(QStringLiteral("arguments.txt"));
    const QString clip = script(folder.filePath(QStringLiteral("clip.mp4")),
                                kDescribed + QStringList{"convert: record " + record});
    QProcess process;
    QProcessEnvironment environment = headless();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configuration);
    process.setProcessEnvironment(environment);
    process.start(program,
                  {QStringLiteral("--convert"), QStringLiteral("--format"), QStringLiteral("avi"),
                   QStringLiteral("--frequency"), QStringLiteral("44100"), clip});
    QVERIFY(process.waitForFinished(kRunTimeoutMs));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    QFile arguments(record);
    QVERIFY(arguments.open(QIODevice::ReadOnly));
    const QStringList words = QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'));
    // -s sets the frame size in ffmpeg; it could come from the saved 128x96 here, as no size was
    // given.
    QVERIFY2(!words.contains(QStringLiteral("-s")), qPrintable(words.join(' ')));
    // Checked before the next line, which looks up the word after -ar: without a match indexOf()
    // gives -1 and the wrong word would be compared.
    QCOMPARE(words.count(QStringLiteral("-ar")), 1);
    // The given 44100 must arrive, not the saved 22050.
    QCOMPARE(words.at(words.indexOf(QStringLiteral("-ar")) + 1), QStringLiteral("44100"));
}

void TestCommandLine::nothingAcceptableIsBadUsage_data()
{
    // Either an argument passed on as it stands, such as "-", or one of the words text, empty and
    // missing, for which the test prepares a path.
    QTest::addColumn<QString>("given");
    QTest::newRow("standard input") << "-";
#if defined(Q_OS_UNIX)
    QTest::newRow("a device") << "/dev/zero";
#endif
    QTest::newRow("a text file") << "text";
    QTest::newRow("an empty folder") << "empty";
    QTest::newRow("a missing file") << "missing";
}

// A script that names nothing convertible is told so by its exit status, not only in words.
void TestCommandLine::nothingAcceptableIsBadUsage()
{
    QFETCH(QString, given);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The values for standard input and the device match none of the branches below and reach the
    // program unchanged.
    QString path = given;
    if (given == QLatin1String("text")) {
        path = folder.filePath(QStringLiteral("notes.txt"));
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not media\n");
    } else if (given == QLatin1String("empty")) {
        path = folder.path();
    } else if (given == QLatin1String("missing")) {
        // Just a name in the new folder; the file is not created.
        path = folder.filePath(QStringLiteral("gone.mp4"));
    }
    const Result result =
        run({QStringLiteral("--convert"), QStringLiteral("--format"), QStringLiteral("MP3"), path});
    QCOMPARE(result.mExitCode, 2);
    // The line break is part of the expected text, so nothing may follow on the same line.
    QVERIFY2(result.mErr.contains(QStringLiteral("Nothing to convert.\n")),
             qPrintable(result.mErr));
}

// A line break in a name splits no line, and no escape sequence reaches the terminal.
void TestCommandLine::namesArePrintedAsData()
{
#if defined(Q_OS_UNIX)
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Holds a line break, the escape sequence that turns text red, and the bell. The hexadecimal
    // escape ends at the bracket, which is no hexadecimal digit.
    const QString name = QStringLiteral("two\nlines \x1b[31mred\x07");
    const QString source = folder.filePath(name + QStringLiteral(".avi"));
    QVERIFY(QFile::copy(mClips.first(), source));
    const Result result = run(
        {QStringLiteral("--convert"), QStringLiteral("--format"), QStringLiteral("MP3"), source});
    QCOMPARE(result.mExitCode, 0);
    QVERIFY2(!result.mErr.contains(QChar(0x1b)) && !result.mErr.contains(QChar(0x07)),
             qPrintable(result.mErr));
    // Doubled backslashes: the program must print a backslash and an n for the line break, and \x
    // with two digits for the other control characters.
    const QString shown = QStringLiteral("two\\nlines \\x1b[31mred\\x07");
    const QStringList lines = result.mErr.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A line break printed as it is would split the file's report and raise this count.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), folder.filePath(shown + QStringLiteral(".avi: converted: ")) +
                                folder.filePath(shown + QStringLiteral(".mp3")));
    // The escaping concerns the display alone: the result on disk carries the real name with its
    // control characters.
    QVERIFY(QFileInfo(folder.filePath(name + QStringLiteral(".mp3"))).size() > 0);
#else
    QSKIP("Such names exist only where a file name may hold control characters.");
#endif
}

// Qt reads names as UTF-8; one that is not cannot be opened, and says so instead of "no such file".
void TestCommandLine::nameThatIsNotUtf8IsNamed()
{
#if defined(Q_OS_UNIX)
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The byte e9 is an accented e in Latin-1. In UTF-8 it opens a sequence of three bytes, and
    // the full stop after it cannot continue one, so the name is invalid.
    const QByteArray source = QFile::encodeName(folder.path()) + "/caf\xe9.avi";
    // Made with the POSIX call, which takes the raw bytes as they are. The file really exists, so
    // a message that it is missing would be wrong.
    const int descriptor = ::open(source.constData(), O_CREAT | O_WRONLY, 0600);
    QVERIFY(descriptor >= 0);
    ::close(descriptor);
    // In the shell command $0 is the program and $1 the path up to "caf". printf adds the byte as
    // octal 351, which is 3 * 64 + 5 * 8 + 1 = 233 or hexadecimal e9. exec replaces the shell, so
    // the status read below is the program's own.
    QProcess process;
    process.setProcessEnvironment(headless());
    // Only a shell can hand over bytes that are no text.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" --convert --format MP3 \"$1$(printf '\\351').avi\""),
                   kProgram, folder.filePath(QStringLiteral("caf"))});
    QVERIFY(process.waitForFinished(kRunTimeoutMs));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 2);
    QVERIFY2(errors.contains(QStringLiteral("its name is not valid UTF-8")), qPrintable(errors));
#else
    QSKIP("File names are text where they are not bytes.");
#endif
}

// Creates an application object without a window system, so the tests themselves also run where
// there is no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
