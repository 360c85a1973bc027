#include "layersetdlg.h"
#include "ui_layersetdlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "imagesetform.h"
#include "kavui.h"
#include "layercfgdlg.h"
#include "layermosiacform.h"
#include "layersectionstyle.h"
#include "layerzoomdlg.h"
#include "r9555records.h"

namespace {

const char kHeaderOpen[] = "QLabel{background-color:rgba(54,59,66,77);}";
const char kHeaderClosed[] = "QLabel{background-color:#16171a;}";
const char kHideButton[] =
    "QPushButton{border:none;background:transparent;border-image:url(:/res/Image/CfgHide_Z.png);}"
    "QPushButton:checked{border-image:url(:/res/Image/nabla_icon.png);}";
const char kScrollStyle[] =
    "QScrollArea{border:none;background-color:#16181b;}"
    "QScrollBar:vertical{width:8px;background:#16181b;margin:0;}"
    "QScrollBar::handle:vertical{background:#3a3d42;min-height:30px;border-radius:4px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}";

constexpr int kTitleHeight = 38;
constexpr int kHeaderHeight = 35;
constexpr int kContentWidth = 288;
constexpr int kContentHeight = 1140;

void fixFormHeight(QWidget *form, int fixed, int minimum, int maximum)
{
    form->setFixedHeight(fixed);
    form->setMinimumHeight(minimum);
    form->setMaximumHeight(maximum);
}

} // namespace

LayerSetDlg::LayerSetDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LayerSetDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

LayerSetDlg::~LayerSetDlg()
{
    delete ui;
}

QLabel *LayerSetDlg::makeHeader(QWidget *parent, const char *captionName, const QString &icon,
                                int iconSize, const char *buttonName, QPushButton **button)
{
    auto *header = new QLabel(parent);
    header->setFixedHeight(kHeaderHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 0, 20, 0);
    row->setSpacing(10);
    auto *iconLabel = new QLabel(header);
    iconLabel->setFixedSize(iconSize, iconSize);
    iconLabel->setScaledContents(true);
    iconLabel->setPixmap(QPixmap(icon));
    iconLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    auto *caption = new QLabel(header);
    caption->setObjectName(QString::fromLatin1(captionName));
    caption->setFont(LayerSectionStyle::font(10));
    caption->setStyleSheet(QStringLiteral("QLabel{color:#f2f2f2;background:transparent;}"));
    auto *hide = new QPushButton(header);
    hide->setObjectName(QString::fromLatin1(buttonName));
    hide->setCheckable(true);
    hide->setFixedSize(16, 16);
    hide->setStyleSheet(QString::fromLatin1(kHideButton));
    row->addWidget(iconLabel);
    row->addWidget(caption);
    row->addStretch();
    row->addWidget(hide);
    *button = hide;
    return header;
}

void LayerSetDlg::InitUI()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("LayerSetContent"));
    content->setFixedSize(kContentWidth, kContentHeight);
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("QWidget#LayerSetContent{background-color:#16181b;}"));

    // Title bar: icon and caption, a dark line under them.
    m_titleBar = new QLabel(content);
    m_titleBar->setFixedHeight(kTitleHeight);
    m_titleBar->setStyleSheet(QStringLiteral("QLabel{background-color:#16171a;}"));
    auto *titleColumn = new QVBoxLayout(m_titleBar);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(10, 0, 90, 0);
    titleRow->setSpacing(10);
    auto *titleIcon = new QLabel(m_titleBar);
    titleIcon->setFixedSize(16, 17);
    titleIcon->setScaledContents(true);
    titleIcon->setPixmap(QPixmap(QStringLiteral(":/res/Image/setting_icon.png")));
    auto *titleCaption = new QLabel(m_titleBar);
    titleCaption->setObjectName(QStringLiteral("LAYERSETLABEL"));
    titleCaption->setFont(LayerSectionStyle::font(10));
    titleCaption->setFixedWidth(180);
    titleCaption->setStyleSheet(QStringLiteral("QLabel{color:#f2f2f2;}"));
    titleRow->addWidget(titleIcon);
    titleRow->addWidget(titleCaption);
    titleRow->addStretch();
    auto *line = new QLabel(m_titleBar);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("QLabel{background-color:#0c0f13;}"));
    titleColumn->addLayout(titleRow, 1);
    titleColumn->addWidget(line);

    QPushButton *cfgHide = nullptr, *zoomHide = nullptr, *imageHide = nullptr,
                *mosiacHide = nullptr;
    m_cfgHeader = makeHeader(content, "CFGLAYERSETLABEL",
                             QStringLiteral(":/res/Image/configuration_icon.png"), 16,
                             "CFGHIDEBTN", &cfgHide);
    m_zoomHeader = makeHeader(content, "ZOOMLAYERSETLABEL",
                              QStringLiteral(":/res/Image/amplification_icon.png"), 15,
                              "ZOOMHIDEBTN", &zoomHide);
    m_imageHeader = makeHeader(content, "ImageSetETLABEL",
                               QStringLiteral(":/res/Image/icon_yunmu.png"), 15,
                               "IMAGESETHIDEBTN", &imageHide);
    m_mosiacHeader = makeHeader(content, "MOSIACLAYERSETLABEL",
                                QStringLiteral(":/res/Image/amplification_icon.png"), 15,
                                "MOSIACHIDEBTN", &mosiacHide);

    m_cfgDlg = new LayerCfgDlg(content);
    m_zoomDlg = new LayerZoomDlg(content);
    m_imageForm = new ImageSetForm(content);
    m_mosiacForm = new LayerMosiacForm(content);
    fixFormHeight(m_cfgDlg, 245, 220, 245);
    fixFormHeight(m_zoomDlg, 245, 220, 245);
    fixFormHeight(m_mosiacForm, 245, 220, 245);
    fixFormHeight(m_imageForm, 490, 220, 490);

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_titleBar);
    column->addWidget(m_cfgHeader);
    column->addWidget(m_cfgDlg);
    column->addWidget(m_zoomHeader);
    column->addWidget(m_zoomDlg);
    column->addWidget(m_imageHeader);
    column->addWidget(m_imageForm);
    column->addWidget(m_mosiacHeader);
    column->addWidget(m_mosiacForm);
    column->addStretch();

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setStyleSheet(QString::fromLatin1(kScrollStyle));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setGeometry(rect());
    m_scrollArea->setWidget(content);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scrollArea);

    // Configuration open; zoom, image and splice closed; splice hidden altogether.
    cfgHide->setChecked(true);
    showSection(m_cfgHeader, m_cfgDlg, true);
    showSection(m_zoomHeader, m_zoomDlg, false);
    showSection(m_imageHeader, m_imageForm, false);
    showSection(m_mosiacHeader, m_mosiacForm, false);
    m_mosiacHeader->hide();

    connect(cfgHide, &QPushButton::clicked, this, &LayerSetDlg::OnClickedCfgHideBtn);
    connect(zoomHide, &QPushButton::clicked, this, &LayerSetDlg::OnClickedZoomHideBtn);
    connect(mosiacHide, &QPushButton::clicked, this, &LayerSetDlg::OnClickedMosiacHideBtn);
    connect(imageHide, &QPushButton::clicked, this, &LayerSetDlg::OnClickedImageSetHideBtn);
    connect(m_cfgDlg, &LayerCfgDlg::SigFreshUI, this, &LayerSetDlg::SigFreshUI);
    connect(m_zoomDlg, &LayerZoomDlg::SigFreshUI, this, &LayerSetDlg::SigFreshUI);
    connect(m_mosiacForm, &LayerMosiacForm::SigFreshUI, this, &LayerSetDlg::SigFreshUI);
    connect(m_imageForm, &ImageSetForm::SigFreshUI, this, &LayerSetDlg::SigFreshUI);

    retranslateTexts();
}

void LayerSetDlg::retranslateTexts()
{
    setWindowTitle(tr("Form"));
    const struct {
        const char *name;
        QString text;
    } captions[] = {{"LAYERSETLABEL", tr("图层设置")},
                    {"CFGLAYERSETLABEL", tr("图层配置")},
                    {"ZOOMLAYERSETLABEL", tr("图层放大")},
                    {"MOSIACLAYERSETLABEL", tr("图层拼接")},
                    {"ImageSetETLABEL", tr("Image Setting")}};
    for (const auto &c : captions) {
        if (auto *label = findChild<QLabel *>(QString::fromLatin1(c.name)))
            label->setText(c.text);
    }
}

void LayerSetDlg::showSection(QLabel *header, QWidget *form, bool bOpen)
{
    form->setVisible(bOpen);
    header->setStyleSheet(QString::fromLatin1(bOpen ? kHeaderOpen : kHeaderClosed));
}

void LayerSetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != R9555Code::FreshLayer)
        return;
    m_cfgDlg->FreshUI(Type, subType, Data);
    m_zoomDlg->FreshUI(Type, subType, Data);
    m_imageForm->FreshUI(Type, subType, Data);
}

void LayerSetDlg::On_SigClickLayerCell(int idx)
{
    m_cfgDlg->SetCurLayer(idx);
    m_zoomDlg->SetCurLayer(idx);
    m_mosiacForm->SetCurLayer(idx);
    m_imageForm->SetCurLayer(idx);
}

void LayerSetDlg::ResetCurLayer()
{
    On_SigClickLayerCell(0);
}

void LayerSetDlg::OnClickedCfgHideBtn(bool bChecked)
{
    showSection(m_cfgHeader, m_cfgDlg, bChecked);
}

void LayerSetDlg::OnClickedZoomHideBtn(bool bChecked)
{
    showSection(m_zoomHeader, m_zoomDlg, bChecked);
}

void LayerSetDlg::OnClickedMosiacHideBtn(bool bChecked)
{
    showSection(m_mosiacHeader, m_mosiacForm, bChecked);
}

void LayerSetDlg::OnClickedImageSetHideBtn(bool bChecked)
{
    showSection(m_imageHeader, m_imageForm, bChecked);
}

void LayerSetDlg::On_SigFreshMachineUI(void *Data)
{
    if (!Data)
        return;
    m_machineCode = *static_cast<const int *>(Data);
    SetMosiacVisible(m_machineCode == kSpliceMachineCode);
}

void LayerSetDlg::SetMosiacEnabled(bool bEnabled)
{
    m_mosiacHeader->setEnabled(bEnabled);
    m_mosiacForm->setEnabled(bEnabled);
}

void LayerSetDlg::SetMosiacVisible(bool bVisible)
{
    m_mosiacHeader->setVisible(bVisible);
    m_mosiacForm->setVisible(bVisible);
}

void LayerSetDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateTexts();
    QWidget::changeEvent(event);
}

void LayerSetDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 26, 29));
}
