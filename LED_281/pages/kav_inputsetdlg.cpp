#include "kav_inputsetdlg.h"
#include "ui_kav_inputsetdlg.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ediddlg.h"
#include "imagecrop.h"
#include "kavpalette.h"
#include "kavui.h"
#include "ledrecords.h"
#include "sectionheader.h"

using namespace LedCode;

KAV_InputSetDlg::KAV_InputSetDlg(const LedInputPageRules &rules, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KAV_InputSetDlg)
    , m_rules(rules)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

KAV_InputSetDlg::~KAV_InputSetDlg()
{
    delete ui;
}

SectionHeader *KAV_InputSetDlg::AddSection(const char *name)
{
    SectionHeader::Look look;
    look.height = 41;
    look.titlePoints = 9;
    auto *header = new SectionHeader(this, QStringLiteral(":/res/Image/edidSetting_icon.png"),
                                     QStringLiteral("CFGEDIDSETLABEL"),
                                     QStringLiteral("CFGHIDEBTN"), true, look);
    header->setObjectName(QString::fromLatin1(name));
    // The toggle only flips its picture: the section stays shown under its open band.
    disconnect(header->Toggle(), &QPushButton::clicked, header, &SectionHeader::SetOpen);
    connect(header->Toggle(), &QPushButton::clicked, this,
            qOverload<bool>(&KAV_InputSetDlg::OnClickedCfgHideBtn));
    return header;
}

void KAV_InputSetDlg::InitUI()
{
    PanelTitle::Look titleLook;
    titleLook.titlePoints = 9;
    QLabel *titleBar = PanelTitle::Make(this, QStringLiteral(":/res/Image/edid_icon.png"),
                                        QStringLiteral("INPUTSETLABEL"), titleLook);
    m_title = titleBar->findChild<QLabel *>(QStringLiteral("INPUTSETLABEL"));

    const int inputs = m_rules.tiles;
    m_edidHeader = AddSection("EdidSection");
    m_edid = new EdidDlg(inputs, m_rules.unansweredKind, this);
    m_edid->setFixedWidth(m_rules.panelWidth);
    connect(m_edid, &EdidDlg::SigFreshUI, this, &KAV_InputSetDlg::SigFreshUI);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(titleBar);
    box->addWidget(m_edidHeader);
    box->addWidget(m_edid);
    if (m_rules.cropSection) {
        m_cropHeader = AddSection("CropSection");
        m_crop = new ImageCrop(inputs, this);
        m_crop->setFixedWidth(m_rules.panelWidth);
        connect(m_crop, &ImageCrop::SigFreshUI, this, &KAV_InputSetDlg::SigFreshUI);
        box->addWidget(m_cropHeader);
        box->addWidget(m_crop);
    }
    box->addStretch();

    // The form's colour range is not offered: its group stays hidden and its buttons do
    // nothing.
    for (QPushButton *b : {ui->pushButton, ui->pushButton_2, ui->pushButton_3})
        b->setAutoExclusive(true);
    ui->groupBox->hide();
    Retranslate();
}

void KAV_InputSetDlg::Retranslate()
{
    m_title->setText(tr("输入设置"));
    m_edidHeader->Title()->setText(tr("EDID"));
    if (m_cropHeader)
        m_cropHeader->Title()->setText(tr("Crop"));
}

void KAV_InputSetDlg::SetInputId(int inputId)
{
    m_inputId = inputId;
    if (inputId < 0)
        return;
    if (m_crop)
        m_crop->SetCurInput(unsigned(inputId));
    m_edid->SetCurInput(unsigned(inputId));
}

void KAV_InputSetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data)
        return;
    if (Type == FreshInput && subType == FreshInputEdid) {
        const auto *rec = static_cast<const InputEdidInfo *>(Data);
        // Only a record of the input shown here decides whether its EDID shows: a record of
        // another input (a project load refreshes them all) leaves the section as it is.
        if (rec->inputIndex != unsigned(m_inputId))
            return;
        const bool hidden = m_rules.edidHiddenAbove >= 0
            && rec->inputIndex > unsigned(m_rules.edidHiddenAbove);
        m_edid->setHidden(hidden);
        if (!hidden)
            m_edid->FreshUI(Type, subType, Data);
    } else if (Type == FreshInput && subType == FreshInputCrop) {
        if (m_crop)
            m_crop->FreshUI(Type, subType, Data);
    } else if (Type == Led::kSelectionType) {
        m_edid->FreshUI(Type, subType, Data);
        if (m_crop)
            m_crop->FreshUI(Type, subType, Data);
    }
}

void KAV_InputSetDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        Retranslate();
    }
    QWidget::changeEvent(event);
}

void KAV_InputSetDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter p(this);
    p.fillRect(rect(), KavPalette::kSurface.Color());
}
