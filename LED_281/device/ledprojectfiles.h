#ifndef LEDPROJECTFILES_H
#define LEDPROJECTFILES_H

#include <QString>

// Where an LED model's preset files lie, for the device side that writes, reads and removes
// them and for the SAVE/LOAD page that shows which exist: <program folder>/<model tag>/project/
// <project>/preset/<n>.dat, n = preset index + 1. Tag and project come from the project page
// and pass ProjectName before they become paths.
namespace LedFiles {

// The preset folder of a project; empty when the tag or the project name is refused.
QString PresetFolder(const QString &tag, const QString &project);

// The file of preset `index` (0-based); empty when a name is refused, the index is negative
// or the path would leave the model's project folder.
QString PresetFile(const QString &tag, const QString &project, int index);

} // namespace LedFiles

#endif // LEDPROJECTFILES_H
