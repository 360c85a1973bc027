/*
 * The settings panel of the INPUT page: a title bar, two collapsible sections holding the crop
 * editor and the EDID editor, and a colour-range combo box. SetInputId passes the chosen input to
 * both editors. FreshUI hands each configuration refresh to both editors, which filter by input
 * themselves, and then shows the colour range only for this panel's input and only when it is one
 * of the choices. Requests from both editors go out unchanged through the panel's own SigFreshUI,
 * and an operator's choice in the box emits a colour-range request. The box's texts are rebuilt on
 * every retranslation with its signals blocked.
 */
#include "kav_inputsetdlg.h"
#include "ui_kav_inputsetdlg.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ediddlg.h"
#include "input_imagecrop.h"
#include "kavpalette.h"
#include "kavui.h"
#include "panelstyle.h"
#include "r9555log.h"
#include "r9555records.h"
#include "sectionheader.h"

using namespace R9555Code;

namespace {

// Both editors are held to this width, so the panel keeps one width whatever their contents.
constexpr int kEditorWidth = 300;
// The number of colour-range choices; it also bounds ShowsColourRange, so box rows 0 to 2 match
// reported values 0 to 2.
constexpr int kColourRangeCount = 3;

// The box and its drop-down list share one style sheet; %1 to %4 take the field, text, border and
// accent colours.
QString ComboStyle()
{
    using namespace KavPalette;
    return QStringLiteral(
               "QComboBox{background-color:%1;color:%2;border:1px solid %3;"
               "border-radius:2px;padding-left:6px;}"
               "QComboBox:focus{border:1px solid %4;}"
               "QComboBox QAbstractItemView{background-color:%1;color:%2;border:1px solid %3;"
               "selection-background-color:%4;selection-color:%2;outline:0px;}")
        .arg(kField.Css(), kWhite.Css(), kFieldBorder.Css(), Accent(Family::R9555).Css());
}

} // namespace

KAV_InputSetDlg::KAV_InputSetDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KAV_InputSetDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

KAV_InputSetDlg::~KAV_InputSetDlg()
{
    delete ui;
}

void KAV_InputSetDlg::InitUI()
{
    const QFont font9 = PanelStyle::Font(9);

    m_titleBar = PanelTitle::Make(this, QStringLiteral(":/res/Image/edid_icon.png"),
                                  QStringLiteral("INPUTSETLABEL"));
    // Found by the object name given to Make, so Retranslate can set its text.
    m_titleLabel = m_titleBar->findChild<QLabel *>(QStringLiteral("INPUTSETLABEL"));

    // Both sections open at start.
    m_cropHeader = new SectionHeader(this, QStringLiteral(":/res/Image/icon_jiequ.png"),
                                     QStringLiteral("IMAGECROPLABEL"),
                                     QStringLiteral("ImageCropHideBtn"), true);
    // Only the EDID header is given a height of 41; the crop header keeps the default look.
    SectionHeader::Look edidLook;
    edidLook.height = 41;
    m_edidHeader = new SectionHeader(this, QStringLiteral(":/res/Image/edidSetting_icon.png"),
                                     QStringLiteral("CFGEDIDSETLABEL"), QStringLiteral("CFGHIDEBTN"),
                                     true, edidLook);
    m_cropLabel = m_cropHeader->Title();
    m_cropToggle = m_cropHeader->Toggle();
    m_edidLabel = m_edidHeader->Title();
    m_edidToggle = m_edidHeader->Toggle();
    // Each toggle's checked state opens or closes its own section through the slots below.
    connect(m_cropToggle, &QPushButton::clicked, this, &KAV_InputSetDlg::OnClickedImageCropHideBtn);
    connect(m_edidToggle, &QPushButton::clicked, this, &KAV_InputSetDlg::OnClickedCfgHideBtn);

    m_crop = new input_ImageCrop(this);
    m_crop->setMinimumWidth(kEditorWidth);
    m_crop->setMaximumWidth(kEditorWidth);
    m_edid = new EdidDlg(this);
    m_edid->setMinimumWidth(kEditorWidth);
    m_edid->setMaximumWidth(kEditorWidth);

    // Colour range.
    m_colourLabel = new QLabel(this);
    m_colourLabel->setStyleSheet(PanelStyle::Caption());
    m_colourLabel->setFont(font9);
    // Styled before it joins the panel: made inside a styled window, its list would keep the
    // looks worked out for it before the box had its style sheet.
    m_colourBox = new QComboBox;
    m_colourBox->setView(new QListView(m_colourBox));
    m_colourBox->setStyleSheet(ComboStyle());
    m_colourBox->setParent(this);
    m_colourBox->setFont(font9);
    m_colourBox->setFixedWidth(90);
    m_colourBox->setFixedHeight(26);
    auto *colourRow = new QHBoxLayout;
    colourRow->setContentsMargins(15, 10, 14, 10);
    colourRow->addWidget(m_colourLabel);
    colourRow->addStretch();
    colourRow->addWidget(m_colourBox);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_titleBar);
    box->addWidget(m_cropHeader);
    box->addWidget(m_crop);
    box->addWidget(m_edidHeader);
    box->addWidget(m_edid);
    box->addLayout(colourRow);
    box->addStretch();

    // Each header gets its editor as the body it opens and closes.
    m_cropHeader->SetBody({m_crop});
    m_edidHeader->SetBody({m_edid});

    // Runs before the box's signal is connected, and _initCBOX blocks signals as well, so the
    // box's first filling sends nothing.
    Retranslate();
    connect(m_colourBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KAV_InputSetDlg::SetComboxIndexChange);

    // The editors' requests are re-emitted as they are, and the record pointer is passed on
    // unchanged.
    connect(m_crop, &input_ImageCrop::SigFreshUI, this, &KAV_InputSetDlg::SigFreshUI);
    connect(m_edid, &EdidDlg::SigFreshUI, this, &KAV_InputSetDlg::SigFreshUI);
}

void KAV_InputSetDlg::Retranslate()
{
    setWindowTitle(tr("Form"));
    m_titleLabel->setText(tr("输入设置"));
    m_cropLabel->setText(tr("ImageCrop."));
    m_edidLabel->setText(tr("EDID"));
    m_colourLabel->setText(tr("Color Range"));
    _initCBOX();
}

void KAV_InputSetDlg::_initCBOX()
{
    // The box is empty on the first call, so the index is -1 and becomes 0, which selects Auto.
    // Later rebuilds keep the operator's choice: Full at row 2 stays at row 2 after a language
    // change.
    int k = m_colourBox->currentIndex();
    qCDebug(lcR9555) << "curIndx" << k;
    if (k < 0)
        k = 0;
    // Rebuilding the texts is no choice of the operator: nothing may reach the processor.
    const QSignalBlocker block(m_colourBox);
    m_colourBox->clear();
    const QString texts[kColourRangeCount] = {tr("Auto"), tr("Limited"), tr("Full")};
    // Each item's data equals its row, the same number SetComboxIndexChange sends as the colour
    // range.
    for (int i = 0; i < kColourRangeCount; ++i)
        m_colourBox->addItem(texts[i], i);
    m_colourBox->setCurrentIndex(k);
}

void KAV_InputSetDlg::SetInputId(int inputId)
{
    m_inputId = inputId;
    m_crop->SetCurInput(inputId);
    // A negative id goes to the crop editor unchanged but is not passed to the EDID editor, which
    // takes an unsigned input.
    if (inputId >= 0)
        m_edid->SetCurInput(unsigned(inputId));
}

bool KAV_InputSetDlg::ShowsColourRange(int colourRange)
{
    return colourRange >= 0 && colourRange < kColourRangeCount;
}

void KAV_InputSetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != FreshInput || subType != FreshInputCfg || !Data)
        return;
    // Both editors get the record before the input check below, because each compares it with its
    // own current input.
    m_edid->FreshUI(Type, subType, Data);
    m_crop->FreshUI(Type, subType, Data);
    const auto *rec = static_cast<const InputCfgInfo *>(Data);
    if (rec->inputIndex != m_inputId)
        return;
    // A value outside 0 to 2 is logged and ignored, and the box keeps its choice; for example, a
    // reported 3 leaves the box unchanged.
    if (!ShowsColourRange(rec->colourRange)) {
        qCDebug(lcR9555) << "colour range" << rec->colourRange << "of input" << rec->inputIndex
                         << "not shown";
        return;
    }
    // The box is set only when its row differs, and with signals blocked, so a refresh never sends
    // a colour-range request back.
    if (m_colourBox->currentIndex() != rec->colourRange) {
        const QSignalBlocker block(m_colourBox);
        m_colourBox->setCurrentIndex(rec->colourRange);
    }
}

void KAV_InputSetDlg::On_SigUIRefreshAllCfg()
{
}

void KAV_InputSetDlg::OnClickedInputBtn()
{
}

QLabel *KAV_InputSetDlg::CropHeader() const
{
    return m_cropHeader;
}

QLabel *KAV_InputSetDlg::EdidHeader() const
{
    return m_edidHeader;
}

void KAV_InputSetDlg::OnClickedCfgHideBtn(bool bChecked)
{
    // bChecked comes from the toggle's clicked signal, so the section follows the toggle's checked
    // state.
    m_edidHeader->SetOpen(bChecked);
}

void KAV_InputSetDlg::OnClickedImageCropHideBtn(bool bChecked)
{
    m_cropHeader->SetOpen(bChecked);
}

void KAV_InputSetDlg::SetComboxIndexChange(int Id)
{
    // Id is the new row, from 0 (Auto) to 2 (Full). Only the index and the range are set, and the
    // local record has to be read during the emission.
    InputCfgInfo rec;
    rec.inputIndex = m_inputId;
    rec.colourRange = Id;
    emit SigFreshUI(ReqInput, SubColourRange, &rec);
}

void KAV_InputSetDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi runs first; Retranslate then rewrites the texts the panel sets itself and
        // rebuilds the box's choices.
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
