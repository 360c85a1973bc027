/*
 * Builds the layer settings panel as a frameless, scrollable column of collapsible sections under
 * a title bar. Only the configuration form is built with the panel; the zoom, image and splice
 * forms are built by their headers on demand through makeForm. makeForm places each one after its
 * header and in the tab order, passes it the current layer and replays what was stored while it
 * was absent. FreshUI sends layer updates to each built form and, for zoom and image, stores them
 * through Take until the form exists. The reported machine code decides whether the splice section
 * is shown.
 */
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
#include "kavpalette.h"
#include "kavui.h"
#include "layercfgdlg.h"
#include "layermosiacform.h"
#include "layerzoomdlg.h"
#include "r9555records.h"
#include "sectionheader.h"
#include "tabchain.h"

namespace {

// An 8-pixel vertical bar whose arrow buttons have zero height, so only the handle and its track
// show.
const char kScrollStyle[] =
    "QScrollArea{border:none;background-color:#16181b;}"
    "QScrollBar:vertical{width:8px;background:#16181b;margin:0;}"
    "QScrollBar::handle:vertical{background:#3a3d42;min-height:30px;border-radius:4px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}";

// The content keeps a fixed 288 by 1140 size; a panel shorter than that scrolls vertically, and
// the horizontal bar is turned off.
constexpr int kContentWidth = 288;
constexpr int kContentHeight = 1140;

// setFixedHeight sets both limits, and the next two calls then override them; fixFormHeight(f,
// 245, 220, 245) ends with a minimum of 220 and a maximum of 245.
void fixFormHeight(QWidget *form, int fixed, int minimum, int maximum)
{
    form->setFixedHeight(fixed);
    form->setMinimumHeight(minimum);
    form->setMaximumHeight(maximum);
}

// Only the icon size differs from the default look; the caption name is the object name that
// retranslateTexts later looks up.
SectionHeader *makeHeader(QWidget *parent, const char *captionName, const char *icon, int iconSize,
                          const char *buttonName, bool open)
{
    SectionHeader::Look look;
    look.icon = QSize(iconSize, iconSize);
    return new SectionHeader(parent, QString::fromLatin1(icon), QString::fromLatin1(captionName),
                             QString::fromLatin1(buttonName), open, look);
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

void LayerSetDlg::InitUI()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // With a translucent background, paintEvent has to fill the panel itself.
    setAttribute(Qt::WA_TranslucentBackground);

    // Styled before it joins the panel: made inside a styled window, its scroll bars would keep
    // the looks worked out for them before the area had its style sheet.
    m_scrollArea = new QScrollArea;
    m_scrollArea->setStyleSheet(QString::fromLatin1(kScrollStyle));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setParent(this);
    m_scrollArea->setGeometry(rect());

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("LayerSetContent"));
    content->setFixedSize(kContentWidth, kContentHeight);
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("QWidget#LayerSetContent{background-color:#16181b;}"));
    // Given to the scroll area empty: the area restyles whatever it is given, the sections
    // would be restyled whole.
    m_scrollArea->setWidget(content);

    // Title bar: icon and caption, a dark line under them.
    PanelTitle::Look titleLook;
    titleLook.titleWidth = 180;
    m_titleBar = PanelTitle::Make(content, QStringLiteral(":/res/Image/setting_icon.png"),
                                  QStringLiteral("LAYERSETLABEL"), titleLook);

    // Configuration open; zoom, image and splice closed; splice hidden altogether.
    m_cfgHeader = makeHeader(content, "CFGLAYERSETLABEL", ":/res/Image/configuration_icon.png",
                             16, "CFGHIDEBTN", true);
    m_zoomHeader = makeHeader(content, "ZOOMLAYERSETLABEL", ":/res/Image/amplification_icon.png",
                              15, "ZOOMHIDEBTN", false);
    m_imageHeader = makeHeader(content, "ImageSetETLABEL", ":/res/Image/icon_yunmu.png", 15,
                               "IMAGESETHIDEBTN", false);
    m_mosiacHeader = makeHeader(content, "MOSIACLAYERSETLABEL",
                                ":/res/Image/amplification_icon.png", 15, "MOSIACHIDEBTN", false);

    // Built at once and given its fixed heights, unlike the other three forms.
    m_cfgDlg = new LayerCfgDlg(content);
    fixFormHeight(m_cfgDlg, 245, 220, 245);

    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_titleBar);
    m_column->addWidget(m_cfgHeader);
    m_column->addWidget(m_cfgDlg);
    m_column->addWidget(m_zoomHeader);
    m_column->addWidget(m_imageHeader);
    m_column->addWidget(m_mosiacHeader);
    // The trailing stretch keeps the sections packed at the top of the content.
    m_column->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scrollArea);

    // The configuration header gets its existing form; the other headers get makers that build
    // their form only when the header needs its body.
    m_cfgHeader->SetBody({m_cfgDlg});
    m_zoomHeader->SetBodyMaker([this] { return makeZoomForm(); });
    m_imageHeader->SetBodyMaker([this] { return makeImageForm(); });
    m_mosiacHeader->SetBodyMaker([this] { return makeMosiacForm(); });
    // Stays hidden until On_SigFreshMachineUI reports the splice machine code.
    m_mosiacHeader->hide();

    connect(m_cfgHeader->Toggle(), &QPushButton::clicked, this, &LayerSetDlg::OnClickedCfgHideBtn);
    connect(m_zoomHeader->Toggle(), &QPushButton::clicked, this, &LayerSetDlg::OnClickedZoomHideBtn);
    connect(m_mosiacHeader->Toggle(), &QPushButton::clicked, this,
            &LayerSetDlg::OnClickedMosiacHideBtn);
    connect(m_imageHeader->Toggle(), &QPushButton::clicked, this,
            &LayerSetDlg::OnClickedImageSetHideBtn);
    connect(m_cfgDlg, &LayerCfgDlg::SigFreshUI, this, &LayerSetDlg::SigFreshUI);

    retranslateTexts();
}

// A section's form built late: sized, placed under its header and in the tab order, told the
// current layer; `catchUp` gives it what it was not there to take, before its requests are
// relayed.
template <class Form, class CatchUp>
QList<QWidget *> LayerSetDlg::makeForm(Form *&form, SectionHeader *header, int height, CatchUp catchUp)
{
    // form is assigned first, so placeForm can recognise it by pointer; its parent is the content
    // widget that holds the column.
    form = new Form(m_column->parentWidget());
    fixFormHeight(form, height, 220, height);
    placeForm(form, header);
    form->SetCurLayer(m_curLayer);
    catchUp(form);
    connect(form, &Form::SigFreshUI, this, &LayerSetDlg::SigFreshUI);
    // The single form is the header's body.
    return {form};
}

QList<QWidget *> LayerSetDlg::makeZoomForm()
{
    return makeForm(m_zoomDlg, m_zoomHeader, 245, [this](LayerZoomDlg *form) {
        // The stored record is emptied after the replay, because from now on FreshUI goes to the
        // form itself.
        form->Fill(m_zoomFilled);
        m_zoomFilled = {};
    });
}

QList<QWidget *> LayerSetDlg::makeImageForm()
{
    return makeForm(m_imageForm, m_imageHeader, 490, [this](ImageSetForm *form) {
        form->Fill(m_imageFilled);
        m_imageFilled = {};
    });
}

QList<QWidget *> LayerSetDlg::makeMosiacForm()
{
    return makeForm(m_mosiacForm, m_mosiacHeader, 245, [this](LayerMosiacForm *form) {
        // If the splice section was disabled before its form existed, the new form starts
        // disabled; later changes go through SetMosiacEnabled.
        if (!m_mosiacEnabled)
            form->setEnabled(false);
    });
}

void LayerSetDlg::placeForm(QWidget *form, SectionHeader *header)
{
    // The form goes directly below its header.
    m_column->insertWidget(m_column->indexOf(header) + 1, form);
    // Tab goes through the forms top to bottom, as when all were built with the panel: the
    // fields of a form built now would come last in the window.
    QWidget *above = m_cfgDlg;
    // The forms are walked in panel order (zoom, image, splice) up to the new one, and above ends
    // as the last built form before it. For example, if the image form is built while zoom is not,
    // above stays the configuration form; if zoom already exists, above is the zoom form.
    for (QWidget *built : {static_cast<QWidget *>(m_zoomDlg), static_cast<QWidget *>(m_imageForm),
                           static_cast<QWidget *>(m_mosiacForm)}) {
        if (built == form)
            break;
        if (built)
            above = built;
    }
    const QList<QWidget *> aboveStops = TabChain::StopsIn(above);
    // If the form above has no tab stops, the new form keeps its default place in the tab order.
    if (!aboveStops.isEmpty())
        TabChain::PlaceAfter(aboveStops.last(), form);
}

LayerZoomDlg *LayerSetDlg::GetLayerZoomDlg()
{
    // Asks the header to build its body, which runs makeZoomForm and sets m_zoomDlg if the form is
    // not there yet.
    m_zoomHeader->MakeBody();
    return m_zoomDlg;
}

LayerMosiacForm *LayerSetDlg::GetLayerMosiacForm()
{
    m_mosiacHeader->MakeBody();
    return m_mosiacForm;
}

ImageSetForm *LayerSetDlg::GetImageSetForm()
{
    m_imageHeader->MakeBody();
    return m_imageForm;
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
    // A caption whose label is not found is skipped.
    for (const auto &c : captions) {
        if (auto *label = findChild<QLabel *>(QString::fromLatin1(c.name)))
            label->setText(c.text);
    }
}

void LayerSetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // Only layer updates are handled; the splice form never receives them here.
    if (Type != R9555Code::FreshLayer)
        return;
    m_cfgDlg->FreshUI(Type, subType, Data);
    if (m_zoomDlg)
        m_zoomDlg->FreshUI(Type, subType, Data);
    else
        LayerZoomDlg::Take(m_zoomFilled, m_curLayer, Type, subType, Data);
    if (m_imageForm)
        m_imageForm->FreshUI(Type, subType, Data);
    else
        ImageSetForm::Take(m_imageFilled, m_curLayer, Type, subType, Data);
}

void LayerSetDlg::On_SigClickLayerCell(int idx)
{
    // Kept for forms built later, which makeForm passes this value to.
    m_curLayer = idx;
    m_cfgDlg->SetCurLayer(idx);
    if (m_zoomDlg)
        m_zoomDlg->SetCurLayer(idx);
    if (m_mosiacForm)
        m_mosiacForm->SetCurLayer(idx);
    if (m_imageForm)
        m_imageForm->SetCurLayer(idx);
}

void LayerSetDlg::ResetCurLayer()
{
    // Selects layer 0 in every built form, the same way a click on the first layer cell does.
    On_SigClickLayerCell(0);
}

void LayerSetDlg::OnClickedCfgHideBtn(bool bChecked)
{
    // Each header's open state follows its toggle's checked state.
    m_cfgHeader->SetOpen(bChecked);
}

void LayerSetDlg::OnClickedZoomHideBtn(bool bChecked)
{
    m_zoomHeader->SetOpen(bChecked);
}

void LayerSetDlg::OnClickedMosiacHideBtn(bool bChecked)
{
    m_mosiacHeader->SetOpen(bChecked);
}

void LayerSetDlg::OnClickedImageSetHideBtn(bool bChecked)
{
    m_imageHeader->SetOpen(bChecked);
}

void LayerSetDlg::On_SigFreshMachineUI(void *Data)
{
    if (!Data)
        return;
    // Data is read as an int; any code other than kSpliceMachineCode hides the splice section.
    m_machineCode = *static_cast<const int *>(Data);
    SetMosiacVisible(m_machineCode == kSpliceMachineCode);
}

void LayerSetDlg::SetMosiacEnabled(bool bEnabled)
{
    m_mosiacEnabled = bEnabled;
    // The header is disabled along with the form, so a disabled section cannot be opened.
    m_mosiacHeader->setEnabled(bEnabled);
    if (m_mosiacForm)
        m_mosiacForm->setEnabled(bEnabled);
}

void LayerSetDlg::SetMosiacVisible(bool bVisible)
{
    m_mosiacHeader->setVisible(bVisible);
    // Shown with its header whether the section is open or not.
    if (bVisible)
        m_mosiacHeader->MakeBody();
    if (m_mosiacForm)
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
    // Fills the whole panel with the surface colour; without this the translucent window would
    // leave unpainted areas see-through.
    p.fillRect(rect(), KavPalette::kSurface.Color());
}
