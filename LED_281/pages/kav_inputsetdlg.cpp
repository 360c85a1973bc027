/*
 * Builds the INPUT page's settings panel from the plug-in's page rules: a title bar, the EDID
 * section in every case, and crop, window and picture sections only where the rules provide them,
 * each under a header whose toggle folds its body only when the rules say sections fold. Every
 * section's SigFreshUI is forwarded unchanged. SetInputId stores the current input and hands it to
 * the crop and EDID sections, while FreshUI routes device records to their section, dropping EDID,
 * window and picture records of other inputs. Code touching the optional sections tests their
 * pointers for null first.
 */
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
#include "layercfgdlg.h"
#include "ledinputsection.h"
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

SectionHeader *KAV_InputSetDlg::AddSection(const char *name, const char *icon,
                                           const char *titleName, int height,
                                           void (KAV_InputSetDlg::*slot)(bool))
{
    SectionHeader::Look look;
    look.height = height;
    look.titlePoints = 9;
    // Each header carries the given icon and the title object name; its visible text is set later
    // by Retranslate.
    auto *header = new SectionHeader(this, QString::fromLatin1(icon), QString::fromLatin1(titleName),
                                     QStringLiteral("CFGHIDEBTN"), true, look);
    header->setObjectName(QString::fromLatin1(name));
    // Unless the sections fold, the toggle only flips its picture: the section stays shown
    // under its open band.
    if (!m_rules.sectionsFold)
        disconnect(header->Toggle(), &QPushButton::clicked, header, &SectionHeader::SetOpen);
    // The slot gets the toggle's clicked state; Fold ignores it unless the sections fold.
    connect(header->Toggle(), &QPushButton::clicked, this, slot);
    return header;
}

void KAV_InputSetDlg::PlaceSection(QVBoxLayout *box, SectionHeader *header, QWidget *body)
{
    body->setFixedWidth(m_rules.panelWidth);
    box->addWidget(header);
    box->addWidget(body);
    // Only folding panels give the body to the header; otherwise the body stays shown whatever the
    // header shows.
    if (m_rules.sectionsFold)
        header->SetBody({body});
}

void KAV_InputSetDlg::InitUI()
{
    PanelTitle::Look titleLook;
    titleLook.titlePoints = 9;
    QLabel *titleBar = PanelTitle::Make(this, QStringLiteral(":/res/Image/edid_icon.png"),
                                        QStringLiteral("INPUTSETLABEL"), titleLook);
    // Retranslate writes through this pointer, so the title bar must hold a label of this object
    // name.
    m_title = titleBar->findChild<QLabel *>(QStringLiteral("INPUTSETLABEL"));

    const int inputs = m_rules.tiles;
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(titleBar);

    m_edidHeader = AddSection("EdidSection", ":/res/Image/edidSetting_icon.png",
                              "CFGEDIDSETLABEL", 41,
                              qOverload<bool>(&KAV_InputSetDlg::OnClickedCfgHideBtn));
    // The EDID section is built unconditionally, so m_edid and m_edidHeader are used later without
    // null checks.
    m_edid = new EdidDlg(inputs, m_rules.unansweredKind, this);
    connect(m_edid, &EdidDlg::SigFreshUI, this, &KAV_InputSetDlg::SigFreshUI);
    PlaceSection(box, m_edidHeader, m_edid);
    if (m_rules.cropSection) {
        // Shares icon and title object name with the EDID header; only Retranslate tells them
        // apart.
        m_cropHeader = AddSection("CropSection", ":/res/Image/edidSetting_icon.png",
                                  "CFGEDIDSETLABEL", 41,
                                  qOverload<bool>(&KAV_InputSetDlg::OnClickedlayer_CfgHideBtn));
        m_crop = new ImageCrop(inputs, this);
        connect(m_crop, &ImageCrop::SigFreshUI, this, &KAV_InputSetDlg::SigFreshUI);
        PlaceSection(box, m_cropHeader, m_crop);
    }
    if (m_rules.windowSection) {
        m_windowHeader = AddSection("WindowSection", ":/res/Image/configuration_icon.png",
                                    "CFGLAYERSETLABEL", 35,
                                    qOverload<bool>(&KAV_InputSetDlg::OnClickedlayer_CfgHideBtn));
        m_window = new LayerCfgDlg(LedCfgForm::InputWindow, this);
        m_window->setMinimumHeight(200);
        m_window->setMaximumHeight(240);
        connect(m_window, &LayerCfgDlg::SigFreshUI, this, &KAV_InputSetDlg::SigFreshUI);
        PlaceSection(box, m_windowHeader, m_window);
    }
    if (m_rules.pictureSection) {
        m_pictureHeader = AddSection("PictureSection", ":/res/Image/configuration_icon.png",
                                     "CFGLAYERSETLABEL", 35,
                                     qOverload<bool>(&KAV_InputSetDlg::OnClickedimage_CfgHideBtn));
        // The picture section comes from a factory in the rules; whatever it builds must send
        // SigFreshUI.
        m_picture = m_rules.pictureSection(this);
        m_picture->setMinimumHeight(200);
        m_picture->setMaximumHeight(400);
        connect(m_picture, &LedInputSection::SigFreshUI, this, &KAV_InputSetDlg::SigFreshUI);
        PlaceSection(box, m_pictureHeader, m_picture);
    }
    // The stretch keeps the sections packed under the title bar.
    box->addStretch();

    // The form's colour range is not offered: its group stays hidden and its buttons do
    // nothing.
    for (QPushButton *b : {ui->pushButton, ui->pushButton_2, ui->pushButton_3})
        b->setAutoExclusive(true);
    ui->groupBox->hide();
    // Called after every section exists, so the optional headers present get their titles.
    Retranslate();
}

void KAV_InputSetDlg::Retranslate()
{
    m_title->setText(tr("输入设置"));
    m_edidHeader->Title()->setText(tr("EDID"));
    if (m_cropHeader)
        m_cropHeader->Title()->setText(tr("Crop"));
    if (m_windowHeader)
        m_windowHeader->Title()->setText(tr("图像截取"));
    if (m_pictureHeader)
        m_pictureHeader->Title()->setText(tr("图像设置"));
}

void KAV_InputSetDlg::Fold(SectionHeader *header, bool open)
{
    // A null header or a panel whose sections do not fold changes nothing.
    if (header && m_rules.sectionsFold)
        header->SetOpen(open);
}

void KAV_InputSetDlg::OnClickedCfgHideBtn(bool bChecked)
{
    Fold(m_edidHeader, bChecked);
}

void KAV_InputSetDlg::OnClickedlayer_CfgHideBtn(bool bChecked)
{
    Fold(m_windowHeader ? m_windowHeader : m_cropHeader, bChecked);
}

void KAV_InputSetDlg::OnClickedimage_CfgHideBtn(bool bChecked)
{
    Fold(m_pictureHeader, bChecked);
}

void KAV_InputSetDlg::ShowEdidSection(bool shown)
{
    // With the flag the header hides with the panel; without it only the panel hides.
    if (m_rules.edidNeedsFlag) {
        // The header goes with its panel; shown again, the panel follows the header's fold.
        m_edidHeader->setVisible(shown);
        // E.g. folding sections with the header closed: shown true makes the header visible but
        // keeps the panel hidden.
        m_edid->setVisible(shown && (!m_rules.sectionsFold || m_edidHeader->IsOpen()));
    } else {
        m_edid->setHidden(!shown);
    }
}

void KAV_InputSetDlg::SetInputId(int inputId)
{
    m_inputId = inputId;
    // A negative id is still stored; unsigned(-1) is larger than any input index, so no EDID
    // record then matches.
    if (inputId < 0)
        return;
    // Crop goes before EDID, each asking the device side about the input.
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
        // A negative limit shows the EDID for every input; with limit 3, inputs 0 to 3 show it and
        // input 4 and above hide it.
        bool shown = m_rules.edidHiddenAbove < 0
            || rec->inputIndex <= unsigned(m_rules.edidHiddenAbove);
        // With the flag the record itself must also report edidInfo 1.
        if (m_rules.edidNeedsFlag)
            shown = shown && rec->edidInfo == 1;
        ShowEdidSection(shown);
        // A hidden section is not filled.
        if (shown)
            m_edid->FreshUI(Type, subType, Data);
    } else if (Type == FreshInput && subType == FreshInputCrop) {
        if (m_crop)
            m_crop->FreshUI(Type, subType, Data);
    } else if (Type == FreshInput && subType == FreshInputWindow) {
        // As for the EDID: another input's record (a project load sends them all) must not
        // take the place of the one shown, or an edit would go to that input.
        if (m_window && static_cast<const LayerParam_ST *>(Data)->layerId == m_inputId)
            m_window->FreshUI(Type, subType, Data);
    } else if (Type == FreshInput && subType == FreshInputPicture) {
        if (m_picture && static_cast<const InputPicInfo *>(Data)->input == m_inputId)
            m_picture->FreshUI(Type, subType, Data);
    } else if (Type == Led::kSelectionType) {
        // The selection goes to the EDID section and, when there is one, the crop section.
        m_edid->FreshUI(Type, subType, Data);
        if (m_crop)
            m_crop->FreshUI(Type, subType, Data);
    }
}

void KAV_InputSetDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets the form's own texts; Retranslate then sets the texts this code
        // owns.
        ui->retranslateUi(this);
        Retranslate();
    }
    QWidget::changeEvent(event);
}

void KAV_InputSetDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter p(this);
    // Fills the whole panel and skips the base paint.
    p.fillRect(rect(), KavPalette::kSurface.Color());
}
