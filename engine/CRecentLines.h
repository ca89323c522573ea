#pragma once

#include <QString>
#include <QStringList>

// The last few lines of the encoder's output that are not progress reports, kept across the
// chunks it arrives in, so that a failure the encoder reports without a tag can still be shown.
class CRecentLines
{
public:
    static constexpr int kDefaultLimit = 5;

    explicit CRecentLines(int aLimit = kDefaultLimit);

    void add(const QString& aOutput);
    QStringList lines() const;

private:
    void keep(const QString& aLine);

    int mLimit;
    QStringList mLines;
    QString mPending; // the start of a line whose end has not arrived yet
};
