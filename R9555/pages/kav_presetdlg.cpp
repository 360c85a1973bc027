#include "kav_presetdlg.h"
#include "ui_kav_presetdlg.h"

#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "custommsgbox.h"
#include "editgate.h"
#include "kavpalette.h"
#include "kavui.h"
#include "presetboard.h"
#include "presetcell.h"
#include "programfolder.h"
#include "projectname.h"
#include "r9555log.h"
#include "r9555records.h"
#include "timedprogress.h"

namespace {

// The last part of the preset folder: "8" for the eight-output system, "4" for the
// four-output one, nothing for a mode not known.
QString ModeFolder(int mode)
{
    if (mode == 0)
        return QStringLiteral("8");
    if (mode == 1)
        return QStringLiteral("4");
    return QString();
}

// The system mode a system function stands for.
int ModeOf(int function)
{
    return (function == 0 || function == 1) ? function : KAV_PresetDlg::kModeUnknown;
}

} // namespace

KAV_PresetDlg::KAV_PresetDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KAV_PresetDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
    m_progress = new TimedProgress(this, QStringLiteral("PresetProgressDlg"),
                                   KavPalette::Family::R9555);
}

KAV_PresetDlg::~KAV_PresetDlg()
{
    delete ui;
}

void KAV_PresetDlg::InitUI()
{
    m_board = PresetBoard::Build(this, KavPalette::Family::R9555,
                                 QStringLiteral(":/res/Image/icon_yushe.png"), kPresetCount);
    connect(m_board.clear, &QPushButton::clicked, this, &KAV_PresetDlg::OnClickedClearListBtn);
    for (int n = 0; n < kPresetCount; ++n) {
        m_cells[n] = m_board.cells[n];
        connect(m_cells[n], &PresetCell::SigOperate, this, &KAV_PresetDlg::On_SigOperate);
    }
}

PresetCell *KAV_PresetDlg::Cell(int presetId) const
{
    if (presetId < 0 || presetId >= kPresetCount)
        return nullptr;
    return m_cells[presetId];
}

QString KAV_PresetDlg::PresetFilePath(const QString &project, int mode, const QString &folder,
                                      int presetId)
{
    if (presetId < 0 || presetId >= kPresetCount || project.isEmpty() || folder.isEmpty())
        return QString();
    // Both names come from a refresh: each must stay one plain name inside the program folder.
    if (!ProjectName::IsValid(folder))
        return QString();
    const QString projectFolder = ProjectName::SubFolder(folder, project);
    if (projectFolder.isEmpty())
        return QString();
    QString presetFolder = projectFolder;
    const QString modeFolder = ModeFolder(mode);
    if (!modeFolder.isEmpty())
        presetFolder += QLatin1Char('/') + modeFolder;
    return presetFolder + QLatin1Char('/') + QString::number(presetId + 1) +
           QStringLiteral(".dat");
}

void KAV_PresetDlg::Freshrestore(QString project, int mode, QString folder)
{
    for (int n = 0; n < kPresetCount; ++n) {
        const QString path = PresetFilePath(project, mode, folder, n);
        if (!path.isEmpty())
            qCDebug(lcR9555).noquote() << "Looking for the preset file" << path;
        // Without a project there is no preset file to restore from.
        m_cells[n]->SetRestoreBtnVisible(!path.isEmpty() && QFileInfo(path).isFile());
    }
}

void KAV_PresetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data)
        return;
    if (Type == R9555Code::FreshPreset && subType == R9555Code::FreshPresetMark) {
        const auto *mark = static_cast<const PresetMarkInfo *>(Data);
        if (mark->presetId >= 0 && mark->presetId < kPresetCount)
            m_cells[mark->presetId]->SetSaved(mark->saved);
        return;
    }
    if (Type == R9555Code::FreshPreset) {
        static_assert(sizeof(PresetFlag_ST) == 2, "the flags come as twenty pairs of bytes");
        const auto *flags = static_cast<const PresetFlag_ST *>(Data);
        for (int n = 0; n < kPresetCount; ++n)
            m_cells[n]->SetSaved(flags[n].saved != 0);
        return;
    }
    if (Type == R9555Code::FreshFunction) {
        // The function the selected processor runs, told by its own device side: its presets
        // belong in that function's folder, whichever processor told the project last.
        if (subType != R9555Code::FreshSub100)
            return;
        const int mode = ModeOf(*static_cast<const int *>(Data));
        if (mode == m_systemMode)
            return;
        m_systemMode = mode;
        Freshrestore(m_projectName, m_systemMode, m_deviceFolder);
        return;
    }
    // Project information comes with Type 13 only; the flag pairs of Type 1 are no such record.
    if (Type != R9555Code::FreshProject)
        return;
    switch (subType) {
    case R9555Code::FreshProjectName: {
        const auto *info = static_cast<const ProjectInfo *>(Data);
        m_projectName = info->name;
        m_systemMode = ModeOf(info->function);
        m_deviceFolder = info->folder;
        Freshrestore(m_projectName, m_systemMode, m_deviceFolder);
        break;
    }
    case R9555Code::FreshPresetFunction:
        *static_cast<int *>(Data) = m_systemMode;
        break;
    default:
        break;
    }
}

void KAV_PresetDlg::SendPresetOp(int presetId, int operation)
{
    PresetOpInfo info;
    info.presetId = presetId;
    info.operation = operation;
    m_busy = true;
    emit SigFreshUI(R9555Code::ReqPreset, R9555Code::SubSelect, &info);
    m_busy = false;
}

void KAV_PresetDlg::On_SigOperate(int prtId, int BtnOp)
{
    if (prtId < 0 || prtId >= kPresetCount)
        return;
    // Asked before anything of the page's own: a processor whose settings the console does
    // not hold takes no preset, and the operator is told so.
    if (!EditGate::Ask(this))
        return;
    if (m_busy) {
        qCDebug(lcR9555) << "preset operation" << BtnOp << "ignored: another one is running";
        return;
    }
    // The saved marks follow the device side's outcome (1/0x117): a preset file committed or
    // removed, a restore's load ended with a save of that preset; a refused or failed
    // operation leaves them as they are, and the processor's next report has the last word.
    switch (BtnOp) {
    case 0:
        if (CustomMsgBox::Ask(this, tr("save the preset ? will recover the data.")))
            SendPresetOp(prtId, PresetOpInfo::Save);
        break;
    case 1:
        SendPresetOp(prtId, PresetOpInfo::Load);
        QTimer::singleShot(kInquireDelayMs, this, &KAV_PresetDlg::On_InquireTimer);
        break;
    case 2:
        if (CustomMsgBox::Ask(this, tr("Restore the preset ?"))) {
            ShowProgress(tr("update data..."), true, kRestoreTickMs);
            SendPresetOp(prtId, PresetOpInfo::Restore);
        }
        break;
    case 3:
        if (CustomMsgBox::Ask(this, tr("Clear the preset ?")))
            SendPresetOp(prtId, PresetOpInfo::Clear);
        break;
    default:
        return;
    }
    // The request has run to its end: the files it wrote or removed are there to see.
    Freshrestore(m_projectName, m_systemMode, m_deviceFolder);
}

void KAV_PresetDlg::On_SigPresetInfo(bool *presetValid)
{
    if (!presetValid)
        return;
    for (int n = 0; n < kPresetCount; ++n)
        m_cells[n]->SetSaved(presetValid[n]);
}

void KAV_PresetDlg::OnClickedClearListBtn()
{
    if (!EditGate::Ask(this) || m_busy || !CustomMsgBox::Ask(this, tr("Clear All presets ?")))
        return;
    SendPresetOp(0, PresetOpInfo::ClearAll);
    // A file the request could not remove stays restorable.
    Freshrestore(m_projectName, m_systemMode, m_deviceFolder);
}

void KAV_PresetDlg::On_InquireTimer()
{
    emit SigFreshUI(0x316, R9555Code::SubSelect, nullptr);
}

void KAV_PresetDlg::ShowProgress(QString text, bool start, int intervalMs)
{
    if (start)
        m_progress->Start(text, intervalMs);
    else
        m_progress->Stop();
}

void KAV_PresetDlg::updateProgressDialog()
{
    m_progress->Tick();
}

void KAV_PresetDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        m_board.Retranslate();
    }
    QWidget::changeEvent(event);
}

void KAV_PresetDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), KavPalette::kPageBack.Color());
}
