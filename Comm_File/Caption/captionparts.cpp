/*
 * Provides the shared pieces that caption pages and their settings panels are built from. These
 * are style sheets in a family's accent, widget builders, a preview label that rescales itself,
 * and one colour paired with its transparency slider. It also holds translated texts and the
 * loader for a caption picture. A CaptionColour keeps its QColor in step with its slider, with
 * alpha equal to 255 minus the slider's transparency. Panels fill their combo boxes empty with
 * FillScrollItems, and Retranslate then names the items.
 */
#include "captionparts.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

#include "captionlog.h"
#include "neoslidercomb.h"
#include "panelsection.h"
#include "panelstyle.h"
#include "sectionheader.h"

// ---- looks ------------------------------------------------------------------------------

namespace CaptionLook {

using namespace KavPalette;

QString Edit()
{
    return QStringLiteral("QLineEdit{background-color:%1;color:%2;border:1px solid %3;"
                          "border-radius:2px;}"
                          "QLineEdit:focus{border:1px solid %4;}"
                          "QLineEdit:disabled{color:#8a8a8a;}")
        .arg(kField.Css(), kWhite.Css(), kFieldBorder.Css(), kBlue.Css());
}

QString Button(Family family)
{
    // The accent fills both a hovered button and a checked one. A checked button's text also turns
    // white.
    return QStringLiteral("QPushButton{background-color:%1;color:%2;border:1px solid %3;"
                          "border-radius:2px;}"
                          "QPushButton:hover{background-color:%3;}"
                          "QPushButton:checked{background-color:%3;color:%4;}"
                          "QPushButton:disabled{color:#6a6a6a;border:1px solid %5;}")
        .arg(kBar.Css(), kText.Css(), Accent(family).Css(), kWhite.Css(), kGreyBorder.Css());
}

QString PageButton(Family family)
{
    return QStringLiteral("QPushButton{background-color:%1;color:%2;border:1px solid %3;"
                          "border-radius:2px;padding:0 10px;}"
                          "QPushButton:hover{background-color:%3;}"
                          "QPushButton:pressed{padding-left:12px;padding-top:2px;}")
        .arg(kBar.Css(), kText.Css(), Accent(family).Css());
}

QString Radio(Family family)
{
    return QStringLiteral(
               "QRadioButton{color:%1;background:transparent;}"
               "QRadioButton::indicator{width:12px;height:12px;border:1px solid #8a8a8a;"
               "border-radius:7px;background-color:%2;}"
               "QRadioButton::indicator:checked{border:1px solid %3;background-color:%3;}")
        .arg(kText.Css(), kField.Css(), Accent(family).Css());
}

QString Combo(Family family)
{
    return QStringLiteral(
               "QComboBox{background-color:%1;color:%2;border:1px solid %3;padding-left:4px;}"
               "QComboBox:disabled{color:#6a6a6a;}"
               "QComboBox QAbstractItemView{background-color:%1;color:%2;"
               "selection-background-color:%4;}")
        .arg(kField.Css(), kWhite.Css(), kFieldBorder.Css(), Accent(family).Css());
}

QString SwatchButton(Family family)
{
    return QStringLiteral("QPushButton{background-color:%1;border:1px solid %2;}"
                          "QPushButton:hover{border:1px solid %3;}")
        .arg(kField.Css(), kFieldBorder.Css(), Accent(family).Css());
}

} // namespace CaptionLook

// ---- parts ------------------------------------------------------------------------------

namespace CaptionParts {

QFrame *Separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    // The line is the control colour at alpha 76 of 255, so it shows faintly against the panel.
    line->setStyleSheet(QStringLiteral("QFrame{background-color:%1;border:none;}")
                            .arg(KavPalette::kControl.Alpha(76).Css()));
    return line;
}

QLabel *AddGroupTitle(QBoxLayout *column, const char *name, const char *icon, int height,
                      int points)
{
    // This is null if the column's layout is not yet set on a widget, and the title would then
    // start without a parent.
    QWidget *parent = column->parentWidget();
    auto *title = new QLabel(parent);
    title->setObjectName(QString::fromLatin1(name));
    title->setFont(PanelStyle::Font(points));
    column->addWidget(GroupTitle::Make(parent, QString::fromLatin1(icon), title, height));
    return title;
}

QHBoxLayout *Row(QLabel *label, QWidget *field, int labelWidth)
{
    label->setStyleSheet(PanelStyle::Caption());
    label->setFixedWidth(labelWidth);
    PanelRow::Look look;
    look.place = PanelRow::Look::AfterLabel;
    // The row's margins are cleared and the gap after the label is fixed at 8.
    look.margins.reset();
    look.spacing = 8;
    return PanelRow::Make(label, field, look);
}

QWidget *ButtonGrid(QWidget *parent, const char *name, const ButtonGridLook &look, Family family,
                    const QFont &font, QVector<QPushButton *> *buttons)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(look.spacing);
    grid->setVerticalSpacing(8);
    // The column count is made at least 1 so that i / columns and i % columns never divide by
    // zero.
    const int columns = std::max(look.columns, 1);
    // Buttons go row by row. With count 4 and columns 2, buttons 0 to 3 land at (0,0), (0,1),
    // (1,0) and (1,1).
    for (int i = 0; i < look.count; ++i) {
        auto *b = new QPushButton(box);
        b->setObjectName(QString::number(i));
        b->setFixedSize(look.size);
        b->setCheckable(true);
        b->setAutoExclusive(look.exclusive);
        b->setStyleSheet(CaptionLook::Button(family));
        b->setFont(font);
        grid->addWidget(b, i / columns, i % columns, Qt::AlignLeft);
        // Buttons are appended to whatever `buttons` already holds, in the same order as their
        // "0", "1" names.
        buttons->append(b);
    }
    return box;
}

NeoSliderComb *TransparencySlider(QWidget *parent, const QFont &font, const SliderLook &look)
{
    auto *s = new NeoSliderComb(parent, look.style);
    s->setFixedWidth(look.width);
    s->SetLabelFixedSize(look.labelWidth, 22);
    s->SetSliderFixedSize(look.sliderWidth, 28);
    s->SetRange(0, 255);
    // Passing false sets the starting 255 without reporting it.
    s->SetValue(255, false);
    s->SetFont(font);
    return s;
}

QWidget *PageHeader(QWidget *page, QLabel *title, QPushButton *button, Family family, int height,
                    const QFont &font)
{
    title->setFont(font);
    button->setFont(font);
    button->setMinimumWidth(90);
    button->setFixedHeight(26);
    button->setStyleSheet(CaptionLook::PageButton(family));
    return GroupTitle::Make(page, QStringLiteral(":/res/Image/subtitleInput_icon.png"), title,
                            height, button);
}

void ShowScaled(QLabel *label, const QImage &image)
{
    if (image.isNull()) {
        label->clear();
        return;
    }
    // The label's current size is used, so a label not yet laid out gets a picture of whatever
    // size it has now.
    label->setPixmap(QPixmap::fromImage(
        image.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

} // namespace CaptionParts

// Parenting to the label makes the label delete this filter when it goes.
CaptionPreview::CaptionPreview(QLabel *label)
    : QObject(label)
    , m_label(label)
{
    label->installEventFilter(this);
}

void CaptionPreview::Show(const QImage &image)
{
    // The image is kept so the event filter can scale it again to a new label size.
    m_image = image;
    CaptionParts::ShowScaled(m_label, m_image);
}

bool CaptionPreview::eventFilter(QObject *watched, QEvent *event)
{
    // A resize rescales the kept image. The event still goes on to the label, because the base
    // filter's result is returned.
    if (watched == m_label && event->type() == QEvent::Resize)
        CaptionParts::ShowScaled(m_label, m_image);
    return QObject::eventFilter(watched, event);
}

// ---- a colour and its transparency ------------------------------------------------------

CaptionColour::CaptionColour(QPushButton *button, NeoSliderComb *slider, KavPalette::Family family)
    : m_slider(slider)
{
    // The 12 x 12 swatch label sits centred inside the 44 x 22 button, so the button keeps its own
    // style around the colour.
    button->setFixedSize(44, 22);
    button->setStyleSheet(CaptionLook::SwatchButton(family));
    auto *inner = new QHBoxLayout(button);
    inner->setContentsMargins(0, 0, 0, 0);
    m_swatch = new QLabel(button);
    m_swatch->setFixedSize(12, 12);
    inner->addWidget(m_swatch, 0, Qt::AlignCenter);
}

BYTE CaptionColour::Transparency() const
{
    // The slider's float value is cut to an int and clamped. For example, 300.7 gives 255 and -2
    // gives 0.
    return BYTE(std::clamp(int(m_slider->GetValue()), 0, 255));
}

BYTE CaptionColour::Red() const
{
    return BYTE(m_colour.isValid() ? m_colour.red() : 0);
}

BYTE CaptionColour::Green() const
{
    return BYTE(m_colour.isValid() ? m_colour.green() : 0);
}

BYTE CaptionColour::Blue() const
{
    return BYTE(m_colour.isValid() ? m_colour.blue() : 0);
}

bool CaptionColour::Choose(const QColor &start)
{
    // The dialog runs a loop of its own: the panel, and this with it, may be gone by its end.
    const QPointer<QLabel> alive(m_swatch);
    // `start` is used only while no colour has been chosen. After that the dialog opens on the
    // current colour.
    const QColor c = QColorDialog::getColor(m_colour.isValid() ? m_colour : start, nullptr, QString());
    // Once the dialog ends, a swatch that has been deleted means the button is gone too, so
    // nothing here is touched.
    if (!alive || !c.isValid())
        return false;
    m_colour = c;
    // The alpha comes from the slider. For example, a transparency of 55 gives an alpha of 200.
    m_colour.setAlpha(255 - Transparency());
    ShowSwatch();
    return true;
}

void CaptionColour::OnTransparency(float value)
{
    // A colour not yet chosen stays invalid: moving the slider alone sets no colour.
    if (m_colour.isValid())
        m_colour.setAlpha(255 - std::clamp(int(value), 0, 255));
}

void CaptionColour::Show(BYTE red, BYTE green, BYTE blue, BYTE transparency)
{
    // Transparency 0 gives alpha 255, which is opaque.
    m_colour = QColor(red, green, blue, 255 - transparency);
    ShowSwatch();
    // Setting the slider without reporting it keeps it from calling OnTransparency again. The
    // colour already has its alpha.
    m_slider->SetValue(transparency, false);
}

void CaptionColour::Restore(const QColor &colour)
{
    m_colour = colour;
    m_colour.setAlpha(255);
    ShowSwatch();
    // A slider at 0 matches the alpha of 255 set above.
    m_slider->SetValue(0, false);
}

void CaptionColour::ShowSwatch()
{
    // The swatch shows only red, green and blue, and the transparency shows only on the slider. An
    // invalid colour leaves the swatch's last style in place.
    if (m_colour.isValid()) {
        m_swatch->setStyleSheet(QString::asprintf("background-color:rgb(%d,%d,%d)", m_colour.red(),
                                                  m_colour.green(), m_colour.blue()));
    }
}

// ---- texts ------------------------------------------------------------------------------
// Translated in the contexts of the pages that show them, which both device families name
// alike, so each family's translation files hold them where its pages' own texts are.

namespace CaptionTexts {

QString InputHeader()
{
    return QCoreApplication::translate("KAV_SubtitleForm", "字幕输入");
}

QString PreviewHeader()
{
    return QCoreApplication::translate("KAV_SubtitleForm", "本地预览");
}

QString Welcome()
{
    return QCoreApplication::translate("KAV_SubtitleForm", "WELCOME");
}

QString Sending()
{
    return QCoreApplication::translate("KAV_SubtitleForm", "Send caption data...");
}

QString NotConfirmed()
{
    return QCoreApplication::translate("KAV_SubtitleForm", "The processor did not confirm the caption.");
}

QString NoSize()
{
    return QCoreApplication::translate("KAV_SubtitleForm", "Set Caption HSize and VSize");
}

QString PageUnreadable()
{
    return QCoreApplication::translate("KAV_SubtitleForm", "The picture could not be read.");
}

QString Slot(int n)
{
    // Slots count from 1 on screen, so slot 0 is labelled with the number 1.
    return QCoreApplication::translate("SubtitleSettingForm", "字幕") + QString::number(n + 1);
}

QString Speed(int n)
{
    // Speed 0 has a word of its own. Every other speed is the speed word followed by its number.
    if (n == 0)
        return QCoreApplication::translate("SubtitleSettingForm", "静止");
    return QCoreApplication::translate("SubtitleSettingForm", "速度") + QString::number(n);
}

QString Direction(int n)
{
    // Any value other than 0 gives the second direction.
    return n == 0 ? QCoreApplication::translate("SubtitleSettingForm", "左")
                  : QCoreApplication::translate("SubtitleSettingForm", "右");
}

QString Transparency()
{
    return QCoreApplication::translate("SubtitleSettingForm", "透明度");
}

QString SettingsHeader()
{
    return QCoreApplication::translate("SubtitleSettingForm", "字幕设置");
}

QString AreaHeader()
{
    return QCoreApplication::translate("SubtitleSettingForm", "显示区域");
}

QString Centre()
{
    return QCoreApplication::translate("SubtitleSettingForm", "字幕居中");
}

QString OpenFile()
{
    return QCoreApplication::translate("SubtitleSettingForm", "Open File");
}

QString PictureFilter()
{
    return QCoreApplication::translate("SubtitleSettingForm", "Config Files (*.bmp)");
}

QString PanelUnreadable()
{
    return QCoreApplication::translate("SubtitleSettingForm", "The picture could not be read.");
}

QString TooLarge(const QSize &max)
{
    // The width and height fill %1 and %2 in that order.
    return QCoreApplication::translate("SubtitleSettingForm",
                                       "The picture is larger than a caption (%1 x %2).")
        .arg(max.width())
        .arg(max.height());
}

void Retranslate(const PanelWidgets &widgets)
{
    // Buttons are named by their index, so slot i gets Slot(i).
    for (int i = 0; i < widgets.slotButtons.size(); ++i)
        widgets.slotButtons.at(i)->setText(Slot(i));
    // Each single widget is optional, and a null one is skipped.
    if (widgets.settingsHeader)
        widgets.settingsHeader->setText(SettingsHeader());
    if (widgets.areaHeader)
        widgets.areaHeader->setText(AreaHeader());
    if (widgets.centre)
        widgets.centre->setText(Centre());
    for (NeoSliderComb *s : widgets.transparencies)
        s->SetLabelText(Transparency());
    if (widgets.speed) {
        // Item i of the speed box is named Speed(i), so item 0 is the still entry.
        for (int i = 0; i < widgets.speed->count(); ++i)
            widgets.speed->setItemText(i, Speed(i));
    }
    if (widgets.direction) {
        for (int i = 0; i < widgets.direction->count(); ++i)
            widgets.direction->setItemText(i, Direction(i));
    }
}

void FillScrollItems(QComboBox *speed, int speeds, QComboBox *direction)
{
    // `speeds` + 1 empty items are added, for still plus the speeds. For example, speeds 3 gives 4
    // items, and Retranslate names them.
    for (int i = 0; i <= speeds; ++i)
        speed->addItem(QString());
    for (int i = 0; i < kDirections; ++i)
        direction->addItem(QString());
}

} // namespace CaptionTexts

// ---- pictures ---------------------------------------------------------------------------

namespace CaptionPicture {

Result Load(const QString &path, const QSize &max, QImage *picture)
{
    // The reader is used twice. The header gives the size first, and read() then decodes only a
    // picture within the bound.
    QImageReader reader(path);
    const QSize size = reader.size();
    // A size the header cannot give is invalid, so the picture is decoded and its real size is
    // checked below.
    if (size.isValid() && (size.width() > max.width() || size.height() > max.height()))
        return Result::TooLarge;
    const QImage image = reader.read();
    // A picture refused here leaves `*picture` as it was.
    if (image.isNull() || image.width() > max.width() || image.height() > max.height()) {
        qCWarning(lcCaption) << "caption picture not read:" << path << reader.errorString();
        return Result::Unreadable;
    }
    *picture = image.convertToFormat(QImage::Format_ARGB32);
    if (picture->isNull()) {
        qCWarning(lcCaption) << "caption picture not converted:" << path;
        return Result::Unreadable;
    }
    return Result::Ok;
}

} // namespace CaptionPicture
