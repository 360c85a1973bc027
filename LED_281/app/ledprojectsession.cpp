#include "ledprojectsession.h"

#include "ledrecords.h"
#include "projectname.h"

LedProjectSession::LedProjectSession(const LedPluginInfo &info)
    : m_info(info)
{
}

void LedProjectSession::Select(unsigned int machineId)
{
    m_tag = m_info.ModelTag(machineId);
    m_current = ProjectName::FirstProject(ModelTag());
}

void LedProjectSession::Answer(ProjectInfo &info) const
{
    info.name = m_current;
    info.folder = ModelTag();
}

QString LedProjectSession::ModelTag() const
{
    return m_tag.isEmpty() ? QStringLiteral("NULL") : m_tag;
}
