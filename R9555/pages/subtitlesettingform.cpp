/*
 * The caption settings panel of the R9555. It is a scrolling column holding caption-slot buttons,
 * four output toggles, an on/off switch, the caption's size, its display area, colours with
 * transparency, and scroll speed and direction. Apply gathers the widgets into a
 * CaptionSettingInfo and emits it through SigSendCaptionData. FreshUI shows the processor's
 * CaptionInfo only for the slot that is checked, with signals blocked, and also shows the device's
 * messages. Choosing a picture or committing a caption height keeps the area height (lineEdit_4)
 * equal to the caption height and emits SigSubtitleWH.
 */
#include "subtitlesettingform.h"
#include "ui_subtitlesettingform.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "captioncanvas.h"
#include "captionparts.h"
#include "custommsgbox.h"
#include "editcommit.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "neoslidercomb.h"
#include "panelstyle.h"
#include "r9555log.h"
#include "signalsilence.h"

namespace {

using namespace R9555Code;
using KavPalette::Family;

// Upper bound of the four display-area edits (0..99999), used by their validators and when numbers
// are read or shown.
constexpr int kAreaMax = 99999;
// Largest caption width accepted in lineEdit_5; it is also passed to BindForm as part of the
// maximum caption size.
constexpr int kCaptionWidthMax = 16384;
constexpr int kCaptionHeightMax = 256;
constexpr int kCaptionSlots = 4;
// One toggle per output. In OutputMask, bit n stands for the button numbered n + 1.
constexpr int kOutputs = 4;
constexpr int kSpeeds = R9555::kCaptionSpeeds;
constexpr int kLabelWidth = 110;

} // namespace

SubtitleSettingForm::SubtitleSettingForm(QWidget *parent)
    : CaptionSettingsPanel(parent, Family::R9555, QStringLiteral("Arial"))
    , ui(new Ui::SubtitleSettingForm)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

SubtitleSettingForm::~SubtitleSettingForm()
{
    delete ui;
}

void SubtitleSettingForm::InitUI()
{
    const QFont font = PanelStyle::Font(9);
    setFont(font);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background-color:#16181b;border:none;}"));
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // The content is fixed at 288 x 1000; the column's final stretch takes whatever height is
    // left. Horizontal scrolling is switched off.
    m_content->setFixedSize(288, 1000);
    m_content->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents{background-color:#16181b;}"));
    m_scroll->setWidget(m_content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(8);

    using namespace CaptionParts;
    // One look serves both grids. The four slot buttons are built first. Count and exclusivity are
    // then changed, so any set of outputs can be on at once.
    ButtonGridLook grid;
    grid.count = kCaptionSlots;
    m_captionSetTitle = AddGroupTitle(column, "CAPTIONSET", ":/res/Image/setting_icon.png", 48, 9);
    column->addWidget(ButtonGrid(m_content, "captionButtons", grid, Family::R9555, font, &m_captionBtns));
    column->addWidget(Separator(m_content));
    m_outputTitle = AddGroupTitle(column, "SELECTOUTPUT", "", 42, 9);
    grid.count = kOutputs;
    grid.exclusive = false;
    column->addWidget(ButtonGrid(m_content, "outputButtons", grid, Family::R9555, font, &m_outputBtns));
    // The output buttons' clicks only reach a debug log.
    for (QPushButton *b : qAsConst(m_outputBtns))
        connect(b, &QPushButton::clicked, this, &SubtitleSettingForm::OnClickedOutputBtn);
    column->addWidget(Separator(m_content));

    ui->pushButton_OnOff->setFixedSize(60, 26);
    ui->pushButton_OnOff->setStyleSheet(PanelStyle::Switch());
    column->addLayout(Row(ui->label_onoff, ui->pushButton_OnOff, kLabelWidth));
    column->addLayout(Row(ui->label_W, ui->lineEdit_5, kLabelWidth));
    column->addLayout(Row(ui->label_H, ui->lineEdit_6, kLabelWidth));
    column->addWidget(Separator(m_content));
    m_areaTitle = AddGroupTitle(column, "CAPTIONDISPLAYER", ":/res/Image/icon_quyu.png", 42, 9);
    column->addLayout(Row(ui->label_HS, ui->lineEdit, kLabelWidth));
    column->addLayout(Row(ui->label_VS, ui->lineEdit_2, kLabelWidth));
    column->addLayout(Row(ui->label_Width, ui->lineEdit_3, kLabelWidth));
    column->addLayout(Row(ui->label_Height, ui->lineEdit_4, kLabelWidth));

    // The validators bound each edit to 0..max, and every edit starts at "0".
    struct EditRange { QLineEdit *edit; int max; };
    for (const EditRange &e : {EditRange{ui->lineEdit, kAreaMax}, EditRange{ui->lineEdit_2, kAreaMax},
                               EditRange{ui->lineEdit_3, kAreaMax}, EditRange{ui->lineEdit_4, kAreaMax},
                               EditRange{ui->lineEdit_5, kCaptionWidthMax},
                               EditRange{ui->lineEdit_6, kCaptionHeightMax}}) {
        e.edit->setValidator(new QIntValidator(0, e.max, e.edit));
        e.edit->setFixedSize(100, 24);
        e.edit->setStyleSheet(CaptionLook::Edit());
        e.edit->setAlignment(Qt::AlignCenter);
        e.edit->setText(QStringLiteral("0"));
    }
    // The area height cannot be typed. It is written only from the caption height: by a height
    // commit, a picture, or the processor's refresh.
    ui->lineEdit_4->setEnabled(false);
    // The slot belongs to the base class, which is named as the template argument.
    EditCommit::Route<CaptionSettingsPanel>(ui->lineEdit_5, this,
                                            &CaptionSettingsPanel::on_lineEdit_5_editingFinished);
    EditCommit::Route(ui->lineEdit_6, this, &SubtitleSettingForm::on_lineEdit_6_editingFinished);

    ui->pushButton_apply->setFixedSize(80, 26);
    ui->pushButton_apply->setStyleSheet(CaptionLook::Button(Family::R9555));
    connect(ui->pushButton_apply, &QPushButton::clicked, this, &SubtitleSettingForm::ClickApplyBtn);
    {
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(ui->pushButton_apply);
        column->addLayout(row);
    }
    // Without auto-exclusivity, the centre and invert radio buttons, which share a parent here,
    // toggle on their own and can be unchecked.
    ui->radioButton_center->setAutoExclusive(false);
    ui->radioButton_center->setStyleSheet(CaptionLook::Radio(Family::R9555));
    connect(ui->radioButton_center, &QRadioButton::toggled, this, &CaptionSettingsPanel::On_toggled);
    ui->pushButton->setFixedSize(100, 26);
    ui->pushButton->setStyleSheet(CaptionLook::Button(Family::R9555));
    {
        auto *row = new QHBoxLayout;
        row->addWidget(ui->radioButton_center);
        row->addStretch(1);
        row->addWidget(ui->pushButton);
        column->addLayout(row);
    }
    column->addWidget(Separator(m_content));

    const SliderLook sliderLook;
    m_frontSlider = TransparencySlider(m_content, font, sliderLook);
    m_frontSlider->setObjectName(QStringLiteral("frontSlider"));
    column->addLayout(Row(ui->label_front, ui->pushButton_front, kLabelWidth));
    column->addWidget(m_frontSlider);
    m_bkgSlider = TransparencySlider(m_content, font, sliderLook);
    m_bkgSlider->setObjectName(QStringLiteral("bkgSlider"));
    column->addLayout(Row(ui->label_bkg, ui->pushButton_bkg, kLabelWidth));
    column->addWidget(m_bkgSlider);
    column->addWidget(Separator(m_content));

    for (QComboBox *combo : {ui->comboBox_speed, ui->comboBox_direct}) {
        combo->setFixedSize(120, 24);
        combo->setStyleSheet(CaptionLook::Combo(Family::R9555));
    }
    // The speed and direction entries are listed in order, because Settings sends their indices.
    CaptionTexts::FillScrollItems(ui->comboBox_speed, kSpeeds, ui->comboBox_direct);
    column->addLayout(Row(ui->label_speed, ui->comboBox_speed, kLabelWidth));
    column->addLayout(Row(ui->label_direct, ui->comboBox_direct, kLabelWidth));
    ui->radioButton_invert->setAutoExclusive(false);
    ui->radioButton_invert->setStyleSheet(CaptionLook::Radio(Family::R9555));
    column->addWidget(ui->radioButton_invert);
    {
        auto *row = new QHBoxLayout;
        for (QPushButton *b : {ui->pushButton_3, ui->pushButton_2}) {
            b->setFixedSize(110, 26);
            b->setStyleSheet(CaptionLook::Button(Family::R9555));
            row->addWidget(b);
        }
        row->addStretch(1);
        column->addLayout(row);
    }
    column->addStretch(1);

    // The form's widgets moved into the scroll area: one font for all of them.
    BindForm(ui, m_content, font, m_captionBtns, m_frontSlider, m_bkgSlider,
             QSize(kCaptionWidthMax, kCaptionHeightMax));
    // The titles and output buttons built in code get their text from here, not from the form.
    RetranslateCode();
}

// Shared texts are set through CaptionTexts, then this page's own. Output buttons are numbered
// from 1, so index 0 shows the output text followed by 1.
void SubtitleSettingForm::RetranslateCode()
{
    CaptionTexts::PanelWidgets shared;
    shared.slotButtons = m_captionBtns;
    shared.settingsHeader = m_captionSetTitle;
    shared.areaHeader = m_areaTitle;
    shared.centre = ui->radioButton_center;
    shared.transparencies = {m_frontSlider, m_bkgSlider};
    shared.speed = ui->comboBox_speed;
    shared.direction = ui->comboBox_direct;
    CaptionTexts::Retranslate(shared);
    for (int i = 0; i < m_outputBtns.size(); ++i)
        m_outputBtns[i]->setText(tr("输出") + QString::number(i + 1));
    m_outputTitle->setText(tr("选择输出"));
    ui->label_onoff->setText(tr("字幕开关"));
    // The switch shows no text; its style sheet alone draws it.
    ui->pushButton_OnOff->setText(QString());
    ui->radioButton_invert->setText(tr("前景背景反转"));
    ui->pushButton_apply->setText(tr("Apply"));
}

void SubtitleSettingForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets the form's texts, including some this page sets in code.
        // RetranslateCode must run after it so the page's own texts win.
        ui->retranslateUi(this);
        RetranslateCode();
    }
    QWidget::changeEvent(event);
}

// Example: with outputs 1 and 3 checked, the mask is 1 | 4 = 5.
int SubtitleSettingForm::OutputMask() const
{
    int mask = 0;
    for (int n = 0; n < m_outputBtns.size(); ++n) {
        if (m_outputBtns[n]->isChecked())
            mask |= 1 << n;
    }
    return mask;
}

bool SubtitleSettingForm::Invert() const
{
    return ui->radioButton_invert->isChecked();
}

// The record holds the checked slot, the switch, direction, speed, both colours with transparency,
// and the area width and start. An empty combo (index -1) is sent as 0.
CaptionSettingInfo SubtitleSettingForm::Settings() const
{
    CaptionSettingInfo info;
    info.index = CaptionSlot();
    Caption_ST &c = info.caption;
    c.flag = ui->pushButton_OnOff->isChecked() ? 1 : 0;
    c.direction = std::max(ui->comboBox_direct->currentIndex(), 0);
    c.speed = std::max(ui->comboBox_speed->currentIndex(), 0);
    c.fgAlpha = Front().Transparency();
    c.fgRed = Front().Red();
    c.fgGreen = Front().Green();
    c.fgBlue = Front().Blue();
    c.bgAlpha = Back().Transparency();
    c.bgRed = Back().Red();
    c.bgGreen = Back().Green();
    c.bgBlue = Back().Blue();
    c.areaWidth = WORD(FieldReader::Number(ui->lineEdit_3, kAreaMax));
    c.areaHStart = FieldReader::Number(ui->lineEdit, kAreaMax);
    c.areaVStart = FieldReader::Number(ui->lineEdit_2, kAreaMax);
    return info;
}

// Sending lifts the speed hold that a still-caption warning sets in FreshUI.
void SubtitleSettingForm::SendCaptionData(const CaptionSettingInfo &settings)
{
    ui->comboBox_speed->setEnabled(true);
    emit SigSendCaptionData(settings);
}

void SubtitleSettingForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data)
        return;
    // For both of these messages, Data is a QString.
    if (Type == FreshMessage && (subType == FreshMessageText || subType == FreshCaptionStill)) {
        CustomMsgBox::TellLater(this, *static_cast<const QString *>(Data));
        // Only the still-caption warning holds the speed until the next apply.
        if (subType == FreshCaptionStill)
            ui->comboBox_speed->setEnabled(false);
        return;
    }
    if (Type != FreshCaption || subType != FreshCaptionInfo)
        return;

    const auto *info = static_cast<const CaptionInfo *>(Data);
    const int k = info->index;
    // A report for a slot that is not checked, or an index outside 0..3, is dropped. For example,
    // index 2 while slot 0 is checked changes nothing.
    if (k < 0 || k >= m_captionBtns.size() || !m_captionBtns[k]->isChecked())
        return;
    const Caption_ST &c = info->caption;
    const CaptionArea_ST &a = info->area;

    // What the processor holds is shown, never taken for the operator's change.
    SignalSilence quiet{ui->pushButton_OnOff, ui->comboBox_speed, ui->comboBox_direct};
    ShowNumber(ui->lineEdit, c.areaHStart, kAreaMax);
    ShowNumber(ui->lineEdit_2, c.areaVStart, kAreaMax);
    ShowNumber(ui->lineEdit_3, c.areaWidth, kAreaMax);
    // Both the area height and the caption height show a.height, with the caption limit.
    ShowNumber(ui->lineEdit_4, a.height, kCaptionHeightMax);
    ShowNumber(ui->lineEdit_5, a.width, kCaptionWidthMax);
    ShowNumber(ui->lineEdit_6, a.height, kCaptionHeightMax);
    ShowColours(c.fgRed, c.fgGreen, c.fgBlue, c.fgAlpha, c.bgRed, c.bgGreen, c.bgBlue, c.bgAlpha);
    // The canvas size is read back from the edits just filled.
    emit SigSubtitleWH(CaptionWidth(), CaptionHeight());

    ui->pushButton_OnOff->setChecked(c.flag != 0);
    // A speed or direction outside the combo's range leaves the current choice as it was.
    if (c.speed >= 0 && c.speed < ui->comboBox_speed->count())
        ui->comboBox_speed->setCurrentIndex(c.speed);
    if (c.direction >= 0 && c.direction < ui->comboBox_direct->count())
        ui->comboBox_direct->setCurrentIndex(c.direction);
    // setChecked does not emit clicked, so the output buttons need no silencing here.
    for (int n = 0; n < m_outputBtns.size(); ++n)
        m_outputBtns[n]->setChecked(a.outputFlags[n] != 0);
}

void SubtitleSettingForm::ChoosePicture(const QString &path)
{
    QImage image;
    if (!LoadPicture(path, &image))
        return;
    // For example, a 1922-pixel-wide picture is refused, while a 1920-pixel-wide one is accepted.
    if (image.width() % 4 != 0) {
        ShowTips(tr("Make sure the image width is a multiple of 4."));
        return;
    }
    // setText finishes no edit, so the size is emitted here directly, before the path.
    ui->lineEdit_5->setText(QString::number(image.width()));
    ui->lineEdit_6->setText(QString::number(image.height()));
    ui->lineEdit_4->setText(QString::number(image.height()));
    emit SigSubtitleWH(image.width(), image.height());
    emit SigImagePath(path);
}

// A committed caption height is copied into the area height, then the new size is emitted.
void SubtitleSettingForm::on_lineEdit_6_editingFinished()
{
    const int h = CaptionHeight();
    ui->lineEdit_4->setText(QString::number(h));
    emit SigSubtitleWH(CaptionWidth(), h);
}

void SubtitleSettingForm::OnClickedOutputBtn()
{
    // A button name that is not a number logs index 0.
    if (auto *button = qobject_cast<QPushButton *>(sender()))
        qCDebug(lcR9555, "index:%d", button->objectName().toInt());
}

void SubtitleSettingForm::on_pushButton_3_clicked()
{
    // Clears the caption in the slot that is currently checked.
    emit SigClearCaption(CaptionSlot());
}

void SubtitleSettingForm::ClickApplyBtn()
{
    SendCaptionData(Settings());
}
