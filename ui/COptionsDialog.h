#pragma once

#include <QDialog>
#include <QList>
#include <QMap>

class CFormatInfo;
class CMediaOption;
class QComboBox;
class QGridLayout;

namespace Ui {
class COptionsDialog;
}

// The "Media Options" dialog: one combo box per encoder option. Saving writes the choices
// straight into the application's shared option records; "No change" clears a choice.
class COptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit COptionsDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~COptionsDialog() override;

    // The output format chosen in the window, before init(): the options it has no use for
    // (video options for an audio format) are shown disabled, with the reason. Null: all apply.
    void setFormat(const CFormatInfo* apFormat);
    int init();

private slots:
    void on_mpSaveButton_clicked(bool);
    void on_mpCancelButton_clicked(bool);
    void on_mpResetButton_clicked(bool);

private:
    QGridLayout* createOptionsGrid(const QList<CMediaOption*>& aOptions, int aHorizontalSpacing);
    QComboBox* createOptionCombo(CMediaOption* apOption);
    void disableUnused(QWidget* apHalf, const QString& aReason);
    void orderTabs();

    Ui::COptionsDialog* mpUi;
    QMap<QComboBox*, CMediaOption*> mComboOptions;
    const CFormatInfo* mpFormat = nullptr;
};
