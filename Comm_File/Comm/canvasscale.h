#ifndef CANVASSCALE_H
#define CANVASSCALE_H

// The canvas-size percentage that the layer and output pages share, and the scale it stands
// for (real output pixels per canvas pixel, the same in x and y). Every page converts through
// this one function, so two pages that exchange the percentage reach the same double exactly
// and their "same scale, stop" test ends the exchange.
namespace CanvasScale {

// The percentage the pages start with; it gives kInitialScale.
constexpr int kInitialPercent = 50;
constexpr double kInitialScale = 8.0;

// (1 - 1 / (100 / percent)) x 16 in double precision, in that order; 1.0 when that comes out
// 0 or below (100 % and more). 20 gives 12.8, 50 gives 8.0, 95 gives 0.8. The result is
// always finite and above 0.
double FromPercent(int percent);

} // namespace CanvasScale

#endif // CANVASSCALE_H
