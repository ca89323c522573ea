#pragma once

#include <QString>

// Gives aTarget the modification time of aSource; false when either cannot be reached.
bool keepFileDate(const QString& aSource, const QString& aTarget);
