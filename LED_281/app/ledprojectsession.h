#ifndef LEDPROJECTSESSION_H
#define LEDPROJECTSESSION_H

#include <QString>

#include "ledplugininfo.h"

struct ProjectInfo;

// The project page's state that the device side relies on whether or not the page has been
// built: the model tag of the selected device (the folder of its projects) and the current
// project. At each selection the current project becomes the newest project of that model's
// folder (a new empty one named by today's date when there is none); the device side's
// question for the current project is answered from here.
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
    QString ModelTag() const;
    QString CurrentProject() const { return m_current; }
    // The project page made another project current.
    void SetCurrentProject(const QString &name) { m_current = name; }

private:
    const LedPluginInfo &m_info;
    QString m_tag;
    QString m_current;
};

#endif // LEDPROJECTSESSION_H
