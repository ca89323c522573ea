/*
 * Reads child ids and process states from Linux's /proc on each call, keeping nothing between
 * calls; the count and the running check build on these two readers.
 */
#include "ChildProcesses.h"

#include <QDir>
#include <QFile>
#include <QString>

int runningChildProcesses()
{
    return int(runningChildProcessIds().size());
}

QList<qint64> runningChildProcessIds()
{
    QList<qint64> children;
#ifdef Q_OS_LINUX
    const QDir tasks(QStringLiteral("/proc/self/task"));
    // The kernel lists children under the thread that started them, so the lists of all threads
    // are joined.
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/children")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList ids =
            QString::fromLatin1(file.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& id : ids)
            children.append(id.toLongLong());
    }
#endif
    return children;
}

char processState(qint64 aId)
{
#ifdef Q_OS_LINUX
    QFile file(QStringLiteral("/proc/%1/stat").arg(aId));
    if (!file.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray stat = file.readAll();
    // The name in parentheses may itself hold a ')', hence the last one. In "12 (sh) S 1" it is at
    // 6 and the state at 8.
    const qsizetype end = stat.lastIndexOf(')');
    return end >= 0 && end + 2 < stat.size() ? stat.at(end + 2) : '?';
#else
    Q_UNUSED(aId)
    return '?';
#endif
}

bool isProcessRunning(qint64 aId)
{
    const char state = processState(aId);
    return state != '?' && state != 'Z' && state != 'X';
}
