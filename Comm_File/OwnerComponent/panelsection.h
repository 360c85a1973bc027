#ifndef PANELSECTION_H
#define PANELSECTION_H

#include <QMargins>
#include <QSize>
#include <QWidget>

#include <initializer_list>
#include <optional>
#include <utility>

#include "kavpalette.h"
#include "panelstyle.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// A label and its field on one line of a section.
namespace PanelRow {

struct Look {
    enum Place {
        AtRight,      // label at the left, field at the right edge
        AfterLabel,   // field right after the label (and the gap), free space at the end
        Filling,      // field after the label (and the gap), taking the rest of the line
    };
    Place place = AtRight;
    std::optional<QMargins> margins = QMargins(5, 0, 14, 0);   // unset: the layout's own
    int spacing = 50;     // between the row's items; negative: the style's
    int gap = 0;          // an extra fixed space between label and field
};

QHBoxLayout *Make(QWidget *label, QWidget *field, const Look &look = Look());

// A number field's row: its caption, the field and the row.
struct NumberLook {
    int captionPoints = 9;
    int captionMinWidth = 60;
    int fieldPoints = 10;
    QSize fieldSize{110, 26};
    int max = 99999;   // the validator's top; the bottom is 0
    PanelStyle::FieldLook field{KavPalette::kText, KavPalette::kMutedText, false};
    Look row;
};

} // namespace PanelRow

// A settings section (the form under a SectionHeader). It holds what every section repeated in
// its own event overrides: while one of the fields it watches has the keyboard focus it draws
// a 1-pixel frame in its family's accent; on a language change it calls Retranslate(); and it
// blocks its children's signals before they are destroyed, because a focused field that goes
// away finishes its editing, and that must not reach a section already half destroyed.
class PanelSection : public QWidget
{
    Q_OBJECT
public:
    explicit PanelSection(QWidget *parent, KavPalette::Family family = KavPalette::Family::R9555);
    ~PanelSection() override;

    bool HasFocusFrame() const { return m_focused; }

protected:
    // Adds one row per caption and number field to `column`: both styled, the field taking
    // whole numbers from 0 to the look's maximum and watched for the focus frame.
    void AddNumberRows(QBoxLayout *column,
                       std::initializer_list<std::pair<QLabel *, QLineEdit *>> rows,
                       const PanelRow::NumberLook &look = PanelRow::NumberLook());
    // The section's reset button (a toggle-look button with the reset picture), alone at the
    // right of a row, watched for the focus frame.
    void AddResetRow(QBoxLayout *column, QPushButton *reset);

    // The fields (and buttons) whose focus the frame follows.
    void WatchFocus(std::initializer_list<QWidget *> widgets);
    void WatchFocus(QWidget *widget);
    // The frame runs this many pixels short of the right and bottom edges.
    void SetFrameInsets(int right, int bottom);
    // Re-sets the section's texts (the Designer form's and its own) after a language change.
    virtual void Retranslate() {}

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    KavPalette::Family m_family;
    bool m_focused = false;
    int m_insetRight = 5;
    int m_insetBottom = 1;
};


#endif // PANELSECTION_H
