#ifndef LAYERTOOLBAR_H
#define LAYERTOOLBAR_H

#include <QVector>

#include "kavpalette.h"

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

// The two grey bars of the tool bar above a layer canvas, as the R9555 and the LED layer pages
// both show them: the layer buttons with "Clear All Layers", and the canvas-size percentage.
// The page connects the widgets and sets their texts; the bars only look alike everywhere.
namespace LayerToolBar {

// One checkable, exclusive button per layer (text index + 1, object name the index), each
// followed by a thin separator, then the clear button (object name "ClearBtn"), on a bar as
// wide as they are.
struct Buttons {
    QLabel *bar = nullptr;
    QVector<QPushButton *> layers;
    QVector<QFrame *> separators;
    QPushButton *clear = nullptr;
};
Buttons MakeButtons(QWidget *parent, int count, KavPalette::Family family, int points);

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
