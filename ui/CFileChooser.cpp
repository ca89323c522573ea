#include "CFileChooser.h"

#include <QFileDialog>

QStringList CFileChooser::chooseFiles(QWidget* apParent, const QString& aCaption,
                                      const QString& aFilter)
{
    const QString path = QFileDialog::getOpenFileName(apParent, aCaption, QString(), aFilter);
    return path.isEmpty() ? QStringList() : QStringList{path};
}

QString CFileChooser::chooseDirectory(QWidget* apParent, const QString& aCaption)
{
    return QFileDialog::getExistingDirectory(apParent, aCaption, QString(),
                                             QFileDialog::ShowDirsOnly |
                                                 QFileDialog::DontResolveSymlinks);
}
