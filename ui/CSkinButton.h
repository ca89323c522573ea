#pragma once

#include <QPushButton>

// A skinned push button whose face (style sheet or icon) holds no words: it draws its own text
// over the face, with the glyph before it, as the skin drew captions into its images. The text
// sinks by a pixel while the button is down.
class CSkinButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int captionPixelSize READ captionPixelSize WRITE setCaptionPixelSize)
    Q_PROPERTY(Surface surface READ surface WRITE setSurface)

public:
    // What the caption is drawn on: a coloured face (white words) or a light one (purple words).
    enum Surface
    {
        DarkSurface,
        LightSurface
    };
    Q_ENUM(Surface)

    explicit CSkinButton(QWidget* parent = nullptr);

    // The file name of the glyph's skin image, such as "glyph_plus.png"; empty for none.
    QString glyph() const { return mGlyph; }
    void setGlyph(const QString& aGlyph);
    int captionPixelSize() const { return mCaptionPixelSize; }
    void setCaptionPixelSize(int aPixelSize);
    Surface surface() const { return mSurface; }
    void setSurface(Surface aSurface);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString mGlyph;
    int mCaptionPixelSize = 12;
    Surface mSurface = DarkSurface;
};
