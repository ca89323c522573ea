// The command line against references measured in the same run:
// - `kalvenor --convert --jobs N` converting generated clips, against a bare `xargs -P N` running
//   the same encoder command lines (goal: at most 1.05 times its time at every N), the program's
//   own start, probing and capability reading included;
// - `kalvenor --list-formats` with the encoder's answers remembered, against `kalvenor --version`
//   (goal: at most 1.5 times its time).
// The program runs with a settings store and cache of its own, warmed by a first run that is
// not counted. Each figure is the median of the rounds.
// Usage: bench_commandline [clips] [rounds] [seconds] [formats, comma-separated] [Ns]
//        defaults: 20 3 10 AVI,MP3,MP4 1,2,4,8
#include "CEncoderLoop.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// An odd count, so the median is a true middle: index 15 / 2 = 7, the eighth smallest of fifteen
// times.
constexpr int kListRounds = 15;

// Starts from the caller's environment, so PATH and the rest still apply, and replaces only the
// three XDG base folders. With aHome "/tmp/x/home", settings go below
// "/tmp/x/home/XDG_CONFIG_HOME". Qt follows these variables on Linux and similar systems.
QProcessEnvironment ownFolders(const QString& aHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.insert(QString::fromLatin1(folder),
                           QDir(aHome).filePath(QString::fromLatin1(folder)));
    return environment;
}

// The time in ms, -1 when the program fails.
qint64 timedRun(const QStringList& aArguments, const QProcessEnvironment& aEnvironment)
{
    QProcess program;
    program.setProcessEnvironment(aEnvironment);
    // Both outputs go to the null device, so the time includes no piping of text back to this
    // process.
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    program.start(QStringLiteral(KALVENOR_PROGRAM), aArguments);
    // A program that cannot be started makes waitForFinished() return false. The exit status is
    // tested before the exit code, because the code means nothing after a crash.
    if (!program.waitForFinished(-1) || program.exitStatus() != QProcess::NormalExit ||
        program.exitCode() != 0)
        return -1;
    return timer.elapsed();
}

qint64 runProgram(const QStringList& aClips, const CFormatInfo& aFormat, const QString& aFolder,
                  int aParallel, const QProcessEnvironment& aEnvironment)
{
    // Emptied before the clock in timedRun() starts, and needed for the count below: files left
    // from the round before would pass for outputs of this one.
    CEncoderLoop::emptyFolder(aFolder);
    const qint64 elapsed =
        timedRun(QStringList{"--convert", "--quiet", "--format", aFormat.name, "--jobs",
                             QString::number(aParallel), "--output", aFolder} +
                     aClips,
                 aEnvironment);
    // A time counts only when there is one output file for each clip: 19 files for 20 clips give
    // -1, even if the program reported success. A -1 from timedRun() is passed on in either case.
    return QDir(aFolder).entryList(QDir::Files).size() == aClips.size() ? elapsed : -1;
}

// Takes a copy to sort and returns the element at half the size, so an even number of rounds gives
// the upper middle value. The vector must not be empty; kListRounds and the check of the rounds in
// main() see to that.
qint64 median(std::vector<qint64> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    return aValues.at(aValues.size() / 2);
}

// Keeps the order given and skips empty parts, so "1,,4" gives 1 and 4.
QList<int> numbers(const QString& aText)
{
    QList<int> values;
    for (const QString& part : aText.split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.append(part.toInt());
    return values;
}

bool compareListing(const QProcessEnvironment& aEnvironment)
{
    const QStringList list{QStringLiteral("--list-formats")};
    const QStringList version{QStringLiteral("--version")};
    // The uncounted first run is a listing, not --version, because it is the listing whose encoder
    // answers must already be remembered when the counted rounds begin.
    if (timedRun(list, aEnvironment) < 0)
        return false;
    std::vector<qint64> lists;
    std::vector<qint64> versions;
    for (int round = 0; round < kListRounds; ++round) {
        versions.push_back(timedRun(version, aEnvironment));
        lists.push_back(timedRun(list, aEnvironment));
        // Stops at the first failure: a -1 kept among the times would sort to the front and pull
        // the median down.
        if (versions.back() < 0 || lists.back() < 0)
            return false;
    }
    const qint64 listMs = median(lists);
    const qint64 versionMs = median(versions);
    // A --version time below one millisecond reads as 0, so the divisor is at least 1. With 40 ms
    // for --version and 52 ms for the listing the ratio is 1.30.
    std::printf("--list-formats, answers remembered, median of %d: --version %lld ms, "
                "--list-formats %lld ms, ratio %.2f (goal <= 1.50)\n",
                kListRounds, static_cast<long long>(versionMs), static_cast<long long>(listMs),
                double(listMs) / double(std::max<qint64>(versionMs, 1)));
    // Output sent to a file or a pipe is buffered, and the conversions that follow take long;
    // flushing shows this result at once.
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int clips = arguments.size() > 1 ? arguments.at(1).toInt() : 20;
    const int rounds = arguments.size() > 2 ? arguments.at(2).toInt() : 3;
    const int seconds = arguments.size() > 3 ? arguments.at(3).toInt() : 10;
    const QStringList formats =
        (arguments.size() > 4 ? arguments.at(4) : QStringLiteral("AVI,MP3,MP4"))
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QList<int> parallels =
        numbers(arguments.size() > 5 ? arguments.at(5) : QStringLiteral("1,2,4,8"));
    CCatalogue catalogue;
    catalogue.load();
    QTemporaryDir dir;
    if (!dir.isValid() || clips < 1 || rounds < 1 || seconds < 1 || parallels.isEmpty()) {
        std::fprintf(stderr,
                     "usage: bench_commandline [clips] [rounds] [seconds] [formats] [Ns]\n");
        return 2;
    }
    const QProcessEnvironment environment = ownFolders(dir.filePath(QStringLiteral("home")));
    // Comes before the conversions, which use the same environment: the listing runs leave its
    // settings and cache folders warm for them.
    if (!compareListing(environment)) {
        std::fprintf(stderr, "the program failed to list its formats or its version\n");
        return 1;
    }
    // Made once and shared by every format and N, so both sides read the same sources throughout.
    const QStringList sources = CEncoderLoop::makeClips(dir.path(), clips, seconds);
    if (sources.isEmpty()) {
        std::fprintf(stderr, "could not generate the clips with the real encoder\n");
        return 1;
    }
    // Each side gets a folder below the one with the clips, because both sides empty their output
    // folder at the start of every run; the clips, one level up, are not touched.
    const QString programFolder = dir.filePath(QStringLiteral("program"));
    const QString loopFolder = dir.filePath(QStringLiteral("loop"));
    for (const QString& name : formats) {
        const CFormatInfo* format = catalogue.outputFormat(name);
        if (!format) {
            std::fprintf(stderr, "no format %s\n", qPrintable(name));
            return 2;
        }
        for (const int parallel : parallels) {
            // New vectors for each pair of format and N, so a median never mixes different
            // settings.
            std::vector<qint64> programTimes;
            std::vector<qint64> loopTimes;
            for (int round = 0; round < rounds; ++round) {
                // Loop and program alternate within a round, so a drift in the machine's load
                // falls on both.
                loopTimes.push_back(CEncoderLoop::run(sources, *format, loopFolder, parallel));
                programTimes.push_back(
                    runProgram(sources, *format, programFolder, parallel, environment));
                // One failed run ends the whole benchmark with no ratio for this pair; the lines
                // already printed for earlier pairs stand.
                if (programTimes.back() < 0) {
                    std::fprintf(stderr, "the program did not convert every clip\n");
                    return 1;
                }
            }
            const qint64 program = median(programTimes);
            const qint64 loop = median(loopTimes);
            std::printf("%s, %d clips of %d s, N = %d, median of %d: xargs %lld ms, "
                        "kalvenor --convert %lld ms, ratio %.3f (goal <= 1.05)\n",
                        qPrintable(name), clips, seconds, parallel, rounds,
                        static_cast<long long>(loop), static_cast<long long>(program),
                        double(program) / double(std::max<qint64>(loop, 1)));
            std::fflush(stdout);
        }
    }
    return 0;
}
