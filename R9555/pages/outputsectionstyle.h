#ifndef OUTPUTSECTIONSTYLE_H
#define OUTPUTSECTIONSTYLE_H

#include <QString>

#include <initializer_list>
#include <utility>

class QBoxLayout;
class QComboBox;
class QEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Look and common behaviour of the output page's settings sections: the dark styles, the
// label/edit rows, the orange focus frame and the saturating readers of the edits.
namespace OutputSection {

constexpr int kEditMax = 99999;

void StyleLabel(QLabel *label);
// Dark line edit with a QIntValidator 0..kEditMax.
void StyleIntEdit(QLineEdit *edit);
void StyleButton(QPushButton *button);
void StyleCombo(QComboBox *combo);
void StyleResetButton(QPushButton *button);

// A row: label on the left, field on the right (margins 5, 0, 14, 0, spacing 50).
QHBoxLayout *Row(QWidget *label, QWidget *field);
// One Row per label/edit pair on `column`, each edit styled by StyleIntEdit and watched by
// `filter` (the section's focus frame).
void AddEditRows(QVBoxLayout *column,
                 std::initializer_list<std::pair<QLabel *, QLineEdit *>> rows, QObject *filter);
// The section's reset button, styled and watched by `filter`, alone at the right of a row.
void AddResetRow(QVBoxLayout *column, QPushButton *reset, QObject *filter);

// The edit's number, 0 when it is no number, saturated to 0..maximum.
int ReadInt(const QLineEdit *edit, int maximum);
// The same as a 16-bit word.
unsigned short ReadWord(const QLineEdit *edit);

// Focus bookkeeping of a section: focus in sets the flag, focus out clears it; either
// repaints the section. Never consumes the event.
void TrackFocus(const QEvent *event, bool *focused, QWidget *section);
// The orange frame a section draws while one of its fields has the focus.
void PaintFocusFrame(QWidget *section, bool focused);

// Blocks the signals of every widget inside `form`. Called first in a form's destructor: a
// focused edit that goes away finishes its editing, and that must not reach a form that is
// half destroyed.
void Silence(QWidget *form);

} // namespace OutputSection

#endif // OUTPUTSECTIONSTYLE_H
