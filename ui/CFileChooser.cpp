/*
 * Answers each request with one of QFileDialog's static dialogs, which return only once the user
 * has chosen or cancelled.
 */
#include "CFileChooser.h"

#include <QFileDialog>
#include <QFileInfo>

QStringList CFileChooser::chooseFiles(QWidget* apParent, const QString& aCaption,
                                      const QString& aFilter)
{
    return QFileDialog::getOpenFileNames(apParent, aCaption, QString(), aFilter);
}

QString CFileChooser::chooseDirectory(QWidget* apParent, const QString& aCaption)
{
    // With DontResolveSymlinks a folder chosen through a link keeps the link's path.
    return QFileDialog::getExistingDirectory(apParent, aCaption, QString(),
                                             QFileDialog::ShowDirsOnly |
                                                 QFileDialog::DontResolveSymlinks);
}

QString CFileChooser::chooseProgram(QWidget* apParent, const QString& aCaption,
                                    const QString& aCurrentPath)
{
#ifdef Q_OS_WIN
    const QString filter = QFileDialog::tr("Programs (*.exe)");
#else
    const QString filter;
#endif
    // For /opt/tools/enc the dialog starts in /opt/tools; with no current path the start is left
    // to QFileDialog.
    const QString start = aCurrentPath.isEmpty() ? QString() : QFileInfo(aCurrentPath).path();
    return QFileDialog::getOpenFileName(apParent, aCaption, start, filter);
}
