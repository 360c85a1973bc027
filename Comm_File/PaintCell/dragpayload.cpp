#include "dragpayload.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QtEndian>

namespace DragPayload {

namespace {

void putInt(QByteArray &out, qint32 v)
{
    char bytes[4];
    qToLittleEndian<qint32>(v, bytes);
    out.append(bytes, 4);
}

Runner &runner()
{
    static Runner r;
    return r;
}

// The payload of the drag this program is running, if any.
const QMimeData *g_inFlight = nullptr;

} // namespace

QByteArray tile(int index, int inputType)
{
    QByteArray out;
    putInt(out, index);
    putInt(out, inputType);
    return out;
}

QByteArray row(int id, int secondWord, bool rightHalf, bool split, int dragValue)
{
    QByteArray out;
    putInt(out, id);
    putInt(out, secondWord);
    putInt(out, rightHalf ? 1 : 0);
    out.append(char(split ? 1 : 0));
    out.append(3, '\0');
    putInt(out, dragValue);
    return out;
}

bool readFields(const QByteArray &payload, int count, QVector<qint32> *fields)
{
    if (count < 0 || payload.size() < qint64(count) * 4)
        return false;
    fields->clear();
    for (int i = 0; i < count; ++i)
        fields->append(qFromLittleEndian<qint32>(payload.constData() + 4 * i));
    return true;
}

bool acceptable(const QDropEvent *event, const char *format, int minBytes)
{
    const QMimeData *mime = event->mimeData();
    const QString fmt = QString::fromLatin1(format);
    const bool ours = event->source() || (mime && mime == g_inFlight);
    return ours && mime && mime->hasFormat(fmt) && mime->data(fmt).size() >= minBytes;
}

void setRunner(Runner r)
{
    runner() = std::move(r);
}

Qt::DropAction exec(QDrag &drag, Qt::DropActions actions)
{
    g_inFlight = drag.mimeData();
    Qt::DropAction result;
    if (runner()) {
        const Runner r = runner();
        result = r(drag, actions);
    } else {
        result = drag.exec(actions);
    }
    g_inFlight = nullptr;
    return result;
}

} // namespace DragPayload
