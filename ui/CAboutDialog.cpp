/*
 * Shows what the program knows of itself, its Qt, its encoder and its licence. The constructor
 * only builds and skins the widgets; init() fills the labels, so a chosen encoder has to be set
 * before it. The encoder's label is written twice: init() puts the path there at once, and
 * showEncoder() adds the version when the encoder's answer comes in.
 */
#include "CAboutDialog.h"

#include "app/centerOnScreen.h"
#include "engine/CEncoderLocator.h"
#include "engine/CEncoderVersion.h"
#include "ui/installedDocument.h"
#include "ui/skinDialog.h"
#include "ui_CAboutDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace {

// Over the dialogs' shared look: a large name, the facts in plain weight.
const char* const kAboutStyleSheet =
    "QLabel#mpNameLabel{font: bold 13pt \"Arial\";}"
    "QLabel#mpQtLabel, QLabel#mpEncoderLabel{font: 9pt \"Arial\";color: rgb(224, 206, 238);}"
    "QLabel#mpLicenceLabel, QLabel#mpSiteLabel{font: 9pt \"Arial\";}";

// The style sheet keeps a label's palette from reaching its rich text, so the links carry their
// colour themselves; the skin's green reads well on the dark face.
QString link(const QString& aAddress, const QString& aText)
{
    // Both values go in with one arg() call: a second call would take a "%20" inside the address
    // for a placeholder of its own. They are escaped because the label reads the result as rich
    // text.
    return QStringLiteral("<a href=\"%1\" style=\"color: #aade6e;\">%2</a>")
        .arg(aAddress.toHtmlEscaped(), aText.toHtmlEscaped());
}

} // namespace

CAboutDialog::CAboutDialog(const QString& aMakerSite, QWidget* parent)
    : QDialog(parent)
    , mpUi(new Ui::CAboutDialog)
    , mMakerSite(aMakerSite)
{
    mpUi->setupUi(this);

    skinDialog(this, QStringLiteral("AboutBackground.png"));
    // setStyleSheet() replaces the whole sheet, so the current one is kept in front. This has to
    // follow skinDialog(), or the shared look would not be in it.
    setStyleSheet(styleSheet() + QString::fromLatin1(kAboutStyleSheet));
    skinCloseButton(mpUi->mpCloseButton);
    useDialogKeys(this, mpUi->mpCloseButton);
}

CAboutDialog::~CAboutDialog()
{
    // The form object is no QObject child and must be deleted here; the widgets it points to
    // belong to the dialog.
    delete mpUi;
}

int CAboutDialog::init()
{
    centerOnScreen(this);
    mpUi->mpNameLabel->setText(tr("%1 %2").arg(QCoreApplication::applicationName(),
                                               QCoreApplication::applicationVersion()));
    mpUi->mpQtLabel->setText(
        tr("Built with Qt %1, running on Qt %2")
            .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion())));
    showLicence();
    showMakerPages();

    const QString encoder = CEncoderLocator::encoder(mChosenEncoder);
    if (encoder.isEmpty()) {
        mpUi->mpEncoderLabel->setText(tr("Encoder: not found"));
        return 0;
    }
    mpUi->mpEncoderLabel->setText(tr("Encoder: %1").arg(QDir::toNativeSeparators(encoder)));
    mpEncoderVersion = new CEncoderVersion(this);
    // Connected before ask(), so that no answer can be missed. The lambda holds its own copy of
    // the path, as it can run after init() has returned.
    connect(mpEncoderVersion, &CEncoderVersion::answered, this,
            [this, encoder](const QString& aVersion) { showEncoder(encoder, aVersion); });
    mpEncoderVersion->ask(encoder);
    return 0;
}

void CAboutDialog::showEncoder(const QString& aEncoder, const QString& aVersion)
{
    // An empty version means the encoder gave none; the path stays on the first line either way.
    const QString version = aVersion.isEmpty() ? tr("its version could not be read") : aVersion;
    mpUi->mpEncoderLabel->setText(
        tr("Encoder: %1\n%2").arg(QDir::toNativeSeparators(aEncoder), version));
}

void CAboutDialog::showLicence()
{
    const QString licence = tr("GNU General Public License, version 3 or later");
    const QString text =
        installedDocument(QCoreApplication::applicationDirPath(), QStringLiteral("LICENSE"));
    // Without an installed licence text the name stands unlinked, escaped all the same since it
    // joins the same rich text.
    const QString named = text.isEmpty() ? licence.toHtmlEscaped()
                                         : link(QUrl::fromLocalFile(text).toString(), licence);
    mpUi->mpLicenceLabel->setText(tr("Free software under the %1.").arg(named));
}

void CAboutDialog::showMakerPages()
{
    if (mMakerSite.isEmpty()) {
        mpUi->mpSiteLabel->hide();
        return;
    }
    mpUi->mpSiteLabel->setText(
        QStringLiteral("%1 &middot; %2")
            .arg(link(mMakerSite + QLatin1String("/kalvenor.php"), tr("Product page")),
                 link(mMakerSite + QLatin1String("/contact-us.php"), tr("Contact"))));
}

void CAboutDialog::on_mpCloseButton_clicked(bool)
{
    accept();
}
