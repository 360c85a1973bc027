#ifndef LEDSTREAM_H
#define LEDSTREAM_H

// The LED project and preset file: one state block streamed item by item (QDataStream,
// big-endian), no header; the items and the exact size come from the model's profile.
// 16-bit fields are written zero-extended to 32 bits and read back as their low 16 bits;
// layer positions are stored without the device's 0x2000 offset, the mosaic words in the
// profile's order. Not in the file: the inputs' group bytes, crop records and signal and
// EDID info bytes, curCaption, the caption transfer, the 3D settings, posOffset and the input
// kinds; nor, unless the profile's file keeps pictures by input, the inputs' windows and
// picture blocks (which then stand in for the layers' test pattern, mosaic and picture).

#include <QByteArray>

#include "ledprofile.h"
#include "ledrecords.h"

namespace LedStream {

// The block's file bytes (profile.file.size long); empty when the profile does not fit
// the state block.
QByteArray Write(const LedProfile &profile, const LedState_ST &block);
// Reads file bytes into `out`'s stored fields. False, and `out` untouched, unless the bytes
// are exactly profile.file.size long and stream without error.
bool Read(const LedProfile &profile, const QByteArray &bytes, LedState_ST &out);

} // namespace LedStream

#endif // LEDSTREAM_H
