#include "ledprojectfiles.h"

#include "projectname.h"

QString LedFiles::PresetFolder(const QString &tag, const QString &project)
{
    if (!ProjectName::IsValid(tag))
        return QString();
    const QString sub = ProjectName::SubFolder(tag, project);
    return sub.isEmpty() ? QString() : sub + QStringLiteral("/preset");
}

QString LedFiles::PresetFile(const QString &tag, const QString &project, int index)
{
    const QString folder = PresetFolder(tag, project);
    if (folder.isEmpty() || index < 0)
        return QString();
    const QString path =
        folder + QLatin1Char('/') + QString::number(index + 1) + QStringLiteral(".dat");
    return ProjectName::LiesInside(ProjectName::Folder(tag), path) ? path : QString();
}
