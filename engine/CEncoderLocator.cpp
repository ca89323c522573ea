/*
 * Finds the program file to start as the encoder, and words the message for when there is none. A
 * chosen path goes through refusal(), which checks the file, runs it with "-version" and remembers
 * the verdict. Without a choice, locate() looks beside the running program and then on the search
 * path, going by file attributes and not by running anything. The verdicts are shared by the whole
 * process and guarded by a mutex.
 */
#include "CEncoderLocator.h"

#include "engine/CEncoderVersion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QLatin1String kExeSuffix(".exe");
// ffmpeg answers at once; a program that takes longer, or talks on and on, is not it.
constexpr int kAnswerMs = 5000;
constexpr qint64 kMostAnswerBytes = 64 * 1024;

// The verdict on a chosen file, for as long as the file stays as it was.
struct Verdict
{
    QDateTime mModified;
    qint64 mSize = -1;
    // Empty when the file was accepted.
    QString mRefusal;
};
QMutex gVerdictMutex;
QHash<QString, Verdict> gVerdicts;

// The first line of what aPath prints for "-version", read no further than needed.
QString versionAnswer(const QString& aPath)
{
    QProcess program;
    // Standard output alone is examined; error output is discarded so that it does not pile up in
    // QProcess's buffer.
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(aPath, {QStringLiteral("-version")}, QIODevice::ReadOnly);
    if (!program.waitForStarted(kAnswerMs))
        return QString();
    // The clock starts once the program runs, so starting and answering may each take up to
    // kAnswerMs.
    const QDeadlineTimer deadline(kAnswerMs);
    QByteArray answer;
    // Ends at the first line break, at the size bound, or when the wait fails because time ran out
    // or the program ended. Each wait gets just the time left: after 3000 ms of 5000, 2000 remain.
    // The floor of 1 ms keeps the wait a real one once the deadline has passed.
    while (!answer.contains('\n') && answer.size() < kMostAnswerBytes &&
           program.waitForReadyRead(qMax<qint64>(deadline.remainingTime(), 1)))
        answer += program.readAllStandardOutput();
    // Collects what is still buffered after the loop, such as a short answer without a line break.
    answer += program.readAllStandardOutput();
    // The rest of the output is not needed. Waiting after the kill lets the process end before its
    // QProcess is destroyed.
    program.kill();
    program.waitForFinished();
    return CEncoderVersion::versionLine(answer.left(kMostAnswerBytes));
}

// Goes from the cheapest test to the dearest, so a program is started only after its file
// attributes pass. The empty text at the end means accepted.
QString judge(const QString& aPath, const QFileInfo& aFile)
{
    if (!aFile.exists())
        return QCoreApplication::translate("CEncoderLocator", "there is no such file");
    if (!aFile.isFile())
        return QCoreApplication::translate("CEncoderLocator", "it is not a file");
    if (!aFile.isExecutable())
        return QCoreApplication::translate("CEncoderLocator",
                                           "it is not a program that can be started");
    // A program that fails to start gives an empty answer and is refused here as well.
    if (!versionAnswer(aPath).startsWith(QLatin1String("ffmpeg version ")))
        return QCoreApplication::translate("CEncoderLocator", "it does not answer as ffmpeg does");
    return QString();
}

QString executableOrNothing(const QString& aPath)
{
    return CEncoderLocator::isProgram(aPath) ? QFileInfo(aPath).absoluteFilePath() : QString();
}

} // namespace

QString CEncoderLocator::platformProgramName(const QString& aProgramName)
{
    QString name = aProgramName;
#ifdef Q_OS_WIN
    // Ignoring case keeps "FFMPEG.EXE" from getting a second suffix.
    if (!name.endsWith(kExeSuffix, Qt::CaseInsensitive))
        name += kExeSuffix;
#else
    // Here "ffmpeg.exe" becomes "ffmpeg", and a name without the suffix stays as it is.
    if (name.endsWith(kExeSuffix, Qt::CaseInsensitive))
        name.chop(kExeSuffix.size());
#endif
    return name;
}

QString CEncoderLocator::locate(const QString& aProgramName, const QString& aChosen)
{
    // Returns in either case, so a refused choice never reaches the search below. refusal() gets
    // the path as written, and cleaning applies just to the result.
    if (!aChosen.isEmpty())
        return refusal(aChosen).isEmpty() ? QDir::cleanPath(aChosen) : QString();
    const QString name = platformProgramName(aProgramName);
    const QString besideProgram =
        executableOrNothing(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    // findExecutable() also returns an empty text when it finds nothing, which becomes the answer.
    return besideProgram.isEmpty() ? QStandardPaths::findExecutable(name) : besideProgram;
}

QString CEncoderLocator::refusal(const QString& aPath)
{
    // A relative path would depend on the folder the program happens to be started in.
    if (!QDir::isAbsolutePath(aPath))
        return QCoreApplication::translate("CEncoderLocator", "it is not a full path");
    const QFileInfo file(aPath);
    // Held while judge() runs, so a second caller waits for the first verdict instead of starting
    // the program again. The wait can last as long as the probe.
    const QMutexLocker lock(&gVerdictMutex);
    // A remembered verdict counts while both time and size match, and refusals are remembered too.
    // For a missing file, the verdict lapses once a file with a modification time appears there.
    const auto known = gVerdicts.constFind(aPath);
    if (known != gVerdicts.constEnd() && known->mModified == file.lastModified() &&
        known->mSize == file.size())
        return known->mRefusal;
    const QString refusal = judge(aPath, file);
    // Replaces an outdated verdict for the same path.
    gVerdicts.insert(aPath, {file.lastModified(), file.size(), refusal});
    return refusal;
}

bool CEncoderLocator::isProgram(const QString& aPath)
{
    // isFile() follows symbolic links, so a link to a program counts as one.
    const QFileInfo file(aPath);
    return file.isFile() && file.isExecutable();
}

QString CEncoderLocator::encoder(const QString& aChosen)
{
    return locate(QStringLiteral("ffmpeg"), aChosen);
}

QString CEncoderLocator::missingText(const QString& aChosen)
{
    // A choice that is not refused falls through to the general text below.
    if (!aChosen.isEmpty()) {
        if (const QString reason = refusal(aChosen); !reason.isEmpty())
            return QCoreApplication::translate(
                       "CEncoderLocator",
                       "The encoder chosen in Batch Settings, %1, cannot be used: %2. Choose "
                       "ffmpeg "
                       "there, or clear the choice to use the one beside Kalvenor or on the "
                       "search path.")
                .arg(QDir::toNativeSeparators(aChosen), reason);
    }
    return QCoreApplication::translate(
        "CEncoderLocator",
        "ffmpeg was not found beside Kalvenor or on the search path. Install it (on Debian or "
        "Ubuntu: sudo apt install ffmpeg) and start Kalvenor again.");
}
