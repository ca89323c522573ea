#pragma once

#include "engine/CSourceFile.h"

#include <QList>
#include <QString>

// Share K of N of a set of files, as task K of a job array of N converts it: a file belongs to
// the share its canonical path hashes to, so that the shares stay the same however a folder
// lists its files, whatever else is added, and on every machine that sees the files by the same
// path.
class CShard
{
public:
    // "K/N" with 0 <= K < N; false for anything else.
    static bool parse(const QString& aText, CShard* apShard);

    bool contains(const QString& aPath) const;
    // The files of aFiles in this share, in their order.
    QList<CSourceFile> of(const QList<CSourceFile>& aFiles) const;
    static int shareOf(const QString& aPath, int aShares);

private:
    int mIndex = 0;
    int mShares = 1;
};
