#ifndef SYSTEMSECTION_H
#define SYSTEMSECTION_H

// What the system settings sections and the miscellaneous pages of every device family share:
// the language buttons and their rule, the rows and lines the section is made of, the look of
// its progress dialog and the header bars above the page's sections. Each family's section
// keeps its own texts (translated in its own context) and its own device actions.

#include <QObject>
#include <QRadioButton>
#include <QString>

#include "kavtypes.h"
#include "panelstyle.h"

class QFont;
class QFrame;
class QHBoxLayout;
class QLabel;
class NeoSliderComb;
class QWidget;
class SectionHeader;

// The interface language as three radio buttons, object names "0" (English), "1" (simplified
// Chinese) and "2" (traditional Chinese). A button that becomes checked, by the operator or by
// Set, announces its language once through Chosen; a button losing its check says nothing.
// Simplified Chinese is checked while building, before anything listens, so building
// announces nothing.
class LanguageButtons : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCount = 3;
    // Set's number that announces the checked language again.
    static constexpr int kReannounce = 3;
    static constexpr int kBuilt = LANGUAGE_CHINESE;

    // The buttons are children of `section`, styled and checked as built.
    explicit LanguageButtons(QWidget *section);

    // The row: `label`, then the three buttons, all at the row's top.
    void AddTo(QHBoxLayout *row, QLabel *label);
    QRadioButton *Button(int language) const { return m_buttons[language]; }

    // Every button's toggled(bool) to the section's slot, which passes it on to Toggled.
    template <typename Section>
    void ConnectToggles(Section *section, void (Section::*slot)(bool))
    {
        for (QRadioButton *button : m_buttons)
            connect(button, &QRadioButton::toggled, section, slot);
    }

    // 0 to 2: checks that button (announced when the checked button changes). 3: announces
    // the checked button's language again, nothing when none is checked. Other numbers are
    // ignored.
    void Set(int lanType);
    // A toggle as the section's slot heard it from `button`.
    void Toggled(QObject *button, bool checked);

signals:
    void Chosen(int language);

private:
    QRadioButton *m_buttons[kCount] = {};
};

namespace SystemSection {

// A row of the section: its items 50 pixels in from the left, 26 below the row above.
QHBoxLayout *Row();
// A 1-pixel line between groups of rows.
QFrame *Separator(QWidget *parent);
// A text line of the section (a version, a caption), named for translations and tests.
QLabel *Line(QWidget *parent, const QString &objectName, const QFont &font);
// A level slider of a section (NeoSliderComb in `style`), named `objectName`: 0 to `max`,
// standing at 0 without having said so, its caption flush with the rows' labels, and a field
// whose typing stops at the scale's ends.
NeoSliderComb *LevelSlider(QWidget *parent, const QString &objectName, int style,
                           const QFont &font, int max);
// The settings-panel kit's look for such a slider, in the family's accent.
void KitLook(NeoSliderComb *slider, KavPalette::Family family);
// The look of the progress dialog of the section's long device actions.
PanelStyle::ProgressLook ProgressLook();

// The header bar of one of the miscellaneous page's sections: a 41-pixel band with the
// settings icon, the title (named `titleName`) and the fold toggle (named `toggleName`),
// checked when `open`. Built a shade darker than it shows once its section has been folded
// and opened again.
SectionHeader *PageHeader(QWidget *parent, const QString &titleName, const QString &toggleName,
                          int titlePoints, bool open);

} // namespace SystemSection

#endif // SYSTEMSECTION_H
