#include "CEncoderLog.h"

#include <QCoreApplication>

CEncoderLog::CEncoderLog(qsizetype aHeadLength, qsizetype aTailLength)
    : mHeadLength(aHeadLength)
    , mTailLength(aTailLength)
{
}

void CEncoderLog::add(const QString& aOutput)
{
    for (const QChar c : aOutput) {
        if (c == QLatin1Char('\r')) {
            mReturned = true;
            continue;
        }
        // Back at the line's start, and not on to the next line ("\r\n"): this writes over it.
        if (mReturned && c != QLatin1Char('\n'))
            mTail.truncate(mLineStart);
        mReturned = false;
        mTail += c;
        if (c == QLatin1Char('\n'))
            mLineStart = mTail.size();
    }
    bound();
}

void CEncoderLog::bound()
{
    if (!mHeadFixed && mTail.size() > mHeadLength + mTailLength) {
        qsizetype cut = mTail.lastIndexOf(QLatin1Char('\n'), mHeadLength - 1) + 1;
        if (cut == 0)
            cut = qMin(mHeadLength, mLineStart);
        mHead = mTail.left(cut);
        mTail.remove(0, cut);
        mLineStart -= cut;
        mHeadFixed = true;
    }
    // Some slack, so that the kept text is not moved at every read.
    if (!mHeadFixed || mTail.size() <= mTailLength + mTailLength / 8)
        return;
    const qsizetype drop = tailStart();
    mTail.remove(0, drop);
    mLineStart = qMax<qsizetype>(0, mLineStart - drop);
    mLeftOut += drop;
}

// The first line start within the bound, but never inside the line being written.
qsizetype CEncoderLog::tailStart() const
{
    if (!mHeadFixed || mTail.size() <= mTailLength)
        return 0;
    const qsizetype cut = mTail.size() - mTailLength;
    const qsizetype lineEnd = mTail.indexOf(QLatin1Char('\n'), cut - 1);
    return lineEnd >= 0 && lineEnd < mLineStart ? lineEnd + 1 : cut;
}

QString CEncoderLog::text() const
{
    const qsizetype start = tailStart();
    const qsizetype leftOut = mLeftOut + start;
    if (leftOut == 0)
        return mHead + mTail;
    return mHead +
           QCoreApplication::translate("CEncoderLog", "[... %1 characters left out ...]\n")
               .arg(leftOut) +
           mTail.mid(start);
}
