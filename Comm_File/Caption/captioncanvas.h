#ifndef CAPTIONCANVAS_H
#define CAPTIONCANVAS_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class QLineEdit;

// The caption defaults every caption page restores with its "初始化字幕" button, and the size a
// caption without one is drawn at; and the size a page's caption starts at.
namespace CaptionDefaults {

constexpr int kWidth = 1920;
constexpr int kHeight = 128;
constexpr int kStartWidth = 3840;
constexpr int kStartHeight = 128;
constexpr int kFontPoints = 72;
constexpr int kFontWeight = 75;

// Yellow text on black, both opaque.
QColor TextColour();
QColor BackgroundColour();
// 72 point, bold, in `family` (each device family has its own).
QFont Font(const QString &family);

// The six number fields of a caption settings panel: the area on the output and the caption's
// own size.
struct Fields {
    QLineEdit *hs = nullptr;
    QLineEdit *vs = nullptr;
    QLineEdit *width = nullptr;
    QLineEdit *height = nullptr;
    QLineEdit *w = nullptr;
    QLineEdit *h = nullptr;
};
// The area at 0, 0 as large as the default caption, the caption at the default size; both
// `height` high.
void Fill(const Fields &fields, int height = kHeight);

} // namespace CaptionDefaults

// What a caption looks like and how its text becomes the picture a processor shows: the font,
// the text and background colours, the caption's size and the text's alignment, kept by a
// caption page and drawn again on every change. Written once for every device family, because
// the drawing decides the bytes that leave: the same text must give the same plane.
class CaptionCanvas
{
public:
    // `maxSize` bounds every size set, so no request can make an image of any size. The
    // caption starts at the start size, within that bound.
    CaptionCanvas(const QFont &font, const QSize &maxSize);

    void SetFont(const QFont &font) { m_font = font; }
    const QFont &Font() const { return m_font; }
    // A colour not set yet (invalid) keeps the one before.
    void SetColours(const QColor &text, const QColor &background);
    QColor TextColour() const { return m_text; }
    QColor BackgroundColour() const { return m_background; }

    // 0 is taken, and becomes the default size at the next render.
    void SetSize(int width, int height);
    QSize Size() const { return QSize(m_width, m_height); }
    QSize MaxSize() const { return m_max; }

    // Centred (horizontally and vertically) only when asked and when the text fits the caption
    // in the caption's font; otherwise at the left, from the top. Returns the alignment.
    Qt::Alignment Centre(const QString &text, bool centre);
    Qt::Alignment Alignment() const { return m_align; }

    // The caption of `text`: an image of the caption size in 32-bit ARGB, filled with the
    // background colour, the text in the text colour with a pen 1 wide, losing characters from
    // its end until it fits the width. A width or height of 0 is drawn (and kept) at the
    // default. Null when no image of that size could be made.
    QImage Render(const QString &text);

    // The caption line edit in the caption's colours.
    QString InputStyle() const;

private:
    QFont m_font;
    QColor m_text;
    QColor m_background;
    QSize m_max;
    int m_width;
    int m_height;
    Qt::Alignment m_align = Qt::AlignLeft;
};

#endif // CAPTIONCANVAS_H
