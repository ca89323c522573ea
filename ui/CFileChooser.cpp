#include "CFileChooser.h"

#include <QFileDialog>

QStringList CFileChooser::chooseFiles(QWidget* apParent, const QString& aCaption,
                                      const QString& aFilter)
{
    return QFileDialog::getOpenFileNames(apParent, aCaption, QString(), aFilter);
}

QString CFileChooser::chooseDirectory(QWidget* apParent, const QString& aCaption)
{
    return QFileDialog::getExistingDirectory(apParent, aCaption, QString(),
                                             QFileDialog::ShowDirsOnly |
                                                 QFileDialog::DontResolveSymlinks);
}
