#ifndef POJECTFORM_H
#define POJECTFORM_H

#include <QString>

#include "projectfilespage.h"
#include "r9555projectsession.h"

// The PROJECT page of the R9555: the shared project page on requests 0x20E. The device side
// confirms a file operation with 13/0x112 inside the emission. The current project lives in a
// project session, the view's when the view built the page (so the device side's question
// 13/0x113 is answered before the page exists), else the page's own.
class pojectform : public ProjectFilesPage
{
    Q_OBJECT
public:
    explicit pojectform(QWidget *parent);
    ~pojectform() override;

    // Refresh entry for Types 8 and 13: 13/9 picks the first current project, 13/0x113 asks
    // for the current project's name, 8/0x10C shows the progress of a state push.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // Keeps the current project in `session` (which outlives the page) and shows its choice.
    void SetProjectSession(R9555ProjectSession *session);

public slots:
    void DeleteButtonPress();
    void DeleteAllButtonPress();

protected:
    QString ProjectFolder() const override;
    QString StoredCurrentProject() const override { return m_session->CurrentProject(); }
    void StoreCurrentProject(const QString &name) override;

private:
    void ChooseFirstProject();

    R9555ProjectSession m_ownSession;
    R9555ProjectSession *m_session = &m_ownSession;
    // The current project as the page last showed it.
    QString m_shownChoice;
};

#endif // POJECTFORM_H
