/*
 * Sets up the shared project page for the LED requests and ties it to a project session that holds
 * the model's folder and the current project. Without a session the folder is "NULL", nothing is
 * stored, and every refresh is ignored. Refreshes bring the selection, which re-reads the
 * session's project and the list, and, by code, the device side's answers, messages and progress.
 */
#include "pojectform.h"

#include <QPushButton>

#include "custommsgbox.h"
#include "ledlog.h"
#include "ledplugininfo.h"
#include "ledprojectsession.h"
#include "ledrecords.h"

using namespace LedCode;

namespace {

// Maps each project action to its LED subcode; the shared page sends the requests with these
// codes.
ProjectFilesPage::Setup LedSetup()
{
    ProjectFilesPage::Setup setup;
    setup.family = KavPalette::Family::Led;
    setup.requestType = ReqProject;
    setup.deleteAllSub = ReqProjectDeleteAll;
    setup.deleteSub = ReqProjectDelete;
    setup.newSub = ReqProjectNew;
    setup.saveSub = ReqProjectSave;
    setup.openSub = ReqProjectOpen;
    setup.sendSub = ReqProjectSend;
    setup.linkedSub = ReqProjectDeviceKnown;
    // Send neither waits in the page for an answer nor shows progress; push progress arrives from
    // the device side through FreshUI.
    setup.sendCarriesAnswer = false;
    setup.sendShowsProgress = false;
    // The device side confirms neither Save nor every removal: the folder says what happened.
    setup.listFromFolderAfterRequest = true;
    setup.actionSpacing = 30;
    setup.fixedDeleteAllSize = false;
    return setup;
}

} // namespace

pojectform::pojectform(QWidget *parent)
    : ProjectFilesPage(parent, LedSetup())
{
    connect(DeleteButton(), &QPushButton::clicked, this, &pojectform::delete_handleButtonPress);
    connect(DeleteAllButton(), &QPushButton::clicked, this, &pojectform::delete_AllhandleButtonPress);
}

pojectform::~pojectform() = default;

void pojectform::SetProjectSession(LedProjectSession *session)
{
    m_session = session;
    // A session set later shows its current project at once.
    ShowCurrentProject();
}

QString pojectform::GetModelTag(unsigned int machineId) const
{
    return m_session ? m_session->Info().ModelTag(machineId) : QString();
}

QString pojectform::ProjectFolder() const
{
    // Before the first selection the projects lie under "NULL", as they do for a model
    // without a tag.
    return m_session ? m_session->ModelTag() : QStringLiteral("NULL");
}

QString pojectform::StoredCurrentProject() const
{
    return m_session ? m_session->CurrentProject() : QString();
}

void pojectform::StoreCurrentProject(const QString &name)
{
    if (m_session)
        m_session->SetCurrentProject(name);
}

void pojectform::delete_handleButtonPress()
{
    DeleteProject();
}

void pojectform::delete_AllhandleButtonPress()
{
    DeleteAllProjects();
}

// The session has chosen the model's folder and current project already: every selection
// shows that model's list and project.
void pojectform::OnSelection(unsigned int machineId)
{
    qCDebug(lcLed).noquote() << "project folder of id" << machineId << ProjectFolder();
    ShowCurrentProject();
    RefreshProjectList();
}

void pojectform::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // Every branch reads Data, so a null pointer or a missing session ends the refresh before any
    // cast.
    if (!Data || !m_session)
        return;
    // The selection is tested first, and its Data is the machine id as an unsigned int.
    if (Type == Led::kSelectionType) {
        OnSelection(*static_cast<const unsigned int *>(Data));
        return;
    }
    const LedPluginInfo &info = m_session->Info();
    // The answer to a project request carries a ProjectInfo, whose name the page notes.
    if (Type == FreshProject && subType == FreshProjectName) {
        NoteDeviceAnswer(static_cast<const ProjectInfo *>(Data)->name);
    } else if (info.IsMessage(Type, subType)) {
        CustomMsgBox::TellLater(this, *static_cast<const QString *>(Data));
    } else if (info.IsProgress(Type, subType)) {
        const auto *progress = static_cast<const ProgressInfo_ST *>(Data);
        ShowDeviceProgress(progress->text, progress->intervalMs, progress->finished);
    }
}
