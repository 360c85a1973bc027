#ifndef R9555PROJECTFILE_H
#define R9555PROJECTFILE_H

// The project and preset file: one R9555_MData_ST streamed whole (QDataStream, big-endian),
// 2415 bytes, no header. Each field has a fixed width in the file that may differ from its
// width in memory: writing truncates, reading widens as unsigned.

#include <QByteArray>
#include <QString>

#include "filetexts.h"
#include "r9555records.h"

namespace R9555ProjectFile {

constexpr int kFileSize = 2415;

// The block's file bytes (always kFileSize long).
QByteArray Write(const R9555_MData_ST &block);
// Reads file bytes into `out`'s streamed fields; false, and `out` untouched, unless the
// bytes are exactly one whole block, every value fitting the field it is read into, with a
// function of 0 or 1 and resolution codes of 0 to 20 in both function sets. The project
// name, loaded function and transfer context of `out` are never changed. `why` says why not.
bool Read(const QByteArray &bytes, R9555_MData_ST &out, FileRefusal *why = nullptr);

// Whether every value of a block read from a file is one the processor holds: each layer's
// input is one of the processor's ports, its switches and stacking rank what a report
// carries; each shown layer of the block's own function lies on that function's canvas
// (R9555Canvas::Fits); each input names a port and a colour range; the output format, genlock,
// preview and caption settings are ones the pages and the processor take. False, with the
// first value that is not in `why` when given.
bool Holds(const R9555_MData_ST &block, FileRefusal *why = nullptr);

enum class LoadResult { Ok, OpenFailed, Empty, Rejected };

// Reads the file at `path` into `out`'s streamed fields, through the file store (regular
// files only, never more than one block and a byte). Ok only for a whole block the processor
// holds (Read, Holds); Empty for a file of no bytes (the project page creates one for a
// project not yet saved); `out` is untouched unless the result is Ok. `why` says why
// otherwise.
LoadResult Load(const QString &path, R9555_MData_ST &out, FileRefusal *why);

// Whether the file at `path` is a project Load takes: a whole valid block, or an empty file,
// which becomes one when it is first filled.
bool IsProject(const QString &path);

// Writes the block as the whole file at `path`, through the file store: whole or not at all.
bool Save(const QString &path, const R9555_MData_ST &block, FileStore::WriteFailure *failure);

} // namespace R9555ProjectFile

#endif // R9555PROJECTFILE_H
