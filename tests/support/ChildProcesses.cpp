#include "ChildProcesses.h"

#include <QDir>
#include <QFile>
#include <QString>

int runningChildProcesses()
{
#ifdef Q_OS_LINUX
    int children = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/children")));
        if (file.open(QIODevice::ReadOnly))
            children += QString::fromLatin1(file.readAll())
                            .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                            .size();
    }
    return children;
#else
    return 0;
#endif
}
