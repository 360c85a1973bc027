/*
 * Builds the file store on Qt's file classes. Reads check the path with QFileInfo before opening
 * it, and writes go through QSaveFile, so the target is only replaced on commit. Write and Commit
 * each come in a string form that calls the WriteFailure form and turns its result into text with
 * Log. Removals first consult the refusal function set by SetRemovalRefusal.
 */
#include "filestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "projectname.h"

namespace {

// This stays empty until SetRemovalRefusal sets it, and while it is empty nothing is refused.
std::function<bool(const QString &)> g_refuseRemoval;

// Returns true, with "removal refused" in `error`, only when a refusal function is set and it
// answers true for `path`.
bool RemovalRefused(const QString &path, QString *error)
{
    if (!g_refuseRemoval || !g_refuseRemoval(path))
        return false;
    if (error)
        *error = QStringLiteral("removal refused");
    return true;
}

void SetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// A write or flush the file refused: a disk that took no more, or one that did not take it.
FileStore::WriteFailure::Kind FailedWriteKind(const QFileDevice &file)
{
    // Only ResourceError counts as a full disk; any other error is reported as a plain write
    // failure.
    return file.error() == QFileDevice::ResourceError ? FileStore::WriteFailure::Kind::DiskFull
                                                      : FileStore::WriteFailure::Kind::Write;
}

} // namespace

FileStore::ReadResult FileStore::Read(const QString &path, qint64 maxBytes)
{
    ReadResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.status = ReadStatus::Missing;
        result.error = QStringLiteral("no such file");
        return result;
    }
    if (!info.isFile()) {
        result.status = ReadStatus::NotAFile;
        result.error = QStringLiteral("not a regular file");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    result.size = file.size();
    // Reads one byte past `maxBytes` so the caller can tell that a file is too long. A negative
    // `maxBytes` is taken as 0, which reads at most one byte.
    result.bytes = file.read(qMax<qint64>(0, maxBytes) + 1);
    // A read error discards whatever was read, and the status stays Failed, its default.
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.error = file.errorString();
        return result;
    }
    result.status = ReadStatus::Ok;
    return result;
}

bool FileStore::Write(const QString &path, const QByteArray &bytes, QString *error)
{
    WriteFailure failure;
    if (Write(path, bytes, &failure))
        return true;
    SetError(error, failure.Log());
    return false;
}

bool FileStore::Write(const QString &path, const QByteArray &bytes, WriteFailure *failure)
{
    WriteFailure ignored;
    // A null `failure` makes this write into a local that is thrown away, so every branch below
    // can fill `f` without checking.
    WriteFailure &f = failure ? *failure : ignored;
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        f.kind = WriteFailure::Kind::Folder;
        f.folder = folder;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        f.kind = WriteFailure::Kind::Open;
        f.system = file.errorString();
        return false;
    }
    // A short write cancels the save file, so the target file is never touched.
    if (file.write(bytes) != bytes.size()) {
        f.kind = FailedWriteKind(file);
        f.system = file.errorString();
        file.cancelWriting();
        return false;
    }
    return Commit(file, bytes.size(), failure);
}

bool FileStore::WriteIfChanged(const QString &path, const QByteArray &bytes, QString *error)
{
    // One byte more than asked tells a longer file from an equal one.
    const ReadResult current = Read(path, bytes.size());
    // Any read that is not Ok (missing, not a file, unreadable) falls through to a full Write.
    if (current.status == ReadStatus::Ok && current.bytes == bytes)
        return true;
    return Write(path, bytes, error);
}

bool FileStore::Commit(QSaveFile &file, qint64 expectedSize, QString *error)
{
    WriteFailure failure;
    if (Commit(file, expectedSize, &failure))
        return true;
    SetError(error, failure.Log());
    return false;
}

bool FileStore::Commit(QSaveFile &file, qint64 expectedSize, WriteFailure *failure)
{
    WriteFailure ignored;
    WriteFailure &f = failure ? *failure : ignored;
    // The buffered bytes reach the disk in flush; a disk that takes only part of them fails
    // there, and commit alone does not always say so.
    if (!file.flush() || file.size() != expectedSize) {
        // The system's reason where it gave one; a write cut short may leave none, and the
        // count says it then.
        const bool reason = file.error() != QFileDevice::NoError
            && file.errorString() != QFile().errorString();
        // An error whose text equals a fresh QFile's default text counts as no reason, so the byte
        // counts are reported instead.
        if (reason) {
            f.kind = FailedWriteKind(file);
            f.system = file.errorString();
        } else {
            f.kind = WriteFailure::Kind::CutShort;
            f.written = file.size();
            f.expected = expectedSize;
        }
        file.cancelWriting();
        return false;
    }
    // The commit is where the target gets replaced; a ResourceError here is still reported as a
    // full disk.
    if (!file.commit()) {
        f.kind = file.error() == QFileDevice::ResourceError ? WriteFailure::Kind::DiskFull
                                                            : WriteFailure::Kind::Replace;
        f.system = file.errorString();
        return false;
    }
    return true;
}

QString FileStore::WriteFailure::Log() const
{
    // Folder and CutShort build their own English text. The other kinds give the system's text,
    // and None gives an empty string.
    switch (kind) {
    case Kind::None:
        return QString();
    case Kind::Folder:
        return QStringLiteral("cannot create the folder %1").arg(folder);
    case Kind::CutShort:
        return QStringLiteral("%1 of %2 bytes written").arg(written).arg(expected);
    case Kind::Open:
    case Kind::DiskFull:
    case Kind::Write:
    case Kind::Replace:
        break;
    }
    return system;
}

FileStore::Removal FileStore::Remove(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // A dangling symbolic link fails QFileInfo's exists test but is still removed as the link
    // itself.
    if (!info.exists() && !info.isSymLink())
        return Removal::Absent;
    if (RemovalRefused(path, error))
        return Removal::Failed;
    QFile file(path);
    if (file.remove())
        return Removal::Removed;
    SetError(error, file.errorString());
    return Removal::Failed;
}

bool FileStore::RemoveFolderInside(const QString &root, const QString &path, QString *error)
{
    if (!QFileInfo(path).isDir())
        return true;   // no folder there (a dangling link is none either)
    if (!ProjectName::LiesInside(root, path)) {
        SetError(error, QStringLiteral("%1 lies outside %2").arg(path, root));
        return false;
    }
    if (RemovalRefused(path, error))
        return false;
    // The path is checked again afterwards, so anything left behind counts as a failure whatever
    // removeRecursively returned.
    if (!QDir(path).removeRecursively() || QFileInfo::exists(path)) {
        SetError(error, QStringLiteral("%1 could not be removed whole").arg(path));
        return false;
    }
    return true;
}

bool FileStore::ExistsInAnyCase(const QString &folder, const QString &fileName)
{
    // Hidden and system files are listed too. Folders are not, so a folder of that name gives
    // false.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &f : files) {
        if (f.compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void FileStore::SetRemovalRefusal(std::function<bool(const QString &path)> refuse)
{
    // Passing an empty function unsets the refusal.
    g_refuseRemoval = std::move(refuse);
}
