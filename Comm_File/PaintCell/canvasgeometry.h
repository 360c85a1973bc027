#ifndef CANVASGEOMETRY_H
#define CANVASGEOMETRY_H

#include <cmath>

// Number handling shared by the canvas and its cells (internal to the paint_cell library).
namespace PaintCell {

// Coordinates saturate here, so sums like x + width - 1 (QRect) or an edge plus a width
// (snapping) never overflow an int.
constexpr int kCoordLimit = 1 << 29;

// Truncates toward zero like a cast, but saturates instead of overflowing (a cast of an
// out-of-range floating value is undefined) and reads NaN as 0.
inline int SaturatingTrunc(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= double(kCoordLimit))
        return kCoordLimit;
    if (v <= -double(kCoordLimit))
        return -kCoordLimit;
    return int(v);
}

// A scale (real pixels per canvas pixel) the canvas can work with: finite and above 0, also
// in the single precision used to place the cells.
inline bool IsUsableScale(double scale)
{
    if (!std::isfinite(scale) || !(scale > 0.0) || scale > 1e30 || scale < 1e-30)
        return false;
    return true;
}

// Edges of a rectangle as bits.
enum : unsigned { kEdgeL = 1, kEdgeT = 2, kEdgeR = 4, kEdgeB = 8, kEdgeAll = 15 };

// Edges a cell's hit region drags: 0 left-top, 1 left-bottom, 2 top-right, 3 right-bottom,
// 4 left, 5 top, 6 right, 7 bottom; the body (8) moves all four, no region (9) none.
inline unsigned RegionEdges(int region)
{
    static const unsigned kEdges[10] = {kEdgeL | kEdgeT, kEdgeL | kEdgeB, kEdgeT | kEdgeR,
                                        kEdgeR | kEdgeB, kEdgeL, kEdgeT, kEdgeR, kEdgeB,
                                        kEdgeAll, 0};
    return region >= 0 && region < 10 ? kEdges[region] : 0;
}

} // namespace PaintCell

#endif // CANVASGEOMETRY_H
