#include "pojectform.h"
#include "ui_pojectform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

#include "custommsgbox.h"
#include "kavpalette.h"
#include "kavui.h"
#include "panelstyle.h"
#include "projectname.h"
#include "r9555log.h"
#include "r9555records.h"

using namespace R9555Code;

namespace {

const QString kDevice = QStringLiteral("R9555");

const char kButtonStyle[] = "color: rgb(255, 255, 255); background-color: rgb(34,37,40);";
// The chosen action's button: framed in the accent.
QString ChosenButtonStyle()
{
    return QStringLiteral("border: 2px solid %1;")
               .arg(KavPalette::Accent(KavPalette::Family::R9555).Css())
           + QLatin1String(kButtonStyle);
}
const char kListStyle[] =
    "QListView {border: none;}"
    "QListView::item { border-bottom: 1px solid gray;}"
    "QListView::item:focus {color:#FFFFFF;background-color:#242639;}"
    "QListView::item:!active {color:#FFFFFF;background-color:#181A1D;}";
QString EditStyle()
{
    using namespace KavPalette;
    return QStringLiteral("QLineEdit{color:%1;background-color:%2;border:1px solid %3;"
                          "padding-left:6px;}"
                          "QLineEdit:focus{border:1px solid %4;}")
        .arg(kWhite.Css(), kSurface.Css(), kGreyBorder.Css(), Accent(Family::R9555).Css());
}

QFont PageFont(int points)
{
    return QFont(QString::fromLatin1(KavUi::kFontFamily), points, QFont::Normal);
}

void FillBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

bool ContainsIgnoringCase(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

pojectform::pojectform(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::pojectform)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
    PanelStyle::ProgressLook look;
    look.labelPx = 14;
    m_progress = new TimedProgress(this, QStringLiteral("ProjectProgressDlg"),
                                   KavPalette::Family::R9555, look);
    m_progress->Timer()->setObjectName(QStringLiteral("ProjectProgressTimer"));
    connect(m_progress->Dialog(), &QProgressDialog::canceled, this, &pojectform::_CaneledDlg);
}

pojectform::~pojectform()
{
    delete ui;
}

void pojectform::InitUI()
{
    QPalette page = palette();
    page.setColor(QPalette::Window, KavPalette::kPageBack.Color());
    setPalette(page);
    setAutoFillBackground(true);

    const QList<QPushButton *> buttons{ui->NewProjectBtn,    ui->OpenProjectBtn, ui->SaveProjectBtn,
                                       ui->DeleteProjectBtn, ui->DeleteAllProjectBtn, ui->OKBtn,
                                       ui->SendDataBtn};
    for (QPushButton *b : buttons) {
        b->setFont(PageFont(9));
        b->setStyleSheet(QString::fromLatin1(kButtonStyle));
    }
    for (QPushButton *b : {ui->NewProjectBtn, ui->OpenProjectBtn, ui->SaveProjectBtn, ui->DeleteProjectBtn})
        b->setFixedSize(130, 40);
    ui->DeleteAllProjectBtn->setFixedSize(150, 40);
    ui->OKBtn->setFixedSize(80, 40);
    ui->SendDataBtn->setFixedSize(230, 40);

    for (QLabel *caption : {ui->CurrentProjectCaption, ui->ProjectNameCaption}) {
        caption->setFont(PageFont(9));
        caption->setStyleSheet(QStringLiteral("color: white;"));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    m_currentLabel = new QLabel(this);
    m_currentLabel->setObjectName(QStringLiteral("CurrentProjectLabel"));
    m_currentLabel->setFont(PageFont(9));
    m_currentLabel->setIndent(8);
    FillBackground(m_currentLabel, KavPalette::kSurface.Color());

    ui->ProjectNameEdit->setFont(PageFont(9));
    ui->ProjectNameEdit->setStyleSheet(EditStyle());
    ui->ProjectNameEdit->setMaxLength(ProjectName::kMaxLength);

    m_listTitle = ui->ProjectListTitle;
    m_listTitle->setFont(PageFont(10));
    m_listTitle->setAlignment(Qt::AlignCenter);
    FillBackground(m_listTitle, KavPalette::kSurface.Color());

    m_listModel = new QStringListModel(this);
    m_listView = new QListView(this);
    m_listView->setObjectName(QStringLiteral("ProjectListView"));
    m_listView->setModel(m_listModel);
    m_listView->setFont(PageFont(9));
    m_listView->setMovement(QListView::Free);
    m_listView->setSpacing(10);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette list = m_listView->palette();
    list.setColor(QPalette::Base, KavPalette::kSurface.Color());
    list.setColor(QPalette::Text, Qt::white);
    m_listView->setPalette(list);
    m_listView->setStyleSheet(QString::fromLatin1(kListStyle));

    auto *currentRow = new QHBoxLayout;
    currentRow->setSpacing(10);
    currentRow->addStretch(1);
    currentRow->addWidget(ui->CurrentProjectCaption);
    currentRow->addWidget(m_currentLabel);
    currentRow->addStretch(11);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(20);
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

    connect(ui->NewProjectBtn, &QPushButton::clicked, this, &pojectform::new_handleButtonPress);
    connect(ui->OpenProjectBtn, &QPushButton::clicked, this, &pojectform::open_handleButtonPress);
    connect(ui->SaveProjectBtn, &QPushButton::clicked, this, &pojectform::save_handleButtonPress);
    connect(ui->OKBtn, &QPushButton::clicked, this, &pojectform::OK_handleButtonPress);
    connect(ui->ProjectNameEdit, &QLineEdit::returnPressed, this, &pojectform::OK_handleButtonPress);
    connect(ui->DeleteProjectBtn, &QPushButton::clicked, this, &pojectform::DeleteButtonPress);
    connect(ui->DeleteAllProjectBtn, &QPushButton::clicked, this, &pojectform::DeleteAllButtonPress);
    connect(ui->SendDataBtn, &QPushButton::clicked, this, &pojectform::SendCmdButtonPress);
    connect(m_listView, &QListView::clicked, this, &pojectform::OnListClicked);
    connect(this, &pojectform::ButtonPressed, this, &pojectform::onButtonPressed);
}

// ---- list --------------------------------------------------------------------------------

QStringList pojectform::GetProjectList()
{
    return ProjectName::List(kDevice);
}

QStringList pojectform::ListedProjects() const
{
    return m_listModel->stringList();
}

void pojectform::RefreshProjectList()
{
    const QStringList names = GetProjectList();
    m_listModel->setStringList(names);
    m_listedNames = QSet<QString>(names.begin(), names.end());
    const int current = names.indexOf(m_currentProject);
    if (current >= 0)
        m_listView->setCurrentIndex(m_listModel->index(current));
}

void pojectform::AddListedProject(const QString &name)
{
    if (m_listedNames.contains(name))
        return;
    m_listedNames.insert(name);
    m_listModel->insertRows(0, 1);
    m_listModel->setData(m_listModel->index(0), name);
    m_listView->setCurrentIndex(m_listModel->index(0));
}

void pojectform::RemoveListedProject(const QString &name)
{
    m_listedNames.remove(name);
    const int row = m_listModel->stringList().indexOf(name);
    if (row >= 0)
        m_listModel->removeRows(row, 1);
    if (m_listModel->rowCount() > 0)
        ui->ProjectNameEdit->setText(m_listModel->index(0).data().toString());
}

void pojectform::OnListClicked(const QModelIndex &index)
{
    if (index.isValid())
        ui->ProjectNameEdit->setText(index.data().toString());
}

void pojectform::SetCurrentProject(const QString &name)
{
    m_currentProject = name;
    m_currentLabel->setText(name);
}

// The first report of the processor's presets: the newest project becomes the current one,
// or, in an empty folder, a new empty project named by today's date, which the device side
// fills with the processor's configuration when another project is created or opened.
void pojectform::ChooseFirstProject()
{
    if (!m_currentProject.isEmpty())
        return;
    SetCurrentProject(ProjectName::FirstProject(kDevice));
    RefreshProjectList();
}

// ---- refreshes ---------------------------------------------------------------------------

void pojectform::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type == FreshMessage && subType == FreshProgress) {
        if (!Data)
            return;
        const auto *info = static_cast<const ProgressInfo *>(Data);
        if (m_inFlight != 0)
            m_pushStarted = true;
        // Intervals outside any push this console makes are taken as the usual tick.
        const int interval = (info->interval > 0 && info->interval <= 10000) ? info->interval : kPushTickMs;
        m_progress->Start(info->text, interval);
        if (info->finished)
            m_progress->Confirm();
        return;
    }
    if (Type != FreshProject)
        return;
    switch (subType) {
    case FreshProjectCurrent:
        ChooseFirstProject();
        break;
    case FreshProjectAsk:
        if (!Data)
            return;
        // Asked while a deletion is confirmed: the device side passes the answer on as the
        // current project, which must no longer be the deleted one.
        if ((m_inFlight == SubProjectDelete && m_inFlightName == m_currentProject) ||
            m_inFlight == SubProjectDeleteAll)
            static_cast<ProjectInfo *>(Data)->name.clear();
        else
            static_cast<ProjectInfo *>(Data)->name = m_currentLabel->text();
        break;
    case FreshProjectName: {
        if (!Data || m_inFlight == 0)
            return;
        const auto *info = static_cast<const ProjectInfo *>(Data);
        // New and Open name the project they made current; the others the project that
        // stays current.
        if (m_inFlight == SubProjectNew || m_inFlight == SubProjectOpen)
            m_confirmed = info->name == m_inFlightName;
        else
            m_confirmed = true;
        break;
    }
    default:
        break;
    }
}

// ---- questions and requests --------------------------------------------------------------

bool pojectform::IsMachineLinked()
{
    bool linked = false;
    emit SigFreshUI(ReqProject, SubProjectLinked, &linked);
    if (!linked)
        CustomMsgBox::Tell(this, tr("Please link the machine!"));
    return linked;
}

bool pojectform::Request(unsigned int subType, void *Data, const QString &name)
{
    m_inFlight = subType;
    m_inFlightName = name;
    m_confirmed = false;
    m_pushStarted = false;
    emit SigFreshUI(ReqProject, subType, Data);
    m_inFlight = 0;
    m_inFlightName.clear();
    return m_confirmed;
}

// ---- buttons -----------------------------------------------------------------------------

void pojectform::new_handleButtonPress()
{
    emit ButtonPressed(NewAction);
}

void pojectform::open_handleButtonPress()
{
    emit ButtonPressed(OpenAction);
}

void pojectform::save_handleButtonPress()
{
    emit ButtonPressed(SaveAction);
}

void pojectform::onButtonPressed(pojectform::button_name filePath)
{
    if (filePath != NewAction && filePath != OpenAction && filePath != SaveAction)
        return;
    m_pending = filePath;
    const QPushButton *chosen = filePath == NewAction    ? ui->NewProjectBtn
                                : filePath == OpenAction ? ui->OpenProjectBtn
                                                         : ui->SaveProjectBtn;
    for (QPushButton *b : {ui->NewProjectBtn, ui->OpenProjectBtn, ui->SaveProjectBtn,
                           ui->DeleteProjectBtn, ui->SendDataBtn})
        b->setStyleSheet(b == chosen ? ChosenButtonStyle() : QString::fromLatin1(kButtonStyle));
    if (filePath == NewAction)
        m_listView->clearFocus();
}

void pojectform::OK_handleButtonPress()
{
    if (m_inFlight != 0)
        return;   // a question of a running request is open
    if (!IsMachineLinked())
        return;
    const QString name = ui->ProjectNameEdit->text();
    if (name.isEmpty() || m_pending == NoAction)
        return;
    if (!ProjectName::IsValid(name)) {
        CustomMsgBox::Tell(this, tr("Invalid project name!"));
        return;
    }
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

void pojectform::NewProject(const QString &name, const QStringList &projects)
{
    // Demo and demo would be one file where names ignore letter case.
    if (ContainsIgnoringCase(projects, name)) {
        CustomMsgBox::Tell(this, tr("Project exists!"));
        return;
    }
    QStringList request{projects.size() == 1 ? QStringLiteral("0") : QStringLiteral("1"), name};
    if (projects.size() == 1)
        request << projects.first();
    const bool push = CustomMsgBox::Ask(this, tr("Do you want to update data to the machine?"));
    request << (push ? QStringLiteral("T") : QStringLiteral("F"));
    if (!Request(SubProjectNew, &request, name))
        return;
    AddListedProject(name);
    SetCurrentProject(name);
}

void pojectform::OpenProject(const QString &name, const QStringList &projects)
{
    if (!projects.contains(name)) {
        CustomMsgBox::Tell(this, tr("Project not exists!"));
        return;
    }
    QStringList request{projects.size() == 1 ? QStringLiteral("0") : QStringLiteral("1"), name};
    const bool push = CustomMsgBox::Ask(this, tr("Do you want to update data to the machine?"));
    if (push)
        m_progress->Start(tr("update data..."), kPushTickMs);
    request << (push ? QStringLiteral("T") : QStringLiteral("F"));
    if (projects.size() == 1)
        request << projects.first();
    if (!Request(SubProjectOpen, &request, name)) {
        if (push)
            m_progress->Stop();
        return;
    }
    SetCurrentProject(name);
}

void pojectform::SaveProject(const QString &name, const QStringList &projects)
{
    // Save overwrites a project; New makes one.
    if (!projects.contains(name)) {
        CustomMsgBox::Tell(this, tr("Project not exists!"));
        return;
    }
    if (!CustomMsgBox::Ask(this, tr("Project already exists, do you want to overwrite it?")))
        return;
    QString request = name;
    if (Request(SubProjectSave, &request, name))
        AddListedProject(name);
}

void pojectform::DeleteButtonPress()
{
    if (m_inFlight != 0 || !IsMachineLinked())
        return;
    const QString name = ui->ProjectNameEdit->text();
    if (name.isEmpty())
        return;
    if (!GetProjectList().contains(name)) {
        CustomMsgBox::Tell(this, tr("Project not exists!"));
        return;
    }
    if (!CustomMsgBox::Ask(this, tr("Clear the preset ?")))
        return;
    qCDebug(lcR9555).noquote() << "Delete-" << name;
    QString request = name;
    if (!Request(SubProjectDelete, &request, name))
        return;
    RemoveListedProject(name);
    if (name == m_currentProject)
        SetCurrentProject(QString());
}

void pojectform::DeleteAllButtonPress()
{
    if (m_inFlight != 0 || !IsMachineLinked())
        return;
    if (!CustomMsgBox::Ask(this, tr("Do you want to clear all Project?")))
        return;
    QString request = ui->ProjectNameEdit->text();
    if (!Request(SubProjectDeleteAll, &request, QString()))
        return;
    m_listedNames.clear();
    m_listModel->setStringList({});
    SetCurrentProject(QString());
}

void pojectform::SendCmdButtonPress()
{
    if (m_inFlight != 0 || !IsMachineLinked())
        return;
    const QString name = ui->ProjectNameEdit->text();
    // Only a listed project is sent: an empty or unknown name would only fail on the device side.
    if (name.isEmpty() || !GetProjectList().contains(name))
        return;
    QStringList request{name, QStringLiteral("F")};
    m_progress->Start(tr("update data..."), kPushTickMs);
    Request(SubProjectSend, &request, name);
    // A file the device side could not read starts no push: nothing to wait for.
    if (!m_pushStarted)
        m_progress->Stop();
}

// ---- progress ----------------------------------------------------------------------------

void pojectform::ShowProgress(const QString &text, bool start, int intervalMs)
{
    if (start)
        m_progress->Start(text, intervalMs);
    else
        m_progress->Stop();
}

void pojectform::updateProgressDialog()
{
    m_progress->Tick();
}

// Cancel closes the dialog; the push goes on without it.
void pojectform::_CaneledDlg()
{
    m_progress->Stop();
}

// ---- look --------------------------------------------------------------------------------

void pojectform::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    ui->ProjectNameEdit->setFixedSize(qMax(1, int(w * 0.5)), 40);
    m_currentLabel->setFixedSize(qMax(1, int(w * 0.3)), 30);
    m_listTitle->setGeometry(w - kListWidth, 0, kListWidth, kListTitleHeight);
    m_listView->setGeometry(w - kListWidth, kListTitleHeight, kListWidth, qMax(0, h - kListTitleHeight));
}

void pojectform::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
    }
    QWidget::changeEvent(event);
}
