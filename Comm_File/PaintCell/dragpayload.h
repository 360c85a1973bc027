#ifndef DRAGPAYLOAD_H
#define DRAGPAYLOAD_H

#include <QByteArray>
#include <QVector>
#include <Qt>

#include <functional>

class QDrag;
class QDropEvent;
class QMimeData;

// Drag payloads between the input lists and the canvas: little-endian signed 32-bit fields
// under the MIME format "INFO" (an input) or "OUTINFO" (an output).
namespace DragPayload {

inline const char kInputFormat[] = "INFO";
inline const char kOutputFormat[] = "OUTINFO";

// An input or output tile: index, input type (8 bytes).
QByteArray tile(int index, int inputType);
// An input row: id, second word, right half (0/1), split byte, three zero bytes, drag value
// (20 bytes).
QByteArray row(int id, int secondWord, bool rightHalf, bool split, int dragValue);

// The first `count` fields of a payload; false (and nothing read) when the payload is shorter.
bool readFields(const QByteArray &payload, int count, QVector<qint32> *fields);

// True when a drop or drag-enter comes from inside this program (a Qt drag of ours, or the
// payload of a drag run through exec() below) and carries `format` with at least `minBytes`
// bytes. Drops from other programs are refused: their bytes mean nothing here.
bool acceptable(const QDropEvent *event, const char *format, int minBytes);

// Runs a drag (every drag of these widgets goes through here). No message box opens while it
// runs (OperatorHands::DragScope). Once it returns the drag may be gone: Qt, or the platform
// that owns it (X11's does), frees it when the drop is done, from whatever loop runs then, so
// a caller touches neither the drag nor its data afterwards.
//
// Test seam: QDrag::exec blocks in its own event loop until a real mouse button goes up, so
// tests replace the runner. It is the application's, not this library's: a test replaces the
// drags of a plug-in loaded as a library of its own too. Unset, the drag runs as usual.
using Runner = std::function<Qt::DropAction(QDrag &drag, Qt::DropActions actions)>;
void setRunner(Runner runner);
Qt::DropAction exec(QDrag &drag, Qt::DropActions actions);

} // namespace DragPayload

#endif // DRAGPAYLOAD_H
