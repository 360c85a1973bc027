#include "saveloadrecall.h"

void SaveLoadRecall::NoteProject(bool replayed, int function)
{
    if (replayed) {
        m_replayToldProject = true;
        return;
    }
    // A replayed record is older than what the pages were told since: it leaves the function
    // told last as it is.
    m_projectTold = true;
    m_function = function;
}

void SaveLoadRecall::TellWhatTheReplayLeftOut(const ToldRefreshes::Tell &flags,
                                              const TellProject &project)
{
    const bool tellFlags = !m_replayToldFlags;
    const bool tellProject = !m_replayToldProject && m_projectTold;
    // Whatever the page does when told, the next catch-up starts afresh.
    m_replayToldFlags = false;
    m_replayToldProject = false;
    if (tellFlags)
        m_flags.Retell(flags);
    if (tellProject && project)
        project(m_function);
}
