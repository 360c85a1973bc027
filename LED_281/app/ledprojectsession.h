#ifndef LEDPROJECTSESSION_H
#define LEDPROJECTSESSION_H

#include <QString>

#include "ledplugininfo.h"

struct ProjectInfo;

// The project page's state that the device side relies on whether or not the page has been
// built: the model tag of the selected device (the folder of its projects) and the current
// project. At a selection the current project becomes the newest project of that model's
// folder that the model's reader takes (a new empty one named by today's date when there is
// none), at each one or only while none is current, as the descriptor chooses; the device
// side's question for the current project is answered from here. An empty current project
// (after it was deleted) means none: presets then live in the processor alone.
class LedProjectSession
{
public:
    explicit LedProjectSession(const LedPluginInfo &info);

    // A device of this machine id was selected.
    void Select(unsigned int machineId);
    // Fills the device side's question: the current project and the model tag.
    void Answer(ProjectInfo &info) const;

    // The folder of the selected model's projects under the program folder: its tag, "NULL"
    // for an id without one and before the first selection.
    QString ModelTag() const { return m_folder; }
    QString CurrentProject() const { return m_current; }
    const LedPluginInfo &Info() const { return m_info; }
    // The project page made another project current.
    void SetCurrentProject(const QString &name) { m_current = name; }

private:
    const LedPluginInfo &m_info;
    QString m_folder;
    QString m_current;
};

#endif // LEDPROJECTSESSION_H
