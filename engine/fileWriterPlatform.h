#pragma once

#include <QString>

// Platform spot: whether some process, this one included, holds aPath open for writing, as a
// copy still in progress does even while it pauses. False where the system cannot tell (another
// user's file on Linux, a network file system); the size and time then decide alone.
bool isOpenForWriting(const QString& aPath);
