#pragma once

#include <QString>

// The path of one of the program's documents (user guide, licence) for the program in
// aProgramDirectory: in the documentation folder of an installation, or in the doc folder that
// the build writes beside the program; empty when neither holds it.
QString installedDocument(const QString& aProgramDirectory, const QString& aFileName);
