#ifndef R9555CANVAS_H
#define R9555CANVAS_H

// Where a layer's window may lie: on the canvas of the processor's function, its output areas
// together. One rule for every road a window takes, a drop, a drag, a typed field, a switch
// and a project or preset file, so none takes a window another would refuse.

#include <QRect>

#include "r9555records.h"

namespace R9555Canvas {

// The canvas of `function` in `block`: its output areas together, shown or not, those of no
// size left out. Empty when none has a size (the processor has reported none).
QRect Of(const R9555_MData_ST &block, int function);

// Whether a layer's window lies on `canvas` as the processor shows it: it has a size, every
// value fits a file's 16 bits, it starts on the canvas (its last pixel too) and it is no
// larger than the canvas, so it may reach past the far edges but never lie beyond them. On
// an empty canvas only the size and the 16 bits count.
bool Fits(const QRect &window, const QRect &canvas);

} // namespace R9555Canvas

#endif // R9555CANVAS_H
