#include "canvasscale.h"

#include <cmath>

namespace CanvasScale {

double FromPercent(int percent)
{
    // 100 / 0 is infinite in IEEE arithmetic, which makes the formula 16; say so without
    // dividing by zero.
    if (percent == 0)
        return 16.0;
    // Evaluated exactly as written: pages compare the results with ==.
    const double scale = (1.0 - 1.0 / (100.0 / double(percent))) * 16.0;
    if (!(scale > 0.0) || !std::isfinite(scale))
        return 1.0;
    return scale;
}

} // namespace CanvasScale
