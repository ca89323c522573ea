#pragma once

#include "ui/CFileChooser.h"

// Answers the window's folder dialog with one folder, as a user would pick it.
class CFolderAnswer : public CFileChooser
{
public:
    explicit CFolderAnswer(const QString& aFolder)
        : mFolder(aFolder)
    {
    }

    QString chooseDirectory(QWidget*, const QString&) override { return mFolder; }

private:
    QString mFolder;
};
