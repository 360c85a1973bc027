#ifndef LAYERSECTIONSTYLE_H
#define LAYERSECTIONSTYLE_H

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QWidget>

#include "kavui.h"
#include "r9555log.h"

// Look of the LAYER page's forms: the tool bar, the settings panel and its sections
// (position, zoom, splice, image).
namespace LayerSectionStyle {

inline QFont font(int pointSize)
{
    QFont f(QString::fromLatin1(KavUi::kFontFamily));
    f.setPointSize(pointSize);
    f.setWeight(QFont::Normal);
    return f;
}

inline QString captionStyle()
{
    return QStringLiteral("QLabel{color:#f2f2f2;background:transparent;}");
}

inline QString lineEditStyle()
{
    return QStringLiteral(
        "QLineEdit{background-color:#191c1f;color:#ffffff;border:1px solid #26272a;"
        "border-radius:2px;}"
        "QLineEdit:focus{border:1px solid #d37c02;}");
}

inline QString darkButtonStyle()
{
    return QStringLiteral(
        "QPushButton{background-color:#16171A;color:#f2f2f2;border:1px solid #D37C02;"
        "border-radius:2px;}"
        "QPushButton:hover{color:#D37C02;}"
        "QPushButton:pressed{background-color:#26272a;}");
}

inline QString switchStyle()
{
    return QStringLiteral(
        "QPushButton{border:none;background:transparent;"
        "image:url(:/res/Image/whiteSwitch_icon.png);}"
        "QPushButton:checked{image:url(:/res/Image/blueSwitch_icon.png);}");
}

inline QString hideButtonStyle()
{
    return QStringLiteral(
        "QPushButton{border:none;background:transparent;image:url(:/res/Image/CfgHide_Z.png);}"
        "QPushButton:checked{image:url(:/res/Image/nabla_icon.png);}");
}

inline QString headerOpenStyle()
{
    return QStringLiteral("QLabel{background-color:rgba(54,59,66,77);}");
}

inline QString headerClosedStyle()
{
    return QStringLiteral("QLabel{background-color:#16171a;}");
}

inline QString sliderCaptionStyle()
{
    return QStringLiteral("color: rgb(204, 204, 204);");
}

inline QString sliderStyle()
{
    return QStringLiteral(
        "QSlider::groove:horizontal{height:4px;background:#3a3d42;border-radius:2px;}"
        "QSlider::sub-page:horizontal{background:#D37C02;border-radius:2px;}"
        "QSlider::handle:horizontal{width:12px;height:12px;margin:-4px 0;border-radius:6px;"
        "background:#e6e6e6;}");
}

// The orange outline of a form that holds the focus, inset by the given pixels at the right
// and at the bottom.
inline void drawFocusFrame(QWidget *w, int insetRight, int insetBottom)
{
    QPainter p(w);
    p.setPen(QPen(QColor(211, 124, 2), 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(w->rect().adjusted(0, 0, -insetRight, -insetBottom));
}

// Focus bookkeeping of a section whose fields it watches: focus in sets the flag, focus out
// clears it; either repaints the section for its focus frame. Never consumes the event.
inline void trackFocus(const QEvent *event, bool *focused, QWidget *section)
{
    if (event->type() == QEvent::FocusIn) {
        qCDebug(lcR9555, "FocusIn");
        *focused = true;
        section->update();
    } else if (event->type() == QEvent::FocusOut) {
        qCDebug(lcR9555, "FocusOut");
        *focused = false;
        section->update();
    }
}

} // namespace LayerSectionStyle

#endif // LAYERSECTIONSTYLE_H
