/*
 * Builds the LED layer settings panel: a title followed by four foldable sections (configuration,
 * zoom, mosaic, test pattern), each a header above its panel, in one vertically scrolling column.
 * Each section's SigFreshUI is passed on as the panel's own, and of the incoming refreshes only
 * the input-layer one goes to the configuration section. A layer click sets the current layer in
 * all four sections and then decides again, through m_rules, whether mosaic is offered. A machine
 * refresh stores the machine id and decides the same. Which of zoom and test pattern are shown is
 * fixed from m_rules at construction, and mosaic starts hidden.
 */
#include "layersetdlg.h"
#include "ui_layersetdlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kavpalette.h"
#include "kavui.h"
#include "layercfgdlg.h"
#include "layermosiacform.h"
#include "layertestpatterndlg.h"
#include "layerzoomdlg.h"
#include "ledrecords.h"
#include "panelstyle.h"
#include "sectionheader.h"

namespace {

// Every section's panel is this high when there is room, and never lower than the minimum.
constexpr int kPanelHeight = 235;
// With the fixed height set first and this minimum applied after it, a panel can shrink from 235
// down to 200 but never grow past 235.
constexpr int kPanelMinHeight = 200;

// The object name of the section's title label, its icon, the toggle's object name, and whether
// the section starts open.
struct SectionLook {
    const char *title;
    const char *icon;
    const char *toggle;
    bool open;
};

// This table is indexed by section number, so its rows must stay in the order Configuration, Zoom,
// Mosaic, TestPattern. Only the configuration section starts open.
const SectionLook kSections[LayerSetDlg::SectionCount] = {
    {"CFGLAYERSETLABEL", ":/res/Image/configuration_icon.png", "CFGHIDEBTN", true},
    {"ZOOMLAYERSETLABEL", ":/res/Image/amplification_icon.png", "ZOOMHIDEBTN", false},
    {"MOSIACLAYERSETLABEL", ":/res/Image/amplification_icon.png", "MOSIACHIDEBTN", false},
    {"TESTPATTERNLABEL", ":/res/Image/amplification_icon.png", "TESTPATTERNBTN", false},
};

} // namespace

LayerSetDlg::LayerSetDlg(const LedLayerPageRules &rules, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LayerSetDlg)
    , m_rules(rules)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

LayerSetDlg::~LayerSetDlg()
{
    delete ui;
}

void LayerSetDlg::InitUI()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    // All sections sit on this widget, which the scroll area below holds.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("LayerSetContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("QWidget#LayerSetContent{background-color:%1;}")
                               .arg(KavPalette::kPanelBack.Css()));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    PanelTitle::Look titleLook;
    titleLook.titleWidth = 180;
    m_title = PanelTitle::Make(content, QStringLiteral(":/res/Image/setting_icon.png"),
                               QStringLiteral("LAYERSETLABEL"), titleLook);
    column->addWidget(m_title);

    m_cfgDlg = new LayerCfgDlg(m_rules.cfgForm, content);
    m_zoomDlg = new LayerZoomDlg(m_rules.zoomRangeRows, content);
    m_mosiacForm = new LayerMosiacForm(m_rules.mosaicRefreshLayers, content);
    m_testPatternDlg = new layertestPatterndlg(content);
    // The panels are kept by section index so that the loop, Panel() and SetSectionShown can treat
    // all four alike.
    m_panels[Configuration] = m_cfgDlg;
    m_panels[Zoom] = m_zoomDlg;
    m_panels[Mosaic] = m_mosiacForm;
    m_panels[TestPattern] = m_testPatternDlg;
    for (int s = 0; s < SectionCount; ++s) {
        const SectionLook &look = kSections[s];
        m_headers[s] = new SectionHeader(content, QString::fromLatin1(look.icon),
                                         QString::fromLatin1(look.title),
                                         QString::fromLatin1(look.toggle), look.open);
        // setFixedHeight sets both the minimum and the maximum to 235, and the next line lowers
        // only the minimum.
        m_panels[s]->setFixedHeight(kPanelHeight);
        m_panels[s]->setMinimumHeight(kPanelMinHeight);
        column->addWidget(m_headers[s]);
        column->addWidget(m_panels[s]);
        // The header is given its panel as the body it folds.
        m_headers[s]->SetBody({m_panels[s]});
    }
    column->addStretch();

    auto *scroll = new QScrollArea(this);
    scroll->setStyleSheet(PanelStyle::ScrollArea());
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the scroll area's width and scrolls only vertically.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // A toggle's checked state is the section's open state.
    connect(m_headers[Configuration]->Toggle(), &QPushButton::clicked, this,
            &LayerSetDlg::OnClickedCfgHideBtn);
    connect(m_headers[Zoom]->Toggle(), &QPushButton::clicked, this,
            &LayerSetDlg::OnClickedZoomHideBtn);
    connect(m_headers[Mosaic]->Toggle(), &QPushButton::clicked, this,
            &LayerSetDlg::OnClickedMosiacHideBtn);
    connect(m_headers[TestPattern]->Toggle(), &QPushButton::clicked, this,
            &LayerSetDlg::OnClickedTestPatternHideBtn);
    // The four sections' refresh requests leave unchanged through the panel's own signal.
    connect(m_cfgDlg, &LayerCfgDlg::SigFreshUI, this, &LayerSetDlg::SigFreshUI);
    connect(m_zoomDlg, &LayerZoomDlg::SigFreshUI, this, &LayerSetDlg::SigFreshUI);
    connect(m_mosiacForm, &LayerMosiacForm::SigFreshUI, this, &LayerSetDlg::SigFreshUI);
    connect(m_testPatternDlg, &layertestPatterndlg::SigFreshUI, this, &LayerSetDlg::SigFreshUI);

    // Zoom and test pattern are shown or hidden for good here; mosaic waits for OfferMosaic.
    SetSectionShown(Zoom, m_rules.zoomSection);
    // The mosaic section waits for a device (or a layer chosen) that it is offered for.
    SetSectionShown(Mosaic, false);
    SetSectionShown(TestPattern, m_rules.testPatternSection);
    // This needs the title and header labels to exist, because it finds them by object name.
    retranslateTexts();
}

void LayerSetDlg::retranslateTexts()
{
    const struct {
        const char *name;
        QString text;
    } captions[] = {{"LAYERSETLABEL", tr("图层设置")},
                    {"CFGLAYERSETLABEL", tr("图层配置")},
                    {"ZOOMLAYERSETLABEL", tr("图层放大")},
                    {"MOSIACLAYERSETLABEL", tr("图层拼接")},
                    {"TESTPATTERNLABEL", tr("测试图卡")}};
    for (const auto &c : captions) {
        // findChild searches the whole widget tree by object name; a name with no label is
        // skipped.
        if (auto *label = findChild<QLabel *>(QString::fromLatin1(c.name)))
            label->setText(c.text);
    }
}

SectionHeader *LayerSetDlg::Header(int section) const
{
    return section >= 0 && section < SectionCount ? m_headers[section] : nullptr;
}

QWidget *LayerSetDlg::Panel(int section) const
{
    return section >= 0 && section < SectionCount ? m_panels[section] : nullptr;
}

void LayerSetDlg::SetSectionShown(int section, bool shown)
{
    // section must be a valid index, because m_headers is read without a check.
    SectionHeader *header = m_headers[section];
    header->setVisible(shown);
    if (shown)
        header->SetOpen(header->IsOpen());
    else
        m_panels[section]->hide();
}

void LayerSetDlg::OfferMosaic(bool offered)
{
    // Offered, the splice form shows open under its header, not folded away: it is the one
    // thing the section is offered for.
    if (offered) {
        m_headers[Mosaic]->show();
        m_headers[Mosaic]->SetOpen(true);
    } else {
        // When mosaic is not offered, both the header and its panel are hidden.
        SetSectionShown(Mosaic, false);
    }
}

void LayerSetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // Only the input-layer refresh is handled, and it goes to the configuration section alone;
    // everything else is dropped here.
    if (Type == LedCode::FreshInput && subType == LedCode::FreshInputLayer)
        m_cfgDlg->FreshUI(Type, subType, Data);
}

void LayerSetDlg::On_SigClickLayerCell(int idx)
{
    m_cfgDlg->SetCurLayer(idx);
    m_zoomDlg->SetCurLayer(idx);
    m_mosiacForm->SetCurLayer(idx);
    m_testPatternDlg->SetCurLayer(idx);
    // Every section gets the new layer before the mosaic offer is decided for that layer on the
    // stored machine.
    OfferMosaic(m_rules.MosaicOffered(m_machineId, idx));
}

void LayerSetDlg::On_SigFreshMachineUI(void *Data)
{
    if (!Data)
        return;
    // Data points to the machine id as an unsigned int; a null pointer changes nothing.
    m_machineId = *static_cast<const unsigned int *>(Data);
    OfferMosaic(m_rules.MosaicOffered(m_machineId));
}

void LayerSetDlg::OnClickedCfgHideBtn(bool bChecked)
{
    // The toggle's checked state opens or folds the section.
    m_headers[Configuration]->SetOpen(bChecked);
}

void LayerSetDlg::OnClickedZoomHideBtn(bool bChecked)
{
    m_headers[Zoom]->SetOpen(bChecked);
}

void LayerSetDlg::OnClickedMosiacHideBtn(bool bChecked)
{
    m_headers[Mosaic]->SetOpen(bChecked);
}

void LayerSetDlg::OnClickedTestPatternHideBtn(bool bChecked)
{
    m_headers[TestPattern]->SetOpen(bChecked);
}

void LayerSetDlg::changeEvent(QEvent *event)
{
    // Only a language change retitles the panel.
    if (event->type() == QEvent::LanguageChange)
        retranslateTexts();
    QWidget::changeEvent(event);
}
