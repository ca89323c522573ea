#pragma once

#include "app/CBatchSettings.h"
#include "ui/CFileChooser.h"

#include <QDialog>
#include <QString>

namespace Ui {
class CBatchSettingsDialog;
}

// The "Batch Settings" dialog: edits a copy of the batch settings; the caller takes them back
// with settings() when the dialog was accepted.
class CBatchSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CBatchSettingsDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CBatchSettingsDialog() override;

    int init();
    void setSettings(const CBatchSettings& aSettings);
    CBatchSettings settings() const;
    // Where the encoder row asks for the program file; not owned. The default asks through a
    // file dialog.
    void setFileChooser(CFileChooser* apChooser);
    // The format a watch folder added now converts to: the one chosen in the window.
    void setWatchFormat(const QString& aFormatName);

private slots:
    void on_mpSaveButton_clicked(bool);
    void on_mpCancelButton_clicked(bool);
    void on_mpEncoderBrowseButton_clicked(bool);
    void on_mpEncoderClearButton_clicked(bool);
    void on_mpWatchAddButton_clicked(bool);
    void on_mpWatchRemoveButton_clicked(bool);

private:
    void fillChoices();
    void showEncoder(const QString& aPath);
    void showWatchFolders();

    Ui::CBatchSettingsDialog* mpUi;
    CFileChooser mDialogChooser;
    CFileChooser* mpFileChooser = &mDialogChooser;
    QString mEncoderPath;
    QList<CBatchSettings::WatchFolder> mWatchFolders;
    QString mWatchFormat;
};
