#pragma once

// Requests of the R9555 pages and reads of the R9555 record, built in a file of their own: the
// R9555 records share names with the LED ones, and the end-to-end programs drive both families.

#include <QString>

class MachineData;
class QByteArray;
class QObject;

namespace kavtest {
namespace r9555 {

// The OUTPUT page asks for output resolution `code` of the table (SigFreshUI 0x203/0x31E).
bool requestResolution(QObject *outputPage, int code);
// The INPUT page resets the EDID of input `input` (SigFreshUI 0x202/0x310).
bool requestEdidReset(QObject *inputPage, int input);
// The LAYER page switches layer `layer` on or off, as its switch does; the record lives on
// the stack and the request runs to its end inside the emission.
bool requestLayerOnOff(QObject *layerPage, int layer, bool on);

// The system function an R9555 record runs; -1 without a record.
int functionOf(const MachineData *record);
// What of the inquiry's replies an R9555 record does not hold: the brightness of the global
// status `global` (0x902), the panel's version M of `versionM` (0xFEDC) and the window of
// layer 0 in the function it runs, `layer0` (0x905). Empty when it holds them all.
QString stateMismatch(const MachineData *record, const QByteArray &global, const QByteArray &versionM,
                      const QByteArray &layer0);

} // namespace r9555
} // namespace kavtest
