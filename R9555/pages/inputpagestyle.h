#ifndef INPUTPAGESTYLE_H
#define INPUTPAGESTYLE_H

#include <QFont>
#include <QString>

#include <cmath>
#include <limits>

#include "kavui.h"

// Look and number reading shared by the INPUT page's settings panel and its two editors.
namespace InputPageStyle {

inline QFont font(int pointSize, int weight = QFont::Normal)
{
    QFont f(QString::fromLatin1(KavUi::kFontFamily));
    f.setPointSize(pointSize);
    f.setWeight(weight);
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
        "selection-color:#191c1f;selection-background-color:#0199E7;border-radius:2px;}"
        "QLineEdit:focus{border:1px solid #D37C02;}"
        "QLineEdit:disabled,QLineEdit:read-only{color:#E2E2E2;}");
}

inline QString buttonStyle()
{
    return QStringLiteral(
        "QPushButton{background-color:#202226;color:#ffffff;border:1px solid #D37C02;"
        "border-radius:2px;}"
        "QPushButton:hover{background-color:rgb(211,124,2);}"
        "QPushButton:disabled{color:#808080;border:1px solid #808080;}");
}

// A section's open/close toggle: the open picture while checked.
inline QString collapseButtonStyle()
{
    return QStringLiteral(
        "QPushButton{border:none;background:transparent;image:url(:/res/Image/CfgHide_Z.png);}"
        "QPushButton:checked{image:url(:/res/Image/nabla_icon.png);}"
        "QPushButton:hover{color:rgb(239,156,0);}");
}

inline QString headerStyle(bool open)
{
    return open ? QStringLiteral("QLabel{background-color:rgba(54,59,66,77);}")
                : QStringLiteral("QLabel{background-color:#16171a;}");
}

// Text of a numeric edit as an unsigned 16-bit record field. Text that is no number gives 0;
// numbers outside 0 to 65535 stop at the nearer end instead of wrapping.
inline quint16 toWord(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v <= 0)
        return 0;
    if (v >= std::numeric_limits<quint16>::max())
        return std::numeric_limits<quint16>::max();
    return static_cast<quint16>(v);
}

// A rate in hertz as written ("59.94") to hundredths of a hertz, rounded to the nearest
// hundredth and held within the 16-bit field.
inline quint16 hertzToHundredths(const QString &text)
{
    bool ok = false;
    const double hz = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(hz) || hz <= 0)
        return 0;
    const double hundredths = std::round(hz * 100.0);
    if (hundredths >= std::numeric_limits<quint16>::max())
        return std::numeric_limits<quint16>::max();
    return static_cast<quint16>(hundredths);
}

} // namespace InputPageStyle

#endif // INPUTPAGESTYLE_H
