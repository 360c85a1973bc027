#ifndef R9555PROJECTSESSION_H
#define R9555PROJECTSESSION_H

#include <QString>

struct ProjectInfo;

// The project page's state the device side relies on whether or not the page has been built:
// the current project. At the processor's report of its presets (13/9) the newest project of
// the R9555 folder that the project reader takes becomes current while none is (a new empty
// one named by today's date where there is none); the device side's question for the current
// project (13/0x113) is answered from here. An empty current project (after it was deleted)
// means none: presets then live in the processor alone.
class R9555ProjectSession
{
public:
    // The processor reported its presets: picks the current project while none is.
    // True when a project became current.
    bool ChooseFirstProject();
    // Fills the device side's question with the current project and its folder.
    void Answer(ProjectInfo &info) const;
    // The folder of the R9555's projects under the program folder.
    static QString ModelFolder() { return QStringLiteral("R9555"); }

    QString CurrentProject() const { return m_current; }
    // The project page made another project current.
    void SetCurrentProject(const QString &name) { m_current = name; }

private:
    QString m_current;
};

#endif // R9555PROJECTSESSION_H
