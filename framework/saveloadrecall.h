#ifndef SAVELOADRECALL_H
#define SAVELOADRECALL_H

#include <functional>

#include "toldrefreshes.h"

// What a view last handed its SAVE/LOAD page that outlives the device side which told it: the
// processor's preset flags and the system function that came with the project information or
// after it.
//
// A page built late is told what the selected device side kept (ToldRefreshes). A device side
// that has not told the pages its presets keeps nothing of them: a second processor selected
// before it answered, or one that never sends its preset report, or a record a new search made
// whose preset report was lost. A page built at start still shows the last flags it was told
// and the project of the last project information, and the view's project session still
// names the current project, where presets are written. Were the late page left without them,
// a slot the processor holds would look empty and a preset file of the current project would
// offer no restore: the page is told them, as a page built at start shows them.
//
// Only what the replay left out is told: the selected processor's own flags win, and a project
// told twice would look its files up twice and take back what the first telling showed. The
// project goes with the system function the replay told, the selected processor's own, and
// only without one with the function told last: its presets belong in its function's folder.
class SaveLoadRecall
{
public:
    using TellProject = std::function<void(int function)>;

    // A refresh of the processor's preset flags handed to the SAVE/LOAD page: kept when handed
    // out as it came, noted as told when replayed to the page while it catches up.
    template <class Record>
    void NoteFlags(bool replayed, unsigned int Type, unsigned int subType, int index,
                   const Record &record)
    {
        if (replayed)
            m_replayToldFlags = true;
        else
            m_flags.Keep(Type, subType, index, record);
    }
    // Project information handed to the SAVE/LOAD page, with the system function it carried.
    void NoteProject(bool replayed, int function);
    // A system function handed to the SAVE/LOAD page on its own.
    void NoteFunction(bool replayed, int function);

    // After the SAVE/LOAD page's replay: the flags the pages were last told when the replay
    // told none, then, when it told no project and the pages were told one before, `project`
    // with the function the replay told, or without one the function told last. The caller
    // tells the project only while one is current.
    void TellWhatTheReplayLeftOut(const ToldRefreshes::Tell &flags, const TellProject &project);

private:
    ToldRefreshes m_flags;
    bool m_projectTold = false;
    int m_function = 0;
    bool m_replayToldFlags = false;
    bool m_replayToldProject = false;
    bool m_replayToldFunction = false;
    int m_replayFunction = 0;
};

#endif // SAVELOADRECALL_H
