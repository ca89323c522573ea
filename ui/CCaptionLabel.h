#pragma once

#include <QLabel>

// Words on the skin's face, such as a dialog's heading after the glyph its background holds: the
// label's text drawn from its left edge in the skin's caption look. It lets every click through
// to what lies below (a heading band drags its window).
class CCaptionLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(int captionPixelSize READ captionPixelSize WRITE setCaptionPixelSize)
    Q_PROPERTY(Surface surface READ surface WRITE setSurface)

public:
    // White words on a dialog's dark heading band, or purple ones on the window's light face.
    enum Surface
    {
        DarkSurface,
        LightSurface
    };
    Q_ENUM(Surface)

    explicit CCaptionLabel(QWidget* parent = nullptr);

    int captionPixelSize() const { return mCaptionPixelSize; }
    void setCaptionPixelSize(int aPixelSize);
    Surface surface() const { return mSurface; }
    void setSurface(Surface aSurface);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int mCaptionPixelSize = 14;
    Surface mSurface = DarkSurface;
};
