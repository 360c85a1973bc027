/*
 * Checks project names and builds paths from them under a device's project folder. IsValid screens
 * every name before FilePath or SubFolder joins it to the folder. LiesInside then compares the two
 * paths after Resolve has followed their symbolic links, and returns an empty path when the result
 * leaves the folder. List reads the folder back through IsValid. FirstProject picks the newest
 * listed project or makes an empty one named by today's date.
 */
#include "projectname.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringView>

#include <algorithm>

#include "programfolder.h"

namespace {

Q_LOGGING_CATEGORY(lcProjectName, "kav.comm.project")

const QString kSuffix = QStringLiteral(".dat");

// Only the part before the first dot counts, with trailing blanks dropped and letters upper-cased.
// For example "com3 .txt" becomes "COM3" and is refused, while "COM0" and "COM10" pass.
bool IsReservedDevice(const QString &name)
{
    // Windows maps these to devices whatever extension follows.
    QString base = name.section(QLatin1Char('.'), 0, 0);
    while (!base.isEmpty() && base.back().isSpace())
        base.chop(1);
    base = base.toUpper();
    static const char *const kPlain[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char *r : kPlain) {
        if (base == QLatin1String(r))
            return true;
    }
    if (base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))) {
        const QChar d = base.at(3);
        return d >= QLatin1Char('1') && d <= QLatin1Char('9');
    }
    return false;
}

// The absolute, clean form of `path` with its existing part resolved through symbolic
// links; empty when a dangling link lies on the way.
QString Resolve(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QString existing = clean;
    QString rest;
    // Walks up from the full path until some ancestor exists, gathering the missing tail in
    // `rest`. For "/a/b/new.dat" with only "/a/b" present, `existing` ends as "/a/b" and `rest` as
    // "/new.dat".
    for (;;) {
        const QFileInfo info(existing);
        if (info.exists())
            break;
        // exists() follows links, so an entry that is a link yet does not exist points at nothing.
        if (info.isSymLink())
            return QString();
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            // Nothing of it exists below the root.
            return clean;
        }
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    // Only the existing part can be canonicalised; the missing tail is appended to it unchanged.
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    return QDir::cleanPath(canonical + rest);
}

} // namespace

bool ProjectName::IsValid(const QString &name)
{
    // size() counts UTF-16 code units, so a character outside the basic plane uses two of the 100.
    if (name.isEmpty() || name.size() > kMaxLength)
        return false;
    // This refuses unpaired surrogates, which no file system name could hold.
    if (!QStringView(name).isValidUtf16())
        return false;
    static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || kForbidden.contains(c))
            return false;
    }
    const QChar first = name.front();
    const QChar last = name.back();
    if (first.isSpace() || last.isSpace() || first == QLatin1Char('.') || last == QLatin1Char('.'))
        return false;
    return !IsReservedDevice(name);
}

QString ProjectName::Folder(const QString &device)
{
    return ProgramFolder::path() + QLatin1Char('/') + device + QStringLiteral("/project");
}

QString ProjectName::FilePath(const QString &device, const QString &name)
{
    if (!IsValid(name))
        return QString();
    const QString folder = Folder(device);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".dat");
    // The name holds no separator, so this mainly catches "<name>.dat" being a symbolic link that
    // points outside the folder.
    return LiesInside(folder, path) ? path : QString();
}

QString ProjectName::SubFolder(const QString &device, const QString &name)
{
    if (!IsValid(name))
        return QString();
    const QString folder = Folder(device);
    const QString path = folder + QLatin1Char('/') + name;
    return LiesInside(folder, path) ? path : QString();
}

QStringList ProjectName::List(const QString &device)
{
    QDir dir(Folder(device));
    if (!dir.exists())
        return {};
    // Symbolic links are skipped here, so no listed project can lead out of the folder.
    dir.setFilter(QDir::Files | QDir::NoSymLinks);
    dir.setNameFilters({QStringLiteral("*") + kSuffix});
    dir.setSorting(QDir::Unsorted);
    QFileInfoList entries = dir.entryInfoList();
    // Newest first; files with equal times fall back to name order, so two files saved together
    // always list as "a" then "b".
    std::sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        if (ta != tb)
            return ta > tb;
        return a.fileName() < b.fileName();
    });
    QStringList names;
    for (const QFileInfo &entry : qAsConst(entries)) {
        const QString file = entry.fileName();
        // The name filter ignores letter case; projects are opened as "<name>.dat" exactly.
        if (!file.endsWith(kSuffix, Qt::CaseSensitive))
            continue;
        const QString name = file.left(file.size() - kSuffix.size());
        // A file name a page could not have written is no project it can name back.
        if (!IsValid(name)) {
            qCDebug(lcProjectName) << "Not a project name:" << file;
            continue;
        }
        names << name;
    }
    return names;
}

QString ProjectName::FirstProject(const QString &device,
                                 const std::function<bool(const QString &path)> &takes)
{
    // A file the device's reader refuses would be a current project nothing can open.
    for (const QString &name : List(device)) {
        // With no `takes`, the newest listed name is chosen without its file being opened.
        if (!takes || takes(FilePath(device, name)))
            return name;
        qCDebug(lcProjectName).noquote() << "Not a project the reader takes:" << name;
    }
    // A date such as "2024-05-01" always passes IsValid, so an empty path can only come from
    // LiesInside.
    const QString name = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString path = FilePath(device, name);
    QFile file(path);
    // NewOnly: an entry of that name that is no listed project is left alone.
    if (path.isEmpty() || !QDir().mkpath(Folder(device))
        || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        qCWarning(lcProjectName) << "Could not open file for writing" << path << file.errorString();
    return name;
}

bool ProjectName::LiesInside(const QString &folder, const QString &path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    // Both sides are resolved, so a link in the folder's own path does not make every file inside
    // it look outside.
    const QString base = Resolve(folder);
    const QString target = Resolve(path);
    if (base.isEmpty() || target.isEmpty())
        return false;
    // The slash keeps "/p/project2" from counting as inside "/p/project". The size test refuses
    // the folder itself.
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return target.size() > prefix.size() && target.startsWith(prefix);
}
