/*
 * Builds the output page's settings column and carries traffic between the page and its five
 * section forms. InitUI puts a fixed-size content widget in a scroll area and fills it with a
 * title bar, then a SectionHeader followed by its form for each section, both indexed by the
 * Section enum in m_bars and m_forms. Header toggles open or close sections through ShowSection.
 * Each form's SigFreshUI is forwarded unchanged as this widget's own, and FreshUI hands each Type
 * 2 refresh to the form or forms that handle its subType.
 */
#include "outputsetform.h"
#include "ui_outputsetform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kavpalette.h"
#include "kavui.h"
#include "outputformatsetform.h"
#include "outputmosiacposform.h"
#include "outputposform.h"
#include "outputresoform.h"
#include "previewsetform.h"
#include "r9555records.h"
#include "sectionheader.h"
#include "signalsilence.h"

using namespace R9555Code;

namespace {
constexpr int kTitlePoints = 11;
} // namespace

OutputSetForm::OutputSetForm(QWidget *parent) : QWidget(parent), ui(new Ui::OutputSetForm)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

OutputSetForm::~OutputSetForm()
{
    SignalSilence::ForGood(this);
    // Deleting ui frees only the generated struct of pointers; the widgets themselves are
    // destroyed afterwards with their Qt parent.
    delete ui;
}

void OutputSetForm::InitUI()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("OUTPUTSETSCROLL"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral(
        "QScrollArea{background-color:#16181b;border:none;}"
        "QScrollBar:vertical{background:#16181b;width:8px;margin:0px;}"
        "QScrollBar::handle:vertical{background:#3a3d42;border-radius:4px;min-height:30px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"));
    outer->addWidget(m_scroll);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("OUTPUTSETCONTENT"));
    // The content's size is fixed at 288x1578, so the scroll area scrolls vertically whenever the
    // page is shorter than that.
    content->setFixedSize(288, 1578);
    content->setStyleSheet(QStringLiteral("background-color:#16181b"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Title bar, its dark line below the bar's 38 pixels.
    PanelTitle::Look titleLook;
    titleLook.height = 39;
    titleLook.titlePoints = kTitlePoints;
    titleLook.titleWidth = 180;
    QLabel *top = PanelTitle::Make(content, QStringLiteral(":/res/Image/output_icon.png"),
                                   QStringLiteral("OUTPUTSETLABEL"), titleLook);
    // The title label is found by object name inside the bar that PanelTitle::Make builds, so the
    // name passed to Make and this lookup must stay equal.
    m_titleLabel = top->findChild<QLabel *>(QStringLiteral("OUTPUTSETLABEL"));
    column->addWidget(top);

    m_reso = new OutputResoForm(content);
    m_mosiac = new OutputMosiacPosForm(content);
    m_pos = new OutputPosForm(content);
    m_format = new OutputFormatSetForm(content);
    m_preview = new PreviewSetForm(content);
    m_forms[Reso] = m_reso;
    m_forms[Mosiac] = m_mosiac;
    m_forms[Pos] = m_pos;
    m_forms[Format] = m_format;
    m_forms[Preview] = m_preview;

    struct Bar {
        const char *labelName;
        const char *icon;
        int iconSize;
        const char *buttonName;
    };
    // Entries follow the Section enum order: entry s labels the header placed above m_forms[s].
    const Bar bars[SectionCount] = {
        {"RESOLABEL", ":/res/Image/setting_icon.png", 16, "RESOHIDEBTN"},
        {"OPMOSIACSETLABEL", ":/res/Image/configuration_icon.png", 15, "MOSIACHIDEBTN"},
        {"OPPOSLABEL", ":/res/Image/amplification_icon.png", 15, "OPPOSHIDEBTN"},
        {"OPFORMATLABEL", ":/res/Image/HDMI.png", 15, "OPFORMATHIDEBTN"},
        {"PREVIEWLABEL", ":/res/Image/HDMI.png", 15, "OPpreViewHideBtn"},
    };
    for (int s = 0; s < SectionCount; ++s) {
        SectionHeader::Look look;
        look.icon = QSize(bars[s].iconSize, bars[s].iconSize);
        look.titlePoints = kTitlePoints;
        // The resolution section is open at start, the others closed.
        m_bars[s] = new SectionHeader(content, QString::fromLatin1(bars[s].icon),
                                      QString::fromLatin1(bars[s].labelName),
                                      QString::fromLatin1(bars[s].buttonName), s == Reso, look);
        column->addWidget(m_bars[s]);
        column->addWidget(m_forms[s]);
        // The resolution form fixes its own height through ShowAdvanced, so only its width is
        // capped here; the other forms get a 200..235 pixel range.
        if (s == Reso) {
            m_reso->setMaximumWidth(290);
        } else {
            m_forms[s]->setMinimumHeight(200);
            m_forms[s]->setMaximumHeight(235);
        }
    }
    column->addStretch(1);
    m_scroll->setWidget(content);

    connect(m_bars[Reso]->Toggle(), &QPushButton::clicked, this, &OutputSetForm::OnClickedResoHideBtn);
    connect(m_bars[Mosiac]->Toggle(), &QPushButton::clicked, this,
            &OutputSetForm::OnClickedMosiacHideBtn);
    connect(m_bars[Pos]->Toggle(), &QPushButton::clicked, this, &OutputSetForm::OnClickedPosmHideBtn);
    connect(m_bars[Format]->Toggle(), &QPushButton::clicked, this,
            &OutputSetForm::OnClickedFormatHideBtn);
    connect(m_bars[Preview]->Toggle(), &QPushButton::clicked, this,
            &OutputSetForm::OnClickedpreViewHideBtn);

    // These are signal-to-signal connections: each request leaves with its Type, subType and Data
    // pointer untouched.
    connect(m_reso, &OutputResoForm::SigFreshUI, this, &OutputSetForm::SigFreshUI);
    connect(m_mosiac, &OutputMosiacPosForm::SigFreshUI, this, &OutputSetForm::SigFreshUI);
    connect(m_pos, &OutputPosForm::SigFreshUI, this, &OutputSetForm::SigFreshUI);
    connect(m_format, &OutputFormatSetForm::SigFreshUI, this, &OutputSetForm::SigFreshUI);
    connect(m_preview, &PreviewSetForm::SigFreshUI, this, &OutputSetForm::SigFreshUI);

    for (int s = 0; s < SectionCount; ++s)
        m_bars[s]->SetBody({m_forms[s]});
    // Sets the titles once at start; changeEvent calls it again on each language change.
    RetranslateTexts();
}

void OutputSetForm::RetranslateTexts()
{
    m_titleLabel->setText(tr("输出设置"));
    m_bars[Reso]->Title()->setText(tr("outputReso"));
    m_bars[Mosiac]->Title()->setText(tr("拼接参数"));
    m_bars[Pos]->Title()->setText(tr("输出窗口"));
    m_bars[Format]->Title()->setText(tr("HDMIFormat"));
    m_bars[Preview]->Title()->setText(tr("Preview"));
}

void OutputSetForm::ShowSection(int section, bool show)
{
    // Out-of-range indexes are ignored, so m_bars is never read past SectionCount.
    if (section < 0 || section >= SectionCount)
        return;
    m_bars[section]->SetOpen(show);
}

void OutputSetForm::OnClickedResoHideBtn(bool bChecked) { ShowSection(Reso, bChecked); }
void OutputSetForm::OnClickedMosiacHideBtn(bool bChecked) { ShowSection(Mosiac, bChecked); }
void OutputSetForm::OnClickedPosmHideBtn(bool bChecked) { ShowSection(Pos, bChecked); }
void OutputSetForm::OnClickedFormatHideBtn(bool bChecked) { ShowSection(Format, bChecked); }
void OutputSetForm::OnClickedpreViewHideBtn(bool bChecked) { ShowSection(Preview, bChecked); }

void OutputSetForm::SetCurrentOutput(int idx)
{
    // Only the splice and window forms take the output id; the resolution, format and preview
    // forms are not told.
    m_mosiac->SetOutputId(idx);
    m_pos->SetOutputId(idx);
}

void OutputSetForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // Refreshes of any other Type, or with no data, are dropped before the switch; unknown
    // subTypes fall to default and reach no form.
    if (Type != FreshOutput || !Data)
        return;
    switch (subType) {
    // An area refresh goes to both the splice and the window forms; the window form shows it only
    // when it belongs to its current output.
    case FreshOutputArea:
        m_mosiac->FreshUI(Type, subType, Data);
        m_pos->FreshUI(Type, subType, Data);
        break;
    case FreshOutputReso:
        m_reso->FreshUI(Type, subType, Data);
        break;
    case FreshPreview:
        m_preview->FreshUI(Type, subType, Data);
        break;
    case FreshGlobe:
        m_format->FreshUI(Type, subType, Data);
        break;
    default:
        break;
    }
}

void OutputSetForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The generated retranslation runs first, then the titles set in code are set again so
        // they follow the new language.
        ui->retranslateUi(this);
        RetranslateTexts();
    }
    QWidget::changeEvent(event);
}

void OutputSetForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter p(this);
    // Paints the whole widget in the palette's surface colour behind the scroll area.
    p.fillRect(rect(), KavPalette::kSurface.Color());
}
