#ifndef KAVTEST_LED285REPLIES_H
#define KAVTEST_LED285REPLIES_H

// Replies of an LED_285-family processor as the page tests feed them, and the layers a command
// was sent for: shared by the tests of both builds of the LED_285 code.

#include "bytes.h"
#include "cmdrecorder.h"

#include <QByteArray>
#include <QRect>
#include <QStringList>

#include <initializer_list>

namespace Led285Replies {

// Reply parameters with these 16-bit little-endian words from byte `at` on; zeros elsewhere.
inline QByteArray Words(int at, std::initializer_list<int> words)
{
    QByteArray p(TestBytes::kParams, '\0');
    TestBytes::Put16s(p, at, words);
    return p;
}

// The processor's report of a layer's window (layer parameters, kind 0).
inline QByteArray LayerReport(int layer, bool on, int input, const QRect &w)
{
    QByteArray p = Words(4, {w.x(), w.y(), w.width(), w.height()});
    p[0] = char(layer);
    p[2] = char(on ? 1 : 0);
    p[3] = char(input);
    return p;
}

// The processor's signal report of an input, which gives the input its kind.
inline QByteArray InputReport(int input)
{
    QByteArray p = Words(2, {1920, 1080, 6000});
    p[0] = char(input);
    p[1] = 1;
    p[8] = char(0xFF);
    return p;
}

inline QByteArray OutputReport(int w, int h)
{
    return Words(0, {w, h});
}

// Layer byte, then the second byte, of each command `command` sent.
inline QStringList LayersSent(const CmdRecorder &cmds, WORD command)
{
    QStringList out;
    for (const CmdRecorder::Entry &e : cmds.withCommand(command))
        out << QStringLiteral("%1:%2").arg(int(quint8(e.bytes[0]))).arg(int(quint8(e.bytes[1])));
    return out;
}

} // namespace Led285Replies

#endif // KAVTEST_LED285REPLIES_H
