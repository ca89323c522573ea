#include "CMessageDialog.h"

#include "ui/skinDialog.h"
#include "ui_CMessageDialog.h"

#include <QPushButton>

namespace {

// Over the dialogs' shared look: the text in plain weight, as in the other dialogs' facts.
const char* const kTextStyleSheet = "QLabel#mpTextLabel{font: 9pt \"Arial\";}";

} // namespace

CMessageDialog::CMessageDialog(QWidget* parent)
    : QDialog(parent)
    , mpUi(new Ui::CMessageDialog)
{
    mpUi->setupUi(this);
    skinDialog(this, QStringLiteral("MessageBackground.png"));
    setStyleSheet(styleSheet() + QString::fromLatin1(kTextStyleSheet));
    skinSaveAndCancel(mpUi->mpYesButton, mpUi->mpNoButton);
    useDialogKeys(this, mpUi->mpYesButton);
}

CMessageDialog::~CMessageDialog()
{
    delete mpUi;
}

void CMessageDialog::setQuestion(const QString& aHeading, const QString& aYes, const QString& aNo)
{
    setHeading(aHeading);
    mpUi->mpYesButton->setText(aYes);
    mpUi->mpNoButton->setText(aNo);
    mpUi->mpNoButton->show();
}

// A notice is only read: its one button closes it, with the face the About box closes with.
void CMessageDialog::setNotice(const QString& aHeading)
{
    setHeading(aHeading);
    mpUi->mpYesButton->setText(tr("OK"));
    skinCloseButton(mpUi->mpYesButton);
    mpUi->mpNoButton->hide();
}

void CMessageDialog::setHeading(const QString& aHeading)
{
    mpUi->mpHeadingLabel->setText(aHeading);
    setWindowTitle(aHeading);
}

void CMessageDialog::setText(const QString& aText)
{
    mpUi->mpTextLabel->setText(aText);
}

QString CMessageDialog::text() const
{
    return mpUi->mpTextLabel->text();
}

int CMessageDialog::init()
{
    // Over the window it belongs to, where the user looks.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    return 0;
}

bool CMessageDialog::ask(QWidget* apParent, const QString& aHeading, const QString& aQuestion,
                         const QString& aYes, const QString& aNo)
{
    CMessageDialog dialog(apParent);
    dialog.setQuestion(aHeading, aYes, aNo);
    dialog.setText(aQuestion);
    return dialog.init() == 0 && dialog.exec() == QDialog::Accepted;
}

void CMessageDialog::on_mpYesButton_clicked(bool)
{
    accept();
}

void CMessageDialog::on_mpNoButton_clicked(bool)
{
    reject();
}
