#pragma once

#include <QHeaderView>

// The job table's horizontal header: the progress section keeps the width its bar needs.
class SHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit SHeaderView(QWidget* parent = nullptr);
    ~SHeaderView() override;

public slots:
    void updateSizes();

private:
    void scheduleCheck();
    void check();

    bool mCheckScheduled = false;
};
