/*
 * Builds a page of two foldable sections, system settings above genlock, each under a header whose
 * toggle button opens or closes it. The page holds no data of its own. FreshUI hands each refresh
 * to both sections. Their SigFreshUI requests, and the system section's language change, leave as
 * this page's own signals. Header titles are set in code at construction and set again on each
 * language change.
 */
#include "kav_miscdlg.h"
#include "ui_kav_miscdlg.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "genlockform.h"
#include "kav_syssettingdlg.h"
#include "kavui.h"
#include "sectionheader.h"
#include "systemsection.h"

namespace {

const char kSysTitleName[] = "SYSSETLABEL";
const char kGenLockTitleName[] = "GENLOCKLABEL";
constexpr int kTitlePoints = 12;

} // namespace

kav_miscDlg::kav_miscDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::kav_miscDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

kav_miscDlg::~kav_miscDlg()
{
    delete ui;
}

void kav_miscDlg::InitUI()
{
    m_sysHeader = SystemSection::PageHeader(this, QLatin1String(kSysTitleName),
                                            QStringLiteral("ZOOMHIDEBTN"), kTitlePoints, true);
    m_sysSetting = new KAV_SysSettingDlg(this);
    m_genLockHeader = SystemSection::PageHeader(this, QLatin1String(kGenLockTitleName),
                                                QStringLiteral("GenLockHideBtn"), kTitlePoints, true);
    m_genLock = new GenLockForm(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sysHeader);
    layout->addWidget(m_sysSetting);
    layout->addWidget(m_genLockHeader);
    layout->addWidget(m_genLock);
    // The stretch takes the spare height, so the headers stay packed at the top when their
    // sections are folded.
    layout->addStretch();

    // SetBody ties each header to the widget it folds, and the toggle's checked state then opens
    // or closes that body through SetOpen.
    m_sysHeader->SetBody({m_sysSetting});
    m_genLockHeader->SetBody({m_genLock});
    connect(m_sysHeader->Toggle(), &QPushButton::clicked, this,
            &kav_miscDlg::OnClickedSystemSetHideBtn);
    connect(m_genLockHeader->Toggle(), &QPushButton::clicked, this,
            &kav_miscDlg::OnClickedGenlockHideBtn);
    // Signal-to-signal connections re-emit with the same arguments, so a section's Data pointer
    // reaches listeners unchanged.
    connect(m_sysSetting, &KAV_SysSettingDlg::SigFreshUI, this, &kav_miscDlg::SigFreshUI);
    connect(m_genLock, &GenLockForm::SigFreshUI, this, &kav_miscDlg::SigFreshUI);
    connect(m_sysSetting, &KAV_SysSettingDlg::sigLanguageChange, this,
            &kav_miscDlg::sigLanguageChange);
    SetTexts();
}

void kav_miscDlg::SetTexts()
{
    m_sysHeader->Title()->setText(tr("System Setting"));
    m_genLockHeader->Title()->setText(tr("Genlcok Setting"));
}

void kav_miscDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // Every refresh goes to both sections unfiltered, system section first, with no check of Type
    // or Data here.
    m_sysSetting->FreshUI(Type, subType, Data);
    m_genLock->FreshUI(Type, subType, Data);
}

void kav_miscDlg::OnClickedSystemSetHideBtn(bool bChecked)
{
    m_sysHeader->SetOpen(bChecked);
}

void kav_miscDlg::OnClickedGenlockHideBtn(bool bChecked)
{
    m_genLockHeader->SetOpen(bChecked);
}

void kav_miscDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The header titles come from code rather than the generated form, so SetTexts must run
        // after retranslateUi.
        ui->retranslateUi(this);
        SetTexts();
    }
    // The base class still sees every change event, including language changes.
    QWidget::changeEvent(event);
}
