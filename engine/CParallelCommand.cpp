#include "CParallelCommand.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kRecordSeparator = QStringLiteral("\t");
// What a stopped node job gets: time to end its encoder and remove its files, then a kill.
const QString kTermination = QStringLiteral("TERM,5000,KILL,25");

// "dir/./name": parallel sends and returns the part after "/./", into and from the job's folder.
QString sentForm(const QString& aPath)
{
    const QFileInfo file(aPath);
    return QDir::fromNativeSeparators(file.absolutePath()) + QStringLiteral("/./") +
           file.fileName();
}

QStringList commonArguments(const QString& aHosts)
{
    return {QStringLiteral("--will-cite"), QStringLiteral("--sshlogin"), aHosts};
}

} // namespace

const QString CParallelCommand::kNodeProgram = QStringLiteral("kalvenor");

QStringList CParallelCommand::entries(const QString& aHosts)
{
    QStringList entries;
    for (const QString& entry : aHosts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!entry.trimmed().isEmpty())
            entries << entry.trimmed();
    }
    return entries;
}

QString CParallelCommand::loginOf(const QString& aEntry)
{
    const int slash = aEntry.indexOf(QLatin1Char('/'));
    bool isNumber = false;
    if (slash > 0)
        aEntry.left(slash).toInt(&isNumber);
    return isNumber ? aEntry.mid(slash + 1) : aEntry;
}

QStringList CParallelCommand::checkArguments(const QString& aHosts)
{
    return commonArguments(aHosts) +
           QStringList{QStringLiteral("--nonall"), QStringLiteral("--tag"), kNodeProgram,
                       QStringLiteral("--worker"), QStringLiteral("--version")};
}

QStringList CParallelCommand::batchArguments(const QString& aHosts, const QString& aJobLog,
                                             const QStringList& aWorkerArguments)
{
    // Records end with a null so that no name can break one; the job's folder is parallel's
    // own under ~/.parallel/tmp, made and removed for each job. -q quotes the command's words
    // for the node's shell. The hosts were checked just before (checkArguments()), so
    // --filter-hosts would only ask again; it also quotes its own checks with -q, which breaks
    // them.
    return commonArguments(aHosts) +
           QStringList{QStringLiteral("--null"),
                       QStringLiteral("--colsep"),
                       kRecordSeparator,
                       QStringLiteral("--retries"),
                       QString::number(retries(aHosts)),
                       QStringLiteral("--transferfile"),
                       QStringLiteral("{1}"),
                       QStringLiteral("--return"),
                       QStringLiteral("{2}"),
                       QStringLiteral("--cleanup"),
                       QStringLiteral("--workdir"),
                       QStringLiteral("..."),
                       QStringLiteral("--joblog"),
                       aJobLog,
                       QStringLiteral("--line-buffer"),
                       QStringLiteral("--tagstring"),
                       QStringLiteral("{#}"),
                       QStringLiteral("--termseq"),
                       kTermination,
                       QStringLiteral("-q"),
                       kNodeProgram} +
           aWorkerArguments +
           QStringList{QStringLiteral("--result"), QStringLiteral("{2}"), QStringLiteral("--"),
                       QStringLiteral("{1}")};
}

QByteArray CParallelCommand::record(const QString& aSource, const QString& aResult)
{
    return (sentForm(aSource) + kRecordSeparator + sentForm(aResult)).toUtf8() + '\0';
}

QStringList CParallelCommand::cleanupArguments(const QString& aHosts, qint64 aProcessId)
{
    // parallel names a job's folder "<this host>-<its process id>-<job number>".
    const QString script =
        QStringLiteral("rm -rf -- ~/.parallel/tmp/*-%1-[0-9]*; rmdir ~/.parallel/tmp ~/.parallel "
                       "2>/dev/null; true")
            .arg(aProcessId);
    return commonArguments(aHosts) + QStringList{QStringLiteral("--nonall"), script};
}

int CParallelCommand::retries(const QString& aHosts)
{
    return static_cast<int>(entries(aHosts).size()) + 1;
}
