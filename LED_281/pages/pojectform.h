#ifndef LED_POJECTFORM_H
#define LED_POJECTFORM_H

#include <QString>

#include "projectfilespage.h"

class LedProjectSession;

// The PROJECT page of the LED plug-ins: the shared project page on the LED project requests
// (Type 3). Its folder is the selected model's (the model tag, "NULL" for a model without
// one), and the current project lives in the plug-in's project session, which answers the
// device side's question (15, 7) and picks the current project at each selection before any
// page hears of it: the page shows what the session holds and tells it of a New or Open the
// device side carried out (15, 16). The device side's messages and push progress, on the
// codes of the devices' profiles, are shown here; Send leaves the progress to the device side.
class pojectform : public ProjectFilesPage
{
    Q_OBJECT
public:
    explicit pojectform(QWidget *parent);
    ~pojectform() override;

    // Refresh entry: the selection (8, 0, machine id), then by code the device side's answer
    // to a project request, its messages and its progress.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // Where the current project and the model tag live, so the device side can ask for them
    // before this page exists. The page acts on nothing without one.
    void SetProjectSession(LedProjectSession *session);

    // The folder tag of a machine id, from the plug-in's descriptor; empty for an id without one.
    QString GetModelTag(unsigned int machineId) const;

public slots:
    void delete_handleButtonPress();
    void delete_AllhandleButtonPress();

protected:
    QString ProjectFolder() const override;
    QString StoredCurrentProject() const override;
    void StoreCurrentProject(const QString &name) override;

private:
    void OnSelection(unsigned int machineId);

    LedProjectSession *m_session = nullptr;
};

#endif // LED_POJECTFORM_H
