#pragma once

#include "app/CBatchSettings.h"
#include "engine/CEncoderCapabilities.h"
#include "ui/CBatchNotifier.h"
#include "ui/CJobMenu.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class CBatchEndBanner;
class CConversionEngine;
class CWatchFolders;
class CQueueKeeper;
class CFileChooser;
class CSourceCollector;
class QMessageBox;
class CFormatInfo;
class CJobModel;
class CJobsSortModel;
class CJobsTableModel;
class QItemSelection;
class QKeyEvent;
class QLabel;

namespace Ui {
class CMainWindow;
}

// The program's only window: turns the user's clicks into jobs, batch settings and batch runs.
// It owns the conversion engine, which holds its jobs, and the table model that shows them.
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
    CBatchSettings& batchSettings() { return mBatchSettings; }
    const CBatchSettings& batchSettings() const { return mBatchSettings; }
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
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override;

private slots:
    void on_mpCloseButton_clicked(bool);
    void on_mpAboutButton_clicked();
    void on_mpHelpButton_clicked();
    void on_mpAddFileButton_clicked();
    void on_mpAddFolderButton_clicked();
    void on_mpRemoveFileButton_clicked();
    void on_mpOpenFolderButton_clicked();
    void on_mpStartButton_clicked();
    void on_mpOptionsButton_clicked();
    void on_mpBatchSettingsButton_clicked();
    void onTableViewSelectionChanged(const QItemSelection& aSelected,
                                     const QItemSelection& aDeselected);
    void onBatchFinished();
    void onBatchStarted();
    void progress(int aProgress);
    void progressMaximumChanged(int aMaximum);
    void showBatchClock();
    void onCapabilitiesRead();

private:
    void applySkin();
    void installShortcuts();
    void keepFormatTextFromItsStart();
    void replaceTableHeader();
    void installDelegates();
    void fillOutputFormats();
    void readCapabilities();
    void markUnwritableFormats();
    void selectDefaultFormat();
    void resizeInfoColumns();
    void scheduleColumnFit();
    void collect(const QStringList& aPaths, bool aSubfolders);
    void showSkipped(int aSkipped);
    void updateEncoderNotice();
    void placeEncoderNotice();
    void removeSelectedJobs();
    void showJobMenu(const QPoint& aPosition);
    static bool opensMenu(const QKeyEvent& aKey);
    void onJobDescribed(quint64 aId);
    int refusedJobs() const;
    void setBatchRunning(bool aRunning);
    void showStartLook(bool aRunning);
    QList<CFormatInfo*> inputFormats() const;
    QString chooseDirectory();
    void restoreQueue();
    void restoreSettings();
    void storeSettings();
    bool titleBandWithinReach(const QPoint& aPosition) const;
    void showSummary();
    void showWindow();

    Ui::CMainWindow* mpUi;
    CConversionEngine* mpEngine = nullptr;
    CJobsTableModel* mpJobsModel = nullptr;
    CJobsSortModel* mpSortModel = nullptr;
    CQueueKeeper* mpQueueKeeper = nullptr;
    CSourceCollector* mpCollector = nullptr;
    CBatchNotifier* mpBatchNotifier;
    CBatchEndBanner* mpBatchEndBanner = nullptr;
    CWatchFolders* mpWatchFolders = nullptr;
    // The running batch was started by Convert and not stopped: its end may do what the user
    // chose for it.
    bool mBatchEndWanted = false;
    std::unique_ptr<CFileChooser> mpFileChooser;
    CBatchSettings mBatchSettings;
    // Fitting the info columns reads many rows; it runs at most once per interval while rows
    // arrive or fill in, never once per row.
    QTimer mColumnFitTimer;
    // Rows refused when added or probed, which the table took out of every batch: the batch's
    // summary counts them as failed, as their red crosses say.
    int mRefusedInBatch = 0;
    QPointer<QMessageBox> mpSkippedMessage;
    // Only when no encoder was found, or a batch stopped because its encoder could not start.
    QLabel* mpEncoderNotice = nullptr;
    QString mStopReason;
    int mSkippedShown = 0;
    // Set once the remembered settings are shown: before that the widgets hold no choice of
    // the user's that could be written back.
    bool mRemembers = false;
    Asker mAsker;
    CJobMenu::UrlOpener mUrlOpener;
    QElapsedTimer mStartClick;
    QTimer mBatchClock;
    CEncoderCapabilities mCapabilities;
    QFutureWatcher<CEncoderCapabilities> mCapabilitiesWatcher;
};
