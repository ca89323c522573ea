#pragma once

#include <QDialog>
#include <QString>

class CEncoderVersion;

namespace Ui {
class CAboutDialog;
}

// The About box: the program's name and version, the Qt it runs on, the encoder it starts with
// that encoder's own version, and the licence. The maker's pages are linked only when a maker's
// site is configured.
class CAboutDialog : public QDialog
{
    Q_OBJECT

public:
    // aMakerSite: the address of the maker's web site, empty when there is none.
    explicit CAboutDialog(const QString& aMakerSite, QWidget* parent = nullptr);
    ~CAboutDialog() override;

    // The encoder chosen in Batch Settings, named instead of the one found; before init().
    void setChosenEncoder(const QString& aPath) { mChosenEncoder = aPath; }
    int init();

private slots:
    void on_mpCloseButton_clicked(bool);

private:
    void showEncoder(const QString& aEncoder, const QString& aVersion);
    void showLicence();
    void showMakerPages();

    Ui::CAboutDialog* mpUi;
    QString mMakerSite;
    QString mChosenEncoder;
    CEncoderVersion* mpEncoderVersion = nullptr;
};
