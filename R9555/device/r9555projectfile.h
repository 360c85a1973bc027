#ifndef R9555PROJECTFILE_H
#define R9555PROJECTFILE_H

// The project and preset file: one R9555_MData_ST streamed whole (QDataStream, big-endian),
// 2415 bytes, no header. Each field has a fixed width in the file that may differ from its
// width in memory: writing truncates, reading widens as unsigned.

#include <QByteArray>
#include <QString>

#include "r9555records.h"

namespace R9555ProjectFile {

constexpr int kFileSize = 2415;

// The block's file bytes (always kFileSize long).
QByteArray Write(const R9555_MData_ST &block);
// Reads file bytes into `out`'s streamed fields; false, and `out` untouched, unless the
// bytes are exactly one whole block with a function of 0 or 1 and resolution codes of 0 to
// 20 in both function sets. The project name, loaded function and transfer context of
// `out` are never changed.
bool Read(const QByteArray &bytes, R9555_MData_ST &out);

} // namespace R9555ProjectFile

#endif // R9555PROJECTFILE_H
