/*
 * Builds the settings panel's Qt style sheets from palette tones and a family's accent, and
 * applies the panel font, sheets and validators to widgets in one call. Most builders fill one
 * QStringLiteral template with arg(); a placeholder used several times, such as %3 for the accent,
 * gets the same value at each place. The Style* helpers combine Font() with a builder, so a widget
 * gets its font and its sheet together. No state is kept: each call returns a new string or
 * changes only the widget it is given.
 */
#include "panelstyle.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>

#include "kavui.h"
#include "neoslidercomb.h"

namespace PanelStyle {

using namespace KavPalette;

namespace {

// The family's accent as CSS text. It fills every focus, hover and checked rule below, so all of a
// family's parts change together.
QString AccentCss(Family family)
{
    return Accent(family).Css();
}

} // namespace

// The family comes from the shared constant and is not a parameter. `weight` is passed to
// setWeight() as given.
QFont Font(int points, int weight)
{
    QFont f(QString::fromLatin1(KavUi::kFontFamily));
    f.setPointSize(points);
    f.setWeight(weight);
    return f;
}

QString Caption()
{
    // The transparent background lets the caption sit on any surface without a box of its own
    // colour.
    return QStringLiteral("QLabel{color:%1;background:transparent;}").arg(kText.Css());
}

QString SliderCaption()
{
    return QStringLiteral("color:%1;").arg(kSoftText.Css());
}

QString Field(Family family, const FieldLook &look)
{
    // The sheet is built in pieces and the QLineEdit block stays open. That way the optional
    // selection rules go inside the same block, which the next part closes.
    QString sheet = QStringLiteral("QLineEdit{background-color:%1;color:%2;border:1px solid %3;")
                        .arg(kField.Css(), look.text.Css(), kFieldBorder.Css());
    if (look.selection) {
        // The selected text takes the field's background colour on blue, which inverts the usual
        // look of a selection.
        sheet += QStringLiteral("selection-color:%1;selection-background-color:%2;")
                     .arg(kField.Css(), kBlue.Css());
    }
    // The focus rule follows the base rule, so the accent border replaces the normal one only
    // while the field has the focus. Disabled and read-only fields share one text colour.
    sheet += QStringLiteral("border-radius:2px;}"
                            "QLineEdit:focus{border:1px solid %1;}"
                            "QLineEdit:disabled,QLineEdit:read-only{color:%2;}")
                 .arg(AccentCss(family), look.disabledText.Css());
    return sheet;
}

QString AccentButton(Family family)
{
    // %3 appears twice: the accent is both the outline and the hover fill. A disabled button draws
    // its text and border in the same grey.
    return QStringLiteral("QPushButton{background-color:%1;color:%2;border:1px solid %3;"
                          "border-radius:2px;}"
                          "QPushButton:hover{background-color:%3;}"
                          "QPushButton:disabled{color:%4;border:1px solid %4;}")
        .arg(kControl.Css(), kWhite.Css(), AccentCss(family), kDisabled.Css());
}

QString QuietButton(Family family)
{
    // On hover only the text colour changes, to the accent. On press the background darkens to the
    // field-border tone.
    return QStringLiteral("QPushButton{background-color:%1;color:%2;border:1px solid %3;"
                          "border-radius:2px;}"
                          "QPushButton:hover{color:%3;}"
                          "QPushButton:pressed{background-color:%4;}")
        .arg(kBar.Css(), kText.Css(), AccentCss(family), kFieldBorder.Css());
}

QString ToggleButton(Family family)
{
    // One arg() call fills all seven placeholders in order, so the position of each tone in the
    // list must match its %n in the sheet.
    return QStringLiteral("QPushButton{background-color:%1;border:1px solid %2;border-radius:2px;"
                          "color:%3;}"
                          "QPushButton:hover{border:1px solid %4;}"
                          "QPushButton:checked{background-color:%4;color:%5;}"
                          "QPushButton:disabled{color:%6;border:1px solid %7;}")
        .arg(kButtonFace.Css(), kButtonEdge.Css(), kText.Css(), AccentCss(family), kWhite.Css(),
             kMutedText.Css(), kFieldBorder.Css());
}

QString PressShift()
{
    // Padding of 2 px on the left and top moves the content down and right while the button is
    // held. The rule only works when appended after the button's own sheet.
    return QStringLiteral("QPushButton:pressed{padding-left:2px;padding-top:2px;}");
}

QString Switch(SwitchFit fit)
{
    // border-image scales the picture to the button's whole rectangle. image draws it without
    // forcing it to the button's proportions. Both rules use the same property, so checking the
    // button only swaps the picture.
    const QString property =
        fit == SwitchFit::Stretch ? QStringLiteral("border-image") : QStringLiteral("image");
    return QStringLiteral("QPushButton{border:none;background:transparent;"
                          "%1:url(:/res/Image/whiteSwitch_icon.png);}"
                          "QPushButton:checked{%1:url(:/res/Image/blueSwitch_icon.png);}")
        .arg(property);
}

QString HideToggle()
{
    return QStringLiteral(
        "QPushButton{border:none;background:transparent;image:url(:/res/Image/CfgHide_Z.png);}"
        "QPushButton:checked{image:url(:/res/Image/nabla_icon.png);}");
}

QString Combo(Family family)
{
    // The popup list is styled through the QComboBox QAbstractItemView rule. outline:0px removes
    // the dotted focus box around the current item.
    return QStringLiteral(
               "QComboBox{background-color:%1;border:1px solid %2;border-radius:2px;color:%3;"
               "padding-left:6px;}"
               "QComboBox:hover,QComboBox:focus{border:1px solid %4;}"
               "QComboBox::drop-down{border:none;width:20px;}"
               "QComboBox::down-arrow{image:url(:/res/Image/nabla_icon.png);width:10px;height:10px;}"
               "QComboBox QAbstractItemView{background-color:%1;color:%3;"
               "selection-background-color:%4;outline:0px;}")
        .arg(kField.Css(), kFieldBorder.Css(), kText.Css(), AccentCss(family));
}

QString Radio()
{
    // Font and size are set in the sheet here, not through Font(), so Radio() alone gives the text
    // its look.
    return QStringLiteral(
               "QRadioButton{color:%1;font-family:'Segoe UI','Microsoft YaHei UI';font-weight:bold;"
               "font-size:14px;}"
               "QRadioButton::indicator{width:13px;height:13px;"
               "image:url(:/res/Image/greyCircle_icon.png);}"
               "QRadioButton::indicator:checked{image:url(:/res/Image/blueCircle_icon.png);}")
        .arg(kText.Css());
}

QString ScrollBars(Family family)
{
    // Zero-sized add-line and sub-line rules hide the arrow buttons. add-page and sub-page set to
    // none let the bar's background show around the handle.
    return QStringLiteral(
               "QScrollBar:vertical{background:%1;width:12px;margin:0px;}"
               "QScrollBar:horizontal{background:%1;height:14px;margin:0px;}"
               "QScrollBar::handle:vertical{background:%2;border-radius:5px;min-height:40px;"
               "margin:0px 1px;}"
               "QScrollBar::handle:horizontal{background:%2;border-radius:6px;min-width:40px;"
               "margin:1px 0px;}"
               "QScrollBar::handle:hover{background:%3;}"
               "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;}"
               "QScrollBar::add-page,QScrollBar::sub-page{background:none;}")
        .arg(kDeepBack.Css(), kGroove.Css(), AccentCss(family));
}

QString Slider(Family family)
{
    // A 12 px handle on a 4 px groove needs a margin of -4 px at the top and bottom to sit
    // centred: (12 - 4) / 2 = 4.
    return QStringLiteral(
               "QSlider::groove:horizontal{height:4px;background:%1;border-radius:2px;}"
               "QSlider::sub-page:horizontal{background:%2;border-radius:2px;}"
               "QSlider::handle:horizontal{width:12px;height:12px;margin:-4px 0;border-radius:6px;"
               "background:#e6e6e6;}")
        .arg(kGroove.Css(), AccentCss(family));
}

QString LayerButton(Family family)
{
    // Hover and checked share the white text, so a checked button looks no different while hovered
    // except for its fill.
    return QStringLiteral("QPushButton{background-color:#222528;color:%1;border:none;}"
                          "QPushButton:checked{background-color:%2;color:%3;}"
                          "QPushButton:hover{color:%3;}")
        .arg(kText.Css(), AccentCss(family), kWhite.Css());
}

QString SectionBand(bool open)
{
    return QStringLiteral("QLabel{background-color:%1;}")
        .arg(open ? kSectionOpen.Css() : kBar.Css());
}

QString ScrollArea(const ScrollLook &look)
{
    // Separate arg() calls are needed because the values mix strings and ints. Each call fills
    // every copy of the lowest remaining placeholder. The handle radius is max(1, bar / 2 -
    // handleMargin). With the defaults, bar 8 and margin 0, that gives 4. With bar 8 and margin 4
    // it gives 0, which becomes 1.
    return QStringLiteral(
               "QScrollArea{border:none;background-color:%1;}"
               "QScrollBar:vertical{width:%2px;background:%1;margin:0;}"
               "QScrollBar:horizontal{height:%2px;background:%1;margin:0;}"
               "QScrollBar::handle:vertical{background:%3;min-height:30px;border-radius:%4px;"
               "margin:%5px;}"
               "QScrollBar::handle:horizontal{background:%3;min-width:30px;border-radius:%4px;"
               "margin:%5px;}"
               "QScrollBar::add-line,QScrollBar::sub-line{width:0;height:0;}"
               "QScrollBar::add-page,QScrollBar::sub-page{background:none;}")
        .arg(look.background.Css())
        .arg(look.bar)
        .arg(kGroove.Css())
        .arg(qMax(1, look.bar / 2 - look.handleMargin))
        .arg(look.handleMargin);
}

QSplitter *Splitter(Qt::Orientation orientation, QWidget *parent)
{
    // A 1-pixel handle that cannot collapse its parts: no part can be dragged down to zero size.
    auto *s = new QSplitter(orientation, parent);
    s->setHandleWidth(1);
    s->setChildrenCollapsible(false);
    s->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: %1 }")
                         .arg(kSplitter.Css()));
    return s;
}

// Each picture is a 12 x 12 disc: its six left columns make the left cap, its last five the
// right cap, and the column between them is stretched along the bar. Qt draws the caps only as
// wide as the border widths and no slice of zero width, so a cut 6 6 6 6 leaves nothing to
// stretch (and with no border width nothing at all is drawn); a disc stretched whole makes a
// lens, not a bar. The chunk runs between the groove's caps.
QString ProgressBar(const QString &text)
{
    // `text` is inserted inside the bar's own rule block, so it must be declarations that end with
    // a semicolon.
    return QStringLiteral("QProgressBar{border:none;text-align:center;") + text
           + QStringLiteral(
               "min-height:12px;max-height:12px;border-width:0px 5px 0px 6px;"
               "border-image:url(:/res/Image/greyCircle_icon.png) 0 5 0 6 stretch stretch;}"
               "QProgressBar::chunk{border:none;border-width:0px 5px 0px 6px;"
               "border-image:url(:/res/Image/blueCircle_icon.png) 0 5 0 6 stretch stretch;}");
}

QString ProgressDialog(Family family, const ProgressLook &look)
{
    // An empty labelFamily adds nothing, so the label keeps the dialog's font. Otherwise it adds a
    // font-family declaration that becomes %4.
    const QString family_ =
        look.labelFamily.isEmpty() ? QString()
                                   : QStringLiteral("font-family:'%1';").arg(look.labelFamily);
    // The button template has its own %1 and %2, filled with the look's width and height before it
    // is inserted as %6. The defaults give
    // min-width:94px;max-width:94px;min-height:32px;max-height:32px.
    const QString button =
        look.buttonFixed
            ? QStringLiteral("min-width:%1px;max-width:%1px;min-height:%2px;max-height:%2px;")
            : QStringLiteral("min-width:%1px;min-height:%2px;");
    // The first arg() fills %1 to %4, the next fills %5 with labelPx, and the last fills %6 and
    // %7. The progress bar sheet, with white value text, is appended after the dialog's rules.
    return QStringLiteral(
               "QProgressDialog{background-color:%1;border:1px solid %2;}"
               "QLabel{color:%3;%4font-weight:bold;font-size:%5px;}"
               "QPushButton{background-color:transparent;color:%3;border:1px solid %3;%6}"
               "QPushButton:hover{border:1px solid %7;color:%7;}")
               .arg(kSurface.Css(), kDialogEdge.Css(), kWhite.Css(), family_)
               .arg(look.labelPx)
               .arg(button.arg(look.button.width()).arg(look.button.height()), AccentCss(family))
           + ProgressBar(QStringLiteral("color:%1;").arg(kWhite.Css()));
}

void StyleButton(QPushButton *button, const QString &sheet, int points)
{
    // The font is set as well as the sheet, because a widget with a sheet no longer takes its
    // parent's font.
    button->setFont(Font(points));
    button->setStyleSheet(sheet);
}

void StyleCombo(QComboBox *combo, Family family, int points)
{
    combo->setFont(Font(points));
    // The new list view is parented to the combo, so it is deleted with it. The view must be set
    // for the combo's sheet to reach the popup list.
    combo->setView(new QListView(combo));
    combo->setStyleSheet(Combo(family));
}

void StyleSlider(NeoSliderComb *slider, Family family, int max, const SliderLook &look)
{
    // The slider's range and the field's validator both run from 0 to `max`, so a typed value
    // cannot leave the slider's range. The validator is parented to the field, so it is deleted
    // with it.
    slider->SetFont(Font(look.points));
    slider->SetRange(0, float(max));
    slider->SetEditStyleSheet(Field(family, look.field));
    slider->SetLabelStyleSheet(SliderCaption());
    slider->SetSliderStyleSheet(Slider(family));
    slider->SetSliderFixedSize(look.slider.width(), look.slider.height());
    slider->SetLabelFixedSize(look.caption.width(), look.caption.height());
    slider->Edit()->setValidator(new QIntValidator(0, max, slider->Edit()));
}

} // namespace PanelStyle
