/*
 * Collects the direct children of this process from one kernel file per thread; the count is the
 * length of that same list.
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
    // Linux lists children under the thread that started them, so each thread's file is read. One
    // that cannot be opened is skipped.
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
