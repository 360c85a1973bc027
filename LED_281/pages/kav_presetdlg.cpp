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
#include "ledlog.h"
#include "ledplugininfo.h"
#include "ledprojectfiles.h"
#include "presetcell.h"

using namespace LedCode;

KAV_PresetDlg::KAV_PresetDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KAV_PresetDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

KAV_PresetDlg::~KAV_PresetDlg()
{
    delete ui;
}

void KAV_PresetDlg::InitUI()
{
    // Every card a model can have; the selection shows the selected model's.
    m_board = PresetBoard::Build(this, KavPalette::Family::Led,
                                 QStringLiteral(":/res/Image/layer_select.png"), Led::kMaxPresets);
    connect(m_board.clear, &QPushButton::clicked, this, &KAV_PresetDlg::OnClickedClearListBtn);
    for (PresetCell *cell : qAsConst(m_board.cells))
        connect(cell, &PresetCell::SigOperate, this, &KAV_PresetDlg::On_SigOperate);
    m_modelTag = QString::fromLatin1(LedPluginInfo::kUntaggedFolder);
}

PresetCell *KAV_PresetDlg::Cell(int presetId) const
{
    return presetId >= 0 && presetId < m_board.cells.size() ? m_board.cells[presetId] : nullptr;
}

void KAV_PresetDlg::SetPluginInfo(const LedPluginInfo *info)
{
    m_info = info;
    if (m_info)
        ShowCards(m_info->presetCards);
}

void KAV_PresetDlg::ShowCards(int cards)
{
    m_cards = qBound(0, cards, int(m_board.cells.size()));
    for (int n = 0; n < m_board.cells.size(); ++n)
        m_board.cells[n]->setVisible(n < m_cards);
}

QString KAV_PresetDlg::GetModelTag(unsigned int machineId) const
{
    return m_info ? m_info->ModelTag(machineId) : QString();
}

// ---- refreshes ---------------------------------------------------------------------------

void KAV_PresetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data)
        return;
    if (Type == FreshPresetFlags) {
        // The device side's flags of the model's preset slots, one byte each.
        const auto *flags = static_cast<const BYTE *>(Data);
        for (int n = 0; n < m_cards; ++n)
            m_board.cells[n]->SetSaved(flags[n] != 0);
        return;
    }
    if (Type == Led::kSelectionType) {
        OnSelection(*static_cast<const unsigned int *>(Data));
        return;
    }
    if (Type == FreshProject && subType == FreshProjectName) {
        const auto *info = static_cast<const ProjectInfo *>(Data);
        m_projectName = info->name;
        m_mode = info->mode;
        Freshrestore(m_projectName, m_mode, m_modelTag);
    }
}

void KAV_PresetDlg::OnSelection(unsigned int machineId)
{
    qCDebug(lcLed).noquote() << "model tag" << GetModelTag(machineId);
    m_modelTag = m_info ? m_info->ProjectFolderOf(machineId)
                        : QString::fromLatin1(LedPluginInfo::kUntaggedFolder);
    ShowCards(m_info ? m_info->PresetCardsFor(machineId) : Led::kMaxPresets);
}

void KAV_PresetDlg::Freshrestore(QString project, int mode, QString tag)
{
    Q_UNUSED(mode);
    qCDebug(lcLed).noquote() << "preset folder tag" << tag;
    for (int n = 0; n < m_board.cells.size(); ++n) {
        // The model's presets only: a hidden card has nothing to restore.
        const QString path = project.isEmpty() || n >= m_cards
                                 ? QString()
                                 : LedFiles::PresetFile(tag, project, n);
        if (!path.isEmpty())
            qCDebug(lcLed).noquote() << "Looking for the preset file" << path;
        // Without a project (its project deleted) no card has a file to restore from.
        m_board.cells[n]->SetRestoreBtnVisible(!path.isEmpty() && QFileInfo(path).isFile());
    }
}

// ---- operations --------------------------------------------------------------------------

void KAV_PresetDlg::SendPresetOp(int presetId, int operation)
{
    PresetOp_ST op;
    op.presetIndex = presetId;
    op.operation = operation;
    m_busy = true;
    emit SigFreshUI(ReqPreset, 0, &op);
    m_busy = false;
}

// The marks set here are provisional: the processor's flags, which follow every request (and
// come at once when the device side refused it), set them again.
void KAV_PresetDlg::On_SigOperate(int prtId, int BtnOp)
{
    PresetCell *cell = Cell(prtId);
    if (!cell)
        return;
    // Asked before anything of the page's own: a processor whose settings the console does
    // not hold takes no preset, and the operator is told so.
    if (!EditGate::Ask(this))
        return;
    if (m_busy) {
        qCDebug(lcLed) << "preset operation" << BtnOp << "ignored: another one is running";
        return;
    }
    switch (BtnOp) {
    case 0:
        if (CustomMsgBox::Ask(this, tr("save the preset ? will recover the data."))) {
            cell->SetSaved(true);
            SendPresetOp(prtId, PresetOp_ST::Save);
        }
        break;
    case 1:
        SendPresetOp(prtId, PresetOp_ST::LoadOnDevice);
        // The whole configuration again once the processor has loaded the preset, whether
        // it answered or not.
        QTimer::singleShot(m_inquireDelayMs, this, &KAV_PresetDlg::On_InquireTimer);
        break;
    case 2:
        cell->SetSaved(true);
        SendPresetOp(prtId, PresetOp_ST::LoadFromFile);
        break;
    case 3:
        if (CustomMsgBox::Ask(this, tr("Clear the preset ?"))) {
            cell->SetSaved(false);
            SendPresetOp(prtId, PresetOp_ST::Clear);
        }
        break;
    default:
        return;
    }
    // The request has run to its end: the files it wrote or removed are there to see.
    Freshrestore(m_projectName, m_mode, m_modelTag);
}

void KAV_PresetDlg::On_SigPresetInfo(bool *presetValid)
{
    if (!presetValid)
        return;
    for (int n = 0; n < m_cards; ++n)
        m_board.cells[n]->SetSaved(presetValid[n]);
}

void KAV_PresetDlg::OnClickedClearListBtn()
{
    if (!EditGate::Ask(this) || m_busy || !CustomMsgBox::Ask(this, tr("Clear All presets ?")))
        return;
    for (PresetCell *cell : qAsConst(m_board.cells))
        cell->SetSaved(false);
    SendPresetOp(0, PresetOp_ST::ClearAll);
    Freshrestore(m_projectName, m_mode, m_modelTag);
}

void KAV_PresetDlg::On_InquireTimer()
{
    emit SigFreshUI(ReqInquire, 0, nullptr);
}

// ---- look --------------------------------------------------------------------------------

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
