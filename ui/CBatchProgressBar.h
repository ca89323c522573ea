#pragma once

#include <QColor>
#include <QProgressBar>

// The batch's bar below the table. Its text runs over the bright filled part and the dark empty
// part at once, and no one colour reads on both: it is drawn dark over the filled part and light
// over the empty part, each clipped to its part.
class CBatchProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    static const QColor kTextOnFilled;
    static const QColor kTextOnEmpty;

    explicit CBatchProgressBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int filledWidth() const;
};
