#pragma once

#include <QDialog>
#include <QLocale>
#include <QString>

namespace Ui {
class CHelpWindow;
}

// The user guide inside the program, in its language, so that Help needs no browser. The guide
// and its pictures are compiled in; its links to the web open in the desktop's browser.
class CHelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CHelpWindow(QWidget* parent = nullptr);
    ~CHelpWindow() override;

    // Opens a window of its own, which goes away when closed, or raises the one already open.
    static void showGuide(QWidget* apParent);
    // The guide's resource for aLocale: the English one where there is none in its language.
    static QString guideFor(const QLocale& aLocale);

    int init();

private slots:
    void on_mpCloseButton_clicked(bool);

private:
    Ui::CHelpWindow* mpUi;
};
