#ifndef LAYERTOOLBAR_H
#define LAYERTOOLBAR_H

#include "kavpalette.h"

class LayerButtonBar;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

// The two grey bars of the tool bar above a layer canvas, as the R9555 and the LED layer pages
// both show them: the layer buttons with "Clear All Layers", and the canvas-size percentage.
// The page connects the widgets and sets their texts; the bars only look alike everywhere.
namespace LayerToolBar {

// "Clear All Layers" after a bar's layer buttons (object name "ClearBtn"); the page sets its
// tooltip and connects it.
QPushButton *AddClearButton(LayerButtonBar *bar);
// The width of a layer button bar with `layers` buttons and the clear button.
int ButtonBarWidth(int layers);

// The caption and the spin box (suffix " %", the range and value given; nothing connected).
struct CanvasLook {
    int barWidth = 168;
    int barHeight = 28;
    int captionWidth = 65;   // at most
    int spinWidth = 80;
    int points = 9;
};
struct CanvasSize {
    QLabel *bar = nullptr;
    QLabel *caption = nullptr;
    QSpinBox *spin = nullptr;
};
CanvasSize MakeCanvasSize(QWidget *parent, const CanvasLook &look, int minimum, int maximum,
                          int value);

} // namespace LayerToolBar

#endif // LAYERTOOLBAR_H
