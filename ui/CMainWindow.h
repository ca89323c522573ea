#pragma once

#include "app/CBatchSettings.h"
#include "ui/CBatchNotifier.h"
#include "ui/CJobMenu.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class CBatchEndBanner;
class CBatchPanel;
class CConversionEngine;
class CEncoderNotice;
class CFileChooser;
class CJobTable;
class CJobsTableModel;
class CQueueKeeper;
class CSourceAdder;
class CWatchFolders;
class CWindowSettings;
class CWindowShell;

namespace Ui {
class CMainWindow;
}

// The program's only window: the shell, the job table, the batch panel and the remembered
// settings put together. It owns the conversion engine, which holds its jobs, the table model
// that shows them and the keeper of their queue.
class CMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CMainWindow() override;

    // Answers a yes-or-no question about the running batch; true is yes.
    using Asker = std::function<bool(const QString& aQuestion)>;

    int init();
    // From now on the window asks apChooser for the files and folders the user picks.
    void setFileChooser(std::unique_ptr<CFileChooser> apChooser);
    // Takes effect at the next Start.
    CBatchSettings& batchSettings();
    const CBatchSettings& batchSettings() const;
    // Remembered, and the chosen encoder is the one every probe and conversion starts.
    void setBatchSettings(const CBatchSettings& aSettings);
    // Replaces the message box that asks before a running batch is stopped by closing.
    void setAsker(const Asker& aAsker);
    // Takes the desktop notices of batches that end while the window is not the active one.
    void setNoticeSender(const CBatchNotifier::Sender& aSender);
    // Replaces the desktop's opener of the files and folders a row's menu opens.
    void setUrlOpener(const CJobMenu::UrlOpener& aOpener);

public slots:
    // Files and folders from a drop, the command line or a second start: folders are added with
    // their subfolders. Listing happens in the background; rows appear as it goes.
    void addSources(const QStringList& aPaths);
    // The same from another start of the program: the window also comes to the front.
    void addSourcesFromAnotherStart(const QStringList& aPaths);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void installShortcuts();
    void connectParts();
    void applyWatchFolders();
    void restoreQueue();
    void showAbout();

    Ui::CMainWindow* mpUi;
    CWindowShell* mpShell;
    CBatchPanel* mpBatchPanel;
    CJobTable* mpJobTable;
    CWindowSettings* mpSettings;
    CConversionEngine* mpEngine = nullptr;
    CJobsTableModel* mpJobsModel = nullptr;
    CQueueKeeper* mpQueueKeeper = nullptr;
    CSourceAdder* mpSourceAdder = nullptr;
    CEncoderNotice* mpEncoderNotice = nullptr;
    CBatchNotifier* mpBatchNotifier;
    CBatchEndBanner* mpBatchEndBanner = nullptr;
    // Their engines are their own: their batches never reach the banner.
    CWatchFolders* mpWatchFolders = nullptr;
    std::unique_ptr<CFileChooser> mpFileChooser;
    Asker mAsker;
};
