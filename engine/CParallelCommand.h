#pragma once

#include <QString>
#include <QStringList>

// The GNU parallel calls of a conversion on other machines. A host list is parallel's own
// --sshlogin form: entries separated by commas, each "login", "N/login" (N jobs at once there)
// or ":" for this machine.
class CParallelCommand
{
public:
    // What each node is asked to run: it must be on the node's PATH.
    static const QString kNodeProgram;

    static QStringList entries(const QString& aHosts);
    // The login of an entry, as parallel tags its lines: "user@host", or ":".
    static QString loginOf(const QString& aEntry);

    // Each node says whether it can convert: its Kalvenor's and encoder's versions, tagged with
    // its login.
    static QStringList checkArguments(const QString& aHosts);
    // One process for the whole batch. Each input record is "source<TAB>result", both absolute,
    // with "/./" before the name to be used on the node; aWorkerArguments go between the node
    // program and its "--result" and file.
    static QStringList batchArguments(const QString& aHosts, const QString& aJobLog,
                                      const QStringList& aWorkerArguments);
    // The input record of one job.
    static QByteArray record(const QString& aSource, const QString& aResult);
    // Removes what the jobs of the parallel process aProcessId left on the nodes when it was
    // stopped before it could clean up.
    static QStringList cleanupArguments(const QString& aHosts, qint64 aProcessId);
    // A node that is gone gets its jobs given to another: this often.
    static int retries(const QString& aHosts);
};
