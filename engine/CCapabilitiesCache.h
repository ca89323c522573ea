#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The encoder's answers to the capability queries, kept in the user's cache folder so that a start
// asks the encoder only what it has not answered before. The answers belong to one encoder file
// as it stands (its path, size, modification time and version line): a change to any of them
// drops them all. A cache file that is not ours, is damaged or describes another file is ignored
// and written anew; what it holds is only ever read as the texts the encoder printed, never run.
class CCapabilitiesCache
{
public:
    // Keeps nothing when aProgram cannot be read or aVersionLine is empty: an encoder that does
    // not say which it is cannot be told from its successor.
    CCapabilitiesCache(const QString& aProgram, const QString& aVersionLine);

    // The user's cache folder unless set; tests keep theirs apart.
    static void setFolder(const QString& aFolder);
    static QString folder();

    bool isEnabled() const { return !mFilePath.isEmpty(); }
    bool contains(const QStringList& aQuery) const;
    QString answer(const QStringList& aQuery) const;
    void insert(const QStringList& aQuery, const QString& aAnswer);
    // Writes the answers when one is new. A cache that cannot be written only costs the next
    // start its queries.
    void save();

private:
    struct Identity
    {
        QString mProgram;
        qint64 mSize = -1;
        qint64 mModified = -1;
        QString mVersionLine;

        bool operator==(const Identity& aOther) const;
    };

    void load();
    static QString key(const QStringList& aQuery);

    Identity mIdentity;
    QString mFilePath;
    QHash<QString, QString> mAnswers;
    bool mChanged = false;
};
