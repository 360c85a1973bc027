/*
 * Computes the canvas a function's layers lie on as the union of its output rectangles, and tests
 * a layer window against that canvas.
 */
#include "r9555canvas.h"

using namespace R9555;

QRect R9555Canvas::Of(const R9555_MData_ST &block, int function)
{
    // Only the two functions have output areas; any other value gives a null list, the loop never
    // runs and the canvas stays empty.
    const OutputArea_Mosaic_ST *areas = function == FPGA_FM_PURE_MOSAIC ? block.mosaic.outputs
                                        : function == FPGA_FM_MULTI_LAYER
                                            ? block.multiLayer.outputs
                                            : nullptr;
    QRect canvas;
    for (int k = 0; areas && k < OutputCountOf(function); ++k) {
        const QRect area(areas[k].DW_OP_Hs, areas[k].DW_OP_Vs, areas[k].W_Splice_Hact,
                         areas[k].W_Splice_Vact);
        if (!area.isEmpty())
            canvas |= area;
    }
    return canvas;
}

bool R9555Canvas::Fits(const QRect &window, const QRect &canvas)
{
    const auto inFile = [](int v) { return v >= 0 && v <= kLayerWindowMax; };
    if (!inFile(window.x()) || !inFile(window.y()) || !inFile(window.width())
        || !inFile(window.height()) || window.width() <= 0 || window.height() <= 0)
        return false;
    if (canvas.isEmpty())
        return true;
    return window.x() <= canvas.right() && window.y() <= canvas.bottom()
        && window.width() <= canvas.width() && window.height() <= canvas.height();
}
