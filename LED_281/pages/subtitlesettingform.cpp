/*
 * A settings panel for the LED caption page, laid out in code around the form's widgets. InitUI
 * puts every widget in one column, bounds the number fields and routes each finished edit to a
 * handler; the four area fields apply the whole panel through SendCaptionData. SendCaptionData
 * reads the fields, lowers the area height to the caption height and emits one CaptionInfo, or
 * shows a tip when any size is zero. FreshUI checks a processor record against the bounded rules,
 * moves the slot selection with the buttons' signals blocked, and fills the fields through
 * ShowCaption. ChoosePicture sets W and H from a picture and applies them.
 */
#include "subtitlesettingform.h"
#include "ui_subtitlesettingform.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "captionparts.h"
#include "editcommit.h"
#include "fieldreader.h"
#include "kavui.h"
#include "ledlog.h"
#include "neoslidercomb.h"
#include "panelstyle.h"
#include "signalsilence.h"

namespace {

using KavPalette::Family;

// Upper bound of the four display-area fields, used by their validators, by FieldReader::Number
// when they are read and by ShowNumber when a record fills them.
constexpr int kAreaMax = 99999;
// Point size of the panel's font, the group titles included.
constexpr int kPoints = 10;
// Caption width of the area and size rows; their fields are kFieldWidth wide.
constexpr int kLabelWidth = 92;
constexpr int kFieldWidth = 100;
// Rows whose field is narrower give their caption the room ("Background Color", "Scroll
// Direction" would be cut at 92 pixels in English).
constexpr int kColourLabelWidth = 140;
// The speed and direction rows pair a wider caption with a narrower combo box.
constexpr int kComboLabelWidth = 108;
constexpr int kComboWidth = 88;
// The panel's column inside its fixed width.
constexpr int kColumnWidth = 204;

// A caption count the form can show: at least one button, no more than the device state holds.
LedCaptionRules Bounded(LedCaptionRules rules)
{
    // Example: a slotCount of 0 gives one button, and one above Led::kMaxCaptions gives
    // Led::kMaxCaptions; the button grid is built with this count.
    rules.slotCount = std::clamp(rules.slotCount, 1, Led::kMaxCaptions);
    // With a maxHeight of at least 1, the H field always gets a validator, because the loop in
    // InitUI skips any field whose max is 0.
    rules.maxHeight = std::max(rules.maxHeight, 1);
    // A negative speed count becomes 0, and FreshUI then accepts only speed 0 in a record.
    rules.speeds = std::max(rules.speeds, 0);
    return rules;
}

} // namespace

const QString SubtitleSettingForm::kFontFamily = QStringLiteral(".萍方-简");

// The rules are bounded before InitUI reads them for the grid, the H validator and the speed list.
SubtitleSettingForm::SubtitleSettingForm(QWidget *parent, const LedCaptionRules &rules)
    : CaptionSettingsPanel(parent, Family::Led, kFontFamily)
    , ui(new Ui::SubtitleSettingForm)
    , m_rules(Bounded(rules))
{
    KavUi::init();
    // setupUi has to run before InitUI, which lays out and styles the widgets it creates.
    ui->setupUi(this);
    InitUI();
}

SubtitleSettingForm::~SubtitleSettingForm()
{
    // A focused field that goes away finishes its editing; that must not apply anything.
    SignalSilence::ForGood(this);
    delete ui;
}

void SubtitleSettingForm::InitUI()
{
    using namespace CaptionParts;
    const QFont font = PanelStyle::Font(kPoints);
    setFont(font);
    setObjectName(QStringLiteral("SubtitleSettingForm"));
    // Without this attribute, a plain widget subclass does not paint the background that the
    // id-selector style sheet gives it.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#SubtitleSettingForm{background-color:%1;}")
                      .arg(KavPalette::kPanelBack.Css()));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 10);
    column->setSpacing(8);

    ButtonGridLook grid;
    grid.count = m_rules.slotCount;
    grid.columns = m_rules.slotCount;
    grid.size = QSize(65, 22);
    grid.spacing = 4;
    m_captionSetTitle = AddGroupTitle(column, "CAPTIONSET", ":/res/Image/setting_icon.png", 48, kPoints);
    // m_captionBtns is handed to ButtonGrid for the slot buttons; FreshUI bounds its slot check by
    // this vector's size.
    column->addWidget(ButtonGrid(this, "captionButtons", grid, Family::Led, font, &m_captionBtns));
    column->addWidget(Separator(this));

    m_areaTitle = AddGroupTitle(column, "CAPTIONDISPLAYER", ":/res/Image/icon_quyu.png", 42, kPoints);
    column->addLayout(Row(ui->label_HS, ui->lineEdit, kLabelWidth));
    column->addLayout(Row(ui->label_VS, ui->lineEdit_2, kLabelWidth));
    column->addLayout(Row(ui->label_Width, ui->lineEdit_3, kLabelWidth));
    column->addLayout(Row(ui->label_Height, ui->lineEdit_4, kLabelWidth));

    // Turned off so that clicking the lone centre button can uncheck it again; its toggles go to
    // the base class's On_toggled.
    ui->radioButton_center->setAutoExclusive(false);
    ui->radioButton_center->setStyleSheet(CaptionLook::Radio(Family::Led));
    connect(ui->radioButton_center, &QRadioButton::toggled, this, &CaptionSettingsPanel::On_toggled);
    ui->pushButton_OnOff->setFixedSize(60, 26);
    ui->pushButton_OnOff->setStyleSheet(PanelStyle::Switch());
    {
        auto *row = new QHBoxLayout;
        row->addWidget(ui->radioButton_center);
        row->addStretch(1);
        row->addWidget(ui->pushButton_OnOff);
        column->addLayout(row);
    }
    column->addLayout(Row(ui->label_W, ui->lineEdit_5, kLabelWidth));
    column->addLayout(Row(ui->label_H, ui->lineEdit_6, kLabelWidth));

    // W takes any text: what is no number reads as 0 and is refused when applied.
    struct EditRange { QLineEdit *edit; int max; };
    // Each field starts at 0. Because SendCaptionData refuses any zero size, nothing is applied
    // until the sizes are set. H is bounded by the rules' maxHeight and the area fields by
    // kAreaMax.
    for (const EditRange &e : {EditRange{ui->lineEdit, kAreaMax}, EditRange{ui->lineEdit_2, kAreaMax},
                               EditRange{ui->lineEdit_3, kAreaMax}, EditRange{ui->lineEdit_4, kAreaMax},
                               EditRange{ui->lineEdit_5, 0}, EditRange{ui->lineEdit_6, m_rules.maxHeight}}) {
        if (e.max > 0)
            e.edit->setValidator(new QIntValidator(0, e.max, e.edit));
        e.edit->setFixedSize(kFieldWidth, 24);
        e.edit->setStyleSheet(CaptionLook::Edit());
        e.edit->setAlignment(Qt::AlignCenter);
        e.edit->setText(QStringLiteral("0"));
    }
    // Each finished edit is reported once, not again when the field loses the focus.
    EditCommit::Route(ui->lineEdit, this, &SubtitleSettingForm::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &SubtitleSettingForm::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &SubtitleSettingForm::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &SubtitleSettingForm::on_lineEdit_4_editingFinished);
    // The explicit template argument pairs this derived pointer with a member of the base class:
    // W's handler is the base class's own.
    EditCommit::Route<CaptionSettingsPanel>(ui->lineEdit_5, this,
                                            &CaptionSettingsPanel::on_lineEdit_5_editingFinished);
    EditCommit::Route(ui->lineEdit_6, this, &SubtitleSettingForm::on_lineEdit_6_editingFinished);

    ui->pushButton->setFixedSize(kFieldWidth, 26);
    ui->pushButton->setStyleSheet(CaptionLook::Button(Family::Led));
    {
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(ui->pushButton);
        column->addLayout(row);
    }
    column->addWidget(Separator(this));

    SliderLook sliderLook;
    sliderLook.style = 2;
    sliderLook.width = kColumnWidth;
    sliderLook.labelWidth = kColumnWidth - 20;
    sliderLook.sliderWidth = 130;
    // The two transparency sliders are built and styled the same way and differ only in their
    // object name.
    const auto transparency = [&](const char *name) {
        NeoSliderComb *s = TransparencySlider(this, font, sliderLook);
        s->setObjectName(QString::fromLatin1(name));
        s->SetSliderStyleSheet(PanelStyle::Slider(Family::Led));
        s->SetEditStyleSheet(PanelStyle::Field(Family::Led));
        s->SetLabelStyleSheet(PanelStyle::SliderCaption());
        return s;
    };
    // Each slider sits under its colour row. Both pointers must be set before BindForm receives
    // them below.
    m_frontSlider = transparency("frontSlider");
    column->addLayout(Row(ui->label_front, ui->pushButton_front, kColourLabelWidth));
    column->addWidget(m_frontSlider);
    m_bkgSlider = transparency("bkgSlider");
    column->addLayout(Row(ui->label_bkg, ui->pushButton_bkg, kColourLabelWidth));
    column->addWidget(m_bkgSlider);
    column->addWidget(Separator(this));

    for (QComboBox *combo : {ui->comboBox_speed, ui->comboBox_direct}) {
        combo->setFixedSize(kComboWidth, 24);
        combo->setStyleSheet(CaptionLook::Combo(Family::Led));
    }
    // The speed items come from the rules' speed count, the same bound that FreshUI checks a
    // record's speed against.
    CaptionTexts::FillScrollItems(ui->comboBox_speed, m_rules.speeds, ui->comboBox_direct);
    column->addLayout(Row(ui->label_speed, ui->comboBox_speed, kComboLabelWidth));
    column->addLayout(Row(ui->label_direct, ui->comboBox_direct, kComboLabelWidth));
    ui->pushButton_2->setFixedSize(kFieldWidth, 26);
    ui->pushButton_2->setStyleSheet(CaptionLook::Button(Family::Led));
    {
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(ui->pushButton_2);
        column->addLayout(row);
    }
    column->addStretch(1);

    // This runs after all the layout, because it takes the buttons and sliders made above and the
    // largest caption size the fields accept: kMaxWidth by the rules' maxHeight.
    BindForm(ui, this, font, m_captionBtns, m_frontSlider, m_bkgSlider,
             QSize(kMaxWidth, m_rules.maxHeight));
    // Sets the texts of the widgets made in code, which the form's own texts do not cover.
    RetranslateCode();
}

void SubtitleSettingForm::RetranslateCode()
{
    // The slot buttons, group titles, sliders and combo lists are made or filled in code, so their
    // texts are set through the shared caption texts and not by retranslateUi.
    CaptionTexts::PanelWidgets shared;
    shared.slotButtons = m_captionBtns;
    shared.settingsHeader = m_captionSetTitle;
    shared.areaHeader = m_areaTitle;
    shared.centre = ui->radioButton_center;
    shared.transparencies = {m_frontSlider, m_bkgSlider};
    shared.speed = ui->comboBox_speed;
    shared.direction = ui->comboBox_direct;
    CaptionTexts::Retranslate(shared);
    // The switch is kept without text, even after retranslateUi has set the form's texts again.
    ui->pushButton_OnOff->setText(QString());
}

void SubtitleSettingForm::changeEvent(QEvent *event)
{
    // retranslateUi runs first and RetranslateCode after it, so the texts set in code, such as the
    // emptied switch text, end up on top.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        RetranslateCode();
    }
    QWidget::changeEvent(event);
}

bool SubtitleSettingForm::SendCaptionData()
{
    CaptionInfo info;
    info.slot = CaptionSlot();
    info.HS = FieldReader::Number(ui->lineEdit, kAreaMax);
    info.VS = FieldReader::Number(ui->lineEdit_2, kAreaMax);
    info.Width = FieldReader::Number(ui->lineEdit_3, kAreaMax);
    info.Height = FieldReader::Number(ui->lineEdit_4, kAreaMax);
    // W and H are the base class's reading of the size fields.
    info.W = CaptionWidth();
    info.H = CaptionHeight();
    info.OnOff = ui->pushButton_OnOff->isChecked() ? 1 : 0;
    info.fgR = Front().Red();
    info.fgG = Front().Green();
    info.fgB = Front().Blue();
    info.fgAlpha = Front().Transparency();
    info.bgR = Back().Red();
    info.bgG = Back().Green();
    info.bgB = Back().Blue();
    info.bgAlpha = Back().Transparency();
    // An empty combo box reports index -1; taking the max with 0 sends 0 instead.
    info.direction = BYTE(std::max(ui->comboBox_direct->currentIndex(), 0));
    info.speed = std::max(ui->comboBox_speed->currentIndex(), 0);

    // The area is never taller than the caption it shows.
    if (unsigned(info.Height) > unsigned(info.H)) {
        // Example: a Height of 300 with an H of 200 becomes 200, and the field is rewritten so
        // that it shows what is sent.
        info.Height = info.H;
        ui->lineEdit_4->setText(QString::number(info.Height));
    }
    // A zero here includes a field left at its starting 0 or text that is no number. Nothing is
    // emitted, and the caller gets false.
    if (info.W == 0 || info.H == 0 || info.Width == 0 || info.Height == 0) {
        ShowTips(tr("Make sure the Caption Paramters is even."));
        return false;
    }
    emit SigSendCaptionData(info);
    return true;
}

void SubtitleSettingForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    Q_UNUSED(Type);
    // Type is not looked at; only the caption-info subtype with data is taken.
    if (subType != LedCode::FreshCaptionInfo || !Data)
        return;
    const auto &info = *static_cast<const CaptionInfo *>(Data);
    // Both the record's slot and its selected slot must index an existing button.
    const int count = m_captionBtns.size();
    // A record the form cannot show is the processor's mistake, not a caption to show in part.
    if (info.slot < 0 || info.slot >= count || info.second < 0 || info.second >= count
        || info.speed < 0 || info.speed > m_rules.speeds
        || info.direction >= CaptionTexts::kDirections) {
        qCWarning(lcLed) << "SubtitleSettingForm::FreshUI: caption record ignored: slot"
                         << info.slot << "selected" << info.second << "speed" << info.speed
                         << "direction" << info.direction;
        return;
    }
    {
        // Blocked so that moving the selection is not taken for the operator choosing a slot. The
        // block ends with this scope, before the check below.
        const SignalSilence quiet(m_captionBtns);
        m_captionBtns.at(info.second)->setChecked(true);
    }
    // The panel is filled only if the record's own slot is checked after the selection has moved.
    // A record whose slot differs from the one it selects can leave the fields as they were.
    if (m_captionBtns.at(info.slot)->isChecked())
        ShowCaption(info);
}

void SubtitleSettingForm::ShowCaption(const CaptionInfo &info)
{
    // What the processor holds is shown, never taken for the operator's change.
    const SignalSilence quiet{ui->lineEdit,        ui->lineEdit_2,     ui->lineEdit_3,
                              ui->lineEdit_4,      ui->lineEdit_5,     ui->lineEdit_6,
                              ui->pushButton_OnOff, ui->comboBox_speed, ui->comboBox_direct};
    // ShowNumber gets each field's own limit: kAreaMax for the area, kMaxWidth for W and the
    // rules' maxHeight for H.
    ShowNumber(ui->lineEdit, info.HS, kAreaMax);
    ShowNumber(ui->lineEdit_2, info.VS, kAreaMax);
    ShowNumber(ui->lineEdit_3, info.Width, kAreaMax);
    ShowNumber(ui->lineEdit_4, info.Height, kAreaMax);
    ShowNumber(ui->lineEdit_5, info.W, kMaxWidth);
    ShowNumber(ui->lineEdit_6, info.H, m_rules.maxHeight);
    ShowColours(info.fgR, info.fgG, info.fgB, info.fgAlpha, info.bgR, info.bgG, info.bgB,
                info.bgAlpha);
    // Emitted after W and H are shown, so the page gets the processor's size as the fields now
    // read it. The widgets' signals are blocked, but this signal is not.
    emit SigSubtitleWH(CaptionWidth(), CaptionHeight());
    ui->pushButton_OnOff->setChecked(info.OnOff != 0);
    // FreshUI has checked the speed and the direction against the lists before calling this.
    ui->comboBox_speed->setCurrentIndex(info.speed);
    ui->comboBox_direct->setCurrentIndex(info.direction);
}

void SubtitleSettingForm::ChoosePicture(const QString &path)
{
    QImage image;
    if (!LoadPicture(path, &image))
        return;
    // Example: a width of 642 is refused, and 640 is taken.
    if (image.width() % 4 != 0) {
        ShowTips(tr("Make sure the image width is even."));
        return;
    }
    // The caption the processor is told of is the picture's size, W as well as H.
    ui->lineEdit_5->setText(QString::number(image.width()));
    ui->lineEdit_6->setText(QString::number(image.height()));
    emit SigSubtitleWH(image.width(), image.height());
    // The size is applied at once. SigImagePath is emitted even when the send is refused, for
    // example because an area field is still 0.
    SendCaptionData();
    emit SigImagePath(path);
}

// Each of the four area fields applies the whole panel as soon as its edit is finished.
void SubtitleSettingForm::on_lineEdit_editingFinished()
{
    SendCaptionData();
}

void SubtitleSettingForm::on_lineEdit_2_editingFinished()
{
    SendCaptionData();
}

void SubtitleSettingForm::on_lineEdit_3_editingFinished()
{
    SendCaptionData();
}

void SubtitleSettingForm::on_lineEdit_4_editingFinished()
{
    SendCaptionData();
}

void SubtitleSettingForm::on_lineEdit_6_editingFinished()
{
    // Editing H does not apply the panel. It only keeps the area height within H and gives the
    // page the new size.
    const int h = CaptionHeight();
    // Example: with H at 120 and Height at 200, Height is rewritten as 120. setText is not an
    // edit, so no send follows.
    if (h < FieldReader::Number(ui->lineEdit_4, kAreaMax))
        ui->lineEdit_4->setText(QString::number(h));
    emit SigSubtitleWH(CaptionWidth(), h);
}
