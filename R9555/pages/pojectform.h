#ifndef POJECTFORM_H
#define POJECTFORM_H

#include <QString>

#include "projectfilespage.h"

// The PROJECT page of the R9555: the shared project page on requests 0x20E. The device side
// confirms a file operation with 13/0x112 inside the emission; the page picks its current
// project once, at the processor's first report of its presets (13/9), and answers the device
// side's question for it (13/0x113).
class pojectform : public ProjectFilesPage
{
    Q_OBJECT
public:
    explicit pojectform(QWidget *parent);
    ~pojectform() override;

    // Refresh entry for Types 8 and 13: 13/9 picks the first current project, 13/0x113 asks
    // for the current project's name, 8/0x10C shows the progress of a state push.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void DeleteButtonPress();
    void DeleteAllButtonPress();

protected:
    QString ProjectFolder() const override;
    QString StoredCurrentProject() const override { return m_currentProject; }
    void StoreCurrentProject(const QString &name) override { m_currentProject = name; }

private:
    void ChooseFirstProject();

    QString m_currentProject;
};

#endif // POJECTFORM_H
