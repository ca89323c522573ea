#pragma once

#include <QObject>
#include <QString>

class QAbstractItemModel;
class QLabel;
class QTableView;

// Says over the job table that no encoder was found, or why the last batch stopped: once, where
// the user looks first, and without stopping anything. Files can still be added and show their
// names and sizes; the notice lets clicks and drops through to the table.
class CEncoderNotice : public QObject
{
    Q_OBJECT

public:
    CEncoderNotice(QTableView& aTable, const QAbstractItemModel& aJobs);

    // Shown from the end of a batch that its encoder stopped until the next batch starts.
    void setStopReason(const QString& aReason);
    // Looks for the encoder again: the one chosen in Batch Settings, empty for the one found.
    void setChosenEncoder(const QString& aPath);
    void update();

protected:
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override;

private:
    void place();

    QTableView& mTable;
    const QAbstractItemModel& mJobs;
    QString mStopReason;
    QString mChosenEncoder;
    // Only while there is something to say.
    QLabel* mpLabel = nullptr;
};
