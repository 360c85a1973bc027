#include "pojectform.h"

#include <QPushButton>

#include "projectname.h"
#include "r9555records.h"

using namespace R9555Code;

namespace {

const QString kDevice = QStringLiteral("R9555");

ProjectFilesPage::Setup R9555Setup()
{
    ProjectFilesPage::Setup setup;
    setup.family = KavPalette::Family::R9555;
    setup.requestType = ReqProject;
    setup.deleteAllSub = SubProjectDeleteAll;
    setup.deleteSub = SubProjectDelete;
    setup.newSub = SubProjectNew;
    setup.saveSub = SubProjectSave;
    setup.openSub = SubProjectOpen;
    setup.sendSub = SubProjectSend;
    setup.linkedSub = SubProjectLinked;
    setup.sendCarriesAnswer = true;
    setup.sendShowsProgress = true;
    return setup;
}

} // namespace

pojectform::pojectform(QWidget *parent)
    : ProjectFilesPage(parent, R9555Setup())
{
    connect(DeleteButton(), &QPushButton::clicked, this, &pojectform::DeleteButtonPress);
    connect(DeleteAllButton(), &QPushButton::clicked, this, &pojectform::DeleteAllButtonPress);
}

pojectform::~pojectform() = default;

QString pojectform::ProjectFolder() const
{
    return kDevice;
}

void pojectform::DeleteButtonPress()
{
    DeleteProject();
}

void pojectform::DeleteAllButtonPress()
{
    DeleteAllProjects();
}

void pojectform::SetProjectSession(R9555ProjectSession *session)
{
    m_session = session ? session : &m_ownSession;
    m_shownChoice = m_session->CurrentProject();
    ShowCurrentProject();
    RefreshProjectList();
}

void pojectform::StoreCurrentProject(const QString &name)
{
    m_session->SetCurrentProject(name);
    m_shownChoice = name;
}

// The report of the processor's presets: while none is current, the newest project becomes
// the current one, or, in an empty folder, a new empty project named by today's date, which
// the device side fills with the processor's configuration when another project is created or
// opened. The view's session may have chosen already: the page shows the choice.
void pojectform::ChooseFirstProject()
{
    m_session->ChooseFirstProject();
    if (m_shownChoice == m_session->CurrentProject())
        return;
    m_shownChoice = m_session->CurrentProject();
    ShowCurrentProject();
    RefreshProjectList();
}

void pojectform::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type == FreshMessage && subType == FreshProgress) {
        if (!Data)
            return;
        const auto *info = static_cast<const ProgressInfo *>(Data);
        ShowDeviceProgress(info->text, info->interval, info->finished);
        return;
    }
    if (Type != FreshProject)
        return;
    switch (subType) {
    case FreshProjectCurrent:
        ChooseFirstProject();
        break;
    case FreshProjectAsk:
        // A project being deleted is no longer current by then.
        if (Data)
            m_session->Answer(*static_cast<ProjectInfo *>(Data));
        break;
    case FreshProjectName:
        if (Data)
            NoteDeviceAnswer(static_cast<const ProjectInfo *>(Data)->name);
        break;
    default:
        break;
    }
}
