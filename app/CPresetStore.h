#pragma once

#include "app/CPreset.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class CCatalogue;

// The presets offered: those the catalogue ships (presets.xml), then the user's own, one small
// file each in a folder of the user's. A shipped preset can be neither changed nor removed; a
// user's preset never takes a shipped one's name. Each change returns why it could not be done,
// or an empty text.
class CPresetStore
{
    Q_DECLARE_TR_FUNCTIONS(CPresetStore)

public:
    static constexpr const char* kExtension = "kalvenor-preset";

    // The presets folder among the program's data.
    static QString defaultFolder();

    CPresetStore(const CCatalogue& aCatalogue, const QString& aFolder = defaultFolder(),
                 const QString& aShippedPath = QStringLiteral(":/configs/presets.xml"));

    // Shipped ones in their file's order, then the user's by name.
    const QList<CPreset>& presets() const { return mPresets; }
    // Null when there is none of that name.
    const CPreset* find(const QString& aName) const;
    // User files that could not be read, each with the reason.
    QStringList problems() const { return mProblems; }

    QString save(const CPreset& aPreset);
    QString rename(const QString& aName, const QString& aNewName);
    QString remove(const QString& aName);
    QString exportTo(const QString& aName, const QString& aPath) const;
    // A file with any key, format, option or value the catalogue does not know is refused, by
    // its name and the reason.
    QString importFrom(const QString& aPath);

private:
    void loadShipped(const QString& aPath);
    void loadUser();
    QString filePath(const QString& aName) const;
    QString nameProblem(const QString& aName) const;
    QString write(const CPreset& aPreset);
    void sortUser();

    const CCatalogue& mCatalogue;
    QString mFolder;
    QList<CPreset> mPresets;
    QStringList mProblems;
};
