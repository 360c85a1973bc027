#ifndef KAVTEST_OWNDRAG_H
#define KAVTEST_OWNDRAG_H

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QPointer>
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

// For its life, every drag runs as on a platform that frees the drag once it is dropped
// (X11's does, from whatever loop runs then), before the drag returns to its source.
class FreedDragRunner
{
public:
    FreedDragRunner()
    {
        DragPayload::setRunner([this](QDrag &drag, Qt::DropActions) {
            ++m_runs;
            m_drag = &drag;
            drag.deleteLater();
            QCoreApplication::sendPostedEvents(&drag, QEvent::DeferredDelete);
            return Qt::LinkAction;
        });
    }
    ~FreedDragRunner() { DragPayload::setRunner({}); }
    FreedDragRunner(const FreedDragRunner &) = delete;
    FreedDragRunner &operator=(const FreedDragRunner &) = delete;

    // One drag ran, and once the events its source left behind have run, nothing of it is
    // left, under `source` or anywhere.
    bool ranOnceAndWentFrom(const QObject &source)
    {
        QCoreApplication::processEvents();
        return m_runs == 1 && m_drag.isNull() && source.findChildren<QDrag *>().isEmpty();
    }

private:
    int m_runs = 0;
    QPointer<QDrag> m_drag;
};

} // namespace kavtest

#endif // KAVTEST_OWNDRAG_H
