// Draws every picture of the console's resource set into res/Image/ and writes the .qrc
// that lists them. The pictures are plain vector drawings (no fonts, no external files), so
// running the tool again gives the same files.
//
//   kav_imagegen <res folder>
//
// To add a picture: add one row to the table in buildTable() (name, size, painter) and run
// the tool (cmake -DKAV_BUILD_TOOLS=ON, then build the target kav_regen_images). Names are
// kept exactly as the pages spell them, spaces and all. A name ending in "@2x" is drawn at
// twice its logical size, since Qt loads such files with a device-pixel ratio of 2.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTextStream>
#include <QVector>

#include <cmath>
#include <functional>

#include "kavpalette.h"

namespace {

// One palette for the whole set: light line work on the dark (rgb 22..36) surfaces, the
// house orange for "active" and blue for "on".
const QColor kLine(200, 204, 210);
const QColor kWhite(245, 245, 245);
const QColor kDim(118, 122, 128);
const QColor kButtonGrey(163, 163, 163);
const QColor kOrange = KavPalette::kConsoleAccent.Color();
const QColor kOrangeHi(239, 156, 0);
const QColor kBlue(1, 153, 231);
const QColor kLedBlue = KavPalette::kLedAccent.Color();
const QColor kGreen(52, 199, 89);
const QColor kRed = KavPalette::kAlarm.Color();
const QColor kSurface(24, 26, 29);
const QColor kEdge(60, 64, 71);

using Painter = std::function<void(QPainter &, const QSizeF &)>;

struct Picture {
    QString name;
    QSize logical;   // size at device-pixel ratio 1
    Painter paint;   // paints in logical units
};

QPen line(const QColor &c, qreal w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// --- A tiny stroke font (capitals, digits, a few marks) on a 4 x 6 grid -------------------
// Each glyph is a list of polylines; round shapes are chamfered, which suits port labels.
const QMap<QChar, QVector<QVector<QPointF>>> &strokeFont()
{
    using P = QPointF;
    static const QMap<QChar, QVector<QVector<QPointF>>> font = {
        {'A', {{P(0, 6), P(0, 2), P(2, 0), P(4, 2), P(4, 6)}, {P(0, 4), P(4, 4)}}},
        {'B', {{P(0, 0), P(0, 6), P(3, 6), P(4, 5), P(4, 4), P(3, 3), P(0, 3)},
               {P(0, 0), P(3, 0), P(4, 1), P(4, 2), P(3, 3)}}},
        {'C', {{P(4, 1), P(3, 0), P(1, 0), P(0, 1), P(0, 5), P(1, 6), P(3, 6), P(4, 5)}}},
        {'D', {{P(0, 0), P(0, 6), P(3, 6), P(4, 5), P(4, 1), P(3, 0), P(0, 0)}}},
        {'E', {{P(4, 0), P(0, 0), P(0, 6), P(4, 6)}, {P(0, 3), P(3, 3)}}},
        {'F', {{P(4, 0), P(0, 0), P(0, 6)}, {P(0, 3), P(3, 3)}}},
        {'G', {{P(4, 1), P(3, 0), P(1, 0), P(0, 1), P(0, 5), P(1, 6), P(3, 6), P(4, 5), P(4, 3), P(2, 3)}}},
        {'H', {{P(0, 0), P(0, 6)}, {P(4, 0), P(4, 6)}, {P(0, 3), P(4, 3)}}},
        {'I', {{P(1, 0), P(1, 6)}, {P(0, 0), P(2, 0)}, {P(0, 6), P(2, 6)}}},
        {'J', {{P(4, 0), P(4, 5), P(3, 6), P(1, 6), P(0, 5)}}},
        {'K', {{P(0, 0), P(0, 6)}, {P(4, 0), P(0, 4)}, {P(1.5, 2.5), P(4, 6)}}},
        {'L', {{P(0, 0), P(0, 6), P(4, 6)}}},
        {'M', {{P(0, 6), P(0, 0), P(2, 3), P(4, 0), P(4, 6)}}},
        {'N', {{P(0, 6), P(0, 0), P(4, 6), P(4, 0)}}},
        {'O', {{P(1, 0), P(3, 0), P(4, 1), P(4, 5), P(3, 6), P(1, 6), P(0, 5), P(0, 1), P(1, 0)}}},
        {'P', {{P(0, 6), P(0, 0), P(3, 0), P(4, 1), P(4, 2), P(3, 3), P(0, 3)}}},
        {'Q', {{P(1, 0), P(3, 0), P(4, 1), P(4, 5), P(3, 6), P(1, 6), P(0, 5), P(0, 1), P(1, 0)},
               {P(2.5, 4.5), P(4, 6)}}},
        {'R', {{P(0, 6), P(0, 0), P(3, 0), P(4, 1), P(4, 2), P(3, 3), P(0, 3)}, {P(2, 3), P(4, 6)}}},
        {'S', {{P(4, 1), P(3, 0), P(1, 0), P(0, 1), P(0, 2), P(1, 3), P(3, 3), P(4, 4), P(4, 5),
                P(3, 6), P(1, 6), P(0, 5)}}},
        {'T', {{P(0, 0), P(4, 0)}, {P(2, 0), P(2, 6)}}},
        {'U', {{P(0, 0), P(0, 5), P(1, 6), P(3, 6), P(4, 5), P(4, 0)}}},
        {'V', {{P(0, 0), P(2, 6), P(4, 0)}}},
        {'W', {{P(0, 0), P(1, 6), P(2, 3), P(3, 6), P(4, 0)}}},
        {'X', {{P(0, 0), P(4, 6)}, {P(4, 0), P(0, 6)}}},
        {'Y', {{P(0, 0), P(2, 3), P(4, 0)}, {P(2, 3), P(2, 6)}}},
        {'Z', {{P(0, 0), P(4, 0), P(0, 6), P(4, 6)}}},
        {'0', {{P(1, 0), P(3, 0), P(4, 1), P(4, 5), P(3, 6), P(1, 6), P(0, 5), P(0, 1), P(1, 0)}}},
        {'1', {{P(1, 1), P(2, 0), P(2, 6)}, {P(1, 6), P(3, 6)}}},
        {'2', {{P(0, 1), P(1, 0), P(3, 0), P(4, 1), P(4, 2), P(0, 6), P(4, 6)}}},
        {'3', {{P(0, 0), P(4, 0), P(2, 2.5), P(3, 2.5), P(4, 3.5), P(4, 5), P(3, 6), P(1, 6), P(0, 5)}}},
        {'4', {{P(3, 6), P(3, 0), P(0, 4), P(4, 4)}}},
        {'5', {{P(4, 0), P(0, 0), P(0, 2.5), P(3, 2.5), P(4, 3.5), P(4, 5), P(3, 6), P(0, 6)}}},
        {'6', {{P(3, 0), P(1, 0), P(0, 1), P(0, 5), P(1, 6), P(3, 6), P(4, 5), P(4, 4), P(3, 3), P(0, 3)}}},
        {'7', {{P(0, 0), P(4, 0), P(1.5, 6)}}},
        {'8', {{P(1, 0), P(3, 0), P(4, 1), P(4, 2), P(3, 3), P(1, 3), P(0, 4), P(0, 5), P(1, 6),
                P(3, 6), P(4, 5), P(4, 4), P(3, 3)}, {P(1, 3), P(0, 2), P(0, 1), P(1, 0)}}},
        {'9', {{P(4, 3), P(1, 3), P(0, 2), P(0, 1), P(1, 0), P(3, 0), P(4, 1), P(4, 5), P(3, 6), P(1, 6)}}},
        {'-', {{P(0.5, 3), P(3.5, 3)}}},
        {'/', {{P(0, 6), P(4, 0)}}},
        {'.', {{P(1, 6), P(1, 6)}}},
    };
    return font;
}

qreal glyphWidth(QChar c)
{
    return c == 'I' ? 2 : (c == '.' ? 2 : 4);
}

// Draws `text` centred in `box`, capital height `cap` (logical units), stroke width `w`.
void strokeText(QPainter &p, const QString &text, const QRectF &box, qreal cap, qreal w,
                const QColor &color)
{
    const qreal unit = cap / 6.0;
    const qreal gap = 1.6;   // grid units between glyphs
    const qreal spaceWidth = 3.0;
    qreal widthUnits = 0;
    for (int i = 0; i < text.size(); ++i) {
        widthUnits += text[i] == ' ' ? spaceWidth : glyphWidth(text[i]);
        if (i + 1 < text.size())
            widthUnits += gap;
    }
    qreal x = box.center().x() - widthUnits * unit / 2;
    const qreal y = box.center().y() - cap / 2;
    p.save();
    p.setPen(line(color, w));
    p.setBrush(Qt::NoBrush);
    for (const QChar c : text) {
        if (c == ' ') {
            x += (spaceWidth + gap) * unit;
            continue;
        }
        const auto strokes = strokeFont().value(c);
        for (const auto &poly : strokes) {
            QPolygonF pts;
            for (const QPointF &g : poly)
                pts << QPointF(x + g.x() * unit, y + g.y() * unit);
            if (pts.size() == 2 && pts[0] == pts[1])
                p.drawPoint(pts[0]);
            else
                p.drawPolyline(pts);
        }
        x += (glyphWidth(c) + gap) * unit;
    }
    p.restore();
}

// --- Glyphs on a 16 x 16 design grid ---------------------------------------------------
// icon() scales the grid uniformly into the picture and centres it.
Picture icon(const QString &name, int w, int h, std::function<void(QPainter &)> glyph)
{
    return {name, QSize(w, h), [glyph](QPainter &p, const QSizeF &s) {
                const qreal k = std::min(s.width(), s.height()) / 16.0;
                p.translate((s.width() - 16 * k) / 2, (s.height() - 16 * k) / 2);
                p.scale(k, k);
                glyph(p);
            }};
}

void glyphClose(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.4));
    p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
}

void glyphMaximise(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.3));
    p.drawRoundedRect(QRectF(4, 4, 8, 8), 1, 1);
}

void glyphRestore(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.3));
    p.drawRoundedRect(QRectF(3.5, 6, 6.5, 6.5), 1, 1);
    p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(6, 3.5), QPointF(12.5, 3.5),
                              QPointF(12.5, 10), QPointF(10, 10)}));
}

void glyphMinimise(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.4));
    p.drawLine(QPointF(4.5, 8.5), QPointF(11.5, 8.5));
}

void glyphTriangleDown(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(3.5, 5.5), QPointF(12.5, 5.5), QPointF(8, 11)}));
}

void glyphTriangleRight(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(5.5, 3.5), QPointF(11, 8), QPointF(5.5, 12.5)}));
}

// A processor: a flat box with two status lights and vents.
void glyphDevice(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 4.5, 13, 7), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(4.5, 8), 1, 1);
    p.drawEllipse(QPointF(7.5, 8), 1, 1);
    p.setPen(line(c, 1));
    p.drawLine(QPointF(10, 7), QPointF(12, 7));
    p.drawLine(QPointF(10, 9), QPointF(12, 9));
}

void glyphLink(QPainter &p, const QColor &c, bool broken)
{
    p.setPen(line(c, 1.5));
    p.setBrush(Qt::NoBrush);
    p.save();
    p.translate(8, 8);
    p.rotate(-45);
    if (broken) {
        p.drawRoundedRect(QRectF(-7.5, -2.5, 6, 5), 2.5, 2.5);
        p.drawRoundedRect(QRectF(1.5, -2.5, 6, 5), 2.5, 2.5);
    } else {
        p.drawRoundedRect(QRectF(-7, -2.5, 8, 5), 2.5, 2.5);
        p.drawRoundedRect(QRectF(-1, -2.5, 8, 5), 2.5, 2.5);
    }
    p.restore();
    if (broken) {
        p.setPen(line(c, 1.2));
        p.drawLine(QPointF(3, 3), QPointF(5, 5));
        p.drawLine(QPointF(11, 11), QPointF(13, 13));
    }
}

void glyphTrash(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(3, 4.5), QPointF(13, 4.5));
    p.drawPolyline(QPolygonF({QPointF(6.5, 4.5), QPointF(6.5, 2.8), QPointF(9.5, 2.8), QPointF(9.5, 4.5)}));
    p.drawPolyline(QPolygonF({QPointF(4.5, 4.5), QPointF(5.2, 13.5), QPointF(10.8, 13.5), QPointF(11.5, 4.5)}));
    p.drawLine(QPointF(7, 7), QPointF(7, 11));
    p.drawLine(QPointF(9, 7), QPointF(9, 11));
}

void glyphGear(QPainter &p, const QColor &c)
{
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(8, 8);
        t.rotate(i * 45);
        teeth.addPolygon(t.map(QPolygonF(QRectF(-1.4, -7, 2.8, 3))));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath body;
    body.addEllipse(QPointF(8, 8), 5, 5);
    body = body.united(teeth.simplified());
    QPainterPath hole;
    hole.addEllipse(QPointF(8, 8), 2.2, 2.2);
    p.drawPath(body.subtracted(hole));
}

void glyphCircularArrow(QPainter &p, const QColor &c, bool twoHeads)
{
    p.setPen(line(c, 1.4));
    p.setBrush(Qt::NoBrush);
    const QRectF r(3, 3, 10, 10);
    if (twoHeads) {
        p.drawArc(r, 20 * 16, 140 * 16);
        p.drawArc(r, 200 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // heads at the arcs' ends, pointing along the turn
        p.drawPolygon(QPolygonF({QPointF(12.6, 2.6), QPointF(13.6, 7.4), QPointF(9.2, 5.6)}));
        p.drawPolygon(QPolygonF({QPointF(3.4, 13.4), QPointF(2.4, 8.6), QPointF(6.8, 10.4)}));
    } else {
        p.drawArc(r, 100 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(QPolygonF({QPointF(4.6, 1.4), QPointF(8.8, 3.1), QPointF(5.0, 5.8)}));
    }
}

void glyphArrowToLine(QPainter &p, const QColor &c, bool up)
{
    p.setPen(line(c, 1.4));
    const qreal barY = up ? 3 : 13;
    const qreal tip = up ? 6 : 10;
    const qreal tail = up ? 13.5 : 2.5;
    const qreal wing = up ? 3 : -3;
    p.drawLine(QPointF(3, barY), QPointF(13, barY));
    p.drawLine(QPointF(8, tail), QPointF(8, tip));
    p.drawPolyline(QPolygonF({QPointF(5, tip + wing), QPointF(8, tip), QPointF(11, tip + wing)}));
}

void glyphTrayArrow(QPainter &p, const QColor &c, bool intoTray)
{
    p.setPen(line(c, 1.4));
    p.drawPolyline(QPolygonF({QPointF(2.5, 10), QPointF(2.5, 13.5), QPointF(13.5, 13.5), QPointF(13.5, 10)}));
    p.drawLine(QPointF(8, 2.5), QPointF(8, 10.5));
    if (intoTray)
        p.drawPolyline(QPolygonF({QPointF(5, 7.5), QPointF(8, 10.5), QPointF(11, 7.5)}));
    else
        p.drawPolyline(QPolygonF({QPointF(5, 5.5), QPointF(8, 2.5), QPointF(11, 5.5)}));
}

void glyphMonitor(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 8.5), 1, 1);
    p.drawLine(QPointF(8, 11), QPointF(8, 13.5));
    p.drawLine(QPointF(5, 13.5), QPointF(11, 13.5));
}

void glyphChip(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 4, 8, 8), 1, 1);
    for (int i = 0; i < 3; ++i) {
        const qreal k = 6 + i * 2;
        p.drawLine(QPointF(k, 1.5), QPointF(k, 4));
        p.drawLine(QPointF(k, 12), QPointF(k, 14.5));
        p.drawLine(QPointF(1.5, k), QPointF(4, k));
        p.drawLine(QPointF(12, k), QPointF(14.5, k));
    }
}

void glyphLayers(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(8, 2), QPointF(14, 5.5), QPointF(8, 9), QPointF(2, 5.5)}));
    p.drawPolyline(QPolygonF({QPointF(2, 8.5), QPointF(8, 12), QPointF(14, 8.5)}));
    p.drawPolyline(QPolygonF({QPointF(2, 11), QPointF(8, 14.5), QPointF(14, 11)}));
}

void glyphInput(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(7, 2.5), QPointF(13.5, 2.5), QPointF(13.5, 13.5), QPointF(7, 13.5)}));
    p.drawLine(QPointF(2, 8), QPointF(10, 8));
    p.drawPolyline(QPolygonF({QPointF(7, 5), QPointF(10, 8), QPointF(7, 11)}));
}

void glyphOutput(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(9, 2.5), QPointF(2.5, 2.5), QPointF(2.5, 13.5), QPointF(9, 13.5)}));
    p.drawLine(QPointF(6, 8), QPointF(14, 8));
    p.drawPolyline(QPolygonF({QPointF(11, 5), QPointF(14, 8), QPointF(11, 11)}));
}

void glyphFolder(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(1.5, 3), QPointF(6, 3), QPointF(7.5, 4.8), QPointF(14.5, 4.8),
                             QPointF(14.5, 13), QPointF(1.5, 13)}));
    p.drawLine(QPointF(1.5, 7), QPointF(14.5, 7));
}

void glyphDisk(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(2, 2), QPointF(11.5, 2), QPointF(14, 4.5), QPointF(14, 14), QPointF(2, 14)}));
    p.drawRect(QRectF(5, 2, 5.5, 3.5));
    p.drawRect(QRectF(4.5, 8.5, 7, 5.5));
}

void glyphCaption(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 3, 13, 10), 1.5, 1.5);
    p.drawLine(QPointF(4, 8.5), QPointF(8, 8.5));
    p.drawLine(QPointF(9.5, 8.5), QPointF(12, 8.5));
    p.drawLine(QPointF(4, 10.8), QPointF(10, 10.8));
}

void glyphSliders(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.2));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 3.5 + i * 4.5;
        p.drawLine(QPointF(2, y), QPointF(14, y));
    }
    p.setPen(line(c, 1.2));
    p.setBrush(kSurface);
    p.drawEllipse(QPointF(10.5, 3.5), 1.8, 1.8);
    p.drawEllipse(QPointF(5, 8), 1.8, 1.8);
    p.drawEllipse(QPointF(9, 12.5), 1.8, 1.8);
}

void glyphMagnifier(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(6.8, 6.8), 4.6, 4.6);
    p.drawLine(QPointF(10.3, 10.3), QPointF(14, 14));
    p.setPen(line(c, 1.2));
    p.drawLine(QPointF(4.6, 6.8), QPointF(9, 6.8));
    p.drawLine(QPointF(6.8, 4.6), QPointF(6.8, 9));
}

void glyphPicture(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 1, 1);
    p.drawPolyline(QPolygonF({QPointF(2, 12), QPointF(6, 7.5), QPointF(9, 10.5), QPointF(11, 8.5), QPointF(14, 11.5)}));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(11, 5.5), 1.3, 1.3);
}

// A thermometer beside a warm-to-cool scale: colour temperature.
void glyphThermometer(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath tube;
    tube.addRoundedRect(QRectF(4.3, 1.5, 3.4, 9.5), 1.7, 1.7);
    QPainterPath bulb;
    bulb.addEllipse(QPointF(6, 12), 2.9, 2.9);
    p.drawPath(tube.united(bulb));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(6, 12), 1.6, 1.6);
    p.drawRect(QRectF(5.4, 6, 1.2, 5));
    p.setBrush(QColor(255, 170, 60));
    p.drawRoundedRect(QRectF(11, 2, 3, 3.5), 0.8, 0.8);
    p.setBrush(QColor(240, 240, 240));
    p.drawRoundedRect(QRectF(11, 6.25, 3, 3.5), 0.8, 0.8);
    p.setBrush(kLedBlue);
    p.drawRoundedRect(QRectF(11, 10.5, 3, 3.5), 0.8, 0.8);
}

void glyphCrop(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.4));
    p.drawPolyline(QPolygonF({QPointF(4.5, 1.5), QPointF(4.5, 11.5), QPointF(14.5, 11.5)}));
    p.drawPolyline(QPolygonF({QPointF(1.5, 4.5), QPointF(11.5, 4.5), QPointF(11.5, 14.5)}));
}

// A screen with a band marked at its foot: where a caption shows.
void glyphArea(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(3.5, 9.5, 9, 2.5));
}

void glyphBookmarkList(QPainter &p, const QColor &c)
{
    // a preset: three stacked cards
    p.setPen(line(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4.5, 1.5, 10, 8), 1, 1);
    p.drawPolyline(QPolygonF({QPointF(3, 4), QPointF(3, 11.5), QPointF(12, 11.5)}));
    p.drawPolyline(QPolygonF({QPointF(1.5, 6.5), QPointF(1.5, 14), QPointF(10, 14)}));
}

void glyphList(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(3, 4 + i * 4), 1.1, 1.1);
    p.setPen(line(c, 1.3));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(6, 4 + i * 4), QPointF(14, 4 + i * 4));
}

void glyphPlusCircle(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 6.2, 6.2);
    p.setPen(line(c, 1.4));
    p.drawLine(QPointF(8, 5), QPointF(8, 11));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
}

void glyphDeviceList(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 2, 13, 5), 1, 1);
    p.drawRoundedRect(QRectF(1.5, 9, 13, 5), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(4, 4.5), 0.9, 0.9);
    p.drawEllipse(QPointF(4, 11.5), 0.9, 0.9);
}

void glyphCheckBadge(QPainter &p, const QColor &fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(line(kWhite, 1.6));
    p.drawPolyline(QPolygonF({QPointF(4.8, 8.2), QPointF(7, 10.4), QPointF(11.2, 5.8)}));
}

void glyphLamp(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(6.4, 6.2), 1.8, 1.4);
}

void glyphTips(QPainter &p, const QColor &c)
{
    p.setPen(line(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
    p.setPen(line(c, 1.7));
    p.drawLine(QPointF(8, 4.3), QPointF(8, 9));
    p.drawPoint(QPointF(8, 11.6));
}

void glyphPanelToggle(QPainter &p, const QColor &c, bool panelShown)
{
    // a window with its left panel, plus a chevron saying what a click does
    p.setPen(line(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 1.5, 1.5);
    p.drawLine(QPointF(6, 2.5), QPointF(6, 13.5));
    if (panelShown) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(QRectF(2, 3, 4, 10));
        p.setPen(line(c, 1.3));
        p.drawPolyline(QPolygonF({QPointF(11, 5.5), QPointF(8.5, 8), QPointF(11, 10.5)}));
    } else {
        p.setPen(line(c, 1.3));
        p.drawPolyline(QPolygonF({QPointF(9, 5.5), QPointF(11.5, 8), QPointF(9, 10.5)}));
    }
}

// The house logo: a small video wall, one tile lit.
void glyphWall(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 2; ++r) {
        for (int col = 0; col < 3; ++col) {
            p.setBrush(r == 0 && col == 0 ? kOrange : (r == 1 && col == 2 ? kBlue : c));
            p.drawRoundedRect(QRectF(1 + col * 4.8, 3.5 + r * 4.8, 4.2, 4.2), 0.6, 0.6);
        }
    }
    p.setBrush(c);
    p.drawRect(QRectF(6.5, 13.4, 3, 1.2));
}

// --- Non-icon pictures drawn at their real size ----------------------------------------
Picture raw(const QString &name, int w, int h, Painter paint)
{
    return {name, QSize(w, h), std::move(paint)};
}

Painter panelBox(const QColor &fill, const QColor &edge, qreal radius)
{
    return [=](QPainter &p, const QSizeF &s) {
        p.setPen(QPen(edge, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), radius, radius);
    };
}

Painter pill(const QColor &fill, bool vertical)
{
    return [=](QPainter &p, const QSizeF &s) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        const qreal r = (vertical ? s.width() : s.height()) / 2;
        p.drawRoundedRect(QRectF(QPointF(0, 0), s), r, r);
    };
}

Painter portLabel(const QString &text, bool selected)
{
    return [=](QPainter &p, const QSizeF &s) {
        const QRectF box(1.5, 3.5, s.width() - 3, s.height() - 7);
        const QColor ink = selected ? kWhite : kLine;
        p.setPen(QPen(ink, 1.2));
        p.setBrush(selected ? QColor(255, 255, 255, 40) : Qt::NoBrush);
        p.drawRoundedRect(box, 2.5, 2.5);
        strokeText(p, text, box, 7, 1.3, ink);
    };
}

Painter switchPicture(bool on)
{
    return [=](QPainter &p, const QSizeF &s) {
        const QRectF track(s.width() / 2 - 20, s.height() / 2 - 10, 40, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? kBlue : QColor(74, 78, 85));
        p.drawRoundedRect(track, 10, 10);
        p.setBrush(kWhite);
        const qreal cx = on ? track.right() - 10 : track.left() + 10;
        p.drawEllipse(QPointF(cx, track.center().y()), 7.5, 7.5);
    };
}

QVector<Picture> buildTable()
{
    QVector<Picture> t;
    auto add = [&t](Picture pic) { t.push_back(std::move(pic)); };

    // Window buttons of the title bar (26 x 26 icons on rgb(24, 26, 29)).
    add(icon("+Close.png", 26, 26, [](QPainter &p) { glyphClose(p, kLine); }));
    add(icon("MAX_Window.png", 26, 26, [](QPainter &p) { glyphMaximise(p, kLine); }));
    add(icon("Restore_window.png", 26, 26, [](QPainter &p) { glyphRestore(p, kLine); }));
    add(icon("Min_Window.png", 26, 26, [](QPainter &p) { glyphMinimise(p, kLine); }));
    // Hide/show of the left panel (32 x 28 border images): panel shown / panel hidden.
    add(icon("zhank_icon.png", 32, 28, [](QPainter &p) { glyphPanelToggle(p, kLine, true); }));
    add(icon("souqi_icon.png", 32, 28, [](QPainter &p) { glyphPanelToggle(p, kOrangeHi, false); }));
    add(raw("gray2_box.png", 106, 34, panelBox(QColor(48, 52, 58), QColor(68, 72, 80), 4)));
    // The checked menu button of the LED pages, and their 3D badge.
    add(raw("blue_box.png", 106, 34, panelBox(kLedBlue, QColor(70, 160, 255), 4)));
    add(raw("3Dicon.png", 80, 34, [](QPainter &p, const QSizeF &s) {
        const QRectF box(1.5, 4.5, s.width() - 3, s.height() - 9);
        p.setPen(QPen(kLedBlue, 1.5));
        p.setBrush(KavPalette::kLedAccent.Alpha(50).Color());
        p.drawRoundedRect(box, 4, 4);
        strokeText(p, "3D", box, 12, 2, kWhite);
    }));
    add(icon("equipment_icon.png", 16, 16, [](QPainter &p) { glyphDevice(p, kWhite); }));
    // Message box: white on the orange title strip.
    add(icon("tips_icon.png", 20, 18, [](QPainter &p) { glyphTips(p, kWhite); }));
    // Close button of a canvas cell: on the grey cell and on the orange selected one, so a
    // white cross on a dark disc.
    add(raw("CellClose.png", 16, 16, [](QPainter &p, const QSizeF &s) {
        const QPointF c(s.width() / 2, s.height() / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(16, 16, 16, 190));
        p.drawEllipse(c, 7.5, 7.5);
        p.setPen(line(kWhite, 1.6));
        p.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
        p.drawLine(c + QPointF(3, -3), c + QPointF(-3, 3));
    }));

    // Slider parts.
    add(raw("slider_channel.png", 140, 12, pill(QColor(52, 56, 62), false)));
    add(raw("slider_channelBk.png", 140, 12, pill(kOrange, false)));
    add(raw("slider_thumb.png", 25, 28, [](QPainter &p, const QSizeF &s) {
        const QPointF c(s.width() / 2, s.height() / 2);
        p.setPen(QPen(kOrangeHi, 2));
        p.setBrush(kWhite);
        p.drawEllipse(c, 8.5, 8.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawEllipse(c, 2.5, 2.5);
    }));
    add(raw("Chnl_F.png", 13, 260, pill(QColor(52, 56, 62), true)));
    add(raw("Chnl_BK.png", 13, 260, pill(kOrange, true)));
    add(raw("TBar_Big.png", 160, 45, [](QPainter &p, const QSizeF &s) {
        const QRectF bar(4, 10, s.width() - 8, s.height() - 20);
        p.setPen(QPen(QColor(150, 154, 160), 1));
        p.setBrush(QColor(210, 213, 218));
        p.drawRoundedRect(bar, 5, 5);
        p.setPen(QPen(kOrange, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(bar.left() + 10, bar.center().y()), QPointF(bar.right() - 10, bar.center().y()));
        p.setPen(QPen(QColor(120, 124, 130), 1.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = -1; i <= 1; ++i) {
            const qreal x = bar.center().x() + i * 6;
            p.drawLine(QPointF(x, bar.top() + 4), QPointF(x, bar.top() + 8));
            p.drawLine(QPointF(x, bar.bottom() - 8), QPointF(x, bar.bottom() - 4));
        }
    }));
    // Page-tab buttons and value fields (border images, drawn at the largest use, 64 x 32).
    add(raw("HPageOff.png", 64, 32, panelBox(QColor(34, 37, 41), kEdge, 3)));
    add(raw("HPageOn.png", 64, 32, panelBox(QColor(40, 36, 30), kOrangeHi, 3)));
    add(raw("HPageOff_Disabled.png", 64, 32, panelBox(QColor(30, 31, 33), QColor(46, 48, 51), 3)));

    // Input and output tiles: port labels (44 x 22), signal dots (8 x 8), drag picture.
    for (const char *port : {"HDMI", "DP", "SDI", "DVI"}) {
        add(raw(QString("%1.png").arg(port), 44, 22, portLabel(port, false)));
        add(raw(QString("%1_Select.png").arg(port), 44, 22, portLabel(port, true)));
    }
    add(raw("gray Dot_icon.png", 8, 8, [](QPainter &p, const QSizeF &s) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(96, 100, 106));
        p.drawEllipse(QRectF(QPointF(0.5, 0.5), s - QSizeF(1, 1)));
    }));
    add(raw("green_icon.png", 8, 8, [](QPainter &p, const QSizeF &s) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(QPointF(0.5, 0.5), s - QSizeF(1, 1)));
    }));
    add(raw("DrageBmp.bmp", 40, 40, [](QPainter &p, const QSizeF &s) {
        p.fillRect(QRectF(QPointF(0, 0), s), kSurface);
        p.setPen(QPen(kOrange, 2));
        p.setBrush(QColor(40, 32, 20));
        p.drawRoundedRect(QRectF(3, 7, s.width() - 6, s.height() - 14), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawPolygon(QPolygonF({QPointF(16, 14), QPointF(26, 20), QPointF(16, 26)}));
    }));

    // Lamps and card marks (16 x 16).
    add(icon("Red16_16.png", 16, 16, [](QPainter &p) { glyphLamp(p, kRed); }));
    add(icon("Green16_16.png", 16, 16, [](QPainter &p) { glyphLamp(p, kGreen); }));
    add(icon("saved_icon.png", 16, 16, [](QPainter &p) { glyphCheckBadge(p, kOrange); }));
    add(icon("saved_icon_Gray.png", 16, 16, [](QPainter &p) { glyphCheckBadge(p, QColor(110, 114, 120)); }));
    add(icon("graySave_icon.png", 16, 16, [](QPainter &p) { glyphTrayArrow(p, kButtonGrey, true); }));
    add(icon("grayLaod_icon.png", 16, 16, [](QPainter &p) { glyphTrayArrow(p, kButtonGrey, false); }));
    add(icon("delete_icon.png", 16, 16, [](QPainter &p) { glyphTrash(p, kLine); }));

    // Section headers of the settings panels (16 x 16 unless given otherwise).
    add(icon("nabla_icon.png", 16, 16, [](QPainter &p) { glyphTriangleDown(p, kLine); }));
    add(icon("CfgHide_Z.png", 16, 16, [](QPainter &p) { glyphTriangleRight(p, kLine); }));
    add(icon("Equilateral Triangle_icon.png", 16, 16, [](QPainter &p) { glyphTriangleRight(p, kLine); }));
    add(icon("configuration_icon.png", 16, 16, [](QPainter &p) { glyphSliders(p, kLine); }));
    add(icon("amplification_icon.png", 15, 15, [](QPainter &p) { glyphMagnifier(p, kLine); }));
    add(icon("icon_yunmu.png", 15, 15, [](QPainter &p) { glyphPicture(p, kLine); }));
    add(icon("colorSetting_icon.png", 16, 16, [](QPainter &p) { glyphThermometer(p, kLine); }));
    add(icon("setting_icon.png", 16, 17, [](QPainter &p) { glyphGear(p, kLine); }));
    add(icon("whitesetting_icon.png", 16, 16, [](QPainter &p) { glyphGear(p, kWhite); }));
    add(icon("edid_icon.png", 16, 17, [](QPainter &p) { glyphMonitor(p, kLine); }));
    add(icon("edidSetting_icon.png", 16, 16, [](QPainter &p) { glyphChip(p, kLine); }));
    add(icon("icon_jiequ.png", 16, 16, [](QPainter &p) { glyphCrop(p, kLine); }));
    add(icon("icon_yushe.png", 16, 16, [](QPainter &p) { glyphBookmarkList(p, kLine); }));
    add(icon("list_icon.png", 16, 16, [](QPainter &p) { glyphList(p, kLine); }));
    add(icon("reset_icon.png", 16, 16, [](QPainter &p) { glyphCircularArrow(p, kLine, false); }));
    add(icon("icon_zhiding.png", 16, 16, [](QPainter &p) { glyphArrowToLine(p, kLine, true); }));
    add(icon("icon_zhidi.png", 16, 16, [](QPainter &p) { glyphArrowToLine(p, kLine, false); }));
    add(icon("subtitleInput_icon.png", 16, 16, [](QPainter &p) { glyphCaption(p, kLine); }));
    add(icon("icon_quyu.png", 16, 16, [](QPainter &p) { glyphArea(p, kLine); }));
    add(raw("whiteSwitch_icon.png", 80, 24, switchPicture(false)));
    add(raw("blueSwitch_icon.png", 80, 24, switchPicture(true)));
    add(raw("greyLong_icon.png", 297, 28, panelBox(QColor(34, 37, 41), QColor(52, 56, 62), 3)));
    add(raw("huiGang_icon.png", 1, 13, [](QPainter &p, const QSizeF &s) {
        p.fillRect(QRectF(QPointF(0, 0), s), QColor(84, 88, 95));
    }));

    // Menu of a device page (20 x 20 on #222528; the selected look is white on orange).
    add(icon("logo_icon.png", 20, 20, [](QPainter &p) { glyphFolder(p, kLine); }));
    add(icon("logo_select.png", 20, 20, [](QPainter &p) { glyphFolder(p, kWhite); }));
    const struct { const char *normal, *selected; void (*glyph)(QPainter &, const QColor &); } menu[] = {
        {"output_icon.png", "output_select.png", glyphOutput},
        {"layer_icon.png", "layer_select.png", glyphLayers},
        {"input_icon.png", "Input_select.png", glyphInput},
        {"save Load_icon.png", "saveLoad_select.png", glyphDisk},
        {"subtitles_icon.png", "subtitles_select.png", glyphCaption},
        {"msic_icon.png", "msic_select.png", glyphGear},
    };
    for (const auto &m : menu) {
        auto g = m.glyph;
        add(icon(m.normal, 20, 20, [g](QPainter &p) { g(p, kLine); }));
        add(icon(m.selected, 20, 20, [g](QPainter &p) { g(p, kWhite); }));
    }

    // Device list panel.
    add(raw("AddEquBtnBkg.png", 188, 30, panelBox(QColor(30, 32, 36), QColor(52, 55, 61), 4)));
    add(raw("blueCircle_icon.png", 12, 12, pill(kBlue, false)));
    add(raw("greyCircle_icon.png", 12, 12, pill(QColor(60, 63, 68), false)));
    add(icon("refresh_icon.png", 16, 16, [](QPainter &p) { glyphCircularArrow(p, kLine, true); }));
    add(icon("Fresh_Hove.png", 16, 16, [](QPainter &p) { glyphCircularArrow(p, kOrangeHi, true); }));
    add(icon("Logo_icon@2x.png", 29, 23, [](QPainter &p) { glyphWall(p, kLine); }));
    add(raw("Name_icon@2x.png", 145, 12, [](QPainter &p, const QSizeF &s) {
        strokeText(p, "KAV CONSOLE", QRectF(QPointF(0, 0), s), 9, 1.3, kWhite);
    }));
    add(icon("equipment  List_icon@2x.png", 16, 16, [](QPainter &p) { glyphDeviceList(p, kLine); }));
    add(icon("add Equipment_icon@2x.png", 16, 16, [](QPainter &p) { glyphPlusCircle(p, QColor(130, 131, 132)); }));
    add(icon("delete Blue_icon@2x.png", 16, 16, [](QPainter &p) { glyphTrash(p, kBlue); }));
    add(icon("equipment_icon@2x.png", 20, 20, [](QPainter &p) { glyphDevice(p, kLine); }));
    add(icon("equipmentb_icon@2x.png", 20, 20, [](QPainter &p) { glyphDevice(p, kWhite); }));
    add(icon("equipment2_icon@2x.png", 20, 20, [](QPainter &p) { glyphDevice(p, QColor(255, 255, 255, 140)); }));
    add(icon("equipmentd_icon@2x.png", 20, 20, [](QPainter &p) { glyphDevice(p, kDim); }));
    add(icon("link_icon@2x.png", 18, 18, [](QPainter &p) { glyphLink(p, kGreen, false); }));
    add(icon("linkb_icon@2x.png", 18, 18, [](QPainter &p) { glyphLink(p, kWhite, false); }));
    add(icon("disconnect_icon@2x.png", 18, 18, [](QPainter &p) { glyphLink(p, kRed, true); }));
    add(icon("disconnect1_icon@2x.png", 18, 18, [](QPainter &p) { glyphLink(p, QColor(255, 255, 255, 150), true); }));
    add(raw("gray_line@2x.png", 8, 52, [](QPainter &p, const QSizeF &s) {
        p.setPen(QPen(QColor(72, 76, 82), 1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s.width() / 2, 3), QPointF(s.width() / 2, s.height() - 3));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(96, 100, 106));
        p.drawEllipse(QPointF(s.width() / 2, 14), 2, 2);
        p.drawEllipse(QPointF(s.width() / 2, 39), 2, 2);
    }));
    return t;
}

QImage render(const Picture &pic)
{
    const bool doubled = pic.name.section('.', 0, -2).endsWith("@2x");
    const int ratio = doubled ? 2 : 1;
    const bool bmp = pic.name.endsWith(".bmp", Qt::CaseInsensitive);
    QImage img(pic.logical * ratio, bmp ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    img.fill(bmp ? kSurface : QColor(Qt::transparent));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ratio, ratio);
    pic.paint(p, QSizeF(pic.logical));
    p.end();
    return bmp ? img : img.convertToFormat(QImage::Format_ARGB32);
}

bool writeQrc(const QString &path, QStringList names)
{
    names.sort();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<!-- Written by tools/imagegen; do not edit by hand. -->\n";
    out << "<qresource prefix=\"/res\">\n";
    for (const QString &n : names)
        out << "    <file>Image/" << n.toHtmlEscaped() << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    out.flush();
    return f.commit();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        fprintf(stderr, "usage: kav_imagegen <res folder>\n");
        return 2;
    }
    const QDir res(args[1]);
    if (!res.mkpath("Image")) {
        fprintf(stderr, "cannot create %s/Image\n", qPrintable(res.path()));
        return 1;
    }
    QStringList names;
    for (const Picture &pic : buildTable()) {
        if (names.contains(pic.name)) {
            fprintf(stderr, "duplicate picture %s\n", qPrintable(pic.name));
            return 1;
        }
        names << pic.name;
        const QString path = res.filePath("Image/" + pic.name);
        const QImage img = render(pic);
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !img.save(&f, pic.name.endsWith(".bmp") ? "BMP" : "PNG")
            || !f.commit()) {
            fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (!writeQrc(res.filePath("kav_images.qrc"), names)) {
        fprintf(stderr, "cannot write the resource list\n");
        return 1;
    }
    printf("%d pictures written to %s\n", int(names.size()), qPrintable(res.filePath("Image")));
    return 0;
}
