#include "outputsetform.h"
#include "ui_outputsetform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kavui.h"
#include "outputsectionstyle.h"
#include "outputformatsetform.h"
#include "outputmosiacposform.h"
#include "outputposform.h"
#include "outputresoform.h"
#include "previewsetform.h"
#include "r9555records.h"

using namespace R9555Code;

namespace {
const char kShownBar[] = "QLabel{background-color:rgba(54,59,66,77);}";
const char kHiddenBar[] = "QLabel{background-color:#16171a;}";

QFont PanelFont()
{
    return QFont(QString::fromLatin1(KavUi::kFontFamily), 11);
}
} // namespace

OutputSetForm::OutputSetForm(QWidget *parent) : QWidget(parent), ui(new Ui::OutputSetForm)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

OutputSetForm::~OutputSetForm()
{
    OutputSection::Silence(this);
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
    content->setFixedSize(288, 1578);
    content->setStyleSheet(QStringLiteral("background-color:#16181b"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Top header.
    auto *top = new QLabel(content);
    top->setFixedHeight(38);
    top->setStyleSheet(QString::fromLatin1(kHiddenBar));
    auto *topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(10, 0, 90, 0);
    topRow->setSpacing(10);
    auto *topIcon = new QLabel(top);
    topIcon->setFixedSize(16, 17);
    topIcon->setScaledContents(true);
    topIcon->setPixmap(QPixmap(QStringLiteral(":/res/Image/output_icon.png")));
    m_titleLabel = new QLabel(top);
    m_titleLabel->setObjectName(QStringLiteral("OUTPUTSETLABEL"));
    m_titleLabel->setStyleSheet(QStringLiteral("color:#f2f2f2;"));
    m_titleLabel->setFont(PanelFont());
    m_titleLabel->setFixedWidth(180);
    topRow->addWidget(topIcon);
    topRow->addWidget(m_titleLabel);
    topRow->addStretch(1);
    column->addWidget(top);
    auto *line = new QLabel(content);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:#0c0f13;"));
    column->addWidget(line);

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
    const Bar bars[SectionCount] = {
        {"RESOLABEL", ":/res/Image/setting_icon.png", 16, "RESOHIDEBTN"},
        {"OPMOSIACSETLABEL", ":/res/Image/configuration_icon.png", 15, "MOSIACHIDEBTN"},
        {"OPPOSLABEL", ":/res/Image/amplification_icon.png", 15, "OPPOSHIDEBTN"},
        {"OPFORMATLABEL", ":/res/Image/HDMI.png", 15, "OPFORMATHIDEBTN"},
        {"PREVIEWLABEL", ":/res/Image/HDMI.png", 15, "OPpreViewHideBtn"},
    };
    const QString hideStyle = QStringLiteral(
        "QPushButton{border:none;color:#f2f2f2;"
        "border-image:url(:/res/Image/CfgHide_Z.png);}"
        "QPushButton:hover{color:rgb(239,156,0);}"
        "QPushButton:checked{color:rgb(239,156,0);border-image:url(:/res/Image/nabla_icon.png);}");
    for (int s = 0; s < SectionCount; ++s) {
        auto *bar = new QLabel(content);
        bar->setFixedHeight(35);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(10, 0, 20, 0);
        row->setSpacing(10);
        auto *icon = new QLabel(bar);
        icon->setFixedSize(bars[s].iconSize, bars[s].iconSize);
        icon->setScaledContents(true);
        icon->setPixmap(QPixmap(QString::fromLatin1(bars[s].icon)));
        auto *label = new QLabel(bar);
        label->setObjectName(QString::fromLatin1(bars[s].labelName));
        label->setStyleSheet(QStringLiteral("background-color:transparent;color:#f2f2f2;"));
        label->setFont(PanelFont());
        auto *button = new QPushButton(bar);
        button->setObjectName(QString::fromLatin1(bars[s].buttonName));
        button->setCheckable(true);
        button->setFixedSize(16, 16);
        button->setStyleSheet(hideStyle);
        row->addWidget(icon);
        row->addWidget(label);
        row->addStretch(1);
        row->addWidget(button);
        m_bars[s] = bar;
        m_sectionLabels[s] = label;
        m_hideButtons[s] = button;
        column->addWidget(bar);
        column->addWidget(m_forms[s]);
        if (s == Reso) {
            m_reso->setMaximumWidth(290);
        } else {
            m_forms[s]->setMinimumHeight(200);
            m_forms[s]->setMaximumHeight(235);
        }
    }
    column->addStretch(1);
    m_scroll->setWidget(content);

    connect(m_hideButtons[Reso], &QPushButton::clicked, this, &OutputSetForm::OnClickedResoHideBtn);
    connect(m_hideButtons[Mosiac], &QPushButton::clicked, this,
            &OutputSetForm::OnClickedMosiacHideBtn);
    connect(m_hideButtons[Pos], &QPushButton::clicked, this, &OutputSetForm::OnClickedPosmHideBtn);
    connect(m_hideButtons[Format], &QPushButton::clicked, this,
            &OutputSetForm::OnClickedFormatHideBtn);
    connect(m_hideButtons[Preview], &QPushButton::clicked, this,
            &OutputSetForm::OnClickedpreViewHideBtn);

    connect(m_reso, &OutputResoForm::SigFreshUI, this, &OutputSetForm::SigFreshUI);
    connect(m_mosiac, &OutputMosiacPosForm::SigFreshUI, this, &OutputSetForm::SigFreshUI);
    connect(m_pos, &OutputPosForm::SigFreshUI, this, &OutputSetForm::SigFreshUI);
    connect(m_format, &OutputFormatSetForm::SigFreshUI, this, &OutputSetForm::SigFreshUI);
    connect(m_preview, &PreviewSetForm::SigFreshUI, this, &OutputSetForm::SigFreshUI);

    for (int s = 0; s < SectionCount; ++s) {
        m_hideButtons[s]->setChecked(s == Reso);
        ShowSection(s, s == Reso);
    }
    RetranslateTexts();
}

void OutputSetForm::RetranslateTexts()
{
    m_titleLabel->setText(tr("输出设置"));
    m_sectionLabels[Reso]->setText(tr("outputReso"));
    m_sectionLabels[Mosiac]->setText(tr("拼接参数"));
    m_sectionLabels[Pos]->setText(tr("输出窗口"));
    m_sectionLabels[Format]->setText(tr("HDMIFormat"));
    m_sectionLabels[Preview]->setText(tr("Preview"));
}

void OutputSetForm::ShowSection(int section, bool show)
{
    if (section < 0 || section >= SectionCount)
        return;
    m_forms[section]->setVisible(show);
    m_bars[section]->setStyleSheet(QString::fromLatin1(show ? kShownBar : kHiddenBar));
}

void OutputSetForm::OnClickedResoHideBtn(bool bChecked) { ShowSection(Reso, bChecked); }
void OutputSetForm::OnClickedMosiacHideBtn(bool bChecked) { ShowSection(Mosiac, bChecked); }
void OutputSetForm::OnClickedPosmHideBtn(bool bChecked) { ShowSection(Pos, bChecked); }
void OutputSetForm::OnClickedFormatHideBtn(bool bChecked) { ShowSection(Format, bChecked); }
void OutputSetForm::OnClickedpreViewHideBtn(bool bChecked) { ShowSection(Preview, bChecked); }

void OutputSetForm::SetCurrentOutput(int idx)
{
    m_mosiac->SetOutputId(idx);
    m_pos->SetOutputId(idx);
}

void OutputSetForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != FreshOutput || !Data)
        return;
    switch (subType) {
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
        ui->retranslateUi(this);
        RetranslateTexts();
    }
    QWidget::changeEvent(event);
}

void OutputSetForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 26, 29));
}
