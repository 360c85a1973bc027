#ifndef FILESTORE_H
#define FILESTORE_H

#include <QByteArray>
#include <QString>

#include <functional>

class QSaveFile;

// The one way the console reads, writes and removes its files (projects, presets,
// config.ini). A write is whole or not at all: the old file stays as it was until the new
// one is complete on disk. A read takes regular files only, so a pipe or a device named like
// a project never blocks the console. Removals say what became of the file, so a caller
// never confirms a deletion that did not happen. Free of device types so every module can
// use it.
namespace FileStore {

enum class ReadStatus {
    Ok,        // `bytes` holds the file's start (all of it unless it is longer than asked)
    Missing,   // nothing of that name
    NotAFile,  // a folder, a pipe, a device
    Failed     // there, but it could not be opened or read
};

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    QByteArray bytes;
    qint64 size = 0;  // the whole file's size, which `bytes` may stop short of
    QString error;    // why, when the status is not Ok
};

// Reads at most `maxBytes` + 1 bytes of a regular file: a result longer than `maxBytes`
// tells the caller the file is too long without reading all of it.
ReadResult Read(const QString &path, qint64 maxBytes);

// Why a write failed: the step it failed at, which the operator is told in the language
// shown (FileTexts::SaveFailure), and the system's own words for the log.
struct WriteFailure {
    enum class Kind {
        None,
        Folder,     // the folder could not be made
        Open,       // the file could not be opened for writing
        DiskFull,   // the disk took no more
        CutShort,   // fewer bytes reached the disk than were written, and no reason given
        Write,      // the disk did not take the bytes
        Replace     // the new file could not take the old one's place
    };
    Kind kind = Kind::None;
    QString system;      // the system's reason, where it gave one
    QString folder;      // Folder: the folder that could not be made
    qint64 written = 0;  // CutShort: the bytes the file holds, of `expected`
    qint64 expected = 0;

    // In English, as the log writes it.
    QString Log() const;
};

// Writes `bytes` as the whole new content of `path`, creating missing folders. The data go
// to a temporary file that replaces the old one only once every byte is written and
// flushed; any failure (a full disk, a size limit, a folder in the way) leaves the old file
// whole. False, with the reason in `error` or `failure` when given, on any failure.
bool Write(const QString &path, const QByteArray &bytes, QString *error = nullptr);
bool Write(const QString &path, const QByteArray &bytes, WriteFailure *failure);

// As Write, but a regular file that already holds exactly `bytes` is left as it is: writing
// a setting again unchanged costs a flush to the disk and gains nothing (the console states
// its settings file again at every language announcement, several at each start).
bool WriteIfChanged(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Ends a write into an open QSaveFile (for writers that stream into one): flushes, checks
// that the file holds `expectedSize` bytes and commits; on any failure cancels, so the old
// file stays whole. Write uses it; whoever streams uses it too.
bool Commit(QSaveFile &file, qint64 expectedSize, QString *error = nullptr);
bool Commit(QSaveFile &file, qint64 expectedSize, WriteFailure *failure);

enum class Removal {
    Removed,   // it was there and is gone
    Absent,    // there was nothing to remove
    Failed     // it is still there
};

// Removes one file (a symbolic link itself, not what it points to).
Removal Remove(const QString &path, QString *error = nullptr);

// Removes the folder `path` with everything in it, but only when it lies inside `root`
// (symbolic links followed on the way, as ProjectName::LiesInside checks). True when nothing
// of it is left, also when there was nothing to remove; false when it is outside `root` or
// could not be removed whole.
bool RemoveFolderInside(const QString &root, const QString &path, QString *error = nullptr);

// Whether `folder` holds a file named `fileName` in any letter case: where names ignore
// case (Windows) the two are one file, and writing one replaces the other.
bool ExistsInAnyCase(const QString &folder, const QString &fileName);

// Test seam: while set, a removal (Remove, RemoveFolderInside) of a path for which it
// answers true fails and removes nothing, as a file held open by another program would.
// Unset (the default) in the console. Main thread only.
void SetRemovalRefusal(std::function<bool(const QString &path)> refuse);

} // namespace FileStore

#endif // FILESTORE_H
