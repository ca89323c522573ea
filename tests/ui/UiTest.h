#pragma once

#include "app/CApplication.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class CJobModel;
class CJobsTableModel;
class CMainWindow;
class QFileDialog;

namespace UiTest {

CApplication* application();

// The widget of the window's form with this object name; null when there is none.
template <class T>
T* widget(const QWidget* apRoot, const char* apName)
{
    return apRoot->findChild<T*>(QLatin1String(apName));
}

CJobsTableModel* jobsModel(const CMainWindow* apWindow);
CJobModel* job(const CMainWindow* apWindow, int aRow);
int jobStatus(const CMainWindow* apWindow, int aRow);
QList<int> jobStatuses(const CMainWindow* apWindow); // row by row

// True while the start button shows its stop look and the four batch-locked controls are
// disabled; false while it shows the convert look and they are enabled. Fails the test in any
// mixed state.
bool showsRunningLook(const CMainWindow* apWindow);
bool showsIdleLook(const CMainWindow* apWindow);

// Writes a small AVI clip with the real encoder's lavfi sources.
bool makeClip(const QString& aPath, int aSeconds);

// Restores every option of the application to "no choice".
void clearOptionChoices();

// Answers the next file dialog that becomes modal: selects aPath and accepts, or cancels when
// aPath is null. Non-native dialogs only (Qt::AA_DontUseNativeDialogs).
class FileDialogAnswer : public QObject
{
public:
    explicit FileDialogAnswer(const QString& aPath);

    bool answered() const { return mAnswered; }
    QStringList nameFilters() const { return mNameFilters; }

private:
    void poll();

    QString mPath;
    QTimer mTimer;
    bool mAnswered = false;
    QStringList mNameFilters;
};

} // namespace UiTest
