#include "ledprojectsession.h"

#include "ledprojectfiles.h"
#include "ledrecords.h"
#include "projectname.h"

LedProjectSession::LedProjectSession(const LedPluginInfo &info)
    : m_info(info)
    , m_folder(QString::fromLatin1(LedPluginInfo::kUntaggedFolder))
{
}

void LedProjectSession::Select(unsigned int machineId)
{
    m_folder = m_info.ProjectFolderOf(machineId);
    if (!m_current.isEmpty() && m_info.projectChoice != LedProjectChoice::NewestOnSelection)
        return;
    // Only a file the model's reader takes becomes current; a model the plug-in makes no
    // device record for reads no file, and takes the newest.
    const LedRecordKind *kind = m_info.RecordFor(m_info.machineType, machineId);
    const LedProfile *profile = kind ? kind->profile : nullptr;
    m_current = ProjectName::FirstProject(m_folder, [profile](const QString &path) {
        return !profile || LedFiles::IsProject(*profile, path);
    });
}

void LedProjectSession::Answer(ProjectInfo &info) const
{
    info.name = m_current;
    info.folder = m_folder;
}
