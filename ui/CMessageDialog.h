#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class CMessageDialog;
}

// A question or a notice in the dialogs' skin: a heading, a text, and Yes (the default, on
// Return) beside No (Escape), or one button that closes a notice.
class CMessageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CMessageDialog(QWidget* parent = nullptr);
    ~CMessageDialog() override;

    // aYes and aNo name the buttons by what they do.
    void setQuestion(const QString& aHeading, const QString& aYes, const QString& aNo);
    void setNotice(const QString& aHeading);
    void setText(const QString& aText);
    QString text() const;

    int init();

    // Asks modally; true is yes.
    static bool ask(QWidget* apParent, const QString& aHeading, const QString& aQuestion,
                    const QString& aYes, const QString& aNo);

private slots:
    void on_mpYesButton_clicked(bool);
    void on_mpNoButton_clicked(bool);

private:
    void setHeading(const QString& aHeading);

    Ui::CMessageDialog* mpUi;
};
