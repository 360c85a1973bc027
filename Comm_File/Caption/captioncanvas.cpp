/*
 * Turns caption text into the image a processor is sent, and holds the shared caption defaults. A
 * CaptionCanvas keeps the font, the two colours, a size bounded by a maximum, and an alignment.
 * Centre picks and stores the alignment, and Render only reads it, so Centre must run again after
 * a change of text, font or size. The CaptionDefaults functions give a caption page's reset
 * values.
 */
#include "captioncanvas.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QTextOption>

#include "captionlog.h"
#include "kavpalette.h"

namespace CaptionDefaults {

QColor TextColour()
{
    return QColor(255, 255, 0);
}

QColor BackgroundColour()
{
    return QColor(0, 0, 0);
}

QFont Font(const QString &family)
{
    // The point size and weight are fixed here, so each family gets the same 72 point bold font.
    QFont font(family);
    font.setPointSize(kFontPoints);
    font.setWeight(kFontWeight);
    return font;
}

void Fill(const Fields &fields, int height)
{
    // Null fields are skipped, so a panel without one of the six still gets the rest filled.
    const struct {
        QLineEdit *edit;
        int value;
    } values[] = {{fields.hs, 0},         {fields.vs, 0}, {fields.width, kWidth},
                  {fields.height, height}, {fields.w, kWidth}, {fields.h, height}};
    for (const auto &v : values) {
        if (v.edit)
            v.edit->setText(QString::number(v.value));
    }
}

} // namespace CaptionDefaults

// The maximum is made at least 1 x 1 before the start size is clamped to it. For example, a
// maximum of 1920 x 256 gives a start size of 1920 x 128.
CaptionCanvas::CaptionCanvas(const QFont &font, const QSize &maxSize)
    : m_font(font)
    , m_text(CaptionDefaults::TextColour())
    , m_background(CaptionDefaults::BackgroundColour())
    , m_max(maxSize.expandedTo(QSize(1, 1)))
    , m_width(qMin(CaptionDefaults::kStartWidth, m_max.width()))
    , m_height(qMin(CaptionDefaults::kStartHeight, m_max.height()))
{
}

void CaptionCanvas::SetColours(const QColor &text, const QColor &background)
{
    if (text.isValid())
        m_text = text;
    if (background.isValid())
        m_background = background;
}

void CaptionCanvas::SetSize(int width, int height)
{
    // A negative size becomes 0, which Render then replaces with the default. For example,
    // SetSize(-5, 5000) with a 1920 x 256 maximum stores 0 x 256.
    m_width = qBound(0, width, m_max.width());
    m_height = qBound(0, height, m_max.height());
}

Qt::Alignment CaptionCanvas::Centre(const QString &text, bool centre)
{
    const int textWidth = QFontMetrics(m_font).horizontalAdvance(text);
    // Text as wide as the caption or wider is placed at the left, so its start stays visible when
    // Render trims its end.
    if (textWidth >= m_width || !centre)
        m_align = Qt::AlignLeft;
    else
        m_align = Qt::AlignHCenter | Qt::AlignVCenter;
    return m_align;
}

QImage CaptionCanvas::Render(const QString &text)
{
    // A caption without a size is drawn at the processors' usual one and keeps it.
    if (m_width <= 0)
        m_width = qMin(CaptionDefaults::kWidth, m_max.width());
    if (m_height <= 0)
        m_height = qMin(CaptionDefaults::kHeight, m_max.height());

    // The size stored just above is always in the range 1 to the maximum, because the constructor
    // makes the maximum at least 1 x 1.
    QImage image(m_width, m_height, QImage::Format_ARGB32);
    if (image.isNull()) {
        qCWarning(lcCaption) << "caption image not made:" << m_width << "x" << m_height;
        return image;
    }
    image.fill(m_background);
    QPainter painter(&image);
    painter.setPen(QPen(m_text, 1));
    painter.setFont(m_font);
    // A caption wider than the image loses characters from its end until it fits.
    QString shown = text;
    const QFontMetrics metrics(m_font);
    // The loop cuts one character at a time and measures the whole string again each time. A
    // string that never fits ends up empty, and only the background is drawn.
    while (!shown.isEmpty() && metrics.horizontalAdvance(shown) > m_width)
        shown.chop(1);
    // The alignment is whatever the last Centre call stored, or the left before any call.
    painter.drawText(QRectF(0, 0, m_width, m_height), shown, QTextOption(m_align));
    painter.end();
    return image;
}

QString CaptionCanvas::InputStyle() const
{
    // Each colour's alpha goes into the style, so the line edit shows the caption's transparency
    // as well as its colours.
    return QString::asprintf("QLineEdit{background-color:rgba(%d,%d,%d,%d);", m_background.red(),
                             m_background.green(), m_background.blue(), m_background.alpha())
        + QString::asprintf("color: rgba(%d,%d,%d,%d);", m_text.red(), m_text.green(),
                            m_text.blue(), m_text.alpha())
        + QStringLiteral("border:1px solid %1;}QLineEdit:focus{border:1px solid %2;}")
              .arg(KavPalette::kFieldBorder.Css(), KavPalette::kBlue.Css());
}
