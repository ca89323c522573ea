#pragma once

#include <QMainWindow>
#include <QPersistentModelIndex>

#include <memory>

class CConvertThread;
class CFileChooser;
class CFormatInfo;
class CJobModel;
class CJobsTableModel;
class QItemSelection;

namespace Ui {
class CMainWindow;
}

// The program's only window: turns the user's clicks into jobs, batch settings and batch runs.
// It owns the jobs table model and the conversion thread.
class CMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CMainWindow() override;

    int init();
    bool refreshJobs();
    // From now on the window asks apChooser for the files and folders the user picks.
    void setFileChooser(std::unique_ptr<CFileChooser> apChooser);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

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
    void onTableViewSelectionChanged(const QItemSelection& aSelected,
                                     const QItemSelection& aDeselected);
    void onRowAdded(int aRow);
    void onThreadFinished();
    void onThreadStarted();
    void onThreadTerminated();
    void progress(int aProgress);
    void progressMaximumChanged(int aMaximum);
    void onRefreshJobsFromThread();
    void showWindow();

private:
    void applySkin();
    void replaceTableHeader();
    void installDelegates();
    void fillOutputFormats();
    void resizeInfoColumns();
    void setBatchRunning(bool aRunning);
    QList<CFormatInfo*> inputFormats() const;
    QString chooseDirectory();
    bool isChecked(int aRow) const;

    Ui::CMainWindow* mpUi;
    CJobsTableModel* mpJobsModel = nullptr;
    CConvertThread* mpConvertThread = nullptr;
    std::unique_ptr<CFileChooser> mpFileChooser;
    QPersistentModelIndex mSelectedJobIndex;
};
