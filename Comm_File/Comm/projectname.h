#ifndef PROJECTNAME_H
#define PROJECTNAME_H

#include <QString>
#include <QStringList>

#include <functional>

// Project names come from the operator and from the names of files found on disk, so they
// are checked before they become paths: a name that passes stays one plain file name on
// every system the console runs on, and every path built from it is checked to lie inside
// the device's project folder, with symbolic links followed, before anything is written or
// removed there. Free of device types so every device plug-in can use it.
namespace ProjectName {

constexpr int kMaxLength = 100;

// A name is refused when it is empty, longer than kMaxLength characters, not valid UTF-16,
// holds a control character or any of / \ : * ? " < > |, starts or ends with a blank or a
// dot (this also refuses "." and ".."), or names a reserved device (CON, PRN, AUX, NUL,
// COM1 to COM9, LPT1 to LPT9, in any letter case, also when an extension follows, as in
// "con.txt", because such a file cannot be opened on Windows either).
bool IsValid(const QString &name);

// The project folder of a device: <program folder>/<device>/project.
QString Folder(const QString &device);

// <project folder>/<name>.dat, or an empty text when the name is refused or the path would
// leave the project folder.
QString FilePath(const QString &device, const QString &name);

// <project folder>/<name> (the folder of the project's own files), or an empty text as for
// FilePath.
QString SubFolder(const QString &device, const QString &name);

// The projects of a device's folder: the names of its "<name>.dat" files (the ending in that
// letter case, no symbolic links, names IsValid refuses left out), newest first, files of the
// same time in name order so the list does not shuffle.
QStringList List(const QString &device);

// The project a device's project page starts from: the newest of List that `takes` (given the
// file's path) accepts, any of them when none is given; where none is, a new empty project
// named by today's date ("yyyy-MM-dd"), the folder made as needed. An entry of that name that
// is no project is left alone. Returns the name, also when the file could not be made (that is
// logged).
QString FirstProject(const QString &device,
                     const std::function<bool(const QString &path)> &takes = {});

// Whether `path` lies strictly inside `folder`. Both are made absolute and clean; the parts
// of each that exist are resolved through symbolic links. A dangling symbolic link on the
// way counts as outside.
bool LiesInside(const QString &folder, const QString &path);

} // namespace ProjectName

#endif // PROJECTNAME_H
