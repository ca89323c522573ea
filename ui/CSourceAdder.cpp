/*
 * Leads button clicks and given paths into one call, collect(), which hands them to the collector
 * with the extensions the catalogue's input formats accept. The collector answers by signals:
 * collected files go to the engine as jobs, and the files a finished listing left out go to a
 * notice. The chooser and the subfolder rule are functions asked at each use, so a replaced
 * chooser or a changed rule counts from the next click.
 */
#include "CSourceAdder.h"

#include "app/CApplication.h"
#include "app/CCatalogue.h"
#include "app/acceptedExtensions.h"
#include "engine/CConversionEngine.h"
#include "engine/CSourceCollector.h"
#include "ui/CFileChooser.h"
#include "ui/CMessageDialog.h"
#include "ui/mediaFileFilters.h"
#include "ui/notAddedText.h"
#include "ui_CMainWindow.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

namespace {

const char* const kAddFileStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/Add.png);}"
    "QPushButton:pressed{border: none;background-image: "
    "url(:/quorvex/images/video/add_pressed.png);}";

const char* const kAddFolderStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/AddFolder.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/adddir_pressed.png);}";

QList<CFormatInfo*> inputFormats()
{
    return CApplication::current()->catalogue().inputFormats();
}

} // namespace

CSourceAdder::CSourceAdder(QWidget& aWindow, Ui::CMainWindow& aUi, CConversionEngine& aEngine,
                           ChooserSource aChooser, SubfolderRule aSubfolders)
    : QObject(&aWindow)
    , mWindow(aWindow)
    , mEngine(aEngine)
    , mChooser(std::move(aChooser))
    , mSubfolders(std::move(aSubfolders))
    , mpCollector(new CSourceCollector)
{
    aUi.mpAddFileButton->setStyleSheet(QString::fromLatin1(kAddFileStyleSheet));
    aUi.mpAddFolderButton->setStyleSheet(QString::fromLatin1(kAddFolderStyleSheet));
    connect(aUi.mpAddFileButton, &QPushButton::clicked, this, &CSourceAdder::addFiles);
    connect(aUi.mpAddFolderButton, &QPushButton::clicked, this, &CSourceAdder::addFolder);
    connect(mpCollector, &CSourceCollector::collected, &mEngine, [this](const auto& aFiles) {
        // The engine is given the files before jobsAdded() is emitted, so whoever listens can
        // count on them having been handed over.
        mEngine.addJobs(aFiles);
        emit jobsAdded();
    });
    connect(mpCollector, &CSourceCollector::finished, this, &CSourceAdder::showNotAdded);
}

CSourceAdder::~CSourceAdder()
{
    // Created without a parent, so nothing else deletes it; its connections end with it.
    delete mpCollector;
}

void CSourceAdder::addSources(const QStringList& aPaths)
{
    collect(aPaths, true);
}

QStringList CSourceAdder::localPaths(const QMimeData* apData)
{
    QStringList paths;
    if (!apData || !apData->hasUrls())
        return paths;
    for (const QUrl& url : apData->urls()) {
        // Web addresses in the same drag are skipped; the other paths keep their order.
        if (url.isLocalFile())
            paths << QDir::toNativeSeparators(url.toLocalFile());
    }
    return paths;
}

void CSourceAdder::addFiles()
{
    collect(mChooser()->chooseFiles(&mWindow, tr("Open File"), openFileFilter(inputFormats())),
            false);
}

void CSourceAdder::addFolder()
{
    const QString directory = mChooser()->chooseDirectory(&mWindow, tr("Open Directory"));
    // A null string is taken as no folder chosen; the subfolder rule is asked only once there is
    // one.
    if (!directory.isNull())
        collect({directory}, mSubfolders());
}

void CSourceAdder::collect(const QStringList& aPaths, bool aSubfolders)
{
    if (!aPaths.isEmpty())
        mpCollector->collect(aPaths, acceptedExtensions(inputFormats()), aSubfolders);
}

// One notice however many adds leave files out while it shows; it never waits for an answer.
void CSourceAdder::showNotAdded(const CLeftOutFiles& aLeftOut)
{
    if (aLeftOut.isEmpty())
        return;
    // The pointer clears itself when the closed notice is deleted. Files left out by two listings
    // while it is open are shown together; after that, the next notice starts from an empty list.
    if (!mpNotAddedMessage) {
        mpNotAddedMessage = new CMessageDialog(&mWindow);
        mpNotAddedMessage->setObjectName(QStringLiteral("mpNotAddedMessage"));
        mpNotAddedMessage->setAttribute(Qt::WA_DeleteOnClose);
        mpNotAddedMessage->init();
        mNotAdded = CLeftOutFiles();
    }
    mNotAdded.add(aLeftOut);
    mpNotAddedMessage->setNotice(notAddedHeading(mNotAdded));
    mpNotAddedMessage->setText(notAddedText(mNotAdded));
    mpNotAddedMessage->show();
}
