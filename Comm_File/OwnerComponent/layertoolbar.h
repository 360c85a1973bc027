#ifndef LAYERTOOLBAR_H
#define LAYERTOOLBAR_H

#include "kavpalette.h"

class LayerButtonBar;
class QLabel;
class QPushButton;
class QSpinBox;
class QString;
class QWidget;

// The two grey bars of the tool bar above a layer canvas, as the R9555 and the LED layer pages
// both show them: the layer buttons with "Clear All Layers", and the canvas-size percentage,
// which the R9555 output page shows too. The page connects the widgets and sets their texts;
// the bars only look alike everywhere.
namespace LayerToolBar {

// "Clear All Layers" after a bar's layer buttons (object name "ClearBtn"); the page sets its
// tooltip and connects it.
QPushButton *AddClearButton(LayerButtonBar *bar);
// The width of a layer button bar with `layers` buttons and the clear button.
int ButtonBarWidth(int layers);

// The caption and the spin box (suffix " %", the range and value given; nothing connected),
// on a bar the page puts at the right end of its tool bar. The bar's sizes are made for the
// Chinese caption; a longer one (the English) widens the caption and, if need be, the bar to
// the left, which moves no other control of the tool bar.
struct CanvasLook {
    int barWidth = 168;      // at least
    int barHeight = 28;
    int captionWidth = 65;   // at most, unless the text needs more
    int spinWidth = 80;
    int points = 9;
};
struct CanvasSize {
    QLabel *bar = nullptr;
    QLabel *caption = nullptr;
    QSpinBox *spin = nullptr;
    CanvasLook look;

    // The caption's text, set at construction and after every language change.
    void SetCaption(const QString &text) const;
};
// A family's bars, on every page that shows one: the LED's as above, the R9555's 200 x 38
// with the caption at most 85 wide and the spin box 100 wide.
CanvasLook CanvasLookOf(KavPalette::Family family, int points);
CanvasSize MakeCanvasSize(QWidget *parent, const CanvasLook &look, int minimum, int maximum,
                          int value);

} // namespace LayerToolBar

#endif // LAYERTOOLBAR_H
