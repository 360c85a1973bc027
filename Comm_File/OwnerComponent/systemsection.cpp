/*
 * Builds the rows and controls of a settings section. LanguageButtons makes one radio button per
 * language inside the section, named after their index, and turns a check, or a request with
 * kReannounce, into Chosen with that index. The SystemSection functions make the remaining pieces
 * one by one: an indented row layout, a 1-pixel rule, a text label, a level slider limited to
 * 0..max, the slider style sheets, the progress look and a 41-pixel page header.
 */
#include "systemsection.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kavpalette.h"
#include "fieldreader.h"
#include "kavui.h"
#include "neoslidercomb.h"
#include "sectionheader.h"
#include "widgetslog.h"

// Parented to the section, so it lives and dies with the section and its buttons. Each button's
// object name is its index, for example "0".
LanguageButtons::LanguageButtons(QWidget *section)
    : QObject(section)
{
    for (int i = 0; i < kCount; ++i) {
        auto *button = new QRadioButton(section);
        button->setObjectName(QString::number(i));
        button->setFixedHeight(40);
        button->setStyleSheet(PanelStyle::Radio());
        m_buttons[i] = button;
    }
    // The buttons share one parent and are therefore auto-exclusive, so checking one later
    // unchecks the one checked before.
    m_buttons[kBuilt]->setChecked(true);
}

void LanguageButtons::AddTo(QHBoxLayout *row, QLabel *label)
{
    label->setFixedHeight(40);
    row->addWidget(label, 0, Qt::AlignTop);
    row->addSpacing(30);
    // Spacing follows every button, the last one too, and the stretch then keeps the group to the
    // left.
    for (QRadioButton *button : m_buttons) {
        row->addWidget(button, 0, Qt::AlignTop);
        row->addSpacing(20);
    }
    row->addStretch();
}

void LanguageButtons::Set(int lanType)
{
    // Repeats the current choice without changing any check; if no button is checked, nothing is
    // emitted.
    if (lanType == kReannounce) {
        for (int i = 0; i < kCount; ++i) {
            if (m_buttons[i]->isChecked()) {
                emit Chosen(i);
                return;
            }
        }
        return;
    }
    // Values out of range are logged and leave the current check as it is.
    if (lanType < 0 || lanType >= kCount) {
        qCDebug(lcWidgets) << "language" << lanType << "ignored";
        return;
    }
    // Checking a button that is already checked changes nothing and emits no toggle; kReannounce
    // is the way to repeat a choice.
    m_buttons[lanType]->setChecked(true);
}

void LanguageButtons::Toggled(QObject *button, bool checked)
{
    // The button losing its check toggles too; only the newly checked one speaks.
    if (!checked)
        return;
    // The sender is matched by pointer; an object that is not one of the buttons emits nothing.
    for (int i = 0; i < kCount; ++i) {
        if (m_buttons[i] == button) {
            emit Chosen(i);
            return;
        }
    }
}

namespace SystemSection {

QHBoxLayout *Row()
{
    // The layout has no parent, so the caller must add it to a layout or a widget.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(50, 26, 0, 0);
    return row;
}

QFrame *Separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:%1;").arg(KavPalette::kRule.Css()));
    return line;
}

QLabel *Line(QWidget *parent, const QString &objectName, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color:%1").arg(KavPalette::kText.Css()));
    return label;
}

NeoSliderComb *LevelSlider(QWidget *parent, const QString &objectName, int style,
                           const QFont &font, int max)
{
    auto *slider = new NeoSliderComb(parent, style);
    slider->setObjectName(objectName);
    // Margins are zeroed only when the slider has a layout.
    if (slider->layout())
        slider->layout()->setContentsMargins(0, 0, 0, 0);
    slider->SetFont(font);
    slider->SetRange(0, max);
    slider->SetValue(0, false);
    // The edit text starts as "0", matching the value of 0. The validator is parented to the edit,
    // so it is destroyed together with the edit.
    slider->SetEditText(QStringLiteral("0"));
    slider->Edit()->setValidator(new SaturatingIntValidator(0, max, slider->Edit()));
    return slider;
}

void KitLook(NeoSliderComb *slider, KavPalette::Family family)
{
    slider->SetLabelStyleSheet(PanelStyle::Caption());
    slider->SetSliderStyleSheet(PanelStyle::Slider(family));
    slider->SetEditStyleSheet(PanelStyle::Field(family));
}

PanelStyle::ProgressLook ProgressLook()
{
    PanelStyle::ProgressLook look;
    look.labelPx = 14;
    look.labelFamily = QString::fromLatin1(KavUi::kFontFamily);
    look.button = QSize(80, 26);
    look.buttonFixed = false;
    return look;
}

SectionHeader *PageHeader(QWidget *parent, const QString &titleName, const QString &toggleName,
                          int titlePoints, bool open)
{
    SectionHeader::Look look;
    look.height = 41;
    look.icon = QSize(15, 15);
    look.titlePoints = titlePoints;
    auto *header = new SectionHeader(parent, QStringLiteral(":/res/Image/setting_icon.png"),
                                     titleName, toggleName, open, look);
    // The press shift is appended after the hide-toggle rules.
    header->Toggle()->setStyleSheet(PanelStyle::HideToggle() + PanelStyle::PressShift());
    header->setStyleSheet(
        QStringLiteral("QLabel{background-color:%1;}").arg(KavPalette::kRule.Css()));
    return header;
}

} // namespace SystemSection
