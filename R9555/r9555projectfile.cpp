/*
 * Write gives an empty byte array for any record; Read always returns false and leaves the record
 * it is given unchanged.
 */
#include "r9555projectfile.h"

namespace R9555ProjectFile {

QByteArray Write(const R9555_MData_ST &) { return QByteArray(); }
bool Read(const QByteArray &, R9555_MData_ST &) { return false; }

} // namespace R9555ProjectFile
