#include "ledprojectsession.h"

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
    if (m_current.isEmpty() || m_info.projectChoice == LedProjectChoice::NewestOnSelection)
        m_current = ProjectName::FirstProject(m_folder);
}

void LedProjectSession::Answer(ProjectInfo &info) const
{
    info.name = m_current;
    info.folder = m_folder;
}
