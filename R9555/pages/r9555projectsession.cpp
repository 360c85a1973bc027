/*
 * Picks the R9555 folder's current project and reports it to the device side.
 */
#include "r9555projectsession.h"

#include "projectname.h"
#include "r9555projectfile.h"
#include "r9555records.h"

bool R9555ProjectSession::ChooseFirstProject()
{
    // An existing current project is never replaced; the call returns false.
    if (!m_current.isEmpty())
        return false;
    m_current = ProjectName::FirstProject(ModelFolder(), &R9555ProjectFile::IsProject);
    return true;
}

void R9555ProjectSession::Answer(ProjectInfo &info) const
{
    info.name = m_current;
    info.folder = ModelFolder();
}
