#pragma once

#include <QMenu>
#include <QString>
#include <QUrl>

#include <functional>

class CJobModel;

// The menu of one row of the job table: what can be done with its job as it stands. A converted
// job opens its file or its folder; a failed one gives its reason to the clipboard or shows the
// encoder's whole output; a job of the running batch can be paused and resumed, and every job but
// a running one can be removed, which the window does.
class CJobMenu : public QMenu
{
    Q_OBJECT

public:
    // Hands an address to the desktop; false when nothing could open it.
    using UrlOpener = std::function<bool(const QUrl& aUrl)>;

    // Reads the job now; the menu deletes itself once closed.
    CJobMenu(const CJobModel& aJob, const UrlOpener& aOpener, QWidget* parent);

    QAction* openFileAction() const { return mpOpenFile; }
    QAction* showInFolderAction() const { return mpShowInFolder; }
    QAction* copyReasonAction() const { return mpCopyReason; }
    QAction* showEncoderOutputAction() const { return mpShowEncoderOutput; }
    QAction* pauseAction() const { return mpPause; }
    QAction* resumeAction() const { return mpResume; }
    QAction* removeAction() const { return mpRemove; }

signals:
    void pauseRequested();
    void resumeRequested();
    void removeRequested();

private:
    QAction* addJobAction(const QString& aText, const char* apName, bool aShown, bool aEnabled);
    void showEncoderOutput();

    UrlOpener mOpener;
    QString mSource;
    QString mOutputPath;
    QString mReason;
    QString mEncoderOutput;
    QAction* mpOpenFile;
    QAction* mpShowInFolder;
    QAction* mpCopyReason;
    QAction* mpShowEncoderOutput;
    QAction* mpPause;
    QAction* mpResume;
    QAction* mpRemove;
};
