/*
 * Builds the miscellaneous page as a scroll area over one content widget that holds three
 * header-and-section pairs in a column, with a stretch below them. MakeHeader creates each header
 * through SystemSection. Depending on the descriptor's sectionsFold, it either hands the section
 * to the header or cuts the toggle off from the header's own SetOpen. FreshUI passes every refresh
 * to all three sections first, then records the selected machine id and, on a 3D report, shows or
 * hides the 3D pair through Show3D. A selection must arrive before a 3D report for its id to
 * count; until then kStartMachineId is checked against set3DIds.
 */
#include "kav_miscdlg.h"
#include "ui_kav_miscdlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "genlockform.h"
#include "kav_syssettingdlg.h"
#include "kavpalette.h"
#include "kavui.h"
#include "ledplugininfo.h"
#include "panelstyle.h"
#include "sectionheader.h"
#include "set3ddlg.h"
#include "systemsection.h"

namespace {

constexpr int kTitlePoints = 10;

} // namespace

kav_miscDlg::kav_miscDlg(const LedPluginInfo &info, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::kav_miscDlg)
    , m_info(info)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

kav_miscDlg::~kav_miscDlg()
{
    delete ui;
}

SectionHeader *kav_miscDlg::MakeHeader(const QString &titleName, const QString &toggleName,
                                       bool open, QWidget *section)
{
    // Every header gets the same title size, kTitlePoints, and is parented to m_content, so
    // m_content must already exist when this runs, as it does in InitUI.
    SectionHeader *header =
        SystemSection::PageHeader(m_content, titleName, toggleName, kTitlePoints, open);
    if (m_info.misc.sectionsFold) {
        // With folding on, the header's open state decides whether its section shows.
        header->SetBody({section});
    } else {
        // The toggle only turns its own picture: the section and the band stay.
        disconnect(header->Toggle(), &QPushButton::clicked, header, &SectionHeader::SetOpen);
    }
    return header;
}

void kav_miscDlg::InitUI()
{
    using namespace KavPalette;
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("MiscScrollArea"));
    m_scrollArea->setStyleSheet(
        QStringLiteral("QScrollArea{border:0;background-color:%1;}").arg(kDeepBack.Css())
        + PanelStyle::ScrollBars(Family::Led));
    // The content is as wide as the page; the few pixels under the vertical bar are no reason
    // to scroll sideways.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent: setWidget below reparents it into the scroll area.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("MiscContent"));
    m_content->setStyleSheet(
        QStringLiteral("#MiscContent{background-color:%1;}").arg(kPanelBack.Css()));

    // The sections exist before their headers, because MakeHeader takes the section it heads.
    m_sysSetting = new KAV_SysSettingDlg(m_info, m_content);
    m_genLock = new GenLockForm(m_content);
    m_set3D = new Set3DDlg(m_info, m_content);
    // A page whose headers do not fold starts with the system toggle unchecked.
    m_sysHeader = MakeHeader(QStringLiteral("SYSSETLABEL"), QStringLiteral("ZOOMHIDEBTN"),
                             m_info.misc.sectionsFold, m_sysSetting);
    m_genLockHeader = MakeHeader(QStringLiteral("GENLOCKLABEL"), QStringLiteral("GenLockHideBtn"),
                                 true, m_genLock);
    m_3DHeader = MakeHeader(QStringLiteral("3DNAMELABEL"), QStringLiteral("3DHideBtn"), true,
                            m_set3D);

    // Each header sits directly above its own section; the trailing stretch keeps the pairs at the
    // top when they are shorter than the content.
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_sysHeader);
    column->addWidget(m_sysSetting);
    column->addWidget(m_genLockHeader);
    column->addWidget(m_genLock);
    column->addWidget(m_3DHeader);
    column->addWidget(m_set3D);
    column->addStretch();
    m_scrollArea->setWidget(m_content);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scrollArea);

    // Nothing on this page shows the genlock pair again, whatever the refreshes say.
    if (!m_info.misc.genlockShown) {
        m_genLockHeader->hide();
        m_genLock->hide();
    }
    // Shown from the start for a plug-in that offers it, until the first 3D report decides.
    Show3D(!m_info.misc.set3DIds.isEmpty());

    connect(m_sysHeader->Toggle(), &QPushButton::clicked, this,
            &kav_miscDlg::OnClickedSystemSetHideBtn);
    connect(m_genLockHeader->Toggle(), &QPushButton::clicked, this,
            &kav_miscDlg::OnClickedGenlockHideBtn);
    connect(m_3DHeader->Toggle(), &QPushButton::clicked, this, &kav_miscDlg::OnClicked3DHideBtn);
    connect(m_genLock, &GenLockForm::SigFreshUI, this, &kav_miscDlg::SigFreshUI);
    connect(m_set3D, &Set3DDlg::SigFreshUI, this, &kav_miscDlg::SigFreshUI);
    SetTexts();
}

void kav_miscDlg::SetTexts()
{
    m_sysHeader->Title()->setText(tr("System Setting"));
    m_genLockHeader->Title()->setText(tr("Genlcok Setting"));
    m_3DHeader->Title()->setText(tr("3D Setting"));
}

void kav_miscDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // All three sections hear the refresh, even one with null Data, before the page's own checks.
    m_sysSetting->FreshUI(Type, subType, Data);
    m_genLock->FreshUI(Type, subType, Data);
    m_set3D->FreshUI(Type, subType, Data);
    if (!Data)
        return;
    // A selection changes only the recorded id; the 3D section keeps its visibility until the next
    // 3D report is checked against that id.
    if (Type == Led::kSelectionType) {
        m_machineId = *static_cast<const unsigned int *>(Data);
    } else if (Type == m_info.title.set3DType) {
        const auto *set3D = static_cast<const Set3D_ST *>(Data);
        // Before any selection this checks machine 15: the section shows only if set3DIds contains
        // 15 and the report says present == 1.
        Show3D(m_info.misc.set3DIds.contains(m_machineId) && set3D->present == 1);
    }
}

void kav_miscDlg::Show3D(bool shown)
{
    m_3DHeader->setVisible(shown);
    // A folded section stays folded while its header shows.
    m_set3D->setVisible(shown && (!m_info.misc.sectionsFold || m_3DHeader->IsOpen()));
}

void kav_miscDlg::OnClickedSystemSetHideBtn(bool bChecked)
{
    // Without folding the toggle is also disconnected from SetOpen, so a click changes only its
    // picture.
    if (m_info.misc.sectionsFold)
        m_sysHeader->SetOpen(bChecked);
}

void kav_miscDlg::OnClickedGenlockHideBtn(bool bChecked)
{
    if (m_info.misc.sectionsFold)
        m_genLockHeader->SetOpen(bChecked);
}

void kav_miscDlg::OnClicked3DHideBtn(bool bChecked)
{
    if (m_info.misc.sectionsFold)
        m_3DHeader->SetOpen(bChecked);
}

void kav_miscDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content stays as wide as the page and kExtraHeight taller, so a 600-pixel page gets 750
    // pixels of content and about 150 pixels to scroll.
    m_content->setGeometry(0, 0, event->size().width(), event->size().height() + kExtraHeight);
}

void kav_miscDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The header titles are set in code rather than in the form, so they are set again after
        // the form retranslates.
        ui->retranslateUi(this);
        SetTexts();
    }
    QWidget::changeEvent(event);
}
