#include "subtitlesettingform.h"
#include "ui_subtitlesettingform.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "custommsgbox.h"
#include "editcommit.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "neoslidercomb.h"
#include "panelsection.h"
#include "panelstyle.h"
#include "r9555log.h"
#include "sectionheader.h"

namespace {

using namespace R9555Code;

constexpr int kAreaMax = 99999;
constexpr int kCaptionWidthMax = 16384;
constexpr int kCaptionHeightMax = 256;
constexpr int kDirectionCount = 2;
constexpr int kSpeedCount = 9;      // still and speeds 1 to 8

QString EditStyle()
{
    using namespace KavPalette;
    return QStringLiteral("QLineEdit{background-color:%1;color:%2;border:1px solid %3;"
                          "border-radius:2px;}"
                          "QLineEdit:focus{border:1px solid %4;}"
                          "QLineEdit:disabled{color:#8a8a8a;}")
        .arg(kField.Css(), kWhite.Css(), kFieldBorder.Css(), kBlue.Css());
}

QString ButtonStyle()
{
    using namespace KavPalette;
    return QStringLiteral("QPushButton{background-color:%1;color:%2;border:1px solid %3;"
                          "border-radius:2px;}"
                          "QPushButton:hover{background-color:%3;}"
                          "QPushButton:checked{background-color:%3;color:%4;}"
                          "QPushButton:disabled{color:#6a6a6a;border:1px solid %5;}")
        .arg(kBar.Css(), kText.Css(), Accent(Family::R9555).Css(), kWhite.Css(),
             kGreyBorder.Css());
}

QString RadioStyle()
{
    using namespace KavPalette;
    return QStringLiteral(
               "QRadioButton{color:%1;background:transparent;}"
               "QRadioButton::indicator{width:12px;height:12px;border:1px solid #8a8a8a;"
               "border-radius:7px;background-color:%2;}"
               "QRadioButton::indicator:checked{border:1px solid %3;background-color:%3;}")
        .arg(kText.Css(), kField.Css(), Accent(Family::R9555).Css());
}

QString ComboStyle()
{
    using namespace KavPalette;
    return QStringLiteral(
               "QComboBox{background-color:%1;color:%2;border:1px solid %3;padding-left:4px;}"
               "QComboBox:disabled{color:#6a6a6a;}"
               "QComboBox QAbstractItemView{background-color:%1;color:%2;"
               "selection-background-color:%4;}")
        .arg(kField.Css(), kWhite.Css(), kFieldBorder.Css(), Accent(Family::R9555).Css());
}

QString SwatchButtonStyle()
{
    using namespace KavPalette;
    return QStringLiteral("QPushButton{background-color:%1;border:1px solid %2;}"
                          "QPushButton:hover{border:1px solid %3;}")
        .arg(kField.Css(), kFieldBorder.Css(), Accent(Family::R9555).Css());
}

BYTE Transparency(NeoSliderComb *slider)
{
    const int v = int(slider->GetValue());
    return BYTE(std::clamp(v, 0, 255));
}

QString SwatchStyle(const QColor &c)
{
    return QString::asprintf("background-color:rgb(%d,%d,%d)", c.red(), c.green(), c.blue());
}

QFrame *Separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("QFrame{background-color:%1;border:none;}")
                            .arg(KavPalette::kControl.Alpha(76).Css()));
    return line;
}

// A group's title with its icon (none for an empty path), added to the column.
QLabel *AddGroupTitle(QBoxLayout *column, const char *name, const char *icon, int height)
{
    QWidget *parent = column->parentWidget();
    auto *title = new QLabel(parent);
    title->setObjectName(QString::fromLatin1(name));
    title->setFont(PanelStyle::Font(9));
    column->addWidget(GroupTitle::Make(parent, QString::fromLatin1(icon), title, height));
    return title;
}

// A group's caption at the left of its field, the field right after it.
QHBoxLayout *Row(QLabel *label, QWidget *field)
{
    label->setStyleSheet(PanelStyle::Caption());
    label->setFixedWidth(110);
    PanelRow::Look look;
    look.place = PanelRow::Look::AfterLabel;
    look.margins.reset();
    look.spacing = 8;
    return PanelRow::Make(label, field, look);
}

// Four checkable buttons in two rows, named "0" to "3" inside a box of the given name.
QWidget *ButtonGrid(QWidget *parent, const char *name, QPushButton **buttons, bool exclusive,
                    const QFont &font)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(box);
        b->setObjectName(QString::number(i));
        b->setFixedSize(85, 22);
        b->setCheckable(true);
        b->setAutoExclusive(exclusive);
        b->setStyleSheet(ButtonStyle());
        b->setFont(font);
        grid->addWidget(b, i / 2, i % 2, Qt::AlignLeft);
        buttons[i] = b;
    }
    return box;
}

// A colour button showing its colour in a small swatch.
QLabel *SwatchButton(QPushButton *button)
{
    button->setFixedSize(44, 22);
    button->setStyleSheet(SwatchButtonStyle());
    auto *inner = new QHBoxLayout(button);
    inner->setContentsMargins(0, 0, 0, 0);
    auto *swatch = new QLabel(button);
    swatch->setFixedSize(12, 12);
    inner->addWidget(swatch, 0, Qt::AlignCenter);
    return swatch;
}

// A transparency slider, wider than the usual 220 so that "Transparency" fits beside slider
// and value.
NeoSliderComb *TransparencySlider(QWidget *parent, const QFont &font)
{
    auto *s = new NeoSliderComb(parent, 0);
    s->setFixedWidth(260);
    s->SetLabelFixedSize(86, 22);
    s->SetSliderFixedSize(108, 28);
    s->SetRange(0, 255);
    s->SetValue(255, false);
    s->SetFont(font);
    return s;
}

} // namespace

SubtitleSettingForm::SubtitleSettingForm(QWidget *parent)
    : QWidget(parent)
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
    m_content->setFixedSize(288, 1000);
    m_content->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents{background-color:#16181b;}"));
    m_scroll->setWidget(m_content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(8);

    m_captionSetTitle = AddGroupTitle(column, "CAPTIONSET", ":/res/Image/setting_icon.png", 48);
    column->addWidget(ButtonGrid(m_content, "captionButtons", m_captionBtns, true, font));
    for (QPushButton *b : m_captionBtns)
        connect(b, &QPushButton::clicked, this, &SubtitleSettingForm::OnClickedsubtitleBtn);
    m_captionBtns[0]->setChecked(true);
    column->addWidget(Separator(m_content));
    m_outputTitle = AddGroupTitle(column, "SELECTOUTPUT", "", 42);
    column->addWidget(ButtonGrid(m_content, "outputButtons", m_outputBtns, false, font));
    for (QPushButton *b : m_outputBtns)
        connect(b, &QPushButton::clicked, this, &SubtitleSettingForm::OnClickedOutputBtn);
    column->addWidget(Separator(m_content));

    ui->pushButton_OnOff->setFixedSize(60, 26);
    ui->pushButton_OnOff->setStyleSheet(PanelStyle::Switch());
    column->addLayout(Row(ui->label_onoff, ui->pushButton_OnOff));
    column->addLayout(Row(ui->label_W, ui->lineEdit_5));
    column->addLayout(Row(ui->label_H, ui->lineEdit_6));
    column->addWidget(Separator(m_content));
    m_areaTitle = AddGroupTitle(column, "CAPTIONDISPLAYER", ":/res/Image/output_icon.png", 42);
    column->addLayout(Row(ui->label_HS, ui->lineEdit));
    column->addLayout(Row(ui->label_VS, ui->lineEdit_2));
    column->addLayout(Row(ui->label_Width, ui->lineEdit_3));
    column->addLayout(Row(ui->label_Height, ui->lineEdit_4));

    struct EditRange { QLineEdit *edit; int max; };
    for (const EditRange &e : {EditRange{ui->lineEdit, kAreaMax}, EditRange{ui->lineEdit_2, kAreaMax},
                               EditRange{ui->lineEdit_3, kAreaMax}, EditRange{ui->lineEdit_4, kAreaMax},
                               EditRange{ui->lineEdit_5, kCaptionWidthMax},
                               EditRange{ui->lineEdit_6, kCaptionHeightMax}}) {
        e.edit->setValidator(new QIntValidator(0, e.max, e.edit));
        e.edit->setFixedSize(100, 24);
        e.edit->setStyleSheet(EditStyle());
        e.edit->setAlignment(Qt::AlignCenter);
        e.edit->setText(QStringLiteral("0"));
    }
    ui->lineEdit_4->setEnabled(false);
    EditCommit::Route(ui->lineEdit_5, this, &SubtitleSettingForm::on_lineEdit_5_editingFinished);
    EditCommit::Route(ui->lineEdit_6, this, &SubtitleSettingForm::on_lineEdit_6_editingFinished);

    ui->pushButton_apply->setFixedSize(80, 26);
    ui->pushButton_apply->setStyleSheet(ButtonStyle());
    connect(ui->pushButton_apply, &QPushButton::clicked, this, &SubtitleSettingForm::ClickApplyBtn);
    {
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(ui->pushButton_apply);
        column->addLayout(row);
    }
    ui->radioButton_center->setAutoExclusive(false);
    ui->radioButton_center->setStyleSheet(RadioStyle());
    connect(ui->radioButton_center, &QRadioButton::toggled, this, &SubtitleSettingForm::On_toggled);
    ui->pushButton->setFixedSize(100, 26);
    ui->pushButton->setStyleSheet(ButtonStyle());
    {
        auto *row = new QHBoxLayout;
        row->addWidget(ui->radioButton_center);
        row->addStretch(1);
        row->addWidget(ui->pushButton);
        column->addLayout(row);
    }
    column->addWidget(Separator(m_content));

    m_frontSwatch = SwatchButton(ui->pushButton_front);
    connect(ui->pushButton_front, &QPushButton::clicked, this, &SubtitleSettingForm::OnClickedfrontBtn);
    column->addLayout(Row(ui->label_front, ui->pushButton_front));
    m_frontSlider = TransparencySlider(m_content, font);
    column->addWidget(m_frontSlider);
    m_frontSlider->setObjectName(QStringLiteral("frontSlider"));
    connect(m_frontSlider, &NeoSliderComb::SliderValueChange, this,
            &SubtitleSettingForm::On_frontSliderValueChanged);
    m_bkgSwatch = SwatchButton(ui->pushButton_bkg);
    connect(ui->pushButton_bkg, &QPushButton::clicked, this, &SubtitleSettingForm::OnClickedBKGBtn);
    column->addLayout(Row(ui->label_bkg, ui->pushButton_bkg));
    m_bkgSlider = TransparencySlider(m_content, font);
    column->addWidget(m_bkgSlider);
    m_bkgSlider->setObjectName(QStringLiteral("bkgSlider"));
    connect(m_bkgSlider, &NeoSliderComb::SliderValueChange, this,
            &SubtitleSettingForm::On_bkgSliderValueChanged);
    column->addWidget(Separator(m_content));

    for (QComboBox *combo : {ui->comboBox_speed, ui->comboBox_direct}) {
        combo->setFixedSize(120, 24);
        combo->setStyleSheet(ComboStyle());
    }
    for (int i = 0; i < kSpeedCount; ++i)
        ui->comboBox_speed->addItem(QString());
    for (int i = 0; i < kDirectionCount; ++i)
        ui->comboBox_direct->addItem(QString());
    connect(ui->comboBox_speed, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SubtitleSettingForm::SetSpeedComboxIndexChange);
    connect(ui->comboBox_direct, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SubtitleSettingForm::SetDirectComboxIndexChange);
    column->addLayout(Row(ui->label_speed, ui->comboBox_speed));
    column->addLayout(Row(ui->label_direct, ui->comboBox_direct));
    ui->radioButton_invert->setAutoExclusive(false);
    ui->radioButton_invert->setStyleSheet(RadioStyle());
    column->addWidget(ui->radioButton_invert);
    {
        auto *row = new QHBoxLayout;
        for (QPushButton *b : {ui->pushButton_3, ui->pushButton_2}) {
            b->setFixedSize(110, 26);
            b->setStyleSheet(ButtonStyle());
            row->addWidget(b);
        }
        row->addStretch(1);
        column->addLayout(row);
    }
    column->addStretch(1);

    // The form's widgets moved into the scroll area: one font for all of them.
    for (QWidget *w : m_content->findChildren<QWidget *>()) {
        if (!qobject_cast<NeoSliderComb *>(w) && !qobject_cast<NeoSliderComb *>(w->parentWidget()))
            w->setFont(font);
    }
    RetranslateCode();
}

void SubtitleSettingForm::RetranslateCode()
{
    for (int i = 0; i < 4; ++i) {
        m_captionBtns[i]->setText(tr("字幕") + QString::number(i + 1));
        m_outputBtns[i]->setText(tr("输出") + QString::number(i + 1));
    }
    m_captionSetTitle->setText(tr("字幕设置"));
    m_outputTitle->setText(tr("选择输出"));
    m_areaTitle->setText(tr("显示区域"));
    ui->radioButton_center->setText(tr("字幕居中"));
    ui->label_onoff->setText(tr("字幕开关"));
    ui->pushButton_OnOff->setText(QString());
    m_frontSlider->SetLabelText(tr("透明度"));
    m_bkgSlider->SetLabelText(tr("透明度"));
    ui->comboBox_speed->setItemText(0, tr("静止"));
    for (int i = 1; i < kSpeedCount; ++i)
        ui->comboBox_speed->setItemText(i, tr("速度") + QString::number(i));
    ui->comboBox_direct->setItemText(0, tr("左"));
    ui->comboBox_direct->setItemText(1, tr("右"));
    ui->radioButton_invert->setText(tr("前景背景反转"));
    ui->pushButton_apply->setText(tr("Apply"));
}

void SubtitleSettingForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        RetranslateCode();
    }
    QWidget::changeEvent(event);
}

int SubtitleSettingForm::OutputMask() const
{
    int mask = 0;
    for (int n = 0; n < 4; ++n) {
        if (m_outputBtns[n]->isChecked())
            mask |= 1 << n;
    }
    return mask;
}

int SubtitleSettingForm::CaptionSlot() const
{
    for (int n = 0; n < 4; ++n) {
        if (m_captionBtns[n]->isChecked())
            return n;
    }
    return 0;
}

bool SubtitleSettingForm::Invert() const
{
    return ui->radioButton_invert->isChecked();
}

void SubtitleSettingForm::ShowTips(const QString &text)
{
    CustomMsgBox::Tell(this, text);
}

void SubtitleSettingForm::ShowColours()
{
    if (m_color.isValid())
        m_frontSwatch->setStyleSheet(SwatchStyle(m_color));
    if (m_bkgColor.isValid())
        m_bkgSwatch->setStyleSheet(SwatchStyle(m_bkgColor));
}

void SubtitleSettingForm::SendCaptionData()
{
    CaptionSettingInfo info;
    info.index = CaptionSlot();
    Caption_ST &c = info.caption;
    c.flag = ui->pushButton_OnOff->isChecked() ? 1 : 0;
    c.direction = std::max(ui->comboBox_direct->currentIndex(), 0);
    c.speed = std::max(ui->comboBox_speed->currentIndex(), 0);
    c.fgAlpha = Transparency(m_frontSlider);
    c.fgRed = BYTE(m_color.isValid() ? m_color.red() : 0);
    c.fgGreen = BYTE(m_color.isValid() ? m_color.green() : 0);
    c.fgBlue = BYTE(m_color.isValid() ? m_color.blue() : 0);
    c.bgAlpha = Transparency(m_bkgSlider);
    c.bgRed = BYTE(m_bkgColor.isValid() ? m_bkgColor.red() : 0);
    c.bgGreen = BYTE(m_bkgColor.isValid() ? m_bkgColor.green() : 0);
    c.bgBlue = BYTE(m_bkgColor.isValid() ? m_bkgColor.blue() : 0);
    c.areaWidth = WORD(FieldReader::Number(ui->lineEdit_3, kAreaMax));
    c.areaHStart = FieldReader::Number(ui->lineEdit, kAreaMax);
    c.areaVStart = FieldReader::Number(ui->lineEdit_2, kAreaMax);
    ui->comboBox_speed->setEnabled(true);
    emit SigSendCaptionData(info);
}

void SubtitleSettingForm::RestoreDefaults()
{
    ui->pushButton_OnOff->setChecked(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(72);
    font.setWeight(75);
    m_font = font;
    emit SigFont(m_font);
    ui->lineEdit->setText(QStringLiteral("0"));
    ui->lineEdit_2->setText(QStringLiteral("0"));
    ui->lineEdit_3->setText(QStringLiteral("1920"));
    ui->lineEdit_4->setText(QStringLiteral("128"));
    ui->lineEdit_5->setText(QStringLiteral("1920"));
    ui->lineEdit_6->setText(QStringLiteral("128"));
    emit SigSubtitleWH(1920, 128);
    m_color = QColor(255, 255, 0);
    m_bkgColor = QColor(0, 0, 0);
    ShowColours();
    m_frontSlider->SetValue(0, false);
    m_bkgSlider->SetValue(0, false);
    emit SigColor(m_color, m_bkgColor);
}

void SubtitleSettingForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type == FreshCaption && subType == FreshCaptionDone) {
        SendCaptionData();
        qCDebug(lcR9555) << "SubtitleSettingForm::FreshUI";
        return;
    }
    if (!Data)
        return;
    if (Type == FreshMessage && (subType == FreshMessageText || subType == FreshCaptionStill)) {
        ShowTips(*static_cast<const QString *>(Data));
        // Only the still-caption warning holds the speed until the next apply.
        if (subType == FreshCaptionStill)
            ui->comboBox_speed->setEnabled(false);
        return;
    }
    if (Type != FreshCaption || subType != FreshCaptionInfo)
        return;

    const auto *info = static_cast<const CaptionInfo *>(Data);
    const int k = info->index;
    if (k < 0 || k >= 4 || !m_captionBtns[k]->isChecked())
        return;
    const Caption_ST &c = info->caption;
    const CaptionArea_ST &a = info->area;

    // A value outside its edit's range leaves that edit as it is.
    const auto show = [](QLineEdit *edit, qint64 value, int max) {
        if (value >= 0 && value <= max)
            edit->setText(QString::number(value));
    };
    show(ui->lineEdit, c.areaHStart, kAreaMax);
    show(ui->lineEdit_2, c.areaVStart, kAreaMax);
    show(ui->lineEdit_3, c.areaWidth, kAreaMax);
    show(ui->lineEdit_4, a.height, kCaptionHeightMax);
    show(ui->lineEdit_5, a.width, kCaptionWidthMax);
    show(ui->lineEdit_6, a.height, kCaptionHeightMax);

    m_color = QColor(c.fgRed, c.fgGreen, c.fgBlue, 255 - c.fgAlpha);
    m_bkgColor = QColor(c.bgRed, c.bgGreen, c.bgBlue, 255 - c.bgAlpha);
    emit SigColor(m_color, m_bkgColor);
    emit SigSubtitleWH(FieldReader::Number(ui->lineEdit_5, kCaptionWidthMax),
                       FieldReader::Number(ui->lineEdit_6, kCaptionHeightMax));
    ShowColours();
    m_frontSlider->SetValue(c.fgAlpha, false);
    m_bkgSlider->SetValue(c.bgAlpha, false);

    ui->pushButton_OnOff->setChecked(c.flag != 0);
    // The guards swallow the index changes the refresh itself causes.
    if (c.speed >= 0 && c.speed < kSpeedCount && ui->comboBox_speed->currentIndex() != c.speed) {
        m_speedGuard = true;
        ui->comboBox_speed->setCurrentIndex(c.speed);
    }
    if (c.direction >= 0 && c.direction < kDirectionCount
        && ui->comboBox_direct->currentIndex() != c.direction) {
        m_directGuard = true;
        ui->comboBox_direct->setCurrentIndex(c.direction);
    }
    for (int n = 0; n < 4; ++n)
        m_outputBtns[n]->setChecked(a.outputFlags[n] != 0);
}

void SubtitleSettingForm::on_pushButton_clicked()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_font, this);
    if (!ok)
        return;
    m_font = font;
    emit SigFont(m_font);
}

void SubtitleSettingForm::OnClickedfrontBtn()
{
    const QColor c = QColorDialog::getColor(m_color.isValid() ? m_color : QColor(Qt::white),
                                            nullptr, QString());
    if (!c.isValid())
        return;
    m_color = c;
    m_color.setAlpha(255 - Transparency(m_frontSlider));
    ShowColours();
    emit SigColor(m_color, m_bkgColor);
    SendCaptionData();
}

void SubtitleSettingForm::OnClickedBKGBtn()
{
    const QColor c = QColorDialog::getColor(m_bkgColor.isValid() ? m_bkgColor : QColor(Qt::black),
                                            nullptr, QString());
    if (!c.isValid())
        return;
    m_bkgColor = c;
    m_bkgColor.setAlpha(255 - Transparency(m_bkgSlider));
    ShowColours();
    emit SigColor(m_color, m_bkgColor);
    SendCaptionData();
}

void SubtitleSettingForm::On_toggled(bool bcheck)
{
    emit SigCenter(bcheck);
}

void SubtitleSettingForm::on_pushButton_2_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open File"), QString(),
                                                      tr("Config Files (*.bmp)"));
    if (!path.isEmpty())
        ChoosePicture(path);
}

void SubtitleSettingForm::ChoosePicture(const QString &path)
{
    // The header first, so a picture too large for a caption is never decoded.
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid()
        && (size.width() > kCaptionWidthMax || size.height() > kCaptionHeightMax)) {
        ShowTips(tr("The picture is larger than a caption (%1 x %2).")
                     .arg(kCaptionWidthMax).arg(kCaptionHeightMax));
        return;
    }
    const QImage image = reader.read();
    if (image.isNull() || image.width() > kCaptionWidthMax || image.height() > kCaptionHeightMax) {
        qCWarning(lcR9555) << "caption picture not read:" << path << reader.errorString();
        ShowTips(tr("The picture could not be read."));
        return;
    }
    if (image.width() % 4 != 0) {
        ShowTips(tr("Make sure the image width is a multiple of 4."));
        return;
    }
    ui->lineEdit_5->setText(QString::number(image.width()));
    ui->lineEdit_6->setText(QString::number(image.height()));
    ui->lineEdit_4->setText(QString::number(image.height()));
    emit SigSubtitleWH(image.width(), image.height());
    emit SigImagePath(path);
}

void SubtitleSettingForm::On_frontSliderValueChanged(float Value)
{
    if (m_color.isValid())
        m_color.setAlpha(255 - std::clamp(int(Value), 0, 255));
    emit SigColor(m_color, m_bkgColor);
    SendCaptionData();
}

void SubtitleSettingForm::On_bkgSliderValueChanged(float Value)
{
    if (m_bkgColor.isValid())
        m_bkgColor.setAlpha(255 - std::clamp(int(Value), 0, 255));
    emit SigColor(m_color, m_bkgColor);
    SendCaptionData();
}

void SubtitleSettingForm::on_lineEdit_5_editingFinished()
{
    int w = FieldReader::Number(ui->lineEdit_5, kCaptionWidthMax);
    if (w % 4 != 0) {
        // The processor takes widths in steps of 8 here.
        w &= ~7;
        ui->lineEdit_5->setText(QString::number(w));
    }
    emit SigSubtitleWH(w, FieldReader::Number(ui->lineEdit_6, kCaptionHeightMax));
}

void SubtitleSettingForm::on_lineEdit_6_editingFinished()
{
    const int h = FieldReader::Number(ui->lineEdit_6, kCaptionHeightMax);
    ui->lineEdit_4->setText(QString::number(h));
    emit SigSubtitleWH(FieldReader::Number(ui->lineEdit_5, kCaptionWidthMax), h);
}

void SubtitleSettingForm::OnClickedsubtitleBtn()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    bool ok = false;
    const int id = button->objectName().toInt(&ok);
    if (!ok || id < 0 || id >= 4)
        return;
    qCDebug(lcR9555, "index:%d", id);
    emit SigFreshsubtitleId(id);
}

void SubtitleSettingForm::OnClickedOutputBtn()
{
    if (auto *button = qobject_cast<QPushButton *>(sender()))
        qCDebug(lcR9555, "index:%d", button->objectName().toInt());
}

void SubtitleSettingForm::SetSpeedComboxIndexChange(int id)
{
    Q_UNUSED(id);
    if (m_speedGuard) {
        m_speedGuard = false;
        return;
    }
    SendCaptionData();
}

void SubtitleSettingForm::SetDirectComboxIndexChange(int id)
{
    Q_UNUSED(id);
    if (m_directGuard) {
        m_directGuard = false;
        return;
    }
    SendCaptionData();
}

void SubtitleSettingForm::on_pushButton_OnOff_clicked(bool checked)
{
    Q_UNUSED(checked);
    SendCaptionData();
}

void SubtitleSettingForm::on_pushButton_3_clicked()
{
    emit SigClearCaption(CaptionSlot());
}

void SubtitleSettingForm::ClickApplyBtn()
{
    SendCaptionData();
}
