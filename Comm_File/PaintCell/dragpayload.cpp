#include "dragpayload.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QVariant>
#include <QtEndian>

#include "operatorhands.h"

namespace {

// The test runner, kept on the application so that every library's copy of this code finds
// it: called by name, as another copy's class is not this one's.
const char kRunnerProperty[] = "kavDragRunner";

class RunnerHolder : public QObject
{
    Q_OBJECT
public:
    RunnerHolder(DragPayload::Runner r, QObject *parent) : QObject(parent), m_run(std::move(r)) {}
    Q_INVOKABLE int Run(QDrag *drag, int actions)
    {
        // Copied: the runner may replace itself.
        const DragPayload::Runner run = m_run;
        return int(run(*drag, Qt::DropActions(actions)));
    }

private:
    DragPayload::Runner m_run;
};

QObject *installedRunner()
{
    return qApp ? qApp->property(kRunnerProperty).value<QObject *>() : nullptr;
}

} // namespace

namespace DragPayload {

namespace {

void putInt(QByteArray &out, qint32 v)
{
    char bytes[4];
    qToLittleEndian<qint32>(v, bytes);
    out.append(bytes, 4);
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
    if (!qApp)
        return;
    // The holder of this copy's runner; another copy's is left to that copy.
    static QPointer<QObject> ours;
    if (ours && installedRunner() == ours)
        qApp->setProperty(kRunnerProperty, QVariant());
    delete ours.data();
    if (!r)
        return;
    ours = new RunnerHolder(std::move(r), qApp);
    qApp->setProperty(kRunnerProperty, QVariant::fromValue<QObject *>(ours.data()));
}

Qt::DropAction exec(QDrag &drag, Qt::DropActions actions)
{
    const OperatorHands::DragScope running;
    g_inFlight = drag.mimeData();
    Qt::DropAction result = Qt::IgnoreAction;
    if (QObject *runner = installedRunner()) {
        int action = Qt::IgnoreAction;
        QMetaObject::invokeMethod(runner, "Run", Qt::DirectConnection, Q_RETURN_ARG(int, action),
                                  Q_ARG(QDrag *, &drag), Q_ARG(int, int(actions)));
        result = Qt::DropAction(action);
    } else {
        result = drag.exec(actions);
    }
    g_inFlight = nullptr;
    return result;
}

} // namespace DragPayload

#include "dragpayload.moc"
