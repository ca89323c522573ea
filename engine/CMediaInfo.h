#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the encoder's probe form says about a source file, read from its diagnostic output.
class CMediaInfo
{
public:
    static CMediaInfo fromProbeOutput(const QString& aOutput);
    static QString sizeText(qint64 aBytes);
    // Commas inside parentheses belong to their field: today's stream lines carry colour details
    // such as "yuv420p(tv, bt709, progressive)".
    static QStringList splitOutsideParentheses(const QString& aLine);

    QString mFormatName;
    QString mDurationText;
    int mDuration = 0;
    QString mBitrate;
    QString mResolution;
    QString mSizeText;

private:
    void readInputLine(const QString& aLine);
    void readDurationLine(const QString& aLine);
    void readVideoStreamLine(const QString& aLine);
};
