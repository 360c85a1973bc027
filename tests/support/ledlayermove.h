#ifndef KAVTEST_LEDLAYERMOVE_H
#define KAVTEST_LEDLAYERMOVE_H

// Where the end-to-end programs move an LED layer away from what a project holds, so that
// opening the project has it to put back. Header-only; for programs that link led_core.

#include "ledrecords.h"

namespace kavtest {

// Layer `layerId`, on, at 300, 200, 640 x 360: the layer page's position request.
inline LayerInfo_ST ledLayerMovedAway(int layerId)
{
    LayerInfo_ST moved;
    moved.layerId = layerId;
    moved.OnOff = 1;
    moved.Hs = 300;
    moved.Vs = 200;
    moved.Hact = 640;
    moved.Vact = 360;
    return moved;
}

} // namespace kavtest

#endif // KAVTEST_LEDLAYERMOVE_H
