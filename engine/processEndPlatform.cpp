/*
 * Turns the code of an encoder that did not exit on its own into one translated sentence. On Unix
 * the code is looked up as a signal: a name gives the sentence with the run time, no name gives
 * the crash sentence. Elsewhere the code is shown as a hexadecimal exception number.
 */
#include "processEndPlatform.h"

#include "engine/CBatchReport.h"

#include <QCoreApplication>

#include <csignal>

namespace {

#ifdef Q_OS_UNIX
// Signals another program sends to end a process, as opposed to the ones a fault raises.
QString endingSignalName(int aSignal)
{
    switch (aSignal) {
    case SIGKILL:
        return QCoreApplication::translate("processEndPlatform", "killed");
    case SIGTERM:
        return QCoreApplication::translate("processEndPlatform", "terminated");
    case SIGINT:
        return QCoreApplication::translate("processEndPlatform", "interrupted");
    case SIGHUP:
        return QCoreApplication::translate("processEndPlatform", "hung up");
    case SIGQUIT:
        return QCoreApplication::translate("processEndPlatform", "quit");
    // SIGSEGV, for one, ends here: the empty name makes processEndReason call it a crash.
    default:
        return QString();
    }
}
#endif

} // namespace

QString processEndReason(int aCode, qint64 aRunMs)
{
#ifdef Q_OS_UNIX
    const QString name = endingSignalName(aCode);
    // Whole seconds, never negative: 12900 ms counts as 12, -5000 ms as 0.
    if (!name.isEmpty())
        return QCoreApplication::translate("processEndPlatform",
                                           "The encoder was ended by signal %1 (%2) after %3.")
            .arg(aCode)
            .arg(name, CBatchReport::clockText(qMax<qint64>(0, aRunMs / 1000)));
    return QCoreApplication::translate("processEndPlatform", "The encoder crashed (signal %1).")
        .arg(aCode);
#else
    Q_UNUSED(aRunMs);
    // The cast shows a negative code as its 32-bit pattern: -1073741819 becomes C0000005.
    return QCoreApplication::translate("processEndPlatform",
                                       "The encoder crashed (exception 0x%1).")
        .arg(QString::number(quint32(aCode), 16).toUpper());
#endif
}
