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

void SaveLoadRecall::NoteFunction(bool replayed, int function)
{
    if (replayed) {
        m_replayToldFunction = true;
        m_replayFunction = function;
        return;
    }
    m_function = function;
}

void SaveLoadRecall::TellWhatTheReplayLeftOut(const ToldRefreshes::Tell &flags,
                                              const TellProject &project)
{
    const bool tellFlags = !m_replayToldFlags;
    const bool tellProject = !m_replayToldProject && m_projectTold;
    const int function = m_replayToldFunction ? m_replayFunction : m_function;
    // Whatever the page does when told, the next catch-up starts afresh.
    m_replayToldFlags = false;
    m_replayToldProject = false;
    m_replayToldFunction = false;
    if (tellFlags)
        m_flags.Retell(flags);
    if (tellProject && project)
        project(function);
}
