#pragma once

#include <QString>
#include <QtGlobal>

// Platform spot of the single-instance hand-over: where its socket may live, and who is at the
// other end of a connection.
namespace singleInstancePlatform {

// The hand-over's name for this user. Where local sockets are files, it lies in a folder that
// only this user can reach: the session's runtime folder, else one of the user's own under the
// temporary folder, made where missing. Empty where there is none; apProblem then says why.
QString userServerName(QString* apProblem);

// Whether the process at the other end of a connected local socket runs as this user. Where the
// platform cannot tell, the socket's own access rights are the only guard and this says true.
bool peerIsThisUser(qintptr aDescriptor);

// Whether aPath is a socket file of this user, not a link or anything else. True where local
// sockets are not files.
bool isOwnSocket(const QString& aPath);

} // namespace singleInstancePlatform
