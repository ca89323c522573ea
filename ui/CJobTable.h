#pragma once

#include "ui/CJobMenu.h"

#include <QObject>
#include <QTimer>

class CConversionEngine;
class CJobsSortModel;
class CJobsTableModel;
class QItemSelection;
class QKeyEvent;

namespace Ui {
class CMainWindow;
}

// The table of jobs: its header and columns, its sorting, each row's menu, and taking rows out
// with Remove or the Delete key.
class CJobTable : public QObject
{
    Q_OBJECT

public:
    CJobTable(QWidget& aWindow, Ui::CMainWindow& aUi);
    ~CJobTable() override;

    // Shows aModel, whose jobs aEngine holds, in the order the user chose.
    void setModel(CJobsTableModel& aModel, CConversionEngine& aEngine);
    // Replaces the desktop's opener of the files and folders a row's menu opens.
    void setUrlOpener(const CJobMenu::UrlOpener& aOpener);
    // The columns fit their contents again soon: rows arrived or filled in.
    void scheduleColumnFit();

protected:
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override;

private:
    void replaceHeader();
    void installDelegates();
    void resizeInfoColumns();
    void onSelectionChanged(const QItemSelection& aSelected, const QItemSelection& aDeselected);
    void removeSelectedJobs();
    void showJobMenu(const QPoint& aPosition);
    static bool opensMenu(const QKeyEvent& aKey);

    Ui::CMainWindow& mUi;
    CJobsTableModel* mpModel = nullptr;
    // Between the view and mpModel: the view's rows are its rows.
    CJobsSortModel* mpSortModel = nullptr;
    CConversionEngine* mpEngine = nullptr;
    CJobMenu::UrlOpener mUrlOpener;
    // Fitting the info columns reads many rows; it runs at most once per interval while rows
    // arrive or fill in, never once per row.
    QTimer mColumnFitTimer;
};
