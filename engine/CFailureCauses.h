#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

// The table of known causes of a failed conversion: which line of the encoder's output shows
// each, and the plain sentence that explains it. The table is data (the shipped one is
// ":/configs/reasons.xml"), so that naming a new cause needs no code.
class CFailureCauses
{
public:
    struct Cause
    {
        // "{source}" stands for the source as the encoder was given it.
        QString mPattern;
        // In the source language; translated in the context "CFailureCauses".
        QString mText;
    };

    // The shipped table, read once.
    static const CFailureCauses& shipped();

    // Reads a table; false, with nothing read, when the file cannot be read or holds a pattern
    // that is not a regular expression.
    bool load(const QString& aPath);
    QList<Cause> causes() const { return mCauses; }

    // The first cause, in table order, that aLine shows for a conversion of aSourcePath: its
    // index and what the pattern caught (the whole line first). -1 when none does.
    int find(const QString& aLine, const QString& aSourcePath, QStringList* apCaught) const;

private:
    QList<Cause> mCauses;
    // The patterns without a "{source}", compiled once.
    QList<QRegularExpression> mPatterns;
};
