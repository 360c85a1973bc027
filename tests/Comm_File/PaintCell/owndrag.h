#ifndef KAVTEST_OWNDRAG_H
#define KAVTEST_OWNDRAG_H

#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include <functional>

#include "dragpayload.h"

namespace kavtest {

// Qt hands drop events only to the target of its own running drag, so tests call the
// handlers directly. `deliver` runs while a drag of this program carries a payload of
// `format` holding `bytes` (as during a real drag), or, with `foreign` set, while no drag of
// ours runs (another program's drop). `deliver` gets the drag's mime data.
inline void withDragInFlight(const QString &format, const QByteArray &bytes, bool foreign,
                             const std::function<void(const QMimeData *)> &deliver)
{
    QWidget source;
    auto *drag = new QDrag(&source); // freed with its source
    auto *mime = new QMimeData;
    mime->setData(format, bytes);
    drag->setMimeData(mime);
    if (foreign) {
        deliver(mime);
        return;
    }
    DragPayload::setRunner([&](QDrag &, Qt::DropActions) {
        deliver(mime);
        return Qt::MoveAction;
    });
    DragPayload::exec(*drag, Qt::MoveAction);
    DragPayload::setRunner({});
}

} // namespace kavtest

#endif // KAVTEST_OWNDRAG_H
