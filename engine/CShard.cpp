#include "CShard.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Far more than any cluster's job array; keeps the number parsing away from overflow.
constexpr int kMostShares = 1000000;

} // namespace

bool CShard::parse(const QString& aText, CShard* apShard)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,7})/(\\d{1,7})$"));
    const QRegularExpressionMatch match = form.match(aText);
    if (!match.hasMatch())
        return false;
    const int index = match.captured(1).toInt();
    const int shares = match.captured(2).toInt();
    if (shares < 1 || shares > kMostShares || index >= shares)
        return false;
    apShard->mIndex = index;
    apShard->mShares = shares;
    return true;
}

bool CShard::contains(const QString& aPath) const
{
    return shareOf(aPath, mShares) == mIndex;
}

QList<CSourceFile> CShard::of(const QList<CSourceFile>& aFiles) const
{
    if (mShares == 1)
        return aFiles;
    QList<CSourceFile> files;
    for (const CSourceFile& file : aFiles) {
        if (contains(file.mPath))
            files.append(file);
    }
    return files;
}

// A hash of the path's bytes, not qHash(), whose seed changes from one run to the next.
int CShard::shareOf(const QString& aPath, int aShares)
{
    const QFileInfo file(aPath);
    const QString canonical = file.canonicalFilePath();
    const QByteArray digest = QCryptographicHash::hash(
        (canonical.isEmpty() ? file.absoluteFilePath() : canonical).toUtf8(),
        QCryptographicHash::Sha256);
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | quint8(digest.at(i));
    return int(value % quint64(aShares));
}
