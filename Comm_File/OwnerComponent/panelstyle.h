#ifndef PANELSTYLE_H
#define PANELSTYLE_H

#include <QFont>
#include <QSize>
#include <QString>

#include "kavpalette.h"

class NeoSliderComb;
class QComboBox;
class QPushButton;
class QSplitter;
class QWidget;

// The looks of a settings panel's parts, as style sheets built from the palette. A page asks
// for "a field" or "a hide toggle" of its family instead of writing the sheet again: the sheets
// drifted apart when every page kept its own (four shades of one field, one of them without
// its focus border). Where a page's part really looks different, the difference is a named
// option here, not a copied sheet.
namespace PanelStyle {

using KavPalette::Family;
using KavPalette::Tone;

// The panel font ("Microsoft YaHei UI", mapped where it is not installed) at a point size.
// Set on each text widget: a style sheet on a widget stops its parent's font reaching it.
QFont Font(int points, int weight = QFont::Normal);

// A caption or title on any background.
QString Caption();
// The caption of a slider row (a softer grey than other captions).
QString SliderCaption();

// A line edit on the dark panel: accent border while it has the focus.
struct FieldLook {
    Tone text = KavPalette::kWhite;
    Tone disabledText = KavPalette::kReadOnlyText;   // disabled and read-only fields
    bool selection = true;                           // selected text in the house blue
};
QString Field(Family family, const FieldLook &look = {});

// Buttons. Accent: outlined in the accent, filled with it on hover; the usual panel action.
QString AccentButton(Family family);
// Quiet: dark, outlined in the accent, the text takes the accent on hover (reset buttons of
// the layer sections).
QString QuietButton(Family family);
// Toggle: grey edge until hovered, filled with the accent while checked (mode buttons).
QString ToggleButton(Family family);
// The content shift of a pressed button, to append to a button's sheet.
QString PressShift();
// An on/off switch drawn by its two pictures; Stretch fills the button with them (for a
// button whose proportions differ from the pictures').
enum class SwitchFit { Picture, Stretch };
QString Switch(SwitchFit fit = SwitchFit::Picture);
// A section's open/close toggle: the closed or the open picture (16 x 16).
QString HideToggle();

// A drop-down list; the list's choice is marked in the accent.
QString Combo(Family family);

// A radio button among a few choices (the interface language, a multiplier): bold white text,
// a round mark filled while chosen.
QString Radio();

// The scroll bars of a scrolled page: thin bars on the page's deepest surface, no arrows, the
// handle taking the accent while hovered.
QString ScrollBars(Family family);

// A slider with a thin groove and the accent up to the handle.
QString Slider(Family family);

// A numbered layer button of a tool bar: flat and dark, filled with the accent while checked.
QString LayerButton(Family family);

// The band behind a section's header: lighter while the section is open.
QString SectionBand(bool open);

// A scroll area on a dark page: no frame, the page's background behind it and its bars, slim
// rounded handles and no arrow buttons.
struct ScrollLook {
    Tone background = KavPalette::kPanelBack;
    int bar = 8;            // width of a bar
    int handleMargin = 0;   // space round a handle
};
QString ScrollArea(const ScrollLook &look = {});

// The splitter that divides a page's parts: a 1-pixel dark handle, parts never collapsed.
QSplitter *Splitter(Qt::Orientation orientation, QWidget *parent);

// The bar of a progress dialog: a grey groove and a blue chunk, each the round picture drawn as
// a pill 12 pixels high. `text` is the look of the value written on it (colour, font).
QString ProgressBar(const QString &text);

// A timed progress dialog: dark, the round bar, a white-edged Cancel that takes the accent on
// hover.
struct ProgressLook {
    int labelPx = 12;
    QString labelFamily;          // empty: the dialog's own font
    QSize button{94, 32};
    bool buttonFixed = true;      // false: the button is at least that large
};
QString ProgressDialog(Family family, const ProgressLook &look = {});

// The widgets styled in one call: the panel font at `points` and the sheet.
void StyleButton(QPushButton *button, const QString &sheet, int points = 10);
// A drop-down list with the panel font and Combo()'s look; its list drawn by a plain list view
// (the platform's own ignores the sheet).
void StyleCombo(QComboBox *combo, Family family, int points = 9);

// A value slider of a settings panel: the panel font, the caption in the slider captions' grey,
// the family's slider and a field that takes whole numbers from 0 to `max` (the slider's range).
struct SliderLook {
    int points = 10;
    QSize slider{120, 28};
    QSize caption{100, 28};
    FieldLook field{KavPalette::kWhite, KavPalette::kReadOnlyText, false};
};
void StyleSlider(NeoSliderComb *slider, Family family, int max, const SliderLook &look = {});

} // namespace PanelStyle

#endif // PANELSTYLE_H
