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
#include "kavui.h"
#include "neoslidercomb.h"
#include "r9555log.h"

namespace {

using namespace R9555Code;

constexpr int kAreaMax = 99999;
constexpr int kCaptionWidthMax = 16384;
constexpr int kCaptionHeightMax = 256;
constexpr int kDirectionCount = 2;
constexpr int kSpeedCount = 9;      // still and speeds 1 to 8

const char kLabelStyle[] = "QLabel{color:#f2f2f2;background:transparent;}";
const char kTitleStyle[] = "QLabel{color:#ffffff;background:transparent;font-weight:bold;}";
const char kEditStyle[] =
    "QLineEdit{background-color:#191c1f;color:#ffffff;border:1px solid #26272a;border-radius:2px;}"
    "QLineEdit:focus{border:1px solid #0199E7;}"
    "QLineEdit:disabled{color:#8a8a8a;}";
const char kButtonStyle[] =
    "QPushButton{background-color:#16171A;color:#f2f2f2;border:1px solid #D37C02;border-radius:2px;}"
    "QPushButton:hover{background-color:rgb(211, 124, 2);}"
    "QPushButton:checked{background-color:#D37C02;color:#ffffff;}"
    "QPushButton:disabled{color:#6a6a6a;border:1px solid #424346;}";
const char kSwitchStyle[] =
    "QPushButton{border:none;background:transparent;image:url(:/res/Image/whiteSwitch_icon.png);}"
    "QPushButton:checked{image:url(:/res/Image/blueSwitch_icon.png);}";
const char kRadioStyle[] =
    "QRadioButton{color:#f2f2f2;background:transparent;}"
    "QRadioButton::indicator{width:12px;height:12px;border:1px solid #8a8a8a;border-radius:7px;"
    "background-color:#191c1f;}"
    "QRadioButton::indicator:checked{border:1px solid #D37C02;background-color:#D37C02;}";
const char kComboStyle[] =
    "QComboBox{background-color:#191c1f;color:#ffffff;border:1px solid #26272a;padding-left:4px;}"
    "QComboBox:disabled{color:#6a6a6a;}"
    "QComboBox QAbstractItemView{background-color:#191c1f;color:#ffffff;"
    "selection-background-color:#D37C02;}";
const char kSwatchButtonStyle[] =
    "QPushButton{background-color:#191c1f;border:1px solid #26272a;}"
    "QPushButton:hover{border:1px solid #D37C02;}";

// The edit's whole number clamped to [0, max]; 0 when it holds none. Text set by code is
// not checked by the validator, so every read saturates.
int EditValue(const QLineEdit *edit, int max)
{
    bool ok = false;
    const qlonglong v = edit->text().trimmed().toLongLong(&ok);
    if (!ok || v <= 0)
        return 0;
    return int(std::min<qlonglong>(v, max));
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

QFont PanelFont()
{
    QFont f(QString::fromLatin1(KavUi::kFontFamily));
    f.setPointSize(9);
    return f;
}

QFrame *Separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("QFrame{background-color:rgba(32,34,38,76);border:none;}"));
    return line;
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
    const QFont font = PanelFont();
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

    const auto header = [&](const char *name, const char *icon, int height) {
        auto *bar = new QWidget(m_content);
        bar->setFixedHeight(height);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto *pic = new QLabel(bar);
        pic->setFixedSize(16, 16);
        if (icon) {
            pic->setPixmap(QPixmap(QString::fromLatin1(icon)));
            pic->setScaledContents(true);
        }
        auto *title = new QLabel(bar);
        title->setObjectName(QString::fromLatin1(name));
        title->setStyleSheet(QString::fromLatin1(kTitleStyle));
        title->setFont(font);
        row->addWidget(pic);
        row->addWidget(title, 1);
        column->addWidget(bar);
        return title;
    };
    const auto labelled = [&](QLabel *label, QWidget *field, QWidget *second = nullptr) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        label->setStyleSheet(QString::fromLatin1(kLabelStyle));
        label->setFixedWidth(110);
        row->addWidget(label);
        row->addWidget(field);
        if (second)
            row->addWidget(second);
        row->addStretch(1);
        column->addLayout(row);
    };
    const auto buttonGrid = [&](const char *name, QPushButton **buttons, bool exclusive,
                                void (SubtitleSettingForm::*slot)()) {
        auto *box = new QWidget(m_content);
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
            b->setStyleSheet(QString::fromLatin1(kButtonStyle));
            b->setFont(font);
            connect(b, &QPushButton::clicked, this, slot);
            grid->addWidget(b, i / 2, i % 2, Qt::AlignLeft);
            buttons[i] = b;
        }
        column->addWidget(box);
    };

    m_captionSetTitle = header("CAPTIONSET", ":/res/Image/setting_icon.png", 48);
    buttonGrid("captionButtons", m_captionBtns, true, &SubtitleSettingForm::OnClickedsubtitleBtn);
    m_captionBtns[0]->setChecked(true);
    column->addWidget(Separator(m_content));
    m_outputTitle = header("SELECTOUTPUT", nullptr, 42);
    buttonGrid("outputButtons", m_outputBtns, false, &SubtitleSettingForm::OnClickedOutputBtn);
    column->addWidget(Separator(m_content));

    ui->pushButton_OnOff->setFixedSize(60, 26);
    ui->pushButton_OnOff->setStyleSheet(QString::fromLatin1(kSwitchStyle));
    labelled(ui->label_onoff, ui->pushButton_OnOff);
    labelled(ui->label_W, ui->lineEdit_5);
    labelled(ui->label_H, ui->lineEdit_6);
    column->addWidget(Separator(m_content));
    m_areaTitle = header("CAPTIONDISPLAYER", ":/res/Image/output_icon.png", 42);
    labelled(ui->label_HS, ui->lineEdit);
    labelled(ui->label_VS, ui->lineEdit_2);
    labelled(ui->label_Width, ui->lineEdit_3);
    labelled(ui->label_Height, ui->lineEdit_4);

    struct EditRange { QLineEdit *edit; int max; };
    for (const EditRange &e : {EditRange{ui->lineEdit, kAreaMax}, EditRange{ui->lineEdit_2, kAreaMax},
                               EditRange{ui->lineEdit_3, kAreaMax}, EditRange{ui->lineEdit_4, kAreaMax},
                               EditRange{ui->lineEdit_5, kCaptionWidthMax},
                               EditRange{ui->lineEdit_6, kCaptionHeightMax}}) {
        e.edit->setValidator(new QIntValidator(0, e.max, e.edit));
        e.edit->setFixedSize(100, 24);
        e.edit->setStyleSheet(QString::fromLatin1(kEditStyle));
        e.edit->setAlignment(Qt::AlignCenter);
        e.edit->setText(QStringLiteral("0"));
    }
    ui->lineEdit_4->setEnabled(false);

    ui->pushButton_apply->setFixedSize(80, 26);
    ui->pushButton_apply->setStyleSheet(QString::fromLatin1(kButtonStyle));
    connect(ui->pushButton_apply, &QPushButton::clicked, this, &SubtitleSettingForm::ClickApplyBtn);
    {
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(ui->pushButton_apply);
        column->addLayout(row);
    }
    ui->radioButton_center->setAutoExclusive(false);
    ui->radioButton_center->setStyleSheet(QString::fromLatin1(kRadioStyle));
    connect(ui->radioButton_center, &QRadioButton::toggled, this, &SubtitleSettingForm::On_toggled);
    ui->pushButton->setFixedSize(100, 26);
    ui->pushButton->setStyleSheet(QString::fromLatin1(kButtonStyle));
    {
        auto *row = new QHBoxLayout;
        row->addWidget(ui->radioButton_center);
        row->addStretch(1);
        row->addWidget(ui->pushButton);
        column->addLayout(row);
    }
    column->addWidget(Separator(m_content));

    const auto swatchButton = [&](QPushButton *button, QLabel **swatch) {
        button->setFixedSize(44, 22);
        button->setStyleSheet(QString::fromLatin1(kSwatchButtonStyle));
        auto *inner = new QHBoxLayout(button);
        inner->setContentsMargins(0, 0, 0, 0);
        *swatch = new QLabel(button);
        (*swatch)->setFixedSize(12, 12);
        inner->addWidget(*swatch, 0, Qt::AlignCenter);
    };
    const auto slider = [&]() {
        auto *s = new NeoSliderComb(m_content, 0);
        // Wider than the usual 220 so that "Transparency" fits beside slider and value.
        s->setFixedWidth(260);
        s->SetLabelFixedSize(86, 22);
        s->SetSliderFixedSize(108, 28);
        s->SetRange(0, 255);
        s->SetValue(255, false);
        s->SetFont(font);
        column->addWidget(s);
        return s;
    };
    swatchButton(ui->pushButton_front, &m_frontSwatch);
    connect(ui->pushButton_front, &QPushButton::clicked, this, &SubtitleSettingForm::OnClickedfrontBtn);
    labelled(ui->label_front, ui->pushButton_front);
    m_frontSlider = slider();
    m_frontSlider->setObjectName(QStringLiteral("frontSlider"));
    connect(m_frontSlider, &NeoSliderComb::SliderValueChange, this,
            &SubtitleSettingForm::On_frontSliderValueChanged);
    swatchButton(ui->pushButton_bkg, &m_bkgSwatch);
    connect(ui->pushButton_bkg, &QPushButton::clicked, this, &SubtitleSettingForm::OnClickedBKGBtn);
    labelled(ui->label_bkg, ui->pushButton_bkg);
    m_bkgSlider = slider();
    m_bkgSlider->setObjectName(QStringLiteral("bkgSlider"));
    connect(m_bkgSlider, &NeoSliderComb::SliderValueChange, this,
            &SubtitleSettingForm::On_bkgSliderValueChanged);
    column->addWidget(Separator(m_content));

    for (QComboBox *combo : {ui->comboBox_speed, ui->comboBox_direct}) {
        combo->setFixedSize(120, 24);
        combo->setStyleSheet(QString::fromLatin1(kComboStyle));
    }
    for (int i = 0; i < kSpeedCount; ++i)
        ui->comboBox_speed->addItem(QString());
    for (int i = 0; i < kDirectionCount; ++i)
        ui->comboBox_direct->addItem(QString());
    connect(ui->comboBox_speed, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SubtitleSettingForm::SetSpeedComboxIndexChange);
    connect(ui->comboBox_direct, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SubtitleSettingForm::SetDirectComboxIndexChange);
    labelled(ui->label_speed, ui->comboBox_speed);
    labelled(ui->label_direct, ui->comboBox_direct);
    ui->radioButton_invert->setAutoExclusive(false);
    ui->radioButton_invert->setStyleSheet(QString::fromLatin1(kRadioStyle));
    column->addWidget(ui->radioButton_invert);
    {
        auto *row = new QHBoxLayout;
        for (QPushButton *b : {ui->pushButton_3, ui->pushButton_2}) {
            b->setFixedSize(110, 26);
            b->setStyleSheet(QString::fromLatin1(kButtonStyle));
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
    CustomMsgBox box(this, tr("Tips"), text, QDialogButtonBox::Ok);
    box.exec();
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
    c.areaWidth = WORD(EditValue(ui->lineEdit_3, kAreaMax));
    c.areaHStart = EditValue(ui->lineEdit, kAreaMax);
    c.areaVStart = EditValue(ui->lineEdit_2, kAreaMax);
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
    emit SigSubtitleWH(EditValue(ui->lineEdit_5, kCaptionWidthMax),
                       EditValue(ui->lineEdit_6, kCaptionHeightMax));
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
    int w = EditValue(ui->lineEdit_5, kCaptionWidthMax);
    if (w % 4 != 0) {
        // The processor takes widths in steps of 8 here.
        w &= ~7;
        ui->lineEdit_5->setText(QString::number(w));
    }
    emit SigSubtitleWH(w, EditValue(ui->lineEdit_6, kCaptionHeightMax));
}

void SubtitleSettingForm::on_lineEdit_6_editingFinished()
{
    const int h = EditValue(ui->lineEdit_6, kCaptionHeightMax);
    ui->lineEdit_4->setText(QString::number(h));
    emit SigSubtitleWH(EditValue(ui->lineEdit_5, kCaptionWidthMax), h);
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
