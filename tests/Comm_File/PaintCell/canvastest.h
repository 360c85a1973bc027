#ifndef KAVTEST_CANVASTEST_H
#define KAVTEST_CANVASTEST_H

// What the tests of the two canvases (the R9555 pages' and the LED pages') share: their common
// signals written down in order, and drops handed to a canvas as during a drag of this program.

#include <QDragEnterEvent>
#include <QMimeData>
#include <QStringList>
#include <QTest>

#include "cellcanvas.h"
#include "dragpayload.h"
#include "owndrag.h"

namespace kavtest {

inline QString rectText(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every signal both canvases have, in the order of emission, as one line of text each; a test
// adds the lines of its canvas's own signals.
struct CanvasLog
{
    QStringList lines;

    explicit CanvasLog(PaintCell::CellCanvas *c)
    {
        using PaintCell::CellCanvas;
        QObject::connect(c, &CellCanvas::SigMouseMoveLayerCell, [this](int i, QRect r, bool s) {
            lines << QString("MoveLayer %1 %2 %3").arg(i).arg(rectText(r)).arg(s);
        });
        QObject::connect(c, &CellCanvas::SigClickLayerCell,
                         [this](int i) { lines << QString("ClickLayer %1").arg(i); });
        QObject::connect(c, &CellCanvas::SigClickCellEvent, [this](int id, int type) {
            lines << QString("ClickInput %1 %2").arg(id).arg(type);
        });
        QObject::connect(c, &CellCanvas::SigClickOutputCell,
                         [this](int i) { lines << QString("ClickOutput %1").arg(i); });
        QObject::connect(c, &CellCanvas::SigOutputCellOnOff, [this](int i, bool on) {
            lines << QString("OutputOnOff %1 %2").arg(i).arg(on);
        });
        QObject::connect(c, &CellCanvas::SigLayerCellOnOff, [this](int i, bool on) {
            lines << QString("LayerOnOff %1 %2").arg(i).arg(on);
        });
        QObject::connect(c, &CellCanvas::SigLayerInputSrcChange, [this](int l, int id, int t) {
            lines << QString("InputChange %1 %2 %3").arg(l).arg(id).arg(t);
        });
    }
};

// Qt hands drop events only to the target of its own running drag; tests call the handlers
// directly.
template <typename Canvas>
struct DropCanvas : Canvas
{
    using Canvas::dragEnterEvent;
    using Canvas::dragMoveEvent;
    using Canvas::dropEvent;
};

// Drops a payload on the canvas as a drag of this program: the payload is in flight while the
// drop arrives, as during a real drag. With `foreign` the drop arrives with no drag of ours
// running (another program's drag). Returns whether the canvas accepted the drop; *entered
// tells whether it accepted the drag's entry and move. Any canvas will do, a page's own too:
// its handlers are reached through DropCanvas's names.
template <typename Canvas>
bool drop(Canvas *target, const QPoint &at, const QString &format, const QByteArray &bytes,
          bool foreign = false, bool *entered = nullptr)
{
    using Access = DropCanvas<Canvas>;
    bool accepted = false;
    withDragInFlight(format, bytes, foreign, [&](const QMimeData *mime) {
        const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
        QDragEnterEvent enter(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
        (target->*(&Access::dragEnterEvent))(&enter);
        QDragMoveEvent move(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
        (target->*(&Access::dragMoveEvent))(&move);
        if (entered)
            *entered = enter.isAccepted() && move.isAccepted();
        QDropEvent e(QPointF(at), actions, mime, Qt::LeftButton, Qt::NoModifier);
        (target->*(&Access::dropEvent))(&e);
        accepted = e.isAccepted();
        if (accepted)
            QCOMPARE(e.dropAction(), Qt::MoveAction);
    });
    return accepted;
}

template <typename Canvas>
bool dropInput(Canvas *c, const QPoint &at, int id, int type)
{
    return drop(c, at, DragPayload::kInputFormat, DragPayload::tile(id, type));
}

} // namespace kavtest

#endif // KAVTEST_CANVASTEST_H
