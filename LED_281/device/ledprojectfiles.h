#ifndef LEDPROJECTFILES_H
#define LEDPROJECTFILES_H

#include <QString>

#include "filetexts.h"
#include "ledprofile.h"
#include "ledrecords.h"

// An LED model's project and preset files: where they lie, and what of them reaches a device.
// Presets lie at <program folder>/<model tag>/project/<project>/preset/<n>.dat, n = preset
// index + 1. Tag and project come from the project page and pass ProjectName before they
// become paths.
//
// A file is taken only whole and only with values the model can hold: the format has no
// header or checksum, so a damaged file or one of another model is known by its values alone,
// and one taken would be pushed to the processor as it stands.
namespace LedFiles {

// The preset folder of a project; empty when the tag or the project name is refused.
QString PresetFolder(const QString &tag, const QString &project);

// The file of preset `index` (0-based); empty when a name is refused, the index is negative
// or the path would leave the model's project folder.
QString PresetFile(const QString &tag, const QString &project, int index);

// Whether every value of a block read from a file fits the model: each layer shows one of
// the model's inputs, each input record and each mosaic record names one of the model's
// inputs and layers, and every window (layer, zoom, mosaic, an input's window, a caption) ends
// within the 16-bit coordinates the processor takes it in, the layers' positions with the
// model's position offset; caption words fit the words and bytes they travel in. Where the
// file knows its output (output words 0 and 1, its width and height, not 0), what the model
// keeps on the output lies on it: every caption window, and the layer windows of a model that
// fits them to the output; a caption is never taller than the model shows, nor its picture
// larger. False, with the first value that does not in `why` when given.
bool ModelHolds(const LedProfile &profile, const LedState_ST &block, FileRefusal *why = nullptr);

enum class LoadResult { Ok, OpenFailed, Empty, Rejected };

// Reads the file at `path` into `out`'s stored fields, through the file store (regular files
// only, never more than one record and a byte). Ok only for a whole record the model holds;
// Empty for a file of no bytes (the project page makes one for a project not yet saved);
// `out` is untouched unless the result is Ok. `why` says why otherwise.
LoadResult Load(const LedProfile &profile, const QString &path, LedState_ST &out,
                FileRefusal *why = nullptr);

// Whether the file at `path` is a project the model's reader takes: a whole record it holds,
// or an empty file, which becomes one when it is first filled.
bool IsProject(const LedProfile &profile, const QString &path);

} // namespace LedFiles

#endif // LEDPROJECTFILES_H
