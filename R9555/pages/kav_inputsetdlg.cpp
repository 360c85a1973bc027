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
#include "inputpagestyle.h"
#include "r9555log.h"
#include "r9555records.h"

using namespace R9555Code;

namespace {

constexpr int kEditorWidth = 300;
constexpr int kColourRangeCount = 3;

const char kComboStyle[] =
    "QComboBox{background-color:#191c1f;color:#ffffff;border:1px solid #26272a;"
    "border-radius:2px;padding-left:6px;}"
    "QComboBox:focus{border:1px solid #D37C02;}"
    "QComboBox QAbstractItemView{background-color:#191c1f;color:#ffffff;border:1px solid #26272a;"
    "selection-background-color:#D37C02;selection-color:#ffffff;outline:0px;}";

QLabel *iconLabel(QWidget *parent, const char *path, int width, int height)
{
    auto *icon = new QLabel(parent);
    icon->setFixedSize(width, height);
    icon->setScaledContents(true);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    icon->setPixmap(QPixmap(QString::fromLatin1(path)));
    return icon;
}

QFrame *darkLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:#0c0f13;"));
    return line;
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
    const QFont font9 = InputPageStyle::font(9);
    const QFont font10 = InputPageStyle::font(10);
    const QString captionStyle = QStringLiteral("QLabel{background:transparent;color:#f2f2f2;}");

    // Title bar.
    m_titleBar = new QLabel(this);
    m_titleBar->setFixedHeight(38);
    m_titleBar->setStyleSheet(QStringLiteral("QLabel{background-color:#16171a;}"));
    auto *titleColumn = new QVBoxLayout(m_titleBar);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(10, 0, 90, 0);
    titleRow->setSpacing(10);
    titleRow->addWidget(iconLabel(m_titleBar, ":/res/Image/edid_icon.png", 16, 17));
    m_titleLabel = new QLabel(m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("INPUTSETLABEL"));
    m_titleLabel->setStyleSheet(captionStyle);
    m_titleLabel->setFont(font10);
    titleRow->addWidget(m_titleLabel);
    titleRow->addStretch();
    titleColumn->addLayout(titleRow);
    titleColumn->addWidget(darkLine(m_titleBar));

    // A section header: icon, caption and the open/close toggle, open at start.
    const auto makeHeader = [&](int height, const char *icon, const char *labelName,
                                const char *toggleName, QLabel **label, QPushButton **toggle) {
        auto *header = new QLabel(this);
        header->setFixedHeight(height);
        header->setStyleSheet(InputPageStyle::headerStyle(true));
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(10, 0, 20, 0);
        row->setSpacing(10);
        row->addWidget(iconLabel(header, icon, 16, 16));
        *label = new QLabel(header);
        (*label)->setObjectName(QString::fromLatin1(labelName));
        (*label)->setStyleSheet(captionStyle);
        (*label)->setFont(font10);
        row->addWidget(*label);
        row->addStretch();
        *toggle = new QPushButton(header);
        (*toggle)->setObjectName(QString::fromLatin1(toggleName));
        (*toggle)->setFixedSize(16, 16);
        (*toggle)->setCheckable(true);
        (*toggle)->setChecked(true);
        (*toggle)->setStyleSheet(InputPageStyle::collapseButtonStyle());
        row->addWidget(*toggle);
        return header;
    };
    m_cropHeader = makeHeader(35, ":/res/Image/icon_jiequ.png", "IMAGECROPLABEL",
                              "ImageCropHideBtn", &m_cropLabel, &m_cropToggle);
    m_edidHeader = makeHeader(41, ":/res/Image/edidSetting_icon.png", "CFGEDIDSETLABEL",
                              "CFGHIDEBTN", &m_edidLabel, &m_edidToggle);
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
    m_colourLabel->setStyleSheet(captionStyle);
    m_colourLabel->setFont(font9);
    m_colourBox = new QComboBox(this);
    m_colourBox->setView(new QListView(m_colourBox));
    m_colourBox->setStyleSheet(QString::fromLatin1(kComboStyle));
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

    Retranslate();
    connect(m_colourBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KAV_InputSetDlg::SetComboxIndexChange);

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
    int k = m_colourBox->currentIndex();
    qCDebug(lcR9555) << "curIndx" << k;
    if (k < 0)
        k = 0;
    // Rebuilding the texts is no choice of the operator: nothing may reach the processor.
    const QSignalBlocker block(m_colourBox);
    m_colourBox->clear();
    const QString texts[kColourRangeCount] = {tr("Auto"), tr("Limited"), tr("Full")};
    for (int i = 0; i < kColourRangeCount; ++i)
        m_colourBox->addItem(texts[i], i);
    m_colourBox->setCurrentIndex(k);
}

void KAV_InputSetDlg::SetInputId(int inputId)
{
    m_inputId = inputId;
    m_crop->SetCurInput(inputId);
    if (inputId >= 0)
        m_edid->SetCurInput(unsigned(inputId));
}

void KAV_InputSetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != FreshInput || subType != FreshInputCfg || !Data)
        return;
    m_edid->FreshUI(Type, subType, Data);
    m_crop->FreshUI(Type, subType, Data);
    const auto *rec = static_cast<const InputCfgInfo *>(Data);
    if (rec->inputIndex != m_inputId)
        return;
    if (rec->colourRange < 0 || rec->colourRange >= kColourRangeCount) {
        qCDebug(lcR9555) << "colour range" << rec->colourRange << "of input" << rec->inputIndex
                         << "not shown";
        return;
    }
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

void KAV_InputSetDlg::OnClickedCfgHideBtn(bool bChecked)
{
    m_edid->setVisible(bChecked);
    m_edidHeader->setStyleSheet(InputPageStyle::headerStyle(bChecked));
}

void KAV_InputSetDlg::OnClickedImageCropHideBtn(bool bChecked)
{
    m_crop->setVisible(bChecked);
    m_cropHeader->setStyleSheet(InputPageStyle::headerStyle(bChecked));
}

void KAV_InputSetDlg::SetComboxIndexChange(int Id)
{
    InputCfgInfo rec;
    rec.inputIndex = m_inputId;
    rec.colourRange = Id;
    emit SigFreshUI(ReqInput, SubColourRange, &rec);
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
    p.fillRect(rect(), QColor(24, 26, 29));
}
