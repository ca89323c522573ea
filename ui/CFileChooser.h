#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The window's one way to ask the user for files and folders. The default asks through the file
// dialogs; tests give the window a chooser that answers in their place.
class CFileChooser
{
public:
    virtual ~CFileChooser() = default;

    // The files chosen; none when the user cancels.
    virtual QStringList chooseFiles(QWidget* apParent, const QString& aCaption,
                                    const QString& aFilter);
    // The folder chosen; a null string when the user cancels.
    virtual QString chooseDirectory(QWidget* apParent, const QString& aCaption);
    // The program file chosen, starting in the folder of aCurrentPath; a null string when the
    // user cancels.
    virtual QString chooseProgram(QWidget* apParent, const QString& aCaption,
                                  const QString& aCurrentPath);
};
