/*
 * Shows a compiled-in HTML page in a skinned dialog. showGuide() keeps at most one window that it
 * opened and calls init(), which centres the window and loads the page that guideFor() picks for
 * the language of the program's translation.
 */
#include "CHelpWindow.h"

#include "app/centerOnScreen.h"
#include "app/installTranslations.h"
#include "ui/skinDialog.h"
#include "ui_CHelpWindow.h"

#include <QFile>
#include <QPointer>
#include <QUrl>

namespace {

const QLatin1String kGuideFolder(":/guide/");

// The guide is a page made for reading: its dark purple words on a pale sheet, framed by the
// skin's dark panel.
const char* const kGuideSheet = "QTextBrowser{background-color: rgb(250, 248, 252);"
                                "color: rgb(43, 26, 56);}";

} // namespace

CHelpWindow::CHelpWindow(QWidget* parent)
    : QDialog(parent)
    , mpUi(new Ui::CHelpWindow)
{
    mpUi->setupUi(this);
    skinDialog(this, QStringLiteral("EncoderOutputBackground.png"));
    skinTextPanel(this);
    // setStyleSheet() replaces the whole sheet, so the current one is read back and extended.
    setStyleSheet(styleSheet() + QString::fromLatin1(kGuideSheet));
    skinCloseButton(mpUi->mpCloseButton);
    useDialogKeys(this, mpUi->mpCloseButton);
}

CHelpWindow::~CHelpWindow()
{
    delete mpUi;
}

void CHelpWindow::showGuide(QWidget* apParent)
{
    // The pointer turns null when the closed window is deleted, so the next call builds a new one.
    static QPointer<CHelpWindow> open;
    if (!open) {
        open = new CHelpWindow(apParent);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->init();
    }
    open->show();
    open->raise();
    open->activateWindow();
}

QString CHelpWindow::guideFor(const QLocale& aLocale)
{
    // Only the language counts: de_DE and de_AT both look for ":/guide/user-guide_de.html".
    const QString translated =
        kGuideFolder +
        QStringLiteral("user-guide_%1.html").arg(QLocale::languageToCode(aLocale.language()));
    return QFile::exists(translated) ? translated : kGuideFolder + QLatin1String("user-guide.html");
}

int CHelpWindow::init()
{
    centerOnScreen(this);
    // QFile takes the path as ":/guide/...", but a URL needs the scheme, hence "qrc:/guide/...".
    mpUi->mpGuideBrowser->setSource(QUrl(QStringLiteral("qrc") + guideFor(translationLocale())));
    return 0;
}

void CHelpWindow::on_mpCloseButton_clicked(bool)
{
    accept();
}
