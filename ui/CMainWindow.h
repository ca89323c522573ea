#pragma once

#include <QMainWindow>

class CMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    int init();
};
