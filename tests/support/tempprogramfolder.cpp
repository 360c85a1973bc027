/*
 * Points ProgramFolder at a temporary folder for the object's lifetime, with helpers that write,
 * read and copy files into it.
 */
#include "tempprogramfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "programfolder.h"

TempProgramFolder::TempProgramFolder()
{
    if (m_dir.isValid())
        ProgramFolder::setOverride(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    // Passes an empty path even when the constructor set no override.
    ProgramFolder::setOverride(QString());
}

bool TempProgramFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = filePath(name);
    // Creates parent folders, so a name like "Language/x.qm" can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A partial write counts as failure.
    return f.write(bytes) == bytes.size();
}

QByteArray TempProgramFolder::read(const QString &name) const
{
    QFile f(filePath(name));
    // A missing file reads as an empty array, like an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool TempProgramFolder::installTranslations(const QString &base, const QString &qmFolder) const
{
    for (const char *language : {"English", "Chinese", "ChineseTrad"}) {
        const QString file = QStringLiteral("%1_%2.qm").arg(base, QLatin1String(language));
        QFile qm(qmFolder + QLatin1Char('/') + file);
        // Stops at the first file that cannot be read or written; files already copied stay.
        if (!qm.open(QIODevice::ReadOnly) || !write(QStringLiteral("Language/") + file, qm.readAll()))
            return false;
    }
    return true;
}
