#pragma once

#include "app/CBatchSettings.h"

#include <QDialog>
#include <QString>

#include <functional>

namespace Ui {
class CBatchSettingsDialog;
}

// The "Batch Settings" dialog: edits a copy of the batch settings; the caller takes them back
// with settings() when the dialog was accepted.
class CBatchSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // Asks for the encoder's program file, starting at the current one; a null text when the
    // user cancels. Tests answer it instead of a real file dialog.
    using EncoderChooser = std::function<QString(QWidget* apParent, const QString& aCurrentPath)>;

    explicit CBatchSettingsDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CBatchSettingsDialog() override;

    int init();
    void setSettings(const CBatchSettings& aSettings);
    CBatchSettings settings() const;
    void setEncoderChooser(const EncoderChooser& aChooser);

private slots:
    void on_mpSaveButton_clicked(bool);
    void on_mpCancelButton_clicked(bool);
    void on_mpEncoderBrowseButton_clicked(bool);
    void on_mpEncoderClearButton_clicked(bool);

private:
    static QString chooseEncoderFile(QWidget* apParent, const QString& aCurrentPath);
    void fillChoices();
    void showEncoder(const QString& aPath);

    Ui::CBatchSettingsDialog* mpUi;
    EncoderChooser mEncoderChooser = &CBatchSettingsDialog::chooseEncoderFile;
    QString mEncoderPath;
};
