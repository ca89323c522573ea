#pragma once

#include <QLabel>
#include <QPoint>

// A label that drags the top-level window it sits in, for a window that shows no title bar.
class CTitleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CTitleLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CTitleLabel() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool mDragging = false;
    QPoint mLastPos;
    QWidget* mpTopWidget;
};
