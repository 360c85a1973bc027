#ifndef PROGRAMFOLDER_H
#define PROGRAMFOLDER_H

#include <QString>

// The folder that holds the console's writable state (config.ini, project and preset files,
// crash files) and its language files. It is the program's own folder unless a test points
// it elsewhere, so tests never touch the build tree.
namespace ProgramFolder {

// The folder without a trailing slash.
QString path();

// Points path() at another folder; an empty text restores the program's folder.
void setOverride(const QString &folder);

} // namespace ProgramFolder

#endif // PROGRAMFOLDER_H
