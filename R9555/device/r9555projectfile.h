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

enum class LoadResult { Ok, OpenFailed, Empty, Rejected };

// Reads the file at `path` into `out`'s streamed fields, through the file store (regular
// files only, never more than one block and a byte). Ok only for a whole valid block; Empty
// for a file of no bytes (the project page creates one for a project not yet saved);
// `out` is untouched unless the result is Ok. `error` says why otherwise.
LoadResult Load(const QString &path, R9555_MData_ST &out, QString *error);

// Whether the file at `path` is a project Load takes: a whole valid block, or an empty file,
// which becomes one when it is first filled.
bool IsProject(const QString &path);

// Writes the block as the whole file at `path`, through the file store: whole or not at all.
bool Save(const QString &path, const R9555_MData_ST &block, QString *error);

} // namespace R9555ProjectFile

#endif // R9555PROJECTFILE_H
