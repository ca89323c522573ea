// The window's start to its first paint, against a bare Qt window of the same size
// (bench_barewindow) started beside it in the same run (goal: at most 2 times its time), on the
// offscreen platform and, when DISPLAY is set, on X. Each start is a new process timed from its
// launch to its report of the first paint; the window starts as the program's own does, with a
// settings store and a cache of its own, warmed by a first start that is not counted, so that
// it opens at its remembered size with the encoder's answers remembered.
// Usage: bench_startup [rounds]   (default 9)
#include "CFirstPaint.h"
#include "app/CApplication.h"
#include "app/installTranslations.h"
#include "ui/CMainWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char* const kWindowSwitch = "--window";

// As the program's own start, but for the single-instance hand-over, which would pass the
// start to a running copy of the program.
int showWindow(int aArgc, char** aArgv)
{
    CApplication application(aArgc, aArgv);
    installTranslations(translationLocale());
    CMainWindow window;
    if (window.init() != 0)
        return 1;
    new CFirstPaint(&window);
    window.show();
    return application.exec();
}

struct Start
{
    qint64 ms = -1;
    int width = 0;
    int height = 0;
};

Start timedStart(const QString& aProgram, const QStringList& aArguments,
                 const QProcessEnvironment& aEnvironment)
{
    QProcess child;
    child.setProcessEnvironment(aEnvironment);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    child.start(aProgram, aArguments, QIODevice::ReadOnly);
    Start start;
    while (!child.canReadLine() && child.waitForReadyRead(30000)) {
    }
    start.ms = timer.elapsed();
    const QStringList words = QString::fromUtf8(child.readLine()).simplified().split(' ');
    if (words.size() != 3 || words.first() != QLatin1String("painted"))
        start.ms = -1;
    else {
        start.width = words.at(1).toInt();
        start.height = words.at(2).toInt();
    }
    if (!child.waitForFinished(30000))
        child.kill();
    child.waitForFinished();
    return start;
}

qint64 median(std::vector<qint64> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    return aValues.at(aValues.size() / 2);
}

bool measure(const QString& aPlatform, int aRounds, const QString& aHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), aPlatform);
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.insert(QString::fromLatin1(folder),
                           QDir(aHome).filePath(QString::fromLatin1(folder)));
    const QString program = QCoreApplication::applicationFilePath();
    const QString bare =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_barewindow"));
    const QStringList windowArguments{QString::fromLatin1(kWindowSwitch)};
    Start warm = timedStart(program, windowArguments, environment);
    if (warm.ms < 0)
        return false;
    warm = timedStart(program, windowArguments, environment);
    const QStringList size{QString::number(warm.width), QString::number(warm.height)};
    timedStart(bare, size, environment);
    std::vector<qint64> windows;
    std::vector<qint64> bares;
    for (int round = 0; round < aRounds; ++round) {
        const Start reference = timedStart(bare, size, environment);
        const Start window = timedStart(program, windowArguments, environment);
        if (reference.ms < 0 || window.ms < 0)
            return false;
        bares.push_back(reference.ms);
        windows.push_back(window.ms);
    }
    const qint64 windowMs = median(windows);
    const qint64 bareMs = median(bares);
    std::printf("%s, %dx%d, median of %d: bare window %lld ms, Kalvenor %lld ms, ratio %.2f "
                "(goal <= 2.00)\n",
                qPrintable(aPlatform), warm.width, warm.height, aRounds,
                static_cast<long long>(bareMs), static_cast<long long>(windowMs),
                double(windowMs) / double(std::max<qint64>(bareMs, 1)));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], kWindowSwitch) == 0)
        return showWindow(argc, argv);
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int rounds = arguments.size() > 1 ? arguments.at(1).toInt() : 9;
    QTemporaryDir home;
    if (rounds < 1 || !home.isValid()) {
        std::fprintf(stderr, "usage: bench_startup [rounds]\n");
        return 2;
    }
    QStringList platforms{QStringLiteral("offscreen")};
    if (qEnvironmentVariableIsSet("DISPLAY"))
        platforms << QStringLiteral("xcb");
    for (const QString& platform : platforms) {
        if (!measure(platform, rounds, home.path())) {
            std::fprintf(stderr, "a window did not report its first paint on %s\n",
                         qPrintable(platform));
            return 1;
        }
    }
    return 0;
}
