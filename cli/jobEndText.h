#pragma once

#include <QString>

// How the command line says a job ended ("converted", "failed", ...); aStatus is a
// CJobModel::Status.
QString jobEndText(int aStatus);
