/*
 * Builds the PROJECT page's widgets and runs its New, Open, Save, Delete, Delete all and Send
 * flows against the device side. New, Open and Save only choose the pending action. OK, or Return
 * in the name field, checks the name against ProjectName and the folder's list, asks the operator,
 * then calls Request. Request emits SigFreshUI and counts on the device side calling
 * NoteDeviceAnswer inside that emission to set m_confirmed. Only a confirmed request moves the
 * current project through SetCurrentProject. AfterRequest then either rereads the folder or edits
 * the model and m_listedNames together.
 */
#include "projectfilespage.h"
#include "ui_pojectform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

#include "custommsgbox.h"
#include "editgate.h"
#include "kavui.h"
#include "pageslog.h"
#include "panelstyle.h"
#include "projectname.h"

namespace {

// The page's texts keep the translation context of the page the operator sees.
QString Text(const char *source)
{
    // The context must equal the one given to every QT_TRANSLATE_NOOP below, or the lookup finds
    // nothing and the source text is shown.
    return QCoreApplication::translate("pojectform", source);
}

// Base look of every action button; ChosenButtonStyle and the Delete all padding are built on top
// of it.
const char kButtonStyle[] = "color: rgb(255, 255, 255); background-color: rgb(34,37,40);";
// The chosen action's button is framed in orange in both families.
QString ChosenButtonStyle()
{
    // The border is put before the base colours, so a chosen button differs from the others only
    // by its frame.
    return QStringLiteral("border: 2px solid %1;").arg(KavPalette::kR9555Accent.Css())
           + QLatin1String(kButtonStyle);
}
// Rows are parted by a gray rule; the focused row and rows of an inactive view get different
// backgrounds.
const char kListStyle[] =
    "QListView {border: none;}"
    "QListView::item { border-bottom: 1px solid gray;}"
    "QListView::item:focus {color:#FFFFFF;background-color:#242639;}"
    "QListView::item:!active {color:#FFFFFF;background-color:#181A1D;}";
// The resting border is grey and the focus border takes the family's accent, so the two families
// differ only in that colour.
QString EditStyle(KavPalette::Family family)
{
    using namespace KavPalette;
    return QStringLiteral("QLineEdit{color:%1;background-color:%2;border:1px solid %3;"
                          "padding-left:6px;}"
                          "QLineEdit:focus{border:1px solid %4;}")
        .arg(kWhite.Css(), kSurface.Css(), kGreyBorder.Css(), Accent(family).Css());
}

QFont PageFont(int points)
{
    return QFont(QString::fromLatin1(KavUi::kFontFamily), points, QFont::Normal);
}

// A QLabel paints its Window colour only with autoFillBackground set, so both steps are needed.
void FillBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The flag of a New or Open request: "0" when the folder holds exactly one project.
QString SingleFlag(const QStringList &projects)
{
    // Worked cases: a list of ["A"] gives "0"; ["A","B"] or an empty list gives "1".
    return projects.size() == 1 ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace

// setupUi must run before InitUI, which reaches into the form's widgets; the progress helper is
// made last and is parented to the page.
ProjectFilesPage::ProjectFilesPage(QWidget *parent, const Setup &setup)
    : QWidget(parent)
    , m_setup(setup)
    , ui(new Ui::pojectform)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
    PanelStyle::ProgressLook look;
    look.labelPx = 14;
    m_progress = new TimedProgress(this, QStringLiteral("ProjectProgressDlg"), m_setup.family, look);
    m_progress->Timer()->setObjectName(QStringLiteral("ProjectProgressTimer"));
    // Cancelling only closes the dialog through _CaneledDlg; nothing is sent to the device side.
    connect(m_progress->Dialog(), &QProgressDialog::canceled, this, &ProjectFilesPage::_CaneledDlg);
}

ProjectFilesPage::~ProjectFilesPage()
{
    // The uic form class is no QObject child of the page, so it is deleted here by hand.
    delete ui;
}

void ProjectFilesPage::InitUI()
{
    QPalette page = palette();
    page.setColor(QPalette::Window, KavPalette::kPageBack.Color());
    setPalette(page);
    setAutoFillBackground(true);

    // All seven buttons share one font and base style; sizes are set per group below.
    const QList<QPushButton *> buttons{ui->NewProjectBtn,    ui->OpenProjectBtn, ui->SaveProjectBtn,
                                       ui->DeleteProjectBtn, ui->DeleteAllProjectBtn, ui->OKBtn,
                                       ui->SendDataBtn};
    for (QPushButton *b : buttons) {
        b->setFont(PageFont(9));
        b->setStyleSheet(QString::fromLatin1(kButtonStyle));
    }
    for (QPushButton *b : {ui->NewProjectBtn, ui->OpenProjectBtn, ui->SaveProjectBtn, ui->DeleteProjectBtn})
        b->setFixedSize(130, 40);
    if (m_setup.fixedDeleteAllSize)
        ui->DeleteAllProjectBtn->setFixedSize(150, 40);
    else {
        // Sized by its text, which then needs room at its sides like the fixed buttons give.
        ui->DeleteAllProjectBtn->setMinimumSize(130, 40);
        // A stylesheet set here replaces the one from the loop, so the base style is repeated
        // before the padding.
        ui->DeleteAllProjectBtn->setStyleSheet(QString::fromLatin1(kButtonStyle)
                                               + QStringLiteral("padding: 0px 12px;"));
    }
    ui->OKBtn->setFixedSize(80, 40);
    ui->SendDataBtn->setFixedSize(230, 40);

    for (QLabel *caption : {ui->CurrentProjectCaption, ui->ProjectNameCaption}) {
        caption->setFont(PageFont(9));
        caption->setStyleSheet(QStringLiteral("color: white;"));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // The current project label is made in code, not taken from the form; ShowCurrentProject fills
    // it.
    m_currentLabel = new QLabel(this);
    m_currentLabel->setObjectName(QStringLiteral("CurrentProjectLabel"));
    m_currentLabel->setFont(PageFont(9));
    m_currentLabel->setIndent(8);
    FillBackground(m_currentLabel, KavPalette::kSurface.Color());

    ui->ProjectNameEdit->setFont(PageFont(9));
    ui->ProjectNameEdit->setStyleSheet(EditStyle(m_setup.family));
    // Typed names are capped at ProjectName's length limit before any validity check runs.
    ui->ProjectNameEdit->setMaxLength(ProjectName::kMaxLength);

    // The title is not put in any layout; resizeEvent pins it above the list at the right edge.
    m_listTitle = ui->ProjectListTitle;
    m_listTitle->setFont(PageFont(10));
    m_listTitle->setAlignment(Qt::AlignCenter);
    FillBackground(m_listTitle, KavPalette::kSurface.Color());

    // Model and view are children of the page but stay outside the layouts; resizeEvent gives the
    // view its geometry.
    m_listModel = new QStringListModel(this);
    m_listView = new QListView(this);
    m_listView->setObjectName(QStringLiteral("ProjectListView"));
    m_listView->setModel(m_listModel);
    m_listView->setFont(PageFont(9));
    m_listView->setMovement(QListView::Free);
    m_listView->setSpacing(10);
    // Rows cannot be edited in place; a click copies the name into the name field instead
    // (OnListClicked).
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette list = m_listView->palette();
    list.setColor(QPalette::Base, KavPalette::kSurface.Color());
    list.setColor(QPalette::Text, Qt::white);
    m_listView->setPalette(list);
    m_listView->setStyleSheet(QString::fromLatin1(kListStyle));

    // The stretch factors place each row: 1 on the left against 11 on the right keeps caption and
    // label near the left side.
    auto *currentRow = new QHBoxLayout;
    currentRow->setSpacing(10);
    currentRow->addStretch(1);
    currentRow->addWidget(ui->CurrentProjectCaption);
    currentRow->addWidget(m_currentLabel);
    currentRow->addStretch(11);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(m_setup.actionSpacing);
    buttonRow->addStretch(1);
    for (QPushButton *b : {ui->NewProjectBtn, ui->OpenProjectBtn, ui->SaveProjectBtn,
                           ui->DeleteProjectBtn, ui->DeleteAllProjectBtn})
        buttonRow->addWidget(b);
    buttonRow->addStretch(3);

    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(10);
    nameRow->addStretch(1);
    nameRow->addWidget(ui->ProjectNameCaption);
    nameRow->addWidget(ui->ProjectNameEdit);
    nameRow->addWidget(ui->OKBtn);
    nameRow->addStretch(5);

    auto *sendRow = new QHBoxLayout;
    sendRow->addStretch(4);
    sendRow->addWidget(ui->SendDataBtn);
    sendRow->addStretch(2);

    // Stretches of 3 above and 4 below set the rows slightly above the middle of the space left of
    // the list.
    auto *column = new QVBoxLayout(this);
    column->setSpacing(10);
    column->addStretch(3);
    column->addLayout(currentRow);
    column->addLayout(buttonRow);
    column->addLayout(nameRow);
    column->addLayout(sendRow);
    column->addStretch(4);
    // The list is a column of its own at the right edge, outside the rows.
    column->setContentsMargins(9, 9, kListWidth + 9, 9);

    // The three action buttons go through ButtonPressed, so any emitter of that signal can choose
    // the action as well.
    connect(ui->NewProjectBtn, &QPushButton::clicked, this, &ProjectFilesPage::new_handleButtonPress);
    connect(ui->OpenProjectBtn, &QPushButton::clicked, this, &ProjectFilesPage::open_handleButtonPress);
    connect(ui->SaveProjectBtn, &QPushButton::clicked, this, &ProjectFilesPage::save_handleButtonPress);
    connect(ui->OKBtn, &QPushButton::clicked, this, &ProjectFilesPage::OK_handleButtonPress);
    connect(ui->ProjectNameEdit, &QLineEdit::returnPressed, this, &ProjectFilesPage::OK_handleButtonPress);
    connect(ui->SendDataBtn, &QPushButton::clicked, this, &ProjectFilesPage::SendCmdButtonPress);
    connect(m_listView, &QListView::clicked, this, &ProjectFilesPage::OnListClicked);
    connect(this, &ProjectFilesPage::ButtonPressed, this, &ProjectFilesPage::onButtonPressed);
}

// Delete and Delete all are not connected here; a deriving page wires these buttons to its own
// slots, which run DeleteProject and DeleteAllProjects.
QPushButton *ProjectFilesPage::DeleteButton() const
{
    return ui->DeleteProjectBtn;
}

QPushButton *ProjectFilesPage::DeleteAllButton() const
{
    return ui->DeleteAllProjectBtn;
}

// ---- list --------------------------------------------------------------------------------

QStringList ProjectFilesPage::GetProjectList() const
{
    // The folder is read again on each call; the OK, Delete and refresh paths all take a fresh
    // copy.
    return ProjectName::List(ProjectFolder());
}

QStringList ProjectFilesPage::ListedProjects() const
{
    // When the page keeps the list itself, this may differ from GetProjectList until the next
    // refresh.
    return m_listModel->stringList();
}

void ProjectFilesPage::RefreshProjectList()
{
    const QStringList names = GetProjectList();
    m_listModel->setStringList(names);
    // m_listedNames mirrors the model, so AddListedProject can refuse a name already listed
    // without scanning the rows.
    m_listedNames = QSet<QString>(names.begin(), names.end());
    // If the stored current project is not in the folder, the view's current row is left
    // untouched.
    const int current = names.indexOf(StoredCurrentProject());
    if (current >= 0)
        m_listView->setCurrentIndex(m_listModel->index(current));
}

// Inserts at row 0 to keep newest-first order and makes the new row current; a name already listed
// changes nothing.
void ProjectFilesPage::AddListedProject(const QString &name)
{
    if (m_listedNames.contains(name))
        return;
    m_listedNames.insert(name);
    m_listModel->insertRows(0, 1);
    m_listModel->setData(m_listModel->index(0), name);
    m_listView->setCurrentIndex(m_listModel->index(0));
}

void ProjectFilesPage::RemoveListedProject(const QString &name)
{
    m_listedNames.remove(name);
    // Name and row are removed separately, so a name missing from the model still leaves the set
    // in step.
    const int row = m_listModel->stringList().indexOf(name);
    if (row >= 0)
        m_listModel->removeRows(row, 1);
    // The name field takes the new top row, ready for the next action; when the list is empty, the
    // field keeps the removed name.
    if (m_listModel->rowCount() > 0)
        ui->ProjectNameEdit->setText(m_listModel->index(0).data().toString());
}

void ProjectFilesPage::OnListClicked(const QModelIndex &index)
{
    if (index.isValid())
        ui->ProjectNameEdit->setText(index.data().toString());
}

// An empty name clears the label; the Delete flows use that to drop the current project.
void ProjectFilesPage::SetCurrentProject(const QString &name)
{
    StoreCurrentProject(name);
    ShowCurrentProject();
}

void ProjectFilesPage::ShowCurrentProject()
{
    m_currentLabel->setText(StoredCurrentProject());
}

// ---- requests ----------------------------------------------------------------------------

bool ProjectFilesPage::IsMachineLinked()
{
    // The receiver is expected to set the bool during the emission; with no receiver it stays
    // false and the operator is told to link the machine.
    bool linked = false;
    emit SigFreshUI(m_setup.requestType, m_setup.linkedSub, &linked);
    if (!linked)
        CustomMsgBox::Tell(this, Text(QT_TRANSLATE_NOOP("pojectform", "Please link the machine!")));
    return linked;
}

// m_inFlight is set before the emission so RequestRunning holds and NoteDeviceAnswer accepts
// answers while it runs. It is cleared after, so late answers are ignored. Example: Open "A" is
// confirmed by an answer naming "A"; an answer naming "B" leaves it unconfirmed.
bool ProjectFilesPage::Request(unsigned int subType, void *Data, const QString &name)
{
    m_inFlight = subType;
    m_inFlightName = name;
    m_confirmed = false;
    m_pushStarted = false;
    emit SigFreshUI(m_setup.requestType, subType, Data);
    m_inFlight = 0;
    m_inFlightName.clear();
    return m_confirmed;
}

void ProjectFilesPage::NoteDeviceAnswer(const QString &name)
{
    if (m_inFlight == 0)
        return;
    // New and Open name the project they made current; the others the project that stays
    // current.
    if (m_inFlight == m_setup.newSub || m_inFlight == m_setup.openSub)
        m_confirmed = name == m_inFlightName;
    else
        m_confirmed = true;
}

void ProjectFilesPage::AfterRequest(bool confirmed, const QString &name, bool removed)
{
    // In folder mode the list is reread even after a refused request, since the folder is the only
    // record.
    if (m_setup.listFromFolderAfterRequest) {
        RefreshProjectList();
        return;
    }
    // In the page-kept mode, a refused request or one with no name leaves the list as it was.
    if (!confirmed || name.isEmpty())
        return;
    if (removed)
        RemoveListedProject(name);
    else
        AddListedProject(name);
}

// ---- buttons -----------------------------------------------------------------------------

void ProjectFilesPage::new_handleButtonPress()
{
    // Emits rather than setting m_pending, so the click and outside emitters take the same path.
    emit ButtonPressed(NewAction);
}

void ProjectFilesPage::open_handleButtonPress()
{
    emit ButtonPressed(OpenAction);
}

void ProjectFilesPage::save_handleButtonPress()
{
    emit ButtonPressed(SaveAction);
}

void ProjectFilesPage::onButtonPressed(ProjectFilesPage::button_name filePath)
{
    // Only the three choosing actions are kept; NoAction and others are ignored.
    if (filePath != NewAction && filePath != OpenAction && filePath != SaveAction)
        return;
    // The choice stays after OK, so pressing OK again repeats the same action with whatever name
    // is typed.
    m_pending = filePath;
    const QPushButton *chosen = filePath == NewAction    ? ui->NewProjectBtn
                                : filePath == OpenAction ? ui->OpenProjectBtn
                                                         : ui->SaveProjectBtn;
    // Delete and Send are restyled too, so only the chosen action shows a frame; Delete all and OK
    // keep their own style.
    for (QPushButton *b : {ui->NewProjectBtn, ui->OpenProjectBtn, ui->SaveProjectBtn,
                           ui->DeleteProjectBtn, ui->SendDataBtn})
        b->setStyleSheet(b == chosen ? ChosenButtonStyle() : QString::fromLatin1(kButtonStyle));
    // Clearing the list's focus drops the focused-row highlight while a new name is typed.
    if (filePath == NewAction)
        m_listView->clearFocus();
}

void ProjectFilesPage::OK_handleButtonPress()
{
    if (RequestRunning())
        return;   // a question of a running request is open
    // The link check comes before the name checks, so an unlinked machine is reported even for an
    // empty name.
    if (!IsMachineLinked())
        return;
    const QString name = ui->ProjectNameEdit->text();
    // An empty name, or no action chosen yet, returns without any message.
    if (name.isEmpty() || m_pending == NoAction)
        return;
    if (!ProjectName::IsValid(name)) {
        CustomMsgBox::Tell(this, Text(QT_TRANSLATE_NOOP("pojectform", "Invalid project name!")));
        return;
    }
    // The folder is read once here, and each flow checks the name against that copy.
    const QStringList projects = GetProjectList();
    switch (m_pending) {
    case NewAction:
        NewProject(name, projects);
        break;
    case OpenAction:
        OpenProject(name, projects);
        break;
    case SaveAction:
        SaveProject(name, projects);
        break;
    default:
        break;
    }
}

// Record order: flag, name, the only project when there is exactly one, then the answer. Example:
// folder ["A"], name "B", push yes gives ["0","B","A","T"]; folder ["A","C"] gives ["1","B","T"].
void ProjectFilesPage::NewProject(const QString &name, const QStringList &projects)
{
    // Demo and demo would be one file where names ignore letter case.
    if (projects.contains(name, Qt::CaseInsensitive)) {
        CustomMsgBox::Tell(this, Text(QT_TRANSLATE_NOOP("pojectform", "Project exists!")));
        return;
    }
    QStringList request{SingleFlag(projects), name};
    if (projects.size() == 1)
        request << projects.first();
    // The question runs a loop of its own: the page may be gone by its answer.
    const QPointer<ProjectFilesPage> alive(this);
    const bool push = CustomMsgBox::Ask(
        this, Text(QT_TRANSLATE_NOOP("pojectform", "Do you want to update data to the machine?")));
    if (!alive)
        return;
    // Pushed to a processor whose settings the console does not hold, nothing goes: it says so.
    if (push && !EditGate::Ask(this))
        return;
    request << (push ? QStringLiteral("T") : QStringLiteral("F"));
    const bool confirmed = Request(m_setup.newSub, &request, name);
    if (confirmed)
        SetCurrentProject(name);
    AfterRequest(confirmed, name, false);
}

void ProjectFilesPage::OpenProject(const QString &name, const QStringList &projects)
{
    // Unlike New, the existence check here is case-sensitive: the name must match a listed file
    // exactly.
    if (!projects.contains(name)) {
        CustomMsgBox::Tell(this, Text(QT_TRANSLATE_NOOP("pojectform", "Project not exists!")));
        return;
    }
    // The record order differs from New's: the answer comes before the only project. Example:
    // folder ["A"], open "A", no push gives ["0","A","F","A"].
    QStringList request{SingleFlag(projects), name};
    const QPointer<ProjectFilesPage> alive(this);
    const bool push = CustomMsgBox::Ask(
        this, Text(QT_TRANSLATE_NOOP("pojectform", "Do you want to update data to the machine?")));
    if (!alive)
        return;
    if (push && !EditGate::Ask(this))
        return;
    // The dialog is started before the request because the push runs inside the emission; a
    // refused request stops it, and a confirmed one leaves it to the device side's progress
    // reports.
    if (push)
        m_progress->Start(Text(QT_TRANSLATE_NOOP("pojectform", "update data...")), kPushTickMs);
    request << (push ? QStringLiteral("T") : QStringLiteral("F"));
    if (projects.size() == 1)
        request << projects.first();
    const bool confirmed = Request(m_setup.openSub, &request, name);
    if (!confirmed && push)
        m_progress->Stop();
    if (confirmed)
        SetCurrentProject(name);
    // Opening lists nothing new.
    AfterRequest(false, name, false);
}

// Save asks no push question and shows no progress; its record is only the name.
void ProjectFilesPage::SaveProject(const QString &name, const QStringList &projects)
{
    // Save overwrites a project; New makes one.
    if (!projects.contains(name)) {
        CustomMsgBox::Tell(this, Text(QT_TRANSLATE_NOOP("pojectform", "Project not exists!")));
        return;
    }
    if (!CustomMsgBox::Ask(this, Text(QT_TRANSLATE_NOOP(
                                     "pojectform", "Project already exists, do you want to overwrite it?"))))
        return;
    QString request = name;
    // A confirmed save of a name that is already listed changes nothing, since AddListedProject
    // ignores duplicates.
    AfterRequest(Request(m_setup.saveSub, &request, name), name, false);
}

void ProjectFilesPage::DeleteProject()
{
    if (RequestRunning() || !IsMachineLinked())
        return;
    const QString name = ui->ProjectNameEdit->text();
    if (name.isEmpty())
        return;
    // Delete checks the folder's list rather than ProjectName, so any listed name can be deleted.
    if (!GetProjectList().contains(name)) {
        CustomMsgBox::Tell(this, Text(QT_TRANSLATE_NOOP("pojectform", "Project not exists!")));
        return;
    }
    if (!CustomMsgBox::Ask(this, Text(QT_TRANSLATE_NOOP("pojectform", "Clear the preset ?"))))
        return;
    qCDebug(lcPages).noquote() << "Delete-" << name;
    // A deleted project is current no more: the device side, which asks for the current project
    // once the file is gone, must not be told of it. Kept when the deletion fails.
    const bool wasCurrent = name == StoredCurrentProject();
    if (wasCurrent)
        SetCurrentProject(QString());
    QString request = name;
    const bool confirmed = Request(m_setup.deleteSub, &request, name);
    if (!confirmed && wasCurrent)
        SetCurrentProject(name);
    // Passing removed makes the page-kept list drop the row only when the device side confirmed.
    AfterRequest(confirmed, name, true);
}

void ProjectFilesPage::DeleteAllProjects()
{
    if (RequestRunning() || !IsMachineLinked())
        return;
    if (!CustomMsgBox::Ask(this, Text(QT_TRANSLATE_NOOP("pojectform", "Do you want to clear all Project?"))))
        return;
    // The current project is kept aside so it can be restored if the device side refuses.
    const QString current = StoredCurrentProject();
    SetCurrentProject(QString());
    // The name field's text fills the record, though the device side does not read it.
    QString request = ui->ProjectNameEdit->text();
    const bool confirmed = Request(m_setup.deleteAllSub, &request, QString());
    if (!confirmed) {
        SetCurrentProject(current);
    } else if (!m_setup.listFromFolderAfterRequest) {
        m_listedNames.clear();
        m_listModel->setStringList({});
    }
    // Here AfterRequest matters only in folder mode, where it rereads the folder.
    AfterRequest(confirmed, QString(), true);
}

void ProjectFilesPage::SendCmdButtonPress()
{
    // A processor whose settings the console does not hold takes no project: it says so
    // before the page's own checks.
    if (RequestRunning() || !EditGate::Ask(this) || !IsMachineLinked())
        return;
    // Any name goes on as typed: the device side, which reads the file, refuses a name that is
    // none and tells the operator of a file it cannot open.
    const QString name = ui->ProjectNameEdit->text();
    // Example: name "A" gives ["A"], or ["A","F"] when sendCarriesAnswer is set.
    QStringList request{name};
    if (m_setup.sendCarriesAnswer)
        request << QStringLiteral("F");
    if (m_setup.sendShowsProgress)
        m_progress->Start(Text(QT_TRANSLATE_NOOP("pojectform", "update data...")), kPushTickMs);
    // Send changes neither the list nor the current project, so whether it was confirmed is not
    // used.
    Request(m_setup.sendSub, &request, name);
    // A file the device side could not read starts no push: nothing to wait for.
    if (m_setup.sendShowsProgress && !m_pushStarted)
        m_progress->Stop();
}

// ---- progress ----------------------------------------------------------------------------

void ProjectFilesPage::ShowDeviceProgress(const QString &text, int intervalMs, bool finished)
{
    // A report during a running request marks that a push began, which keeps SendCmdButtonPress
    // from stopping the dialog.
    if (RequestRunning())
        m_pushStarted = true;
    // Intervals outside any push this console makes are taken as the usual tick.
    const int interval = (intervalMs > 0 && intervalMs <= 10000) ? intervalMs : kPushTickMs;
    // Each report restarts the dialog with its own text and interval; a finished report also
    // confirms it.
    m_progress->Start(text, interval);
    if (finished)
        m_progress->Confirm();
}

void ProjectFilesPage::ShowProgress(const QString &text, bool start, int intervalMs)
{
    if (start)
        m_progress->Start(text, intervalMs);
    else
        m_progress->Stop();
}

// Advances the progress dialog by one tick.
void ProjectFilesPage::updateProgressDialog()
{
    m_progress->Tick();
}

// Cancel closes the dialog; the push goes on without it.
void ProjectFilesPage::_CaneledDlg()
{
    m_progress->Stop();
}

// ---- look --------------------------------------------------------------------------------

void ProjectFilesPage::resizeEvent(QResizeEvent *event)
{
    // The list column is placed by hand at the right edge, inside the right margin InitUI left for
    // it. Example: at 1200 x 700 the title is at (900,0) 300 x 50, the view at (900,50) 300 x 650,
    // the name field 600 wide and the label 360 wide. The qMax calls keep sizes positive on a tiny
    // page.
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    ui->ProjectNameEdit->setFixedSize(qMax(1, int(w * 0.5)), 40);
    m_currentLabel->setFixedSize(qMax(1, int(w * 0.3)), 30);
    m_listTitle->setGeometry(w - kListWidth, 0, kListWidth, kListTitleHeight);
    m_listView->setGeometry(w - kListWidth, kListTitleHeight, kListWidth, qMax(0, h - kListTitleHeight));
}

void ProjectFilesPage::changeEvent(QEvent *event)
{
    // Only the form's own texts are renewed here; the questions use Text() each time they are
    // asked, so they need no renewing.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
