#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class CEncoderOutputDialog;
}

// Shows what the encoder printed while converting one job, read-only, scrolled to its end, where
// the encoder says why it stopped.
class CEncoderOutputDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CEncoderOutputDialog(QWidget* parent = nullptr);
    ~CEncoderOutputDialog() override;

    // aSource: the job's source file.
    void setOutput(const QString& aSource, const QString& aOutput);
    int init();

private slots:
    void on_mpCloseButton_clicked(bool);

private:
    Ui::CEncoderOutputDialog* mpUi;
};
