#include "kav_miscdlg.h"
#include "ui_kav_miscdlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "genlockform.h"
#include "kav_syssettingdlg.h"
#include "kavui.h"

namespace {

const char kSysTitleName[] = "SYSSETLABEL";
const char kGenLockTitleName[] = "GENLOCKLABEL";

const char kHeaderStyleBuilt[] = "QLabel{background-color:rgba(54,59,66,76);}";
const char kHeaderStyleShown[] = "QLabel{background-color:rgba(54,59,66,77);}";
const char kHeaderStyleFolded[] = "QLabel{background-color:#16171a;}";
const char kHideButtonStyle[] =
    "QPushButton{border:none;background:transparent;color:rgb(235, 235, 235);"
    "image:url(:/res/Image/CfgHide_Z.png);}"
    "QPushButton:checked{color:rgb(239, 156, 0);image:url(:/res/Image/nabla_icon.png);}"
    "QPushButton:hover{color:rgb(239, 156, 0);}"
    "QPushButton:pressed{padding-left:2px;padding-top:2px;}";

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

QLabel *kav_miscDlg::MakeHeader(const QString &titleName, const QString &buttonName,
                                QPushButton **button)
{
    const QFont font(QString::fromLatin1(KavUi::kFontFamily), 12, QFont::Normal);
    auto *header = new QLabel(this);
    header->setFixedHeight(41);
    header->setFont(font);
    header->setStyleSheet(QString::fromLatin1(kHeaderStyleBuilt));

    auto *icon = new QLabel(header);
    icon->setFixedSize(15, 15);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(QStringLiteral(":/res/Image/setting_icon.png")));
    icon->setStyleSheet(QStringLiteral("background-color:transparent;"));

    auto *title = new QLabel(header);
    title->setObjectName(titleName);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("background-color:transparent;color:#f2f2f2;"));

    auto *hide = new QPushButton(header);
    hide->setObjectName(buttonName);
    hide->setFixedSize(16, 16);
    hide->setCheckable(true);
    hide->setChecked(true);
    hide->setStyleSheet(QString::fromLatin1(kHideButtonStyle));
    *button = hide;

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 0, 20, 0);
    row->setSpacing(10);
    row->addWidget(icon);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(hide);
    return header;
}

void kav_miscDlg::InitUI()
{
    QPushButton *sysHide = nullptr;
    QPushButton *genLockHide = nullptr;
    m_sysHeader = MakeHeader(QLatin1String(kSysTitleName), QStringLiteral("ZOOMHIDEBTN"), &sysHide);
    m_sysSetting = new KAV_SysSettingDlg(this);
    m_genLockHeader =
        MakeHeader(QLatin1String(kGenLockTitleName), QStringLiteral("GenLockHideBtn"), &genLockHide);
    m_genLock = new GenLockForm(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sysHeader);
    layout->addWidget(m_sysSetting);
    layout->addWidget(m_genLockHeader);
    layout->addWidget(m_genLock);
    layout->addStretch();

    connect(sysHide, &QPushButton::clicked, this, &kav_miscDlg::OnClickedSystemSetHideBtn);
    connect(genLockHide, &QPushButton::clicked, this, &kav_miscDlg::OnClickedGenlockHideBtn);
    connect(m_sysSetting, &KAV_SysSettingDlg::SigFreshUI, this, &kav_miscDlg::SigFreshUI);
    connect(m_genLock, &GenLockForm::SigFreshUI, this, &kav_miscDlg::SigFreshUI);
    connect(m_sysSetting, &KAV_SysSettingDlg::sigLanguageChange, this,
            &kav_miscDlg::sigLanguageChange);
    SetTexts();
}

void kav_miscDlg::SetTexts()
{
    if (auto *title = m_sysHeader->findChild<QLabel *>(QLatin1String(kSysTitleName)))
        title->setText(tr("System Setting"));
    if (auto *title = m_genLockHeader->findChild<QLabel *>(QLatin1String(kGenLockTitleName)))
        title->setText(tr("Genlcok Setting"));
}

void kav_miscDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    m_sysSetting->FreshUI(Type, subType, Data);
    m_genLock->FreshUI(Type, subType, Data);
}

void kav_miscDlg::Fold(QLabel *header, QWidget *section, bool shown)
{
    section->setVisible(shown);
    header->setStyleSheet(QString::fromLatin1(shown ? kHeaderStyleShown : kHeaderStyleFolded));
}

void kav_miscDlg::OnClickedSystemSetHideBtn(bool bChecked)
{
    Fold(m_sysHeader, m_sysSetting, bChecked);
}

void kav_miscDlg::OnClickedGenlockHideBtn(bool bChecked)
{
    Fold(m_genLockHeader, m_genLock, bChecked);
}

void kav_miscDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        SetTexts();
    }
    QWidget::changeEvent(event);
}
